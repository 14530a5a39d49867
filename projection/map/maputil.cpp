// Small pieces shared by the map command and what it draws: console lines,
// step titles, projected points and walks, the map's frame at a point and
// the longitude window of the grid's box.
#include "projection/map/maputil.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "console/checks.h"
#include "console/conout.h"
#include "console/iocom.h"
#include "console/setupmode.h"
#include "geometry/algebra.h"
#include "geometry/angles.h"
#include "plot/primitives.h"
#include "projection/formulas/formulas.h"
#include "projection/map/mapclip.h"
#include "projection/projections.h"
#include "projection/list/projlist.h"
#include "projection/list/visibility.h"

namespace mapu {

namespace {
// The pen walk of penTo: whether the last point sent was skipped, else the
// last point sent (radians).
bool gapPending = false;
float penLon = 0.0f;
float penLat = 0.0f;
}  // namespace

void outMore(const Line& line) {
  if (iocom.lwito[1]) con::out(line);
}

void title(std::initializer_list<std::string> lines) {
  con::writeRule('=', 36);
  for (const std::string& l : lines) con::text(l);
  con::writeRule('=', 36);
}

bool project(float lon, float lat, float& x, float& y) {
  projvis(&x, &y, &lon, &lat, 1);
  return mapdrawable(x, y);
}

namespace {

// Calls draw(first, count) for every run of drawable points, a run also
// ending before a point j where joins(j) is false.
template <class Joins, class Draw>
void eachRun(const float* x, const float* y, int32_t n, Joins joins, Draw draw) {
  int32_t i = 0;
  while (i < n) {
    while (i < n && !mapdrawable(x[i], y[i])) ++i;
    int32_t j = i;
    while (j < n && mapdrawable(x[j], y[j]) && (j == i || joins(j))) ++j;
    if (j > i) draw(i, j - i);
    i = j;
  }
}

}  // namespace

float northOnMap(float lon, float lat) {
  // The points round the point stay on its side of the map's edge.
  const projf::SameTurn turn(lon);
  // Half the distance between the two points along the meridian, kept on
  // the sphere at the poles.
  constexpr float kStep = 1e-3f;
  const float south = std::max(lat - kStep, -kHalfPi);
  const float north = std::min(lat + kStep, kHalfPi);
  float xs = 0, ys = 0, xn = 0, yn = 0;
  const bool hasSouth = project(lon, south, xs, ys);
  const bool hasNorth = project(lon, north, xn, yn);
  // On the edge of what the projection places, one of the two may be
  // hidden: the point itself stands in for it.
  if (hasSouth != hasNorth) {
    const bool hasPoint = hasSouth ? project(lon, lat, xn, yn) : project(lon, lat, xs, ys);
    if (!hasPoint) return 0.0f;
  } else if (!hasSouth) {
    return 0.0f;
  }
  const float dx = xn - xs;
  const float dy = yn - ys;
  if (dx == 0.0f && dy == 0.0f) return 0.0f;
  return std::atan2(dx, dy);
}

namespace {

// The point a great-circle step of `dist` radians (backwards when negative)
// from (lon, lat) along the azimuth az. The longitude is not reduced, so
// that the steps on either side stay on either side of the point.
void greatCircleStep(double lon, double lat, double az, double dist, float& lon2, float& lat2) {
  const double sl = std::sin(lat);
  const double cl = std::cos(lat);
  const double sd = std::sin(dist);
  const double cd = std::cos(dist);
  const double s2 = std::min(1.0, std::max(-1.0, sl * cd + cl * sd * std::cos(az)));
  lat2 = static_cast<float>(std::asin(s2));
  lon2 = static_cast<float>(lon + std::atan2(std::sin(az) * sd * cl, cd - sl * s2));
}

// The image on the map of a step along the azimuth az from the point
// (lon, lat), whose image is (x0, y0), per radian of the step: from the
// images of great-circle steps before and after the point, or from the
// point and one of them where the other is hidden or lies across a break of
// the map (a step more than kJump times longer than the other). The steps
// are tried from short to long, about 6 km on the Earth first; the shortest
// that gives both sides is taken once its images lie more than a thousand
// roundings of the coordinates apart, else the shortest that gives one side
// so far apart (the map squeezes the direction to nothing on the rim of the
// orthographic; the Van der Grinten formula puts every point within half a
// degree of its central meridian on it), else what the steps gave.
bool stepImage(float lon, float lat, double az, float x0, float y0, float& dx, float& dy) {
  constexpr double kSteps[] = {1e-3, 1e-2, 1e-1};
  constexpr float kJump = 8.0f;
  const float resolved = 1000.0f * 1.2e-7f * std::max(std::fabs(x0), std::fabs(y0));
  int best = 0;  // 4 both sides resolved, 3 one side resolved, 2 both sides, 1 one side
  for (double step : kSteps) {
    float x[3] = {0.0f, x0, 0.0f};
    float y[3] = {0.0f, y0, 0.0f};
    bool ok[3] = {false, true, false};
    for (int k = 0; k < 3; k += 2) {
      float lo = lon;
      float la = lat;
      greatCircleStep(lon, lat, az, (k - 1) * step, lo, la);
      ok[k] = project(lo, la, x[k], y[k]);
    }
    const float back = std::hypot(x[1] - x[0], y[1] - y[0]);
    const float ahead = std::hypot(x[2] - x[1], y[2] - y[1]);
    bool useBack = ok[0] && back > 0.0f;
    bool useAhead = ok[2] && ahead > 0.0f;
    if (useBack && useAhead) {
      if (back > kJump * ahead) useBack = false;
      if (ahead > kJump * back) useAhead = false;
    }
    const int from = useBack ? 0 : 1;
    const int to = useAhead ? 2 : 1;
    if (from == to) continue;
    const bool both = to - from == 2;
    const float span = std::hypot(x[to] - x[from], y[to] - y[from]);
    const int rank = (span > resolved ? 3 : 1) + (both ? 1 : 0);
    if (rank <= best) continue;
    best = rank;
    const float per = static_cast<float>(step * (to - from));
    dx = (x[to] - x[from]) / per;
    dy = (y[to] - y[from]) / per;
    if (best == 4) break;
  }
  return best > 0;
}

}  // namespace

MapFrame mapFrame(float lon, float lat) {
  // The steps round the point stay on its side of the map's edge.
  const projf::SameTurn turn(lon);
  MapFrame f;
  float x0 = 0.0f;
  float y0 = 0.0f;
  if (!project(lon, lat, x0, y0)) return f;
  f.east = stepImage(lon, lat, kHalfPi, x0, y0, f.ex, f.ey);
  f.north = stepImage(lon, lat, 0.0, x0, y0, f.nx, f.ny);
  // On an ellipsoid a step of one radius runs over 1 / M radians of
  // latitude and 1 / (N cos lat) of longitude, M and N the radii of
  // curvature: against the sphere's, the step north is N / M times longer.
  const projlist::Row* row = projlist::row(projtype.iproj);
  if (f.north && row && row->cls.earth == projlist::Earth::Ellipsoid) {
    const double e2 = ellipsoid.ecc2;
    const double s = std::sin(static_cast<double>(lat));
    const float k = static_cast<float>((1.0 - e2 * s * s) / (1.0 - e2));
    f.nx *= k;
    f.ny *= k;
  }
  return f;
}

bool azimuthOnMap(const MapFrame& f, float az, float& dir) {
  // A component below this needs no step image of its own.
  constexpr float kNone = 1e-6f;
  const float se = std::sin(az);
  const float cn = std::cos(az);
  const bool needEast = std::fabs(se) > kNone;
  const bool needNorth = std::fabs(cn) > kNone;
  if ((needEast && !f.east) || (needNorth && !f.north) || (!f.east && !f.north)) return false;
  const float dx = (needEast ? se * f.ex : 0.0f) + (needNorth ? cn * f.nx : 0.0f);
  const float dy = (needEast ? se * f.ey : 0.0f) + (needNorth ? cn * f.ny : 0.0f);
  if (dx == 0.0f && dy == 0.0f) return false;
  dir = std::atan2(dx, dy);
  return true;
}

bool boxLongitudes(float& lonmin, float& lonmax) {
  bool changed = grid::intoTurn(lonmin, lonmax) != 0.0;
  if (lonmax < lonmin && lonmax + 360.0f > lonmin) {
    lonmax += 360.0f;
    changed = true;
  }
  // A box centred up to the rounding of the centre's degrees (a value
  // fetched back from radians) is left as it is.
  constexpr float kCentred = 1e-4f;
  float c = 0.0f;
  const bool centred = projlist::centreLongitude(projtype.iproj, c);
  if (lonmax - lonmin == 360.0f && centred) {
    if (!(std::fabs(lonmin - (c - 180.0f)) <= kCentred)) {
      lonmin = c - 180.0f;
      lonmax = c + 180.0f;
      changed = true;
    }
    return changed;
  }
  // Any other box of a turn at most (one of more, or whose western edge lies
  // east of its eastern one, is taken as written) is the same meridians
  // whole turns away. Where the formula reads longitudes as they come, each
  // turn would be another place of the map: the box is moved until its
  // western edge lies in -180..180, 180 excluded. Elsewhere a box draws one
  // map in any turn: one wholly beyond -180..180 is moved until it reaches
  // into it, so that single precision holds its radians as near
  // Greenwich's.
  if (!(lonmax >= lonmin && lonmax - lonmin <= 360.0f)) return changed;
  double turns = 0.0;
  if (projlist::longitudesRunOn(projtype.iproj)) {
    turns = (static_cast<double>(longitudeFrom(lonmin, -180.0f)) - lonmin) / 360.0;
  } else {
    if (lonmin >= 180.0f) turns = -(std::floor((lonmin - 180.0) / 360.0) + 1.0);
    if (lonmax <= -180.0f) turns = std::floor((-180.0 - lonmax) / 360.0) + 1.0;
  }
  if (turns != 0.0) {
    lonmin = static_cast<float>(lonmin + 360.0 * turns);
    lonmax = static_cast<float>(lonmax + 360.0 * turns);
    changed = true;
  }
  return changed;
}

void nearBox(float* lon, int32_t n) {
  if (!projlist::longitudesRunOn(projtype.iproj)) {
    for (int32_t i = 0; i < n; ++i) lon[i] = longitudeNear(lon[i], 0.0f);
    return;
  }
  GridDegrees box;
  box.call(setupmode::kFetch);
  float lonmin = box.lonmin, lonmax = box.lonmax;
  boxLongitudes(lonmin, lonmax);
  const float west = static_cast<float>((static_cast<double>(lonmin) + lonmax) / 2.0 - 180.0);
  for (int32_t i = 0; i < n; ++i) lon[i] = longitudeFrom(lon[i], west);
}

LonWindow lonWindow(float lonmin, float lonmax) {
  boxLongitudes(lonmin, lonmax);
  LonWindow w;
  w.lonorg = lonmin;
  w.lonminf = lonmin;
  w.lonmaxf = foldLon(lonmax, lonmin);
  float s = w.lonmaxf - w.lonminf;
  if (s == 0.0f) {
    const float d = lonmax - lonmin;
    if (d <= 0.0f) {
      w.inconsistent = true;
    } else if (d >= 360.0f) {
      w.lonmaxf = w.lonminf + 360.0f;
      s = 360.0f;
    }
  }
  const float g = 360.0f - s;
  if (g > 0.0f) {
    const float m = g / 2.0f > 3.0f ? 3.0f : g / 2.0f;
    w.lonorg = lonmin - m;
    w.lonminf = foldLon(lonmin, w.lonorg);
    w.lonmaxf = foldLon(lonmax, w.lonorg);
  }
  return w;
}

float foldLon(float lon, float lonorg) {
  if (lon >= lonorg && lon < lonorg + 360.0f) return lon;
  float r = 0.0f;
  modulro(&r, &lon, 360.0f, lonorg, 1);
  return r;
}

StepWindow stepWindow(float lonorg) {
  StepWindow w;
  w.lonorg = lonorg;
  float c = 0.0f;
  const bool follows = projlist::centreLongitude(projtype.iproj, c) &&
                       std::fabs(static_cast<double>(lonorg) + 180.0 - c) <= 180.0;
  w.turns = follows ? heldTurns(c) : 0.0;
  return w;
}

StepLongitude stepLongitude(float lon, const StepWindow& w) {
  const float folded = foldLon(lon, w.lonorg);
  if (w.turns == 0.0 || !std::isfinite(folded)) return {rad(folded), false};
  const double foldTurns = std::round((static_cast<double>(folded) - lon) / 360.0);
  return {rad(static_cast<float>(lon + 360.0 * (foldTurns - w.turns))), true};
}

bool inBox(float lon, float lat, float lonmin, float lonmax, float latmin, float latmax) {
  int32_t zone = -1;
  locate2dbox(&zone, lonmin, lonmax, latmin, latmax, &lon, &lat, 1);
  return zone == 0;
}

namespace {

// Projects n points (radians, in x and y, which the projections replace) a
// pass at a time, and hides (far value) those that `outside` says lie
// outside the box, those the projection does not place and those it gives
// no drawable place, counting each by why.
template <class Outside>
Hidden projectHiding(float* x, float* y, int32_t n, Outside outside) {
  Hidden h;
  const bool origin = originPlaced();
  // A pass at a time, as projvis: the flags on the stack.
  constexpr int32_t kPass = 256;
  for (int32_t start = 0; start < n; start += kPass) {
    const int32_t m = std::min(n - start, kPass);
    bool placed[kPass];
    projraw(x + start, y + start, placed, x + start, y + start, m);
    for (int32_t k = 0; k < m; ++k) {
      const int32_t i = start + k;
      if (outside(i)) {
        ++h.outsideBox;
      } else if (origin && !placed[k]) {
        ++h.hiddenSide;
      } else if (!placed[k] || !mapdrawable(x[i], y[i])) {
        ++h.noPlace;
      } else {
        continue;
      }
      x[i] = projf::kFar;
      y[i] = projf::kFar;
    }
  }
  return h;
}

}  // namespace

Hidden projectInBox(float* x, float* y, const float* lon, const float* lat, int32_t n,
                    const LonWindow& w, float latmin, float latmax) {
  for (int32_t i = 0; i < n; ++i) x[i] = foldLon(lon[i], w.lonorg);
  deg2rad(x, x, n);
  deg2rad(y, lat, n);
  return projectHiding(x, y, n, [&](int32_t i) {
    return !inBox(foldLon(lon[i], w.lonorg), lat[i], w.lonminf, w.lonmaxf, latmin, latmax);
  });
}

Hidden projectCounted(float* x, float* y, int32_t n) {
  return projectHiding(x, y, n, [](int32_t) { return false; });
}

int32_t offTheMap(const float* x, const float* y, int32_t n) {
  int32_t off = 0;
  if (mapclip::active()) {
    for (int32_t i = 0; i < n; ++i) off += mapdrawable(x[i], y[i]) && !mapclip::inside(x[i], y[i]);
  }
  return off;
}

std::vector<Line> leftOutLines(const std::string& what, const LeftOut& l,
                               const std::vector<Line>& offWhy,
                               const std::vector<Line>& headerWhy,
                               const std::vector<Line>& edgeWhy) {
  std::vector<Line> lines;
  auto count = [&lines, &what](const char* why, int32_t k) {
    if (k > 0) lines.push_back(Line("nb of " + what + why).i(k, 7));
  };
  count(" outside the grid box =", l.hidden.outsideBox);
  count(" on the hidden side =", l.hidden.hiddenSide);
  count(" with no place on the map =", l.hidden.noPlace);
  // A formula's series that holds only so far from its central meridian
  // (the ellipsoidal transverse Mercator's).
  const projlist::Row* row = projlist::row(projtype.iproj);
  if (l.hidden.noPlace > 0 && row && row->limitedSeries)
    lines.push_back(Line("WHERE THE ELLIPSOIDAL SERIES DOES NOT HOLD"));
  count(" off the map =", l.off);
  if (l.off > 0) lines.insert(lines.end(), offWhy.begin(), offWhy.end());
  count(" too near the header =", l.ink.header);
  if (l.ink.header > 0) {
    lines.push_back(Line("THEIR SYMBOLS WOULD REACH THE PAGE'S HEADER"));
    lines.insert(lines.end(), headerWhy.begin(), headerWhy.end());
  }
  count(" too near the page's edge =", l.ink.edge);
  if (l.ink.edge > 0) {
    lines.push_back(Line("THEIR SYMBOLS WOULD LEAVE THE PAGE"));
    lines.insert(lines.end(), edgeWhy.begin(), edgeWhy.end());
  }
  return lines;
}

void polyline(const float* lon, const float* lat, float* x, float* y, int32_t n) {
  projvis(x, y, lon, lat, n);
  if (n == 1) {
    if (mapdrawable(x[0], y[0])) mapclip::line(x, y, n);
    return;
  }
  auto joins = [&](int32_t j) { return !projbreaks(lon[j - 1], lat[j - 1], lon[j], lat[j]); };
  eachRun(x, y, n, joins, [&](int32_t first, int32_t count) {
    if (count >= 2) mapclip::line(x + first, y + first, count);
  });
}

mapclip::InkLeftOut symbols(const float* x, const float* y, int32_t n) {
  mapclip::InkLeftOut left;
  eachRun(x, y, n, [](int32_t) { return true; }, [&](int32_t first, int32_t count) {
    left.add(mapclip::symbols(x + first, y + first, count));
  });
  return left;
}

void penTo(float lon, float lat, int32_t ipen) {
  float x = 0.0f;
  float y = 0.0f;
  if (!project(lon, lat, x, y)) {
    gapPending = true;
    return;
  }
  const bool moves = ipen == 0 || gapPending || projbreaks(penLon, penLat, lon, lat);
  mapclip::plot(x, y, moves ? 0 : 1);
  gapPending = false;
  penLon = lon;
  penLat = lat;
}

}  // namespace mapu
