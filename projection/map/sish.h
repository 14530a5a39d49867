// Stress directions of the map run: per mechanism the principal stress
// axes, the stress regime, the SHmax azimuth and the quality flag; the
// symbols at the projected epicentres; and the Si-Sh file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "plot/symbols.h"
#include "projection/map/maputil.h"

// Title line of one block of the Si-Sh file (116 characters). One record as
// a string, for tests: projection/map/sish_testing.h.
std::string sishHeader();

// What inkOfEvent finds of an event's stress symbols on the way to their
// ink, kept so that mapstress need not find it again when it draws them:
// the principal axes of the event's mechanism (fsadr2steff, a function of
// its strike, dip and rake alone), and the directions of its symbols with
// the place (user units) and the SHmax azimuth they were found for.
struct StressFound {
  bool known = false;
  float azsr[3] = {0.0f, 0.0f, 0.0f};
  float plsr[3] = {0.0f, 0.0f, 0.0f};
  float x = 0.0f, y = 0.0f, azsh = 0.0f;
  float dmax = 0.0f, dmin = 0.0f;
  bool ownMin = false;
};

// The StressFound of those of a map run's events whose ink was measured
// (EventInk keeps them), with the arrays of the events' mechanisms and
// places and the longitude window they were found from: mapstress takes
// them only for the same.
class StressesFound {
 public:
  StressesFound() = default;
  // For n events: their strike, dip and rake (degrees), longitudes and
  // latitudes (degrees), the longitudes folded into the window of origin
  // lonorg (degrees).
  StressesFound(const float* strike, const float* dip, const float* rake, const float* rlong,
                const float* rlat, int32_t n, float lonorg);
  // Keeps event i's.
  void keep(size_t i, const StressFound& found);
  // Whether these are the arrays and window they were found from.
  bool from(const float* strike, const float* dip, const float* rake, const float* rlong,
            const float* rlat, float lonorg) const;
  // Event i's, or null where none was kept.
  const StressFound* of(size_t i) const;

 private:
  const float* strike_ = nullptr;
  const float* dip_ = nullptr;
  const float* rake_ = nullptr;
  const float* rlong_ = nullptr;
  const float* rlat_ = nullptr;
  float lonorg_ = 0.0f;
  std::vector<int32_t> index_;  // by event: its place in found_, -1 for none
  std::vector<StressFound> found_;
};

// The stress step of the map run over mechanisms 1..n: strike, dip and rake
// in degrees, (xd, yd) the projected epicentres (hidden ones get no
// symbols), plthr the plunge threshold in radians, lonorg the origin of the
// longitude window the epicentres were placed in (degrees). While `lshout`
// is on, the header and one record per mechanism go to the unit of
// registered output file `islot`. What `found` kept of an event (where it
// was found from these arrays and window) is taken as it is, the axes and,
// at the same place and SHmax azimuth, the directions: the same values as
// found again. Gives how many SHmax and Shmin pairs at drawn epicentres it
// leaves out for want of a direction (shUndirected).
struct StressUndrawn {
  int32_t shmax = 0, shmin = 0;
};
StressUndrawn mapstress(const float* xd, const float* yd, const float* rlong, const float* rlat,
                        const float* depth, const char (*date1)[10], const char (*time1)[5],
                        const float* azd1, const float* dipd1, const float* rakd1, int32_t n,
                        int32_t islot, bool lshout, float plthr, float lonorg,
                        const StressesFound* found = nullptr);
// How far from its epicentre (x, y) (centimetres) the ink of the symbols
// that the map run draws for one event reaches on each side: the
// epicentre symbol (where `epicentre` is on, or with the stress symbols
// unless its type is 0) and the SHmax and Shmin pairs of its mechanism
// (where `stress` is on and the place is drawable), turned as mapstress
// turns them; (lon, lat) its place in radians, its longitude as
// mapu::stepLongitude gives it in the window the run folds it into, the
// strike, dip and rake of the chosen plane. Nothing is drawn, written or
// said. Where the stress pairs are measured, what was found on the way
// goes to `found` (when given), marked known.
InkReach inkOfEvent(float x, float y, mapu::StepLongitude lon, float lat, float strike,
                    float dip, float rake, bool epicentre, bool stress,
                    StressFound* found = nullptr);
// A distance that no event's ink reaches from its epicentre on any side,
// whatever its mechanism and place (as inkOfEvent, centimetres).
float inkOfEventsAtMost(bool epicentre, bool stress);
