// The search of a bounded region's extent: a branch and bound over the
// lattice of meridians and parallels. Each level halves the cells of the
// one before; a cell is split only where its bound (a Lipschitz or
// curvature bound from the steps and second differences round its corners,
// or the value at its higher end where it is monotone) comes within a
// margin of the incumbent, the outermost value found; the others are
// pruned. In the lattice's own cells kept, every change between placed and
// hidden that may pass the incumbent is bisected.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "projection/fit/boxregion_internal.h"
#include "projection/fit/fit_tolerances.h"
#include "projection/list/projlist.h"
#include "projection/list/visibility.h"

namespace boxregion {
namespace {

// The largest value along a segment whose ends take u and w, where the value
// changes by at most `change` over the segment's length (a Lipschitz bound).
float envelope(float u, float w, float change) {
  return std::max(std::max(u, w), 0.5f * (u + w + change));
}

int32_t cellsAt(int32_t n, int32_t s) { return (n + s - 1) / s; }

// A cell of a level: its place, where the search measured it (the index of
// its Local), and whether it may hold an outermost value (not only a point
// within the margin of one, for the grid's lines).
struct Cell {
  int32_t ci, cj;
  int32_t local;
  bool scan;
  // The directions (bit d) along which the cell's parent came within the
  // margin of the incumbent: only those are bounded in the cell.
  uint8_t dirs;
  // The half of a kept cell pruned along the parallels and along the
  // meridians (farHalf): +1 the half of the higher index, -1 the lower, 0
  // neither.
  int8_t farI = 0, farJ = 0;
};

// What the search measures round a cell of the current level: the least and
// the largest step per lattice interval (signed, towards the higher index)
// of x and y along the parallels and of x and y along the meridians, along
// its sides and the sides that go on from them (lo > hi: none measured),
// and their largest second difference (bend; negative: none); its placed
// corners and those the formula gives a drawable place; for a cell without
// a placed corner, the largest value per direction of the placed points
// next to it.
struct Local {
  float lo[4], hi[4], bend[4];
  float near[4];
  int placed, finite;
};

// +1 where a value whose steps per interval round a cell run from lo to hi
// is monotone increasing through the cell, -1 decreasing, 0 otherwise: the
// steps keep their sign by more than fittol::kSafety times their spread.
int monotone(float lo, float hi) {
  if (!(lo <= hi)) return 0;
  if (lo > 0.0f && lo > fittol::kSafety * (hi - lo)) return 1;
  if (hi < 0.0f && -hi > fittol::kSafety * (hi - lo)) return -1;
  return 0;
}

// The bound of one coordinate along one direction of a cell over a length:
// monotone (rise +1, -1: its higher end is the larger), constant, or
// passing the larger of its ends by at most `bend` (a curvature bound, from
// the second differences), or where none is measured by the envelope of
// `change` (a Lipschitz bound, from the largest step).
struct Reach {
  int rise;
  bool flat;
  float bend, change;
  float edgeChange;  // where the cell holds an edge of the placed region
  // The largest value (the coordinate times `sign`) between two points that
  // take u and t: with the rounding of the formula (`noise`) where the
  // value changes at all, at the higher end too where a point next to it
  // that the lattice does not hold may be taken (the edge of the placed
  // region, bisected).
  float pass(float u, float t, int sign, float noise, bool edge = false) const {
    const float ends = edge ? noise : 0.0f;
    const int r = sign * rise;
    if (r > 0) return t + ends;
    if (r < 0) return u + ends;
    if (flat) return std::max(u, t) + ends;
    return (bend >= 0.0f ? parabola(u, t, bend) : envelope(u, t, change)) + noise;
  }
  // Where the value bends by no more than 8 `bend` over the length, it stays
  // below the parabola of that bend through its ends.
  static float parabola(float u, float t, float bend) {
    const float m = 8.0f * bend, d = t - u;
    if (!(m > 0.0f) || std::fabs(d) >= 0.5f * m) return std::max(u, t);
    return 0.5f * (u + t) + bend + d * d / (2.0f * m);
  }
};

// The factors of a line of four points at lattice places pos (the point
// before a cell, its two corners, the point after it): the inverse lengths
// of its three intervals (0: no point there) and the spans of its pairs.
struct Spacing {
  float inv[3], inv2[2];
};

Spacing spacingOf(const int32_t (&pos)[4], int32_t s) {
  Spacing g;
  if (pos[1] - pos[0] == s && pos[2] - pos[1] == s && pos[3] - pos[2] == s) {
    // A cell of the level's size with its neighbours on both sides.
    const float inv = 1.0f / static_cast<float>(s), inv2 = 2.0f / static_cast<float>(2 * s);
    g.inv[0] = g.inv[1] = g.inv[2] = inv;
    g.inv2[0] = g.inv2[1] = inv2;
    return g;
  }
  for (int m = 0; m < 3; ++m)
    g.inv[m] = pos[m] < pos[m + 1] ? 1.0f / static_cast<float>(pos[m + 1] - pos[m]) : 0.0f;
  for (int m = 0; m < 2; ++m) g.inv2[m] = 2.0f / static_cast<float>(pos[m + 2] - pos[m]);
  return g;
}

// One coordinate v along a line (component f of o): its steps between the
// neighbours both given a drawable place (`has`) and its second
// differences.
void measureComponent(Local& o, const float (&v)[4], const bool (&has)[3], const Spacing& g,
                      int f) {
  float c[3] = {0.0f, 0.0f, 0.0f};
  for (int m = 0; m < 3; ++m) {
    if (!has[m]) continue;
    c[m] = (v[m + 1] - v[m]) * g.inv[m];
    o.lo[f] = std::min(o.lo[f], c[m]);
    o.hi[f] = std::max(o.hi[f], c[m]);
  }
  for (int m = 0; m < 2; ++m) {
    if (has[m] && has[m + 1])
      o.bend[f] = std::max(o.bend[f], std::fabs(c[m + 1] - c[m]) * g.inv2[m]);
  }
}

// The incumbent: the outermost value found along each direction; the
// margin within which a cell is kept for the grid's lines; the rounding of
// the formulas (points next to each other may differ from a smooth
// function's values by a few units in the last place of the region's
// coordinates).
struct Incumbent {
  bool any;
  float best[4];
  float margin, noise;
};

Incumbent incumbent(const Extent& r) {
  Incumbent inc;
  inc.any = r.any;
  inc.best[0] = -r.xmin;
  inc.best[1] = r.xmax;
  inc.best[2] = -r.ymin;
  inc.best[3] = r.ymax;
  inc.margin = fittol::kMarginSide * r.largerSide() + fittol::kMarginBound * r.largestBound();
  inc.noise = fittol::kNoise * r.largestBound();
  return inc;
}

// The corners of a cell: their lattice places and their points, in the
// order (i0, j0), (i1, j0), (i0, j1), (i1, j1).
struct Corners {
  int32_t i0, i1, j0, j1;
  size_t p[4];
};

// The sign that makes direction d's value of a coordinate: -x, x, -y, y.
int signOf(int d) { return (d == 0 || d == 2) ? -1 : 1; }

// The branch and bound over one lattice: levels of cells 2^k lattice
// intervals wide, from the coarsest down to the lattice's own. Each level's
// new corners are projected in one pass (projectLevel), the steps round
// each cell measured (measureCell), and each cell bounded along each
// direction and split or pruned against the incumbent (keepOrSplit); at the
// lattice's own level the cells kept are the leaves, whose changes between
// placed and hidden are bisected (bisectChanges). Where the coarsest level
// places nothing, every cell is a leaf (takeWhole).
class Search {
 public:
  Search(Sampling& sampling, const Lattice& l, bool main);
  void run();

 private:
  Corners corners(const Cell& c) const;
  // The order of point (i, j) in a scan of the main lattice parallel by
  // parallel (sub 1, 2: the change from it towards the next point along
  // the parallel, the meridian); -1 on another lattice.
  int64_t key(int32_t i, int32_t j, int32_t sub) const;
  Point point(int32_t i, int32_t j) const;

  bool projectLevel();
  void takeBoxCorners();
  void takeWhole();
  void measureLevel();
  void measureCell(const Cell& c, Local& o);
  void measureLine(const Cell& c, Local& o, const size_t (&pt)[4], const Spacing& g, int e) const;
  Reach reach(const Local& o, int e, float len) const;
  void keepLevel();
  void keepOrSplit(const Cell& c, size_t k, const Incumbent& inc);
  float cellBound(const Corners& q, const Local& o, const Reach (&reaches)[4], int d, float noise,
                  int64_t& firstKey) const;
  int8_t farHalf(bool alongParallel, uint8_t dirs, const Corners& q, const Local& o,
                 const Reach (&reaches)[4], const Incumbent& inc) const;
  void nextLevel();
  void bisectChanges();
  bool outward(const Local& o, uint8_t dirs, size_t p, size_t q, bool alongParallel,
               int64_t k) const;
  void indexKept();

  Sampling& sampling_;
  const Lattice l_;
  const bool main_;
  const int32_t w_;
  // The points' states start cleared, their places unset: a large lattice
  // is mostly never looked at.
  std::unique_ptr<uint8_t, void (*)(void*)> heldState_;
  std::unique_ptr<float[]> heldX_, heldY_;
  Points pts_;
  // Whether the places the formula gives the hidden points bound the cells
  // that the edge of the placed region crosses.
  const bool smooth_;
  // The point the formula sends round the rim: the cells round it are
  // always split.
  const Rim rim_;
  int32_t s_ = 1;  // the level's cells, in lattice intervals
  std::vector<Cell> cur_, kept_;
  std::vector<size_t> todo_;
  std::vector<Local> local_;
  bool whole_ = false;
  // The largest step of the level, where none is measured round a cell.
  float levelStep_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  // The box's corners' values, which the fit holds whatever the grid's
  // lines.
  float corner_[4] = {-INFINITY, -INFINITY, -INFINITY, -INFINITY};
};

size_t pointsOf(const Lattice& l) {
  return static_cast<size_t>(l.nlon + 1) * (static_cast<size_t>(l.nlat) + 1);
}

Search::Search(Sampling& sampling, const Lattice& l, bool main)
    : sampling_(sampling),
      l_(l),
      main_(main),
      w_(l.nlon + 1),
      heldState_(static_cast<uint8_t*>(std::calloc(pointsOf(l), 1)), std::free),
      heldX_(new float[pointsOf(l)]),
      heldY_(new float[pointsOf(l)]),
      pts_{w_, heldState_.get(), heldX_.get(), heldY_.get()},
      smooth_(placement::smoothPast(sampling.row().placement)),
      rim_(sampling.row(), l) {
  while (static_cast<double>(cellsAt(l.nlon, s_)) * cellsAt(l.nlat, s_) > fittol::kCoarseCells)
    s_ *= 2;
  for (int32_t cj = 0; cj < cellsAt(l.nlat, s_); ++cj)
    for (int32_t ci = 0; ci < cellsAt(l.nlon, s_); ++ci) cur_.push_back({ci, cj, 0, false, 0xF});
}

Corners Search::corners(const Cell& c) const {
  Corners q;
  q.i0 = c.ci * s_;
  q.i1 = std::min(q.i0 + s_, l_.nlon);
  q.j0 = c.cj * s_;
  q.j1 = std::min(q.j0 + s_, l_.nlat);
  q.p[0] = pts_.at(q.i0, q.j0);
  q.p[1] = pts_.at(q.i1, q.j0);
  q.p[2] = pts_.at(q.i0, q.j1);
  q.p[3] = pts_.at(q.i1, q.j1);
  return q;
}

int64_t Search::key(int32_t i, int32_t j, int32_t sub) const {
  return main_ ? (static_cast<int64_t>(j) * w_ + i) * 3 + sub : -1;
}

Point Search::point(int32_t i, int32_t j) const {
  const size_t p = pts_.at(i, j);
  return Point{l_.lon(i), l_.lat(j), pts_.x[p], pts_.y[p], (pts_.state[p] & kPlaced) != 0};
}

void Search::run() {
  if (!pts_.state) return;
  for (bool first = true;; first = false) {
    const bool placedAny = projectLevel();
    if (first) {
      whole_ = !placedAny;
      takeBoxCorners();
    }
    if (whole_) {
      takeWhole();
      break;
    }
    measureLevel();
    keepLevel();
    if (s_ == 1) break;
    nextLevel();
  }
  bisectChanges();
  if (main_) indexKept();
}

// The corners of the level's cells not yet projected, each once, projected
// in one pass and the placed ones taken. True when one is placed.
bool Search::projectLevel() {
  todo_.clear();
  for (const Cell& c : cur_) {
    for (size_t p : corners(c).p) {
      if (pts_.state[p] & kProjected) continue;
      pts_.state[p] = kProjected;
      todo_.push_back(p);
    }
  }
  return sampling_.projectPoints(l_, pts_, todo_, main_, smooth_);
}

void Search::takeBoxCorners() {
  for (size_t p : {pts_.at(0, 0), pts_.at(l_.nlon, 0), pts_.at(0, l_.nlat),
                   pts_.at(l_.nlon, l_.nlat)}) {
    if (!(pts_.state[p] & kPlaced)) continue;
    for (int d = 0; d < 4; ++d)
      corner_[d] = std::max(corner_[d], towards(d, pts_.x[p], pts_.y[p]));
  }
}

// Where the coarsest level places nothing: the lattice taken whole, every
// cell with a corner the row's test places a leaf.
void Search::takeWhole() {
  Cells cells;
  sampling_.takeWhole(l_, pts_, main_, cells);
  kept_.clear();
  for (const auto& c : cells) kept_.push_back({c.first, c.second, 0, true, 0xF});
}

// The steps round each cell of the level. On the lattice's own level the
// cells with their corners placed are not measured (they are kept whole,
// below): the largest steps of the level before stand in for theirs.
void Search::measureLevel() {
  local_.resize(cur_.size());
  if (s_ > 1)
    for (float& e : levelStep_) e = 0.0f;
  for (size_t k = 0; k < cur_.size(); ++k) measureCell(cur_[k], local_[k]);
}

// The lines of the cell's two parallels and two meridians, each from the
// point before the cell to the point after it (where there is none, the
// line's first or last point taken twice, a step of no length): their
// steps between neighbours and their second differences.
void Search::measureCell(const Cell& c, Local& o) {
  const Corners q = corners(c);
  for (int e = 0; e < 4; ++e) {
    o.lo[e] = INFINITY;
    o.hi[e] = -INFINITY;
    o.bend[e] = -1.0f;
    o.near[e] = -INFINITY;
  }
  o.placed = 0;
  o.finite = 0;
  for (size_t p : q.p) {
    if (pts_.state[p] & kPlaced) ++o.placed;
    if (pts_.state[p] & kFinite) ++o.finite;
  }
  if (s_ == 1 && o.placed == 4) return;
  const int32_t ia = std::max(q.i0 - s_, 0), ib = std::min(q.i1 + s_, l_.nlon);
  const int32_t ja = std::max(q.j0 - s_, 0), jb = std::min(q.j1 + s_, l_.nlat);
  const Spacing gi = spacingOf({ia, q.i0, q.i1, ib}, s_), gj = spacingOf({ja, q.j0, q.j1, jb}, s_);
  for (int32_t j : {q.j0, q.j1})
    measureLine(c, o, {pts_.at(ia, j), pts_.at(q.i0, j), pts_.at(q.i1, j), pts_.at(ib, j)}, gi, 0);
  for (int32_t i : {q.i0, q.i1})
    measureLine(c, o, {pts_.at(i, ja), pts_.at(i, q.j0), pts_.at(i, q.j1), pts_.at(i, jb)}, gj, 2);
  for (int e = 0; e < 4; ++e) {
    if (o.lo[e] <= o.hi[e])
      levelStep_[e] = std::max({levelStep_[e], std::fabs(o.lo[e]), std::fabs(o.hi[e])});
  }
}

// One line of four points pt round a cell (e: 0 along a parallel, 2 along
// a meridian): the steps of the coordinates the cell's directions need,
// and for a cell without a placed corner the placed points on it.
void Search::measureLine(const Cell& c, Local& o, const size_t (&pt)[4], const Spacing& g,
                         int e) const {
  uint8_t st[4];
  float lx[4], ly[4];
  for (int m = 0; m < 4; ++m) {
    st[m] = pts_.state[pt[m]];
    lx[m] = pts_.x[pt[m]];
    ly[m] = pts_.y[pt[m]];
  }
  if (o.placed == 0) {
    for (int m = 0; m < 4; ++m) {
      if (!(st[m] & kPlaced)) continue;
      for (int d = 0; d < 4; ++d) {
        if ((c.dirs >> d) & 1) o.near[d] = std::max(o.near[d], towards(d, lx[m], ly[m]));
      }
    }
  }
  bool has[3];
  for (int m = 0; m < 3; ++m) has[m] = g.inv[m] > 0.0f && (st[m] & st[m + 1] & kFinite);
  if (c.dirs & 0x3) measureComponent(o, lx, has, g, e);
  if (c.dirs & 0xC) measureComponent(o, ly, has, g, e + 1);
}

// Component e of a cell's steps (x, y along the parallels, x, y along the
// meridians) bounded over a length.
Reach Search::reach(const Local& o, int e, float len) const {
  Reach r;
  r.rise = monotone(o.lo[e], o.hi[e]);
  r.flat = o.lo[e] == 0.0f && o.hi[e] == 0.0f;
  r.bend = o.bend[e] >= 0.0f ? fittol::kSafety * o.bend[e] * len * len * 0.125f : -1.0f;
  const float step =
      o.lo[e] <= o.hi[e] ? std::max(std::fabs(o.lo[e]), std::fabs(o.hi[e])) : levelStep_[e];
  r.change = fittol::kSafety * step * len;
  // Past an edge where the formula fails (a root of a negative number, a
  // turn of its construction) the values next to the edge may run far from
  // those of the cell's placed corners: the largest step of the level.
  r.edgeChange = smooth_ ? r.change : fittol::kSafety * std::max(step, levelStep_[e]) * len;
  return r;
}

void Search::keepLevel() {
  const Incumbent inc = incumbent(sampling_.extent());
  kept_.clear();
  for (size_t k = 0; k < cur_.size(); ++k) keepOrSplit(cur_[k], k, inc);
}

// A cell split (its children looked at on the next level), or at the
// lattice's own level kept as a leaf, along each direction where its bound
// passes the incumbent, or equals it and the cell may hold an equal point
// that a scan parallel by parallel meets first; on the main lattice also
// where the bound comes within the margin of the incumbent and passes the
// box's corners there, for the grid's lines that follow the kept cells.
// Pruned elsewhere. Before anything is placed, every cell is split.
void Search::keepOrSplit(const Cell& c, size_t k, const Incumbent& inc) {
  const Local& o = local_[k];
  const int32_t local = static_cast<int32_t>(k);
  if (!inc.any) {
    kept_.push_back({c.ci, c.cj, local, true, 0xF});
    return;
  }
  if (s_ == 1 && o.placed == 4) {
    // A cell of the lattice's own with its corners placed holds no sample
    // of the region but them, taken already: on the main lattice it is kept
    // whole for the grid's lines that pass it.
    if (main_) kept_.push_back({c.ci, c.cj, local, false, c.dirs});
    return;
  }
  const Corners q = corners(c);
  const float a = static_cast<float>(q.i1 - q.i0), b = static_cast<float>(q.j1 - q.j0);
  const bool round = rim_.inside(q.i0, q.i1, q.j0, q.j1);
  bool scan = round;
  uint8_t dirs = round ? 0xF : 0;
  // The components the cell's directions need: x for -x and x, y for -y
  // and y.
  Reach reaches[4] = {};
  for (int e = 0; e < 4; ++e) {
    if (c.dirs & (e % 2 == 0 ? 0x3 : 0xC)) reaches[e] = reach(o, e, e < 2 ? a : b);
  }
  for (int d = 0; d < 4; ++d) {
    if (!((c.dirs >> d) & 1)) continue;
    int64_t firstKey = key(q.i0, q.j0, 0);
    const float bound = cellBound(q, o, reaches, d, inc.noise, firstKey);
    const bool outer = bound > inc.best[d] ||
                       (main_ && bound == inc.best[d] && firstKey < sampling_.bestKey(d));
    scan = scan || outer;
    if (outer || (main_ && bound >= inc.best[d] - inc.margin && bound > corner_[d]))
      dirs = static_cast<uint8_t>(dirs | (1u << d));
  }
  if (!dirs) return;
  Cell out{c.ci, c.cj, local, scan, dirs};
  if (o.placed == 4 && !round && s_ > 1) {
    out.farI = farHalf(true, dirs, q, o, reaches, inc);
    out.farJ = farHalf(false, dirs, q, o, reaches, inc);
  }
  kept_.push_back(out);
}

// The bound of a cell along direction d. With its corners placed: the
// largest value the bounds along its two parallels and between them allow.
// With some corners hidden: its largest placed corner raised by the
// largest steps over the whole cell; without a placed corner: the largest
// of the placed points next to it raised by them over twice the cell; each
// no higher than the corners' bound where the formula places them all (the
// corners hidden by the placement test too). `firstKey` becomes the point
// of the cell that a scan meets first among those that may reach the
// bound, where the corners are placed.
float Search::cellBound(const Corners& q, const Local& o, const Reach (&reaches)[4], int d,
                        float noise, int64_t& firstKey) const {
  const Reach& along = reaches[d < 2 ? 0 : 1];
  const Reach& across = reaches[d < 2 ? 2 : 3];
  const int sign = signOf(d);
  float raw = INFINITY;
  if (o.finite == 4) {
    float v[4];
    for (int m = 0; m < 4; ++m) v[m] = towards(d, pts_.x[q.p[m]], pts_.y[q.p[m]]);
    const bool edge = o.placed < 4;
    const float lower = along.pass(v[0], v[1], sign, noise, edge);
    const float upper = along.pass(v[2], v[3], sign, noise, edge);
    raw = across.pass(lower, upper, sign, noise, edge);
    if (o.placed == 4)
      firstKey = key(sign * along.rise > 0 ? q.i1 : q.i0, sign * across.rise > 0 ? q.j1 : q.j0, 0);
  }
  if (o.placed == 4) return raw;
  float bound = -INFINITY;
  if (o.placed > 0) {
    for (size_t p : q.p) {
      if (pts_.state[p] & kPlaced) bound = std::max(bound, towards(d, pts_.x[p], pts_.y[p]));
    }
    bound = std::min(bound + along.edgeChange + across.edgeChange + noise, raw);
  } else if (o.near[d] > -INFINITY) {
    bound = std::min(o.near[d] + 2.0f * (along.edgeChange + across.edgeChange) + noise, raw);
  }
  return bound;
}

// A monotone cell's far half pruned: where along every direction kept the
// value is monotone towards one side of the cell (along the parallels, or
// the meridians), the half away from that side lies below it by the least
// step over the gap between them; where that stays below the incumbent by
// the margin along every direction, that half (+1 the higher index, -1 the
// lower) is pruned. 0 where none is.
int8_t Search::farHalf(bool alongParallel, uint8_t dirs, const Corners& q, const Local& o,
                       const Reach (&reaches)[4], const Incumbent& inc) const {
  int8_t side = 0;
  for (int d = 0; d < 4; ++d) {
    if (!((dirs >> d) & 1)) continue;
    const int sign = signOf(d);
    const int e = (alongParallel ? 0 : 2) + (d < 2 ? 0 : 1);
    const Reach& along = reaches[e];
    const Reach& across = reaches[alongParallel ? 2 + (d < 2 ? 0 : 1) : (d < 2 ? 0 : 1)];
    const int rise = sign * along.rise;
    if (rise == 0) return 0;
    const float lo = sign > 0 ? o.lo[e] : -o.hi[e], hi = sign > 0 ? o.hi[e] : -o.lo[e];
    const int8_t away = rise > 0 ? -1 : 1;
    if (side != 0 && side != away) return 0;
    side = away;
    // The near side: the lower index where the value falls.
    const int q0 = alongParallel ? (rise > 0 ? 1 : 0) : (rise > 0 ? 2 : 0);
    const int q1 = alongParallel ? q0 + 2 : q0 + 1;
    const float u = towards(d, pts_.x[q.p[q0]], pts_.y[q.p[q0]]);
    const float t = towards(d, pts_.x[q.p[q1]], pts_.y[q.p[q1]]);
    const float nearSide = across.pass(u, t, sign, inc.noise);
    const float least = rise > 0 ? lo : -hi;
    // The half away from the near side begins half a cell from its low
    // side; a cell the lattice's end cuts short may hold no half beyond
    // that.
    const int32_t low = alongParallel ? q.i0 : q.j0, high = alongParallel ? q.i1 : q.j1;
    const int32_t gap = rise > 0 ? high - (low + s_ / 2) : s_ / 2;
    if (gap <= 0) return 0;
    const float bound = nearSide - least * static_cast<float>(gap) + inc.noise;
    if (bound >= inc.best[d] - inc.margin) return 0;
  }
  return side;
}

// The cells of the next level: the children of the cells split, but those
// in a pruned half.
void Search::nextLevel() {
  s_ /= 2;
  const int32_t ncx = cellsAt(l_.nlon, s_), ncy = cellsAt(l_.nlat, s_);
  cur_.clear();
  for (const Cell& c : kept_) {
    for (int32_t cj = 2 * c.cj; cj < std::min(2 * c.cj + 2, ncy); ++cj) {
      if ((c.farJ > 0 && cj > 2 * c.cj) || (c.farJ < 0 && cj == 2 * c.cj)) continue;
      for (int32_t ci = 2 * c.ci; ci < std::min(2 * c.ci + 2, ncx); ++ci) {
        if ((c.farI > 0 && ci > 2 * c.ci) || (c.farI < 0 && ci == 2 * c.ci)) continue;
        cur_.push_back({ci, cj, 0, false, c.dirs});
      }
    }
  }
}

// Each change between placed and hidden along a side of a leaf that may
// hold an outermost value, bisected once where the value along the side
// may pass the incumbent (or equal it where a scan meets it first).
void Search::bisectChanges() {
  for (const Cell& c : kept_) {
    if (!c.scan) continue;
    const Local* o = whole_ ? nullptr : &local_[static_cast<size_t>(c.local)];
    const int32_t i0 = c.ci, i1 = c.ci + 1, j0 = c.cj, j1 = c.cj + 1;
    for (int32_t j : {j0, j1}) {
      const size_t p = pts_.at(i0, j), q = pts_.at(i1, j);
      if ((pts_.state[p] & kAlongDone) || ((pts_.state[p] ^ pts_.state[q]) & kPlaced) == 0)
        continue;
      if (o && !outward(*o, c.dirs, p, q, true, key(i1, j, 1))) continue;
      pts_.state[p] |= kAlongDone;
      sampling_.change(point(i0, j), point(i1, j), key(i1, j, 1));
    }
    for (int32_t i : {i0, i1}) {
      const size_t p = pts_.at(i, j0), q = pts_.at(i, j1);
      if ((pts_.state[p] & kUpDone) || ((pts_.state[p] ^ pts_.state[q]) & kPlaced) == 0) continue;
      if (o && !outward(*o, c.dirs, p, q, false, key(i, j1, 2))) continue;
      pts_.state[p] |= kUpDone;
      sampling_.change(point(i, j0), point(i, j1), key(i, j1, 2));
    }
  }
}

// Whether the change between p (the lower end) and q (the higher), one of
// them placed, may pass the incumbent along one of the directions `dirs`
// (k: the change's key).
bool Search::outward(const Local& o, uint8_t dirs, size_t p, size_t q, bool alongParallel,
                     int64_t k) const {
  const Incumbent inc = incumbent(sampling_.extent());
  const size_t in = (pts_.state[p] & kPlaced) ? p : q, out = in == p ? q : p;
  const int e = alongParallel ? 0 : 2;
  const Reach sides[2] = {reach(o, e, 1.0f), reach(o, e + 1, 1.0f)};
  for (int d = 0; d < 4; ++d) {
    if (!((dirs >> d) & 1)) continue;
    const Reach& side = sides[d < 2 ? 0 : 1];
    const int sign = signOf(d);
    const float bound = (pts_.state[out] & kFinite)
                            ? side.pass(towards(d, pts_.x[p], pts_.y[p]),
                                        towards(d, pts_.x[q], pts_.y[q]), sign, inc.noise, true)
                            : towards(d, pts_.x[in], pts_.y[in]) + side.edgeChange + inc.noise;
    if (bound > inc.best[d] || (main_ && bound == inc.best[d] && k < sampling_.bestKey(d)))
      return true;
  }
  return false;
}

void Search::indexKept() {
  Cells cells;
  for (const Cell& c : kept_) cells.push_back({c.ci, c.cj});
  sampling_.index(cells);
}

}  // namespace

void search(Sampling& sampling, const Lattice& l, bool main) { Search(sampling, l, main).run(); }

}  // namespace boxregion
