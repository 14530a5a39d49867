// The five parameter dialogues: one angle of llpparam each, degrees at the
// console, radians in the block.
#include <cmath>
#include <string>
#include <utility>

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

// The central and second longitudes as last stored.
TypedLongitude lonp1Typed;
TypedLongitude lonp2Typed;

}  // namespace

TypedLongitude::TypedLongitude(float typed, std::string item)
    : degrees_(typed), item_(std::move(item)) {
  // An item that does not read as the degrees is not theirs.
  float read = 0.0f;
  if (!item_.empty() && !(freeReadReal(item_, read) == FreeRead::Read && read == degrees_))
    item_.clear();
  within_ = degrees_;
  const double d = degrees_;
  if (!(std::fabs(d) > 180.0) || !std::isfinite(d)) return;
  double k = d > 0.0 ? std::ceil((d - 180.0) / 360.0) : -std::ceil((-180.0 - d) / 360.0);
  // The float of the item may lie on the other side of a half turn than
  // its digits do: one turn more where the longitude moved is still beyond.
  float moved = less(k);
  if (moved > 180.0f || moved < -180.0f) {
    k += moved > 180.0f ? 1.0 : -1.0;
    moved = less(k);
  }
  turns_ = k;
  within_ = moved;
}

float TypedLongitude::less(double turns) const {
  if (turns == 0.0) return degrees_;
  const double shift = 360.0 * turns;
  float moved = 0.0f;
  if (!item_.empty() && std::fabs(shift) < 1e6 &&
      freeReadRealShifted(item_, static_cast<int64_t>(shift), moved) == FreeRead::Read)
    return moved;
  return static_cast<float>(static_cast<double>(degrees_) - shift);
}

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

float storedMeridian(const TypedLongitude& t, float radians) {
  const float within = t.within();
  if (meridianRadians(within) == radians) return within;
  return rad(t.degrees()) == radians ? t.degrees() : deg(radians);
}

float fetchedMeridian(const TypedLongitude& t, float radians) {
  const bool held = meridianRadians(t.within()) == radians || rad(t.degrees()) == radians;
  return meridianDegrees(t.degrees()) != t.degrees() && held ? t.degrees() : deg(radians);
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

// The longitude as last stored of the longitude dialogue `d`, or null for
// the other dialogues.
TypedLongitude* typedLongitude(const ParamDialog& d) {
  if (d.field == &LlpparamBlock::lonp1) return &lonp1Typed;
  if (d.field == &LlpparamBlock::lonp2) return &lonp2Typed;
  return nullptr;
}

// The dialogue `d`; an answer that `refused` refuses is refused at it, as is
// one outside the dialogue's range (the longitudes', the latitudes').
void runParam(const ParamDialog& d, float& value, int32_t inter,
              bool (*refused)(const std::string&, float) = nullptr) {
  float& field = llpparam.*(d.field);
  TypedLongitude* typed = typedLongitude(d);
  // The item the longitude was last typed as (the value's own while it
  // reads as the value).
  std::string read = typed ? typed->item() : std::string();
  if (setupmode::takesStored(inter)) {
    value = typed ? fetchedMeridian(*typed, field) : deg(field);
  } else if (setupmode::resets(inter)) {
    value = d.defaultDeg;
    read.clear();
    projdlg::resetBlock(d.id, {d.resetLine}, {{d.valueText, value}});
  }
  if (setupmode::showsMenu(inter)) {
    projdlg::Item item{d.itemLine, &value, d.prompt};
    item.refused = refused;
    item.range = d.range;
    if (typed) item.typed = &read;
    projdlg::valueMenu(d.id, d.title, {item}, true);
  }
  if (!typed) {
    field = rad(value);
    return;
  }
  *typed = TypedLongitude(value, read);
  field = meridianRadians(typed->within());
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

float centralLongitude() { return storedMeridian(lonp1Typed, llpparam.lonp1); }

double heldTurns(float degrees) {
  const float within = meridianDegrees(degrees);
  return within == degrees ? 0.0 : std::round((static_cast<double>(degrees) - within) / 360.0);
}

double centralTurns() {
  const float c = centralLongitude();
  const double turns = heldTurns(c);
  return turns != 0.0 && meridianRadians(c) == llpparam.lonp1 ? turns : 0.0;
}

void reduceLongitudes() {
  const float c = centralLongitude();
  const float cr = meridianDegrees(c);
  // The degrees shown become those of the meridian within the turn too.
  if (cr != c || (cr != lonp1Typed.degrees() && meridianRadians(cr) == llpparam.lonp1)) {
    lonp1Typed = TypedLongitude(cr);
    llpparam.lonp1 = rad(cr);
  }
  const float s = storedMeridian(lonp2Typed, llpparam.lonp2);
  const float sr = longitudeNear(s, cr);
  // (The dialogue stores it within half a turn of Greenwich, which may lie
  // a turn from the central one's.)
  if (sr != lonp2Typed.degrees() || rad(sr) != llpparam.lonp2) {
    lonp2Typed = TypedLongitude(sr);
    llpparam.lonp2 = rad(sr);
  }
}
