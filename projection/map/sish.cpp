// Stress directions of the map run: principal stress axes, stress regime,
// SHmax azimuth and quality per mechanism, their symbols on the map and the
// Si-Sh file.
#include "projection/map/sish.h"
#include "projection/map/sish_testing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

#include "console/fields.h"
#include "console/iocom.h"
#include "console/registry.h"
#include "console/unitio.h"
#include "geometry/angles.h"
#include "geometry/stress.h"
#include "plot/symbols.h"
#include "projection/formulas/formulas.h"
#include "projection/map/maputil.h"
#include "projection/projections.h"
#include "projection/list/projlist.h"
#include "projection/map/shsymbols.h"
#include "projection/list/visibility.h"

namespace {

// The columns of the Si-Sh file in order: the header's title (cut to its
// width, right-justified) and the record's field, after its blanks, with
// its decimals where it holds a real. A record's size is theirs.
struct SishColumn {
  const char* title;
  int titleWidth;
  int blanks, width, decimals;
};
constexpr SishColumn kSishColumns[] = {
    {"Date", 10, 1, 10, 0},    {"Time", 10, 1, 10, 0},     {"Latitude", 6, 1, 6, 2},
    {"Longitude", 7, 1, 7, 2}, {"Depth", 5, 1, 5, 1},      {"Strike", 5, 1, 5, 0},
    {"Dip", 4, 1, 4, 0},       {"Rake", 5, 1, 5, 0},       {"S1_azi", 6, 1, 6, 1},
    {"S1_plg", 5, 1, 5, 1},    {"S2_azi", 6, 1, 6, 1},     {"S2_plg", 5, 1, 5, 1},
    {"S3_azi", 6, 1, 6, 1},    {"S3_plg", 5, 1, 5, 1},     {"Sv", 2, 1, 1, 0},
    {"AzSHmx", 6, 2, 6, 1},    {"ivqual", 6, 1, 3, 0},
};

constexpr size_t recordSize() {
  size_t n = 0;
  for (const SishColumn& c : kSishColumns) n += static_cast<size_t>(c.blanks + c.width);
  return n;
}
constexpr size_t kSishRecordSize = recordSize();

// Writes a record's fields at p, one column after the other: column K of
// kSishColumns, known when the record's writer is compiled, so that each
// field is written with its own width and decimals.
class SishFields {
 public:
  explicit SishFields(char* p) : p_(p) {}
  template <size_t K>
  void a(const char* s, size_t n) {
    constexpr SishColumn c = kSishColumns[K];
    start<K>();
    p_ = fld::putA(p_, s, n, c.width);
  }
  template <size_t K>
  void f(float v) {
    constexpr SishColumn c = kSishColumns[K];
    start<K>();
    p_ = fld::putF(p_, v, c.width, c.decimals);
  }
  template <size_t K>
  void i(int32_t v) {
    constexpr SishColumn c = kSishColumns[K];
    start<K>();
    p_ = fld::putI(p_, v, c.width);
  }
  // An axis's azimuth in degrees, within half a turn: one a hair below 180
  // degrees would be written as 180, the same axis as 0, written so.
  template <size_t K>
  void axis(float v) {
    constexpr SishColumn c = kSishColumns[K];
    start<K>();
    static_assert(c.width < 32, "the field of 180 degrees fits its buffer");
    static const struct Field180 {
      char text[32];
      Field180() { fld::putF(text, 180.0f, kSishColumns[K].width, kSishColumns[K].decimals); }
    } k180;
    char* field = p_;
    p_ = fld::putF(p_, v, c.width, c.decimals);
    if (std::memcmp(field, k180.text, static_cast<size_t>(c.width)) == 0)
      p_ = fld::putF(field, 0.0f, c.width, c.decimals);
  }
  // The record's end; none where a column was left unwritten or written
  // out of its order.
  char* end() const { return inOrder_ && k_ == std::size(kSishColumns) ? p_ : nullptr; }

 private:
  // Column K begins: its blanks.
  template <size_t K>
  void start() {
    static_assert(K < std::size(kSishColumns), "a column of the table");
    inOrder_ = inOrder_ && k_++ == K;
    p_ = std::fill_n(p_, kSishColumns[K].blanks, ' ');
  }
  char* p_;
  size_t k_ = 0;
  bool inOrder_ = true;
};

// The record of one event at p (kSishRecordSize characters); returns its
// end.
char* putSishRecord(char* p, const char* date, size_t dateSize, const char* time,
                    size_t timeSize, float lat, float lon, float depth, float strike, float dip,
                    float rake, const float* azsr, const float* plsr, int32_t isv, float azshmax,
                    int32_t ivqual) {
  SishFields r(p);
  r.a<0>(date, dateSize);
  r.a<1>(time, timeSize);
  r.f<2>(lat);
  r.f<3>(lon);
  r.f<4>(depth);
  r.f<5>(strike);
  r.f<6>(dip);
  r.f<7>(rake);
  r.f<8>(deg(azsr[0]));
  r.f<9>(deg(plsr[0]));
  r.f<10>(deg(azsr[1]));
  r.f<11>(deg(plsr[1]));
  r.f<12>(deg(azsr[2]));
  r.f<13>(deg(plsr[2]));
  r.i<14>(isv);
  r.axis<15>(std::fmod(deg(azshmax), 180.0f));
  r.i<16>(ivqual);
  return r.end();
}

}  // namespace

std::string sishHeader() {
  Line h;
  for (const SishColumn& c : kSishColumns) h.a(c.title, c.titleWidth);
  return h.str();
}

std::string sishRecord(const std::string& date, const std::string& time, float lat, float lon,
                       float depth, float strike, float dip, float rake, const float* azsr,
                       const float* plsr, int32_t isv, float azshmax, int32_t ivqual) {
  char buf[kSishRecordSize];
  const char* end = putSishRecord(buf, date.data(), date.size(), time.data(), time.size(), lat,
                                  lon, depth, strike, dip, rake, azsr, plsr, isv, azshmax, ivqual);
  return end ? std::string(buf, static_cast<size_t>(end - buf)) : std::string();
}

namespace {

// The stress of one mechanism from its strike, dip and rake (degrees), with
// the plunge threshold plthr (radians): its principal axes, the SHmax
// azimuth (from north), the regime and the quality flag.
struct MechanismStress {
  float azsr[3] = {0.0f, 0.0f, 0.0f};
  float plsr[3] = {0.0f, 0.0f, 0.0f};
  float azsh = 0.0f;
  int32_t isv = 0;
  int32_t ivqual = 0;
};

// The regime, SHmax azimuth and quality flag of the axes in m.
void regimeOf(MechanismStress& m, float plthr) {
  siap2sv2(&m.azsh, &m.isv, &m.ivqual, &m.azsr[0], &m.plsr[0], &m.azsr[1], &m.plsr[1],
           &m.azsr[2], &m.plsr[2], plthr, 1);
}

MechanismStress stressOf(float strike, float dip, float rake, float plthr) {
  MechanismStress m;
  fsadr2steff(m.azsr, m.plsr, rad(strike), rad(dip), rad(rake), 0.0f);
  regimeOf(m, plthr);
  return m;
}

// The directions of one mechanism's symbols at its projected epicentre
// (x, y), placed at (lon, lat) in radians (lon as mapu::stepLongitude gives
// it), azsh the SHmax azimuth from north, turned from the page's up
// direction. On a map that keeps angles both take the direction of the
// local meridian plus the azimuth, at right angles (no Shmin direction of
// its own); on any other each takes the direction its own azimuth has on
// the map (Shmin's is SHmax's plus 90 degrees), not a number where it
// cannot be had there.
struct Directions {
  float max = 0.0f;
  float min = 0.0f;
  bool ownMin = false;
  const float* minOrNull() const { return ownMin ? &min : nullptr; }
};

Directions directionsOf(float x, float y, mapu::StepLongitude place, float lat, float azsh) {
  const projf::HeldCentre held(place.heldCentre);
  const float lon = place.radians;
  Directions d;
  if (!mapdrawable(x, y) || projlist::conformal(projtype.iproj)) {
    d.max = mapdrawable(x, y) ? azsh + mapu::northOnMap(lon, lat) : azsh;
    return d;
  }
  const float none = std::numeric_limits<float>::quiet_NaN();
  const mapu::MapFrame frame = mapu::mapFrame(lon, lat);
  if (!mapu::azimuthOnMap(frame, azsh, d.max)) d.max = none;
  if (!mapu::azimuthOnMap(frame, azsh + kHalfPi, d.min)) d.min = none;
  d.ownMin = true;
  return d;
}

// Bit for bit the same value.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

StressesFound::StressesFound(const float* strike, const float* dip, const float* rake,
                             const float* rlong, const float* rlat, int32_t n, float lonorg)
    : strike_(strike), dip_(dip), rake_(rake), rlong_(rlong), rlat_(rlat), lonorg_(lonorg) {
  if (n > 0) index_.assign(static_cast<size_t>(n), -1);
}

void StressesFound::keep(size_t i, const StressFound& found) {
  if (i >= index_.size()) return;
  if (index_[i] < 0) {
    index_[i] = static_cast<int32_t>(found_.size());
    found_.push_back(found);
  } else {
    found_[static_cast<size_t>(index_[i])] = found;
  }
}

bool StressesFound::from(const float* strike, const float* dip, const float* rake,
                         const float* rlong, const float* rlat, float lonorg) const {
  return !index_.empty() && strike == strike_ && dip == dip_ && rake == rake_ &&
         rlong == rlong_ && rlat == rlat_ && sameBits(lonorg, lonorg_);
}

const StressFound* StressesFound::of(size_t i) const {
  if (i >= index_.size() || index_[i] < 0) return nullptr;
  return &found_[static_cast<size_t>(index_[i])];
}

StressUndrawn mapstress(const float* xd, const float* yd, const float* rlong, const float* rlat,
                        const float* depth, const char (*date1)[10], const char (*time1)[5],
                        const float* azd1, const float* dipd1, const float* rakd1, int32_t n,
                        int32_t islot, bool lshout, float plthr, float lonorg,
                        const StressesFound* found) {
  StressUndrawn undrawn;
  const bool write = lshout && islot >= 1 && islot <= kMaxOutputFiles;
  const int unit = write ? fiocom.iouf[islot] : 0;
  const mapu::StepWindow window = mapu::stepWindow(lonorg);
  if (write) unitWrite(unit, sishHeader());
  const bool known = found && found->from(azd1, dipd1, rakd1, rlong, rlat, lonorg);
  for (int32_t i = 0; i < n; ++i) {
    const StressFound* f = known ? found->of(static_cast<size_t>(i)) : nullptr;
    MechanismStress m;
    if (f) {
      std::copy(f->azsr, f->azsr + 3, m.azsr);
      std::copy(f->plsr, f->plsr + 3, m.plsr);
      regimeOf(m, plthr);
    } else {
      m = stressOf(azd1[i], dipd1[i], rakd1[i], plthr);
    }
    // Listed one at a time, each under its own number in the store.
    if (m.ivqual != 1)
      writepbsv2(&m.azsh, &m.isv, &m.ivqual, &m.azsr[0], &m.plsr[0], &m.azsr[1], &m.plsr[1],
                 &m.azsr[2], &m.plsr[2], 1, iocom.iso, i + 1);
    float x = xd[i];
    float y = yd[i];
    Directions d;
    if (f && sameBits(f->x, x) && sameBits(f->y, y) && sameBits(f->azsh, m.azsh)) {
      d.max = f->dmax;
      d.min = f->dmin;
      d.ownMin = f->ownMin;
    } else {
      d = directionsOf(x, y, mapu::stepLongitude(rlong[i], window), rad(rlat[i]), m.azsh);
    }
    dmapsh2(&x, &y, &d.max, &m.isv, 1, d.minOrNull());
    const ShUndirected left = shUndirected(x, y, d.max, d.minOrNull());
    undrawn.shmax += left.shmax;
    undrawn.shmin += left.shmin;
    if (write)
      unitWriteBuilt<kSishRecordSize>(unit, [&](char* p) {
        return putSishRecord(p, date1[i], 10, time1[i], 5, rlat[i], rlong[i], depth[i], azd1[i],
                             dipd1[i], rakd1[i], m.azsr, m.plsr, m.isv, m.azsh, m.ivqual);
      });
  }
  return undrawn;
}

namespace {

// Whether a map run draws an epicentre symbol at each event: the epicentre
// step, or the stress step unless the symbol's type is 0.
bool epicentreSymbol(bool epicentre, bool stress) {
  return epicentre || (stress && mapshpar.iepisymb != 0);
}

}  // namespace

InkReach inkOfEvent(float x, float y, mapu::StepLongitude lon, float lat, float strike,
                    float dip, float rake, bool epicentre, bool stress, StressFound* found) {
  const Mapshpar& p = mapshpar;
  InkReach ink =
      epicentreSymbol(epicentre, stress) ? symbolInk(p.iepisymb, p.sizmaxa) : InkReach{};
  if (!stress || !mapdrawable(x, y)) return ink;
  const MechanismStress m = stressOf(strike, dip, rake, 0.0f);
  const Directions d = directionsOf(x, y, lon, lat, m.azsh);
  if (found) {
    found->known = true;
    std::copy(m.azsr, m.azsr + 3, found->azsr);
    std::copy(m.plsr, m.plsr + 3, found->plsr);
    found->x = x;
    found->y = y;
    found->azsh = m.azsh;
    found->dmax = d.max;
    found->dmin = d.min;
    found->ownMin = d.ownMin;
  }
  ink.take(shInk(d.max, m.isv, d.minOrNull()));
  return ink;
}

float inkOfEventsAtMost(bool epicentre, bool stress) {
  const Mapshpar& p = mapshpar;
  const float dot = epicentreSymbol(epicentre, stress) ? symbolTopAtMost(p.sizmaxa) : 0.0f;
  return stress ? std::max(dot, shInkAtMost()) : dot;
}
