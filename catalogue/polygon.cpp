// The extraction polygon: side normals and the polygon file.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "catalogue/catio.h"
#include "catalogue/seistest.h"
#include "console/banners.h"
#include "console/lengths.h"
#include "console/opener.h"
#include "console/prompts.h"
#include "console/unitio.h"
#include "console/unitnumbers.h"
#include "geometry/algebra.h"
#include "geometry/angles.h"
#include "geometry/lonlat.h"

using namespace catio;
using con::out;
using con::text;
using con::writeRule;

namespace {

const RoutineId kPolyId("spolygontst", " 1.0", "01-04-2010");
const RoutineId kSetupId("setseistest", " 7.1", "06-04-2010");

constexpr int kPolygonUnit = unitno::kPolygonFile;

void vertexLine(int32_t j) {
  out(Line().i(j + 1, 8).f(seistest2.vrtxlong[j], 8, 3).f(seistest2.vrtxlat[j], 8, 3));
}

void reportSide(int32_t j, int32_t k, const char* what) {
  errorhead(kPolyId);
  flag("Test great circle:", seistest2.lpolygc);
  text("INCONSISTENT CONTOUR:");
  out(Line().a("Vertex #", 8).a("longitude", 8).a("latitude", 8));
  vertexLine(j);
  vertexLine(k);
  text(what);
  text("V2 = V1 ?");
  text("==> TEST IS UNRELIABLE:");
  text("==> IT NEED BE REDONE");
  text("    AFTER CONTOUR CORRECTION");
  errortail00();
}

// True when every vertex lies on the line (or great circle) of side 1, so
// that the polygon has no inside. Side 1 has a non-zero normal.
bool allOnFirstSide(int32_t n) {
  const Seistest2& t = seistest2;
  const float* nrm = t.vnrm1[0];
  const double len = std::sqrt(double(nrm[0]) * nrm[0] + double(nrm[1]) * nrm[1] +
                               double(nrm[2]) * nrm[2]);
  for (int32_t m = 0; m < n; ++m) {
    double off, scale;
    if (t.lpolygc) {
      const float* v = t.vrtx1[m];
      off = double(nrm[0]) * v[0] + double(nrm[1]) * v[1] + double(nrm[2]) * v[2];
      scale = len;
    } else {
      const double dlon = double(t.vrtxlong[m]) - t.vrtxlong[0];
      const double dlat = double(t.vrtxlat[m]) - t.vrtxlat[0];
      // The normal's components are in (longitude, latitude) order.
      off = double(nrm[0]) * dlon + double(nrm[1]) * dlat;
      scale = len * std::sqrt(dlon * dlon + dlat * dlat);
    }
    if (std::fabs(off) > 1e-6 * scale) return false;
  }
  return true;
}

// True when some side normal points against the first one: the sides of a
// polygon lying on one line then run back on themselves.
bool sidesDoubleBack(int32_t n) {
  const Seistest2& t = seistest2;
  const float* a = t.vnrm1[0];
  for (int32_t m = 1; m < n; ++m) {
    const float* b = t.vnrm1[m];
    if (double(a[0]) * b[0] + double(a[1]) * b[1] + double(a[2]) * b[2] < 0) return true;
  }
  return false;
}

// Twice the signed area of the polygon in the plane of longitude (east to
// the right) and latitude (north up), taken about vertex 1: above 0 when the
// vertices run counter-clockwise.
double planeArea(int32_t n) {
  const Seistest2& t = seistest2;
  double a = 0.0;
  for (int32_t j = 1; j + 1 < n; ++j) {
    const double x1 = double(t.vrtxlong[j]) - t.vrtxlong[0];
    const double y1 = double(t.vrtxlat[j]) - t.vrtxlat[0];
    const double x2 = double(t.vrtxlong[j + 1]) - t.vrtxlong[0];
    const double y2 = double(t.vrtxlat[j + 1]) - t.vrtxlat[0];
    a += x1 * y2 - x2 * y1;
  }
  return a;
}

// How the sides of a great-circle polygon wind round the mean of its
// vertices seen from outside the sphere: the sum of the side normals
// (each side's first vertex times its second) along that mean, above 0 when
// the sides run counter-clockwise round it, below 0 when they run clockwise
// (the hemispheres on their left then meet round the opposite point).
double sphereWinding(int32_t n) {
  const Seistest2& t = seistest2;
  double c[3] = {0.0, 0.0, 0.0};
  for (int32_t j = 0; j < n; ++j)
    for (int i = 0; i < 3; ++i) c[i] += t.vrtx1[j][i];
  double w = 0.0;
  for (int32_t j = 0; j < n; ++j)
    for (int i = 0; i < 3; ++i) w += double(t.vnrm1[j][i]) * c[i];
  return w;
}

// Says a polygon test on some points with what it keeps, as information:
// no answer is read.
void polygonNote(std::initializer_list<const char*> lines) {
  submenuhead(kPolyId);
  flag("Test great circle:", seistest2.lpolygc);
  for (const char* l : lines) text(l);
  menutail();
}

// The two integers of the first line of the polygon file.
bool readTwoIntegers(const std::string& line, int32_t& a, int32_t& b) {
  std::string items[2];
  size_t p = 0;
  for (int n = 0; n < 2; ++n) {
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    if (n > 0 && p < line.size() && line[p] == ',') ++p;
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    const size_t q = line.find_first_of(" \t,/", p);
    items[n] = line.substr(p, q == std::string::npos ? std::string::npos : q - p);
    if (items[n].empty()) return false;
    p = q == std::string::npos ? line.size() : q;
  }
  return freeReadInt(items[0], a) == FreeRead::Read && freeReadInt(items[1], b) == FreeRead::Read;
}

Line closedText(const std::string& name) {
  return Line("Polygon file").a(textTrim(name)).a("is closed");
}

const char* const kEarlyEnd = "END OF FILE REACHED UNEXPECTEDLY";
const char* const kFailed = "=> POLYGON INPUT FAILED, POLYGON KEPT";
const char* const kRefused = "=> POLYGON REFUSED, POLYGON KEPT";

// Why the first line of a polygon file is not its two integers.
Line firstLineFault(const std::string& line) {
  const unsigned char b0 = line.empty() ? 0 : static_cast<unsigned char>(line[0]);
  const unsigned char b1 = line.size() < 2 ? 0 : static_cast<unsigned char>(line[1]);
  if (line.compare(0, 3, "\xEF\xBB\xBF") == 0 || (b0 == 0xFF && b1 == 0xFE) ||
      (b0 == 0xFE && b1 == 0xFF))
    return Line("LINE 1 BEGINS WITH A BYTE-ORDER MARK: SAVE AS PLAIN TEXT");
  const size_t first = line.find_first_not_of(" \t");
  if (first != std::string::npos && line[first] == '#')
    return Line("LINE 1 BEGINS WITH #: A POLYGON FILE HOLDS NO COMMENT");
  return Line("LINE 1 IS NOT TWO INTEGERS (NUMBER OF VERTICES, SIDE FLAG)");
}

// The refusal of a file whose count n (m vertices once its repeated
// vertices are dropped and a closing vertex taken off) lies outside the
// polygon's range.
std::vector<Line> countRefused(int32_t n, int32_t m, bool closing, int32_t dropped) {
  std::vector<Line> ls{countLine("Read number of vertices =", n)};
  if (dropped > 0) ls.push_back(polygonRepeatsLine(dropped));
  if (closing) ls.push_back(polygonClosingLine());
  if (m < kPolygonVertices.low) {
    ls.push_back(Line("=> FEWER THAN " + std::to_string(kPolygonVertices.low) +
                      " VERTICES REFUSED, POLYGON KEPT"));
  } else {
    ls.push_back(countLine("Max  number of vertices =", kPolygonVertices.high));
    ls.push_back(Line("=> MORE THAN " + std::to_string(kPolygonVertices.high) +
                      " VERTICES REFUSED, POLYGON KEPT"));
  }
  return ls;
}

// Drops the vertices of lon, lat (n of them) equal to the one before them;
// gives how many it dropped.
int32_t dropRepeats(float* lon, float* lat, int32_t& n) {
  if (n < 1) return 0;
  int32_t m = 1;
  for (int32_t j = 1; j < n; ++j) {
    if (lon[j] == lon[m - 1] && lat[j] == lat[m - 1]) continue;
    lon[m] = lon[j];
    lat[m] = lat[j];
    ++m;
  }
  const int32_t dropped = n - m;
  n = m;
  return dropped;
}

// Why a polygon that is not convex is refused.
const char* const kConvexOnly[2] = {"THE TEST KEEPS THE EVENTS INSIDE EVERY SIDE:",
                                    "IT TAKES CONVEX POLYGONS ONLY"};

Line numbered(const char* a, int32_t j, const char* b, int32_t k) {
  return Line(a).i(j, 4).a(b).i(k, 4);
}

// Why the test cannot take the polygon of n vertices (none repeating the one
// before it) with great-circle sides or not; nothing when it can. Fewer
// than 3 vertices make no polygon; a great-circle side whose ends are one
// point of the sphere (or opposite points) has no circle; and the test,
// which keeps the events inside every side, takes convex polygons only:
// every vertex on the inner side of every side, or on its line, the inner
// side the left of every side or the right of every side (both turns are
// taken; the turn is said when the set-up is left). Vertices all on one
// line are taken: the set-up says what such a polygon keeps.
std::vector<Line> polygonFault(const float* lon, const float* lat, int32_t n, bool gc) {
  if (n < kPolygonVertices.low)
    return {countLine("Number of vertices =", n),
            Line("=> FEWER THAN " + std::to_string(kPolygonVertices.low) + " VERTICES")};
  // The vertices (unit vectors, or the plane of longitude and latitude) and
  // the side normals as spolygontst makes them.
  std::vector<std::array<float, 3>> v(static_cast<size_t>(n));
  std::vector<std::array<float, 3>> nrm(static_cast<size_t>(n));
  for (int32_t j = 0; j < n; ++j) {
    float ll[2] = {lon[j], lat[j]};
    if (gc) {
      deg2rad(ll, ll, 2);
      ll2ccn(&v[j][0], &v[j][1], &v[j][2], &ll[0], &ll[1], 1);
    } else {
      v[j] = {ll[0], ll[1], 0.0f};
    }
  }
  for (int32_t j = 0; j < n; ++j) {
    const int32_t k = j + 1 < n ? j + 1 : 0;
    if (gc) {
      vecprod3d(nrm[j].data(), v[j].data(), v[k].data(), 1);
      if (nrm[j][0] == 0.0f && nrm[j][1] == 0.0f && nrm[j][2] == 0.0f)
        return {Line("SIDE #").i(j + 1, 4).a("JOINS ONE POINT OF THE SPHERE"),
                Line("OR TWO OPPOSITE POINTS: IT HAS NO GREAT CIRCLE")};
    } else {
      nrm[j] = {lat[j] - lat[k], lon[k] - lon[j], 0.0f};
    }
  }
  // Where vertex m lies from side j: above 0 on its left, below 0 on its
  // right, 0 on its line (within the rounding of single precision).
  auto where = [&](int32_t j, int32_t m) {
    const auto& a = nrm[j];
    double off, scale;
    const double la = std::sqrt(double(a[0]) * a[0] + double(a[1]) * a[1] + double(a[2]) * a[2]);
    if (gc) {
      off = double(a[0]) * v[m][0] + double(a[1]) * v[m][1] + double(a[2]) * v[m][2];
      scale = la;
    } else {
      const double dx = double(lon[m]) - lon[j], dy = double(lat[m]) - lat[j];
      off = double(a[0]) * dx + double(a[1]) * dy;
      scale = la * std::sqrt(dx * dx + dy * dy);
    }
    return std::fabs(off) <= 1e-6 * scale ? 0 : (off > 0.0 ? 1 : -1);
  };
  int turn = 0;          // the side of the sides' inside: 1 left, -1 right
  int32_t turnSide = 0;  // the first side that showed it
  for (int32_t j = 0; j < n; ++j) {
    const int32_t k = j + 1 < n ? j + 1 : 0;
    int32_t left = -1, right = -1;
    for (int32_t m = 0; m < n; ++m) {
      if (m == j || m == k) continue;
      const int w = where(j, m);
      if (w > 0 && left < 0) left = m;
      if (w < 0 && right < 0) right = m;
    }
    if (left >= 0 && right >= 0)
      return {Line("THE POLYGON IS NOT CONVEX:"),
              numbered("VERTICES #", std::min(left, right) + 1, "AND #",
                       std::max(left, right) + 1),
              Line("LIE ON EITHER SIDE OF SIDE #").i(j + 1, 4), Line(kConvexOnly[0]),
              Line(kConvexOnly[1])};
    const int side = left >= 0 ? 1 : (right >= 0 ? -1 : 0);
    if (side == 0) continue;
    if (turn == 0) {
      turn = side;
      turnSide = j;
    } else if (side != turn) {
      return {Line("THE POLYGON IS NOT CONVEX:"),
              numbered("SIDES #", turnSide + 1, "AND #", j + 1), Line("TURN OPPOSITE WAYS"),
              Line(kConvexOnly[0]), Line(kConvexOnly[1])};
    }
  }
  return {};
}

// The polygon last taken: the one in effect, which a polygon refused
// leaves as it is.
struct KeptPolygon {
  int32_t n = 0;
  bool gc = true;
  float lon[nvrtxmax] = {};
  float lat[nvrtxmax] = {};
};
KeptPolygon inEffect;

}  // namespace

Line polygonClosingLine() { return Line("Last vertex = first: taken as the closing"); }

Line polygonRepeatsLine(int32_t dropped) {
  return countLine("Repeated vertices dropped =", dropped);
}

void keepPolygon() {
  const Seistest2& t = seistest2;
  inEffect.n = std::max(0, std::min(t.nvrtx, nvrtxmax));
  inEffect.gc = t.lpolygc;
  std::copy(t.vrtxlong, t.vrtxlong + inEffect.n, inEffect.lon);
  std::copy(t.vrtxlat, t.vrtxlat + inEffect.n, inEffect.lat);
}

void settlePolygon() {
  Seistest2& t = seistest2;
  int32_t n = std::max(0, std::min(t.nvrtx, nvrtxmax));
  // Repeated vertices: those equal to the one before, and a last one equal
  // to the first.
  int32_t dropped = dropRepeats(t.vrtxlong, t.vrtxlat, n);
  if (n > 1 && t.vrtxlong[n - 1] == t.vrtxlong[0] && t.vrtxlat[n - 1] == t.vrtxlat[0]) {
    --n;
    ++dropped;
  }
  if (dropped > 0) t.nvrtx = n;
  std::vector<Line> said;
  if (dropped > 0) said.push_back(polygonRepeatsLine(dropped));
  std::vector<Line> fault = polygonFault(t.vrtxlong, t.vrtxlat, n, t.lpolygc);
  if (!fault.empty()) {
    said.insert(said.end(), fault.begin(), fault.end());
    said.push_back(Line(kRefused));
    t.nvrtx = inEffect.n;
    t.lpolygc = inEffect.gc;
    std::copy(inEffect.lon, inEffect.lon + inEffect.n, t.vrtxlong);
    std::copy(inEffect.lat, inEffect.lat + inEffect.n, t.vrtxlat);
  }
  if (!said.empty()) con::note(kSetupId, said);
  int32_t ierr = 0;
  spolygontst(ierr);
  keepPolygon();
  notePolygonTurn();
}

void spolygontst(int32_t& ierr) {
  Seistest2& t = seistest2;
  ierr = 0;
  const int32_t n = std::min(t.nvrtx, nvrtxmax);
  if (n < 1) return;
  if (t.lpolygc) {
    for (int32_t j = 0; j < n; ++j) {
      float ll[2] = {t.vrtxlong[j], t.vrtxlat[j]};
      deg2rad(ll, ll, 2);
      ll2ccn(&t.vrtx1[j][0], &t.vrtx1[j][1], &t.vrtx1[j][2], &ll[0], &ll[1], 1);
    }
  }
  for (int32_t j = 0; j < n; ++j) {
    const int32_t k = j + 1 < n ? j + 1 : 0;
    float* nrm = t.vnrm1[j];
    if (t.lpolygc) {
      vecprod3d(nrm, t.vrtx1[j], t.vrtx1[k], 1);
      if (nrm[0] == 0.0f && nrm[1] == 0.0f && nrm[2] == 0.0f) {
        reportSide(j, k, "||OV1 x OV2|| = 0");
        ierr = 10;
      }
    } else {
      nrm[0] = t.vrtxlat[j] - t.vrtxlat[k];
      nrm[1] = t.vrtxlong[k] - t.vrtxlong[j];
      nrm[2] = 0.0f;
      if (nrm[0] == 0.0f && nrm[1] == 0.0f) {
        reportSide(j, k, "||V1V2|| = 0");
        ierr = 20;
      }
    }
  }
  // Sides that are all sound can still lie on one line. When some side runs
  // back against the first, the half-planes (or hemispheres) meet only on
  // that line; sides that all go round one great circle the same way keep
  // the hemisphere on their left. Said as information: no answer is read.
  if (ierr == 0 && n >= 3 && allOnFirstSide(n)) {
    const char* line =
        t.lpolygc ? "ALL VERTICES ON ONE GREAT CIRCLE:" : "ALL VERTICES ON ONE STRAIGHT LINE:";
    if (sidesDoubleBack(n))
      polygonNote({line, "==> THE POLYGON HAS NO INSIDE", "==> ONLY EVENTS ON THAT LINE PASS THE TEST"});
    else
      polygonNote({line, "==> THE TEST KEEPS THE HEMISPHERE", "    ON THE LEFT OF THE SIDES"});
  }
}

void notePolygonTurn() {
  const Seistest2& t = seistest2;
  const int32_t n = std::min(t.nvrtx, nvrtxmax);
  // Vertices on one line have no turn (spolygontst says what they keep).
  if (n < 3 || allOnFirstSide(n)) return;
  if (t.lpolygc ? sphereWinding(n) >= 0.0 : planeArea(n) >= 0.0) return;
  if (t.lpolygc)
    polygonNote({"THE VERTICES RUN CLOCKWISE:", "==> THE TEST KEEPS ONLY THE POLYGON",
                 "    ON THE FAR SIDE OF THE SPHERE",
                 "    (COUNTER-CLOCKWISE, IT KEEPS THE INSIDE)"});
  else
    polygonNote({"THE VERTICES RUN CLOCKWISE:", "==> THE TEST KEEPS NO EVENT",
                 "    (COUNTER-CLOCKWISE, IT KEEPS THE INSIDE)"});
}

void readPolygonFile() {
  Seistest2& t = seistest2;
  std::string& name = t.polyfile;
  if (!opef2(name, "polygon input", kPolygonUnit, "old", openmode::kAsk)) return;

  // The vertices as the file gives them, one more than the polygon holds
  // for a last vertex that repeats the first (the closing many files
  // write). They replace the polygon in effect only when the whole file
  // reads and makes a polygon; any other file is refused, without a pause,
  // and the polygon in effect kept.
  constexpr int32_t kLow = kPolygonVertices.low;
  constexpr int32_t kHigh = kPolygonVertices.high;
  float lon[kHigh + 1];
  float lat[kHigh + 1];
  std::string line;
  int32_t n = 0, side = 0;
  std::vector<Line> refused;
  bool closing = false;
  int32_t dropped = 0;
  if (!unitRead(kPolygonUnit, line)) {
    refused = {Line(kEarlyEnd), Line(kFailed)};
  } else if (!readTwoIntegers(line, n, side)) {
    refused = {firstLineFault(line), Line(kFailed)};
  } else if (n < kLow || n > kHigh + 1) {
    refused = countRefused(n, n, false, 0);
  } else {
    for (int32_t j = 1; j <= n && refused.empty(); ++j) {
      float v[2];
      int got = 0;
      if (!unitRead(kPolygonUnit, line)) {
        refused = {countLine("Read number of vertices =", n), Line(kEarlyEnd),
                   countLine("Vertices in the file     =", j - 1), Line(kFailed)};
      } else if (freeReadReals(line, v, 2, got) != FreeRead::Read || got < 2) {
        refused = {countLine("Error while reading data # =", j), Line(kFailed)};
      } else {
        lon[j - 1] = v[0];
        lat[j - 1] = v[1];
      }
    }
    // Vertices equal to the one before are dropped; a last one that then
    // repeats the first is the closing; and the polygon must be one the
    // test can take.
    if (refused.empty()) {
      const int32_t read = n;
      dropped = dropRepeats(lon, lat, n);
      closing = n > 1 && lon[n - 1] == lon[0] && lat[n - 1] == lat[0];
      if (closing) --n;
      if (n < kLow || n > kHigh) {
        refused = countRefused(read, n, closing, dropped);
      } else {
        refused = polygonFault(lon, lat, n, side == 1);
        if (!refused.empty()) refused.push_back(Line(kRefused));
      }
    }
  }
  unitClose(kPolygonUnit);

  if (!refused.empty()) {
    refused.insert(refused.begin(), closedText(name));
    con::note(kSetupId, refused);
    return;
  }
  t.nvrtx = n;
  t.lpolygc = side == 1;
  std::copy(lon, lon + n, t.vrtxlong);
  std::copy(lat, lat + n, t.vrtxlat);
  submenuhead(kSetupId);
  out(closedText(name));
  count("Could read up to:", kHigh, "vertices");
  count("Actually read   :", t.nvrtx, "vertices");
  if (dropped > 0) out(polygonRepeatsLine(dropped));
  if (closing) out(polygonClosingLine());
  text("- - - - - - - - - - - - - - - - - - - - - -");
  keepPolygon();
}
