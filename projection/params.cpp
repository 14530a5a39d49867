// The five parameter dialogues: one angle of llpparam each, degrees at the
// console, radians in the block.
#include <cmath>
#include <string>

#include "console/ident.h"
#include "console/setupmode.h"
#include "geometry/angles.h"
#include "projection/projdialog.h"
#include "projection/projections.h"

namespace {

struct ParamDialog {
  RoutineId id;
  float LlpparamBlock::*field;
  float defaultDeg;
  const char* resetLine;
  const char* valueText;
  const char* title;
  const char* itemLine;
  const char* prompt;
  // The range its answer is held to, where it has one.
  const Ranged<int32_t>* range;
};

const ParamDialog kLong1{RoutineId("slong1", " 2.0", "27-08-2002"), &LlpparamBlock::lonp1, 0.0f,
                         "INITIALIZING CENTRAL LONGITUDE ", "central longitude =",
                         "CENTRAL LONGITUDE SET UP", "central longitude .....1",
                         kCentralLongitude.text, &kCentralLongitude};
const ParamDialog kLong2{RoutineId("slong2", " 2.0", "29-08-2002"), &LlpparamBlock::lonp2, 0.0f,
                         "INITIALIZING CENTRAL LONGITUDE ", "central longitude =",
                         "CENTRAL LONGITUDE SET UP", "central longitude .....1",
                         kCentralLongitude.text, &kCentralLongitude};
const ParamDialog kLat1{RoutineId("slat1", " 1.0", "28-08-2002"), &LlpparamBlock::latp1, 30.0f,
                        "INITIALIZING FIRST LATITUDE ", "first latitude =",
                        "FIRST LATITUDE SET UP", "first latitude ........1",
                        kFirstLatitude.text, &kFirstLatitude};
const ParamDialog kLat2{RoutineId("slat2", " 1.0", "29-08-2002"), &LlpparamBlock::latp2, 60.0f,
                        "INITIALIZING SECOND LATITUDE ", "second latitude =",
                        "SECOND LATITUDE SET UP", "second latitude ........1",
                        kSecondLatitude.text, &kSecondLatitude};
const ParamDialog kAngle1{RoutineId("sangle1", " 1.0", "29-08-2002"), &LlpparamBlock::angp,
                          180.0f, "INITIALIZING CENTRAL ANGLE ", "central angle =",
                          "CENTRAL ANGLE SET UP", "central angle .........1",
                          "central angle in degrees", nullptr};

// The central and second longitudes in degrees as last stored.
float lonp1Degrees = 0.0f;
float lonp2Degrees = 0.0f;

}  // namespace

float longitudeNear(float d, float c) {
  const double a = static_cast<double>(d) - c;
  if (!(std::fabs(a) > 180.0) || !std::isfinite(a)) return d;
  double turned = std::fmod(a, 360.0);
  if (turned > 180.0) turned -= 360.0;
  if (turned < -180.0) turned += 360.0;
  return static_cast<float>(c + turned);
}

float longitudeFrom(float d, float west) {
  const double a = static_cast<double>(d) - west;
  if ((a >= 0.0 && a < 360.0) || !std::isfinite(a)) return d;
  double turned = std::fmod(a, 360.0);
  if (turned < 0.0) turned += 360.0;
  if (turned >= 360.0) turned -= 360.0;
  return static_cast<float>(west + turned);
}

float meridianDegrees(float degrees) {
  const float within = longitudeNear(degrees, 0.0f);
  return within == -180.0f ? 180.0f : within;
}

float meridianRadians(float degrees) { return rad(meridianDegrees(degrees)); }

float storedMeridian(float degrees, float radians) {
  return rad(degrees) == radians || meridianRadians(degrees) == radians ? degrees
                                                                         : deg(radians);
}

float fetchedMeridian(float degrees, float radians) {
  return meridianDegrees(degrees) != degrees ? storedMeridian(degrees, radians) : deg(radians);
}

namespace {

// The least largest angle from the centre that the azimuthal maps take
// (degrees): the smallest the dialogue shows other than 0.000. At 0 every
// point lies on the centre, so the map has no size to be scaled to, and
// angles whose single-precision radians come near 0 give it no finite
// scale.
constexpr float kLeastLargestAngle = 0.001f;

bool belowLeastLargestAngle(const std::string& what, float v) {
  return projdlg::refuseBelow(what, v, kLeastLargestAngle);
}

bool notViewable(const std::string& what, float v) {
  return projdlg::refuseOutsideOpen(what, v, kAngleOfView,
                                    [](float degrees) { return viewable(rad(degrees)); });
}

// The degrees as last stored of the longitude dialogue `d`, or null for the
// other dialogues.
float* typedLongitude(const ParamDialog& d) {
  if (d.field == &LlpparamBlock::lonp1) return &lonp1Degrees;
  if (d.field == &LlpparamBlock::lonp2) return &lonp2Degrees;
  return nullptr;
}

// The dialogue `d`; an answer that `refused` refuses is refused at it, as is
// one outside the dialogue's range (the longitudes', the latitudes').
void runParam(const ParamDialog& d, float& value, int32_t inter,
              bool (*refused)(const std::string&, float) = nullptr) {
  float& field = llpparam.*(d.field);
  float* typed = typedLongitude(d);
  if (setupmode::takesStored(inter)) {
    value = typed ? fetchedMeridian(*typed, field) : deg(field);
  } else if (setupmode::resets(inter)) {
    value = d.defaultDeg;
    projdlg::resetBlock(d.id, {d.resetLine}, {{d.valueText, value}});
  }
  if (setupmode::showsMenu(inter)) {
    projdlg::Item item{d.itemLine, &value, d.prompt};
    item.refused = refused;
    item.range = d.range;
    projdlg::valueMenu(d.id, d.title, {item}, true);
  }
  field = typed ? meridianRadians(value) : rad(value);
  if (typed) *typed = value;
}

}  // namespace

void slong1(float& value, int32_t inter) { runParam(kLong1, value, inter); }
void slong2(float& value, int32_t inter) { runParam(kLong2, value, inter); }
void slat1(float& value, int32_t inter) { runParam(kLat1, value, inter); }
void slat2(float& value, int32_t inter) { runParam(kLat2, value, inter); }
void sangle1(float& value, int32_t inter) { runParam(kAngle1, value, inter); }
void largestAngle(float& value, int32_t inter) {
  runParam(kAngle1, value, inter, belowLeastLargestAngle);
}
void angleOfView(float& value, int32_t inter) { runParam(kAngle1, value, inter, notViewable); }

bool viewable(float radians) {
  return radians > 0.0f && radians < rad(static_cast<float>(kAngleOfView.high));
}

float centralLongitude() { return storedMeridian(lonp1Degrees, llpparam.lonp1); }

double heldTurns(float degrees) {
  const float within = meridianDegrees(degrees);
  return within == degrees ? 0.0 : std::round((static_cast<double>(degrees) - within) / 360.0);
}

double centralTurns() {
  const float typed = lonp1Degrees;
  const double turns = heldTurns(typed);
  return turns != 0.0 && meridianRadians(typed) == llpparam.lonp1 ? turns : 0.0;
}

void reduceLongitudes() {
  const float c = centralLongitude();
  const float cr = meridianDegrees(c);
  if (cr != c) {
    lonp1Degrees = cr;
    llpparam.lonp1 = rad(cr);
  }
  const float s = storedMeridian(lonp2Degrees, llpparam.lonp2);
  const float sr = longitudeNear(s, cr);
  // (The dialogue stores it within half a turn of Greenwich, which may lie
  // a turn from the central one's.)
  if (sr != s || rad(sr) != llpparam.lonp2) {
    lonp2Degrees = sr;
    llpparam.lonp2 = rad(sr);
  }
}
