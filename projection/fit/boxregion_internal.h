// What the fit's own sources share: the lattices of meridians and
// parallels, the points of a search, the point an oblique map sends round
// its rim, and the sampling of a box behind boxregion::Sampler (its
// samples, the outermost points, the cells the search kept).
//
// Included by the fit's sources only; its callers use
// projection/fit/boxregion.h.
//   projection/fit/boxregion.cpp  Extent, the lattices, Sampling's set-up,
//                                 its region (the search's order, the
//                                 tracing of a region that runs off) and
//                                 spans, Sampler, visible, widen
//   projection/fit/boxsearch.cpp  search (the branch and bound)
//   projection/fit/boxsample.cpp  Rim, Sampling's samples (take, change,
//                                 projectPoints, takeWhole), the kept
//                                 cells' index, the finer lattices
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "projection/fit/boxregion.h"

namespace boxregion {

struct Point {
  float lon = 0.0f, lat = 0.0f, x = 0.0f, y = 0.0f;
  bool placed = false;
};

// nlon by nlat intervals over lon0..lon1 by lat0..lat1.
struct Lattice {
  float lon0, lon1;
  int32_t nlon;
  float lat0, lat1;
  int32_t nlat;
  float lon(int32_t i) const;
  float lat(int32_t j) const;
};

// The states of a lattice's points as a search holds them: projected;
// placed; given a drawable place by the formula, placed or not; their
// changes towards the next point along the parallel and along the meridian
// bisected.
enum : uint8_t { kProjected = 1, kPlaced = 2, kFinite = 4, kAlongDone = 8, kUpDone = 16 };

// The points of a lattice of w columns: their states and their places, by
// parallel.
struct Points {
  int32_t w;
  uint8_t* state;
  float* x;
  float* y;
  size_t at(int32_t i, int32_t j) const {
    return static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i);
  }
};

// What a key of the main lattice orders: a point, or the change that
// reaches it from the point before it along its parallel or along its
// meridian.
enum ScanStep : int32_t { kAtPoint = 0, kAlongParallel = 1, kAlongMeridian = 2 };
// The order in which a scan of the main lattice parallel by parallel meets
// point p (Points::at) or the changes that reach it: of equal samples the
// first met is the outermost one.
inline int64_t scanKey(size_t p, ScanStep step) {
  return static_cast<int64_t>(p) * 3 + static_cast<int64_t>(step);
}

// The change between a (on one side of an edge: placed, or inside) and b
// (on the other) narrowed by halving, at most `halvings` times and no
// further than single precision tells the midpoint from an end; `onA(m)`
// says whether the midpoint m lies on a's side (and may give m its place).
template <class OnA>
void bisect(Point& a, Point& b, int32_t halvings, OnA onA) {
  for (int32_t k = 0; k < halvings; ++k) {
    Point m;
    m.lon = a.lon + (b.lon - a.lon) * 0.5f;
    m.lat = a.lat + (b.lat - a.lat) * 0.5f;
    if ((m.lon == a.lon && m.lat == a.lat) || (m.lon == b.lon && m.lat == b.lat)) break;
    (onA(m) ? a : b) = m;
  }
}

// The point the formula of an oblique map sends round its rim
// (placement::rimPoint), where no bound from the corners of a cell holds:
// its place on a lattice, in fractions of intervals (at both edges of a box
// a turn wide).
struct Rim {
  Rim(const projlist::Row& row, const Lattice& l);
  // Whether the cell i0..i1 by j0..j1 holds it.
  bool inside(int32_t i0, int32_t i1, int32_t j0, int32_t j1) const;
  double i[2] = {-1.0, -1.0};
  double j = -1.0;
};

// The four directions of the extent as values to make largest: -x, x, -y,
// y.
inline float towards(int d, float x, float y) {
  return d == 0 ? -x : (d == 1 ? x : (d == 2 ? -y : y));
}

// The cells of a lattice by their corners' lowest indices (ci, cj).
using Cells = std::vector<std::pair<int32_t, int32_t>>;

// The sampling of a box: its main lattice, the samples taken and their
// extent, the outermost point along each direction, and the cells the
// search kept, indexed for the grid's lines.
class Sampling {
 public:
  Sampling(const projlist::Row& row, float lonmin, float lonmax, float latmin, float latmax);

  bool bounded() const { return bounded_; }
  // The row of the projection sampled.
  const projlist::Row& row() const { return row_; }
  Region region();
  std::vector<std::pair<float, float>> spans(bool meridian, float at) const;
  void place(float* x, float* y, const float* lon, const float* lat, int32_t n) const;

  // What a search takes and gives (projection/fit/boxsearch.cpp):
  // The extent of the samples taken.
  const Extent& extent() const { return region_.extent; }
  // The key of the outermost sample along direction d (its place in a scan
  // of the main lattice parallel by parallel).
  int64_t bestKey(int d) const { return bestKey_[d]; }
  // A sample taken; `key` orders the samples of the main lattice as a scan
  // parallel by parallel meets them (negative: not of the main lattice).
  void take(const Point& p, int64_t key);
  // Two neighbours, one placed and one hidden: the placed end of the change
  // bisected down to single precision and taken.
  void change(Point a, Point b, int64_t key);
  // The points `todo` of a level of a search projected in one pass, their
  // states set and the placed ones taken; the formula's places of the
  // hidden points kept where it goes on `smooth`ly past the edge of the
  // region. True when one is placed.
  bool projectPoints(const Lattice& l, Points& pts, const std::vector<size_t>& todo, bool main,
                     bool smooth);
  // Where the coarsest level of a search places nothing: every point of
  // the lattice that the row's own test places, projected and taken, and
  // the cells with such a corner to look at.
  void takeWhole(const Lattice& l, Points& pts, bool main, Cells& cells);
  // The cells of the main lattice kept, indexed by parallel and meridian.
  void index(const Cells& cells);

 private:
  void project(Point& p) const;
  // Point p of lattice pts stored from its projection (x, y); taken where
  // placed. True when taken.
  bool store(Points& pts, size_t p, float lon, float lat, float x, float y, bool placed,
             bool smooth, bool main);
  // The lattice over the cells next to point c (dlon by dlat each way,
  // within the box), `cells(span, cell)` intervals each way.
  Lattice around(const Point& c, double dlon, double dlat,
                 int32_t (*cells)(double span, double cell)) const;
  // A bounded region: the search of the main lattice, then of the finer
  // lattices round its outermost points.
  void searchBounded();
  // The outermost points found, each once (a point outermost along two
  // directions is one), as they are before the lattices round them add
  // samples.
  std::vector<Point> outermost() const;
  void refine(double dlon, double dlat);
  // A region that runs off: its edge traced on the row's lattice, then on
  // the finer lattices round its outermost points.
  void traceRunaway();
  // The samples of a traced region to project: the lattice's points inside
  // on the box's edges, then the region's edge between neighbours inside
  // and outside (each with its inside neighbour, `from`).
  struct From {
    int32_t i, j, di, dj;
  };
  struct Traced {
    std::vector<float> lon, lat;
    std::vector<From> from;
    size_t edgesFrom = 0;
  };
  void trace(const Lattice& l, bool first);
  std::vector<char> traceInside(const Lattice& l, bool first);
  Traced traceEdges(const Lattice& l, const std::vector<char>& in, int32_t halvings) const;
  void takeTraced(const Lattice& l, const std::vector<char>& in, const Traced& t);
  bool insideTraced(float lon, float lat) const;
  // A local scale within the scale bound: finite, and at most the bound
  // (infinite while no point of the box has a finite scale, where nothing
  // of the box lies within a bounded scale: a box on a point at infinity).
  bool withinBound(float scale) const { return scale < INFINITY && scale <= scaleBound_; }

  const projlist::Row& row_;
  float lonmin_, lonmax_, latmin_, latmax_;
  bool valid_ = false;
  bool bounded_ = true;
  bool searched_ = false;
  float scaleBound_;
  Lattice main_{};
  // The cells of the main lattice kept (ci, cj: their corners' lowest
  // indices), by parallel and by meridian: cells of band cj are
  // keptByRow_[rowStart_[cj] .. rowStart_[cj + 1]) (their ci, increasing),
  // those of column ci keptByColumn_[columnStart_[ci] .. ] (their cj).
  std::vector<int32_t> keptByRow_, rowStart_, keptByColumn_, columnStart_;
  Region region_;
  Point best_[4];
  int64_t bestKey_[4] = {0, 0, 0, 0};
  int64_t traced_ = 0;  // the samples the tracing took, in order
  bool have_[4] = {false, false, false, false};
};

// The branch and bound over lattice l (projection/fit/boxsearch.cpp): the
// extent of its placed points and of the placed ends of its changes between
// placed and hidden taken into `sampling`; on the main lattice also the
// outermost points, the first of equals in the order of a scan parallel by
// parallel, and the cells kept.
void search(Sampling& sampling, const Lattice& l, bool main);

}  // namespace boxregion
