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
#include "projection/fit/cellbound.h"
#include "projection/fit/fit_tolerances.h"
#include "projection/list/projlist.h"
#include "projection/list/visibility.h"

namespace boxregion {
namespace {

int32_t cellsAt(int32_t n, int32_t s) { return (n + s - 1) / s; }

// A cell of a level: its place, where the search measured it (the index of
// its Local), and whether it may hold an outermost value (not only a point
// within the margin of one, for the grid's lines).
struct Cell {
  int32_t ci, cj;
  int32_t local;
  bool scan;
  // The directions (bit dir) along which the cell's parent came within the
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

// The sign that makes direction dir's value of a coordinate: -x, x, -y, y.
int signOf(int dir) { return (dir == 0 || dir == 2) ? -1 : 1; }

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
  Corners cornersOf(const Cell& c) const;
  // The order of point (i, j), or of a change from it, in a scan of the
  // main lattice (scanKey); -1 on another lattice.
  int64_t key(int32_t i, int32_t j, ScanStep step) const;
  Point point(int32_t i, int32_t j) const;

  bool projectLevel();
  void takeBoxCorners();
  void takeWhole();
  void measureLevel();
  void measureCell(const Cell& c, Local& local);
  void measureLine(const Cell& c, Local& local, const size_t (&pt)[4], const Spacing& spacing,
                   int component) const;
  Reach reach(const Local& local, int component, float len) const;
  void keepLevel();
  void keepOrSplit(const Cell& c, size_t k, const Incumbent& inc);
  float cellBound(const Corners& corners, const Local& local, const Reach (&reaches)[4], int dir,
                  float noise, int64_t& firstKey) const;
  int8_t farHalf(bool alongParallel, uint8_t dirs, const Corners& corners, const Local& local,
                 const Reach (&reaches)[4], const Incumbent& inc) const;
  void nextLevel();
  void bisectChanges();
  bool outward(const Local& local, uint8_t dirs, size_t lower, size_t higher, bool alongParallel,
               int64_t changeKey) const;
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

Corners Search::cornersOf(const Cell& c) const {
  Corners corners;
  corners.i0 = c.ci * s_;
  corners.i1 = std::min(corners.i0 + s_, l_.nlon);
  corners.j0 = c.cj * s_;
  corners.j1 = std::min(corners.j0 + s_, l_.nlat);
  corners.p[0] = pts_.at(corners.i0, corners.j0);
  corners.p[1] = pts_.at(corners.i1, corners.j0);
  corners.p[2] = pts_.at(corners.i0, corners.j1);
  corners.p[3] = pts_.at(corners.i1, corners.j1);
  return corners;
}

int64_t Search::key(int32_t i, int32_t j, ScanStep step) const {
  return main_ ? scanKey(pts_.at(i, j), step) : -1;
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
    for (size_t p : cornersOf(c).p) {
      if (pts_.state[p] & kProjected) continue;
      pts_.state[p] = kProjected;
      todo_.push_back(p);
    }
  }
  return sampling_.projectPoints(l_, pts_, todo_, main_, smooth_);
}

void Search::takeBoxCorners() {
  for (size_t p :
       {pts_.at(0, 0), pts_.at(l_.nlon, 0), pts_.at(0, l_.nlat), pts_.at(l_.nlon, l_.nlat)}) {
    if (!(pts_.state[p] & kPlaced)) continue;
    for (int dir = 0; dir < 4; ++dir)
      corner_[dir] = std::max(corner_[dir], towards(dir, pts_.x[p], pts_.y[p]));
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
    for (float& step : levelStep_) step = 0.0f;
  for (size_t k = 0; k < cur_.size(); ++k) measureCell(cur_[k], local_[k]);
}

// The lines of the cell's two parallels and two meridians, each from the
// point before the cell to the point after it (where there is none, the
// line's first or last point taken twice, a step of no length): their
// steps between neighbours and their second differences.
void Search::measureCell(const Cell& c, Local& local) {
  const Corners corners = cornersOf(c);
  for (int component = 0; component < 4; ++component) {
    local.lo[component] = INFINITY;
    local.hi[component] = -INFINITY;
    local.bend[component] = -1.0f;
    local.near[component] = -INFINITY;
  }
  local.placed = 0;
  local.finite = 0;
  for (size_t p : corners.p) {
    if (pts_.state[p] & kPlaced) ++local.placed;
    if (pts_.state[p] & kFinite) ++local.finite;
  }
  if (s_ == 1 && local.placed == 4) return;
  const int32_t ia = std::max(corners.i0 - s_, 0), ib = std::min(corners.i1 + s_, l_.nlon);
  const int32_t ja = std::max(corners.j0 - s_, 0), jb = std::min(corners.j1 + s_, l_.nlat);
  const Spacing parallelSpacing = spacingOf({ia, corners.i0, corners.i1, ib}, s_),
                meridianSpacing = spacingOf({ja, corners.j0, corners.j1, jb}, s_);
  for (int32_t j : {corners.j0, corners.j1})
    measureLine(c, local,
                {pts_.at(ia, j), pts_.at(corners.i0, j), pts_.at(corners.i1, j), pts_.at(ib, j)},
                parallelSpacing, 0);
  for (int32_t i : {corners.i0, corners.i1})
    measureLine(c, local,
                {pts_.at(i, ja), pts_.at(i, corners.j0), pts_.at(i, corners.j1), pts_.at(i, jb)},
                meridianSpacing, 2);
  for (int component = 0; component < 4; ++component) {
    if (local.lo[component] <= local.hi[component])
      levelStep_[component] = std::max(
          {levelStep_[component], std::fabs(local.lo[component]), std::fabs(local.hi[component])});
  }
}

// One line of four points pt round a cell (`component` 0 along a
// parallel, 2 along a meridian): the steps of the coordinates the cell's
// directions need, and for a cell without a placed corner the placed
// points on it.
void Search::measureLine(const Cell& c, Local& local, const size_t (&pt)[4], const Spacing& spacing,
                         int component) const {
  uint8_t st[4];
  float lx[4], ly[4];
  for (int m = 0; m < 4; ++m) {
    st[m] = pts_.state[pt[m]];
    lx[m] = pts_.x[pt[m]];
    ly[m] = pts_.y[pt[m]];
  }
  if (local.placed == 0) {
    for (int m = 0; m < 4; ++m) {
      if (!(st[m] & kPlaced)) continue;
      for (int dir = 0; dir < 4; ++dir) {
        if ((c.dirs >> dir) & 1)
          local.near[dir] = std::max(local.near[dir], towards(dir, lx[m], ly[m]));
      }
    }
  }
  bool has[3];
  for (int m = 0; m < 3; ++m) has[m] = spacing.inv[m] > 0.0f && (st[m] & st[m + 1] & kFinite);
  // x where the cell's directions take -x or x, y where they take -y or y.
  const int forX = component, forY = component + 1;
  if (c.dirs & 0x3)
    measureSteps(local.lo[forX], local.hi[forX], local.bend[forX], lx, has, spacing);
  if (c.dirs & 0xC)
    measureSteps(local.lo[forY], local.hi[forY], local.bend[forY], ly, has, spacing);
}

// One component of a cell's steps (0, 1: x, y along the parallels; 2, 3:
// x, y along the meridians) bounded over a length.
Reach Search::reach(const Local& local, int component, float len) const {
  Reach r;
  r.rise = monotone(local.lo[component], local.hi[component]);
  r.flat = local.lo[component] == 0.0f && local.hi[component] == 0.0f;
  r.bend = local.bend[component] >= 0.0f
               ? fittol::kSafety * local.bend[component] * len * len * 0.125f
               : -1.0f;
  const float step = local.lo[component] <= local.hi[component]
                         ? std::max(std::fabs(local.lo[component]), std::fabs(local.hi[component]))
                         : levelStep_[component];
  r.change = fittol::kSafety * step * len;
  // Past an edge where the formula fails (a root of a negative number, a
  // turn of its construction) the values next to the edge may run far from
  // those of the cell's placed corners: the largest step of the level.
  r.edgeChange = smooth_ ? r.change : fittol::kSafety * std::max(step, levelStep_[component]) * len;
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
  const Local& local = local_[k];
  const int32_t measuredAt = static_cast<int32_t>(k);
  if (!inc.any) {
    kept_.push_back({c.ci, c.cj, measuredAt, true, 0xF});
    return;
  }
  if (s_ == 1 && local.placed == 4) {
    // A cell of the lattice's own with its corners placed holds no sample
    // of the region but them, taken already: on the main lattice it is kept
    // whole for the grid's lines that pass it.
    if (main_) kept_.push_back({c.ci, c.cj, measuredAt, false, c.dirs});
    return;
  }
  const Corners corners = cornersOf(c);
  const float a = static_cast<float>(corners.i1 - corners.i0),
              b = static_cast<float>(corners.j1 - corners.j0);
  const bool round = rim_.inside(corners.i0, corners.i1, corners.j0, corners.j1);
  bool scan = round;
  uint8_t dirs = round ? 0xF : 0;
  // The components the cell's directions need: x for -x and x, y for -y
  // and y.
  Reach reaches[4] = {};
  for (int component = 0; component < 4; ++component) {
    if (c.dirs & (component % 2 == 0 ? 0x3 : 0xC))
      reaches[component] = reach(local, component, component < 2 ? a : b);
  }
  for (int dir = 0; dir < 4; ++dir) {
    if (!((c.dirs >> dir) & 1)) continue;
    int64_t firstKey = key(corners.i0, corners.j0, kAtPoint);
    const float bound = cellBound(corners, local, reaches, dir, inc.noise, firstKey);
    const bool outer = bound > inc.best[dir] ||
                       (main_ && bound == inc.best[dir] && firstKey < sampling_.bestKey(dir));
    scan = scan || outer;
    if (outer || (main_ && bound >= inc.best[dir] - inc.margin && bound > corner_[dir]))
      dirs = static_cast<uint8_t>(dirs | (1u << dir));
  }
  if (!dirs) return;
  Cell out{c.ci, c.cj, measuredAt, scan, dirs};
  if (local.placed == 4 && !round && s_ > 1) {
    out.farI = farHalf(true, dirs, corners, local, reaches, inc);
    out.farJ = farHalf(false, dirs, corners, local, reaches, inc);
  }
  kept_.push_back(out);
}

// The bound of a cell along direction dir. With its corners placed: the
// largest value the bounds along its two parallels and between them allow.
// With some corners hidden: its largest placed corner raised by the
// largest steps over the whole cell; without a placed corner: the largest
// of the placed points next to it raised by them over twice the cell; each
// no higher than the corners' bound where the formula places them all (the
// corners hidden by the placement test too). `firstKey` becomes the point
// of the cell that a scan meets first among those that may reach the
// bound, where the corners are placed.
float Search::cellBound(const Corners& corners, const Local& local, const Reach (&reaches)[4],
                        int dir, float noise, int64_t& firstKey) const {
  const Reach& along = reaches[dir < 2 ? 0 : 1];
  const Reach& across = reaches[dir < 2 ? 2 : 3];
  const int sign = signOf(dir);
  float raw = INFINITY;
  if (local.finite == 4) {
    float v[4];
    for (int m = 0; m < 4; ++m) v[m] = towards(dir, pts_.x[corners.p[m]], pts_.y[corners.p[m]]);
    const bool edge = local.placed < 4;
    const float lower = along.pass(v[0], v[1], sign, noise, edge);
    const float upper = along.pass(v[2], v[3], sign, noise, edge);
    raw = across.pass(lower, upper, sign, noise, edge);
    if (local.placed == 4)
      firstKey = key(sign * along.rise > 0 ? corners.i1 : corners.i0,
                     sign * across.rise > 0 ? corners.j1 : corners.j0, kAtPoint);
  }
  if (local.placed == 4) return raw;
  float bound = -INFINITY;
  if (local.placed > 0) {
    for (size_t p : corners.p) {
      if (pts_.state[p] & kPlaced) bound = std::max(bound, towards(dir, pts_.x[p], pts_.y[p]));
    }
    bound = std::min(bound + along.edgeChange + across.edgeChange + noise, raw);
  } else if (local.near[dir] > -INFINITY) {
    bound = std::min(local.near[dir] + 2.0f * (along.edgeChange + across.edgeChange) + noise, raw);
  }
  return bound;
}

// A monotone cell's far half pruned: where along every direction kept the
// value is monotone towards one side of the cell (along the parallels, or
// the meridians), the half away from that side lies below it by the least
// step over the gap between them; where that stays below the incumbent by
// the margin along every direction, that half (+1 the higher index, -1 the
// lower) is pruned. 0 where none is.
int8_t Search::farHalf(bool alongParallel, uint8_t dirs, const Corners& corners, const Local& local,
                       const Reach (&reaches)[4], const Incumbent& inc) const {
  int8_t side = 0;
  for (int dir = 0; dir < 4; ++dir) {
    if (!((dirs >> dir) & 1)) continue;
    const int sign = signOf(dir);
    const int component = (alongParallel ? 0 : 2) + (dir < 2 ? 0 : 1);
    const Reach& along = reaches[component];
    const Reach& across = reaches[alongParallel ? 2 + (dir < 2 ? 0 : 1) : (dir < 2 ? 0 : 1)];
    const int rise = sign * along.rise;
    if (rise == 0) return 0;
    const float lo = sign > 0 ? local.lo[component] : -local.hi[component],
                hi = sign > 0 ? local.hi[component] : -local.lo[component];
    const int8_t away = rise > 0 ? -1 : 1;
    if (side != 0 && side != away) return 0;
    side = away;
    // The near side (its corners A and B): the lower index where the value
    // falls.
    const int cornerA = alongParallel ? (rise > 0 ? 1 : 0) : (rise > 0 ? 2 : 0);
    const int cornerB = alongParallel ? cornerA + 2 : cornerA + 1;
    const float u = towards(dir, pts_.x[corners.p[cornerA]], pts_.y[corners.p[cornerA]]);
    const float t = towards(dir, pts_.x[corners.p[cornerB]], pts_.y[corners.p[cornerB]]);
    const float nearSide = across.pass(u, t, sign, inc.noise);
    const float least = rise > 0 ? lo : -hi;
    // The half away from the near side begins half a cell from its low
    // side; a cell the lattice's end cuts short may hold no half beyond
    // that.
    const int32_t low = alongParallel ? corners.i0 : corners.j0,
                  high = alongParallel ? corners.i1 : corners.j1;
    const int32_t gap = rise > 0 ? high - (low + s_ / 2) : s_ / 2;
    if (gap <= 0) return 0;
    const float bound = nearSide - least * static_cast<float>(gap) + inc.noise;
    if (bound >= inc.best[dir] - inc.margin) return 0;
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
    const Local* local = whole_ ? nullptr : &local_[static_cast<size_t>(c.local)];
    const int32_t i0 = c.ci, i1 = c.ci + 1, j0 = c.cj, j1 = c.cj + 1;
    for (int32_t j : {j0, j1}) {
      const size_t lower = pts_.at(i0, j), higher = pts_.at(i1, j);
      if ((pts_.state[lower] & kAlongDone) ||
          ((pts_.state[lower] ^ pts_.state[higher]) & kPlaced) == 0)
        continue;
      if (local && !outward(*local, c.dirs, lower, higher, true, key(i1, j, kAlongParallel)))
        continue;
      pts_.state[lower] |= kAlongDone;
      sampling_.change(point(i0, j), point(i1, j), key(i1, j, kAlongParallel));
    }
    for (int32_t i : {i0, i1}) {
      const size_t lower = pts_.at(i, j0), higher = pts_.at(i, j1);
      if ((pts_.state[lower] & kUpDone) ||
          ((pts_.state[lower] ^ pts_.state[higher]) & kPlaced) == 0)
        continue;
      if (local && !outward(*local, c.dirs, lower, higher, false, key(i, j1, kAlongMeridian)))
        continue;
      pts_.state[lower] |= kUpDone;
      sampling_.change(point(i, j0), point(i, j1), key(i, j1, kAlongMeridian));
    }
  }
}

// Whether the change between the points `lower` and `higher` (the lower
// and higher ends), one of them placed, may pass the incumbent along one of
// the directions `dirs` (`changeKey`: the change's key).
bool Search::outward(const Local& local, uint8_t dirs, size_t lower, size_t higher,
                     bool alongParallel, int64_t changeKey) const {
  const Incumbent inc = incumbent(sampling_.extent());
  const size_t in = (pts_.state[lower] & kPlaced) ? lower : higher,
               out = in == lower ? higher : lower;
  const int component = alongParallel ? 0 : 2;
  const Reach sides[2] = {reach(local, component, 1.0f), reach(local, component + 1, 1.0f)};
  for (int dir = 0; dir < 4; ++dir) {
    if (!((dirs >> dir) & 1)) continue;
    const Reach& side = sides[dir < 2 ? 0 : 1];
    const int sign = signOf(dir);
    const float bound =
        (pts_.state[out] & kFinite)
            ? side.pass(towards(dir, pts_.x[lower], pts_.y[lower]),
                        towards(dir, pts_.x[higher], pts_.y[higher]), sign, inc.noise, true)
            : towards(dir, pts_.x[in], pts_.y[in]) + side.edgeChange + inc.noise;
    if (bound > inc.best[dir] ||
        (main_ && bound == inc.best[dir] && changeKey < sampling_.bestKey(dir)))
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
