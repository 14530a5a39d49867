// The search of a bounded region's extent: a branch and bound over the
// lattice of meridians and parallels. Each level halves the cells of the
// one before; a cell is split only where a bound of its values, from its
// corners and the local steps round it, comes within a margin of the
// outermost value found; in the finest cells kept every change between
// placed and hidden is bisected.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "projection/fit/boxregion.h"
#include "projection/fit/fit_tolerances.h"
#include "projection/projections.h"
#include "projection/list/projlist.h"
#include "projection/formulas/projstate.h"
#include "projection/list/visibility.h"

namespace boxregion {
namespace {

// The largest value along a segment whose ends take u and w, where the value
// changes by at most `change` over the segment's length.
float envelope(float u, float w, float change) {
  return std::max(std::max(u, w), 0.5f * (u + w + change));
}

int32_t cellsAt(int32_t n, int32_t s) { return (n + s - 1) / s; }

// A cell of a level: its place, where the search measured it (the index of
// its Local), and whether it may hold an outermost value (not only a point
// near one, for the grid's lines).
struct Cell {
  int32_t ci, cj;
  int32_t local;
  bool scan;
  // The directions (bit d) along which the cell's parent came near the
  // outermost value: only those are looked at in the cell.
  uint8_t dirs;
  // The half of a kept cell, along the parallels and along the meridians,
  // that cannot come near: its children there are not looked at (+1 the
  // half of the higher index, -1 the lower, 0 neither).
  int8_t farI = 0, farJ = 0;
};

// What the search keeps of a cell of the current level: the least and the
// largest change per lattice interval (signed, towards the higher index) of
// x and y along the parallels and of x and y along the meridians, measured
// along its sides and the sides that go on from them (lo > hi: none
// measured); its placed corners; for a cell without a placed corner, the
// largest value per direction of the placed points next to it.
struct Local {
  float lo[4], hi[4], bend[4];
  float near[4];
  int placed, finite;
};

// +1 where a value whose changes per interval round a cell run from lo to
// hi rises all through the cell, -1 where it falls, 0 otherwise: the
// changes keep their sign by more than fittol::kSafety times their spread.
int steady(float lo, float hi) {
  if (!(lo <= hi)) return 0;
  if (lo > 0.0f && lo > fittol::kSafety * (hi - lo)) return 1;
  if (hi < 0.0f && -hi > fittol::kSafety * (hi - lo)) return -1;
  return 0;
}

// What the changes round a cell allow a coordinate to do along one
// direction over a length: rise steadily (+1, -1: its higher end is the
// larger), stay exactly as it is, or pass the larger of its ends by at most
// `bend` (from the second differences), or where none is measured by the
// envelope of `change` (from the largest change).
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

}  // namespace

// Levels of cells 2^k lattice intervals wide, from the coarsest (every
// cell) down to the lattice's own: the new corners of the cells of a level
// are projected in one pass, then each cell's bound along each direction
// is compared with the outermost value found. The bound of a cell whose
// corners are all placed is the largest value that the changes round it
// allow along its two sides of one parallel and between them: the higher
// end where the value rises or falls steadily, else the envelope of the
// largest change, fittol::kSafety times over; of a cell with some corners hidden,
// its largest placed corner raised by the largest changes over the whole
// cell; of a cell without a placed corner, the largest of the placed
// points next to it raised by them over twice the cell. (Where no change
// is measured round a cell, the largest of the level.) A cell is split,
// and at the lattice's own level kept, where its bound passes the
// outermost value, or equals it and the cell may hold an equal point that
// a scan parallel by parallel meets first; on the main lattice also where
// the bound comes within a margin of a few millionths of the region's size
// of the outermost value and passes the box's corners there, for the grid
// lines that follow the kept cells. Where the coarsest level places
// nothing, every cell is split.
void Sampler::search(const Lattice& l, bool main) {
  const int32_t w = l.nlon + 1;
  const size_t count = static_cast<size_t>(w) * (static_cast<size_t>(l.nlat) + 1);
  // The points' states start cleared, their places unset: a large lattice
  // is mostly never looked at.
  std::unique_ptr<uint8_t, void (*)(void*)> held(static_cast<uint8_t*>(std::calloc(count, 1)),
                                                 std::free);
  std::unique_ptr<float[]> heldX(new float[count]), heldY(new float[count]);
  Points pts{w, held.get(), heldX.get(), heldY.get()};
  uint8_t* state = pts.state;
  float* px = pts.x;
  float* py = pts.y;
  if (!state) return;
  auto at = [&pts](int32_t i, int32_t j) { return pts.at(i, j); };
  auto key = [w, main](int32_t i, int32_t j, int32_t sub) -> int64_t {
    return main ? (static_cast<int64_t>(j) * w + i) * 3 + sub : -1;
  };
  int32_t s = 1;
  while (static_cast<double>(cellsAt(l.nlon, s)) * cellsAt(l.nlat, s) > fittol::kCoarseCells)
    s *= 2;
  std::vector<Cell> cur, kept;
  for (int32_t cj = 0; cj < cellsAt(l.nlat, s); ++cj)
    for (int32_t ci = 0; ci < cellsAt(l.nlon, s); ++ci) cur.push_back({ci, cj, 0, false, 0xF});
  std::vector<size_t> todo;
  std::vector<Local> local;
  bool first = true, whole = false;
  // Whether the places the formula gives the hidden points bound the cells
  // that the edge of the placed region crosses.
  const projlist::Row* row = projlist::row(projtype.iproj);
  const bool smooth = row && row->placed && placement::smoothPast(row->placed);
  // The point the formula sends round the rim: the cells round it always
  // split.
  const Rim rim(l);
  // The largest change of the level, where none is measured round a cell.
  float levelStep[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  // Component e of a cell's changes (x, y along the parallels, x, y along
  // the meridians) over a length.
  auto reach = [&levelStep, smooth](const Local& o, int e, float len) {
    Reach r;
    r.rise = steady(o.lo[e], o.hi[e]);
    r.flat = o.lo[e] == 0.0f && o.hi[e] == 0.0f;
    r.bend = o.bend[e] >= 0.0f ? fittol::kSafety * o.bend[e] * len * len * 0.125f : -1.0f;
    const float step =
        o.lo[e] <= o.hi[e] ? std::max(std::fabs(o.lo[e]), std::fabs(o.hi[e])) : levelStep[e];
    r.change = fittol::kSafety * step * len;
    // Past an edge where the formula fails (a root of a negative number, a
    // turn of its construction) the values next to the edge may run far
    // from those of the cell's placed corners: the largest change of the
    // level.
    r.edgeChange = smooth ? r.change : fittol::kSafety * std::max(step, levelStep[e]) * len;
    return r;
  };
  float corner[4] = {-INFINITY, -INFINITY, -INFINITY, -INFINITY};
  for (;;) {
    // The corners not yet projected, each once, projected in one pass.
    todo.clear();
    for (const Cell& c : cur) {
      const int32_t i0 = c.ci * s, i1 = std::min(i0 + s, l.nlon);
      const int32_t j0 = c.cj * s, j1 = std::min(j0 + s, l.nlat);
      for (size_t p : {at(i0, j0), at(i1, j0), at(i0, j1), at(i1, j1)}) {
        if (state[p] & kProjected) continue;
        state[p] = kProjected;
        todo.push_back(p);
      }
    }
    const bool placedAny = projectPoints(l, pts, todo, main, smooth);
    if (first) {
      whole = !placedAny;
      // The box's corners, which the fit holds whatever the grid's lines.
      for (size_t p : {at(0, 0), at(l.nlon, 0), at(0, l.nlat), at(l.nlon, l.nlat)}) {
        if (!(state[p] & kPlaced)) continue;
        for (int d = 0; d < 4; ++d) corner[d] = std::max(corner[d], towards(d, px[p], py[p]));
      }
    }
    first = false;
    if (whole) {
      std::vector<std::pair<int32_t, int32_t>> cells;
      takeWhole(l, pts, main, cells);
      kept.clear();
      for (const auto& c : cells) kept.push_back({c.first, c.second, 0, true, 0xF});
      break;
    }
    // The changes round each cell.
    local.resize(cur.size());
    // On the lattice's own level the cells with their corners placed are not
    // measured (they are kept whole, below): the largest changes of the
    // level before stand in for theirs.
    if (s > 1)
      for (float& e : levelStep) e = 0.0f;
    for (size_t k = 0; k < cur.size(); ++k) {
      const Cell& c = cur[k];
      const int32_t i0 = c.ci * s, i1 = std::min(i0 + s, l.nlon);
      const int32_t j0 = c.cj * s, j1 = std::min(j0 + s, l.nlat);
      Local& o = local[k];
      for (int e = 0; e < 4; ++e) {
        o.lo[e] = INFINITY;
        o.hi[e] = -INFINITY;
        o.bend[e] = -1.0f;
        o.near[e] = -INFINITY;
      }
      o.placed = 0;
      o.finite = 0;
      for (size_t p : {at(i0, j0), at(i1, j0), at(i0, j1), at(i1, j1)}) {
        if (state[p] & kPlaced) ++o.placed;
        if (state[p] & kFinite) ++o.finite;
      }
      if (s == 1 && o.placed == 4) continue;
      // The lines of the cell's two parallels and two meridians, each
      // from the point before the cell to the point after it: their
      // changes between neighbours and their second differences.
      // The lengths of the intervals along the lines (0: no point there)
      // and the spans of their pairs, as factors.
      struct Spacing {
        float inv[3], inv2[2];
      };
      const float inv = 1.0f / static_cast<float>(s), inv2 = 2.0f / static_cast<float>(2 * s);
      auto spacing = [inv, inv2, s](const int32_t (&pos)[4]) {
        Spacing g;
        if (pos[1] - pos[0] == s && pos[2] - pos[1] == s && pos[3] - pos[2] == s) {
          // A cell of the level's size with its neighbours on both sides.
          g.inv[0] = g.inv[1] = g.inv[2] = inv;
          g.inv2[0] = g.inv2[1] = inv2;
          return g;
        }
        for (int m = 0; m < 3; ++m)
          g.inv[m] = pos[m] < pos[m + 1] ? 1.0f / static_cast<float>(pos[m + 1] - pos[m]) : 0.0f;
        for (int m = 0; m < 2; ++m) g.inv2[m] = 2.0f / static_cast<float>(pos[m + 2] - pos[m]);
        return g;
      };
      auto line = [&](const size_t (&pt)[4], const Spacing& g, int e) {
        uint8_t st[4];
        float lx[4], ly[4];
        for (int m = 0; m < 4; ++m) {
          st[m] = state[pt[m]];
          lx[m] = px[pt[m]];
          ly[m] = py[pt[m]];
        }
        if (o.placed == 0) {
          // The placed points next to a cell without a placed corner.
          for (int m = 0; m < 4; ++m) {
            if (!(st[m] & kPlaced)) continue;
            for (int d = 0; d < 4; ++d) {
              if ((c.dirs >> d) & 1) o.near[d] = std::max(o.near[d], towards(d, lx[m], ly[m]));
            }
          }
        }
        bool has[3];
        for (int m = 0; m < 3; ++m) has[m] = g.inv[m] > 0.0f && (st[m] & st[m + 1] & kFinite);
        // One coordinate along the line: its changes and second differences.
        auto component = [&](const float (&v)[4], int f) {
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
        };
        if (c.dirs & 0x3) component(lx, e);
        if (c.dirs & 0xC) component(ly, e + 1);
      };
      // Where there is no point before or after the cell, the line's
      // first or last point is taken twice (a change of no length).
      const int32_t ia = std::max(i0 - s, 0), ib = std::min(i1 + s, l.nlon);
      const int32_t ja = std::max(j0 - s, 0), jb = std::min(j1 + s, l.nlat);
      const Spacing gi = spacing({ia, i0, i1, ib}), gj = spacing({ja, j0, j1, jb});
      for (int32_t j : {j0, j1}) line({at(ia, j), at(i0, j), at(i1, j), at(ib, j)}, gi, 0);
      for (int32_t i : {i0, i1}) line({at(i, ja), at(i, j0), at(i, j1), at(i, jb)}, gj, 2);
      for (int e = 0; e < 4; ++e) {
        if (o.lo[e] <= o.hi[e])
          levelStep[e] = std::max({levelStep[e], std::fabs(o.lo[e]), std::fabs(o.hi[e])});
      }
    }
    // The bounds, and the cells kept.
    float best[4];
    const Extent& r = region_.extent;
    best[0] = -r.xmin;
    best[1] = r.xmax;
    best[2] = -r.ymin;
    best[3] = r.ymax;
    const float margin =
        fittol::kMarginSide * r.largerSide() + fittol::kMarginBound * r.largestBound();
    // The rounding of the formulas: points next to each other may differ
    // from a smooth function's values by a few units in the last place of
    // the region's coordinates.
    const float noise = fittol::kNoise * r.largestBound();
    kept.clear();
    for (size_t k = 0; k < cur.size(); ++k) {
      const Cell& c = cur[k];
      const Local& o = local[k];
      if (!r.any) {
        kept.push_back({c.ci, c.cj, static_cast<int32_t>(k), true, 0xF});
        continue;
      }
      if (s == 1 && o.placed == 4) {
        // A cell of the lattice's own with its corners placed holds no
        // sample of the region but them, taken already: on the main
        // lattice it is kept whole for the grid's lines that pass it.
        if (main) kept.push_back({c.ci, c.cj, static_cast<int32_t>(k), false, c.dirs});
        continue;
      }
      const int32_t i0 = c.ci * s, i1 = std::min(i0 + s, l.nlon);
      const int32_t j0 = c.cj * s, j1 = std::min(j0 + s, l.nlat);
      const float a = static_cast<float>(i1 - i0), b = static_cast<float>(j1 - j0);
      const size_t p[4] = {at(i0, j0), at(i1, j0), at(i0, j1), at(i1, j1)};
      const bool round = rim.inside(i0, i1, j0, j1);
      bool scan = round;
      uint8_t dirs = round ? 0xF : 0;
      // The components the cell's directions need: x for -x and x, y for
      // -y and y.
      Reach reaches[4] = {};
      for (int e = 0; e < 4; ++e) {
        if (c.dirs & (e % 2 == 0 ? 0x3 : 0xC)) reaches[e] = reach(o, e, e < 2 ? a : b);
      }
      for (int d = 0; d < 4; ++d) {
        if (!((c.dirs >> d) & 1)) continue;
        const Reach& along = reaches[d < 2 ? 0 : 1];
        const Reach& across = reaches[d < 2 ? 2 : 3];
        const int sign = (d == 0 || d == 2) ? -1 : 1;
        float bound = -INFINITY;
        // The point of the cell that a scan meets first among those that
        // may reach the bound.
        int64_t firstKey = key(i0, j0, 0);
        // The corners' values, placed or not, where the formula places
        // them all (the corners hidden by the placement test too).
        float raw = INFINITY;
        if (o.finite == 4) {
          float v[4];
          for (int q = 0; q < 4; ++q) v[q] = towards(d, px[p[q]], py[p[q]]);
          const bool edge = o.placed < 4;
          const float lower = along.pass(v[0], v[1], sign, noise, edge);
          const float upper = along.pass(v[2], v[3], sign, noise, edge);
          raw = across.pass(lower, upper, sign, noise, edge);
          if (o.placed == 4)
            firstKey = key(sign * along.rise > 0 ? i1 : i0, sign * across.rise > 0 ? j1 : j0, 0);
        }
        if (o.placed == 4) {
          bound = raw;
        } else if (o.placed > 0) {
          for (size_t q : p) {
            if (state[q] & kPlaced) bound = std::max(bound, towards(d, px[q], py[q]));
          }
          bound = std::min(bound + along.edgeChange + across.edgeChange + noise, raw);
        } else if (o.near[d] > -INFINITY) {
          bound = std::min(o.near[d] + 2.0f * (along.edgeChange + across.edgeChange) + noise, raw);
        }
        const bool outer = bound > best[d] || (main && bound == best[d] && firstKey < bestKey_[d]);
        scan = scan || outer;
        if (outer || (main && bound >= best[d] - margin && bound > corner[d])) dirs |= 1u << d;
      }
      if (!dirs) continue;
      Cell out{c.ci, c.cj, static_cast<int32_t>(k), scan, dirs};
      if (o.placed == 4 && !round && s > 1) {
        // Where the value rises steadily towards one side of the cell along
        // every direction kept, the half away from it lies below that side
        // by the least rise over half the cell.
        auto far = [&](bool alongParallel) -> int8_t {
          int8_t side = 0;
          for (int d = 0; d < 4; ++d) {
            if (!((dirs >> d) & 1)) continue;
            const int sign = (d == 0 || d == 2) ? -1 : 1;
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
            const float u = towards(d, px[p[q0]], py[p[q0]]), t = towards(d, px[p[q1]], py[p[q1]]);
            const float nearSide = across.pass(u, t, sign, noise);
            const float least = rise > 0 ? lo : -hi;
            // The half away from the near side begins half a cell from its
            // low side; a cell the lattice's end cuts short may hold no
            // half beyond that.
            const int32_t low = alongParallel ? i0 : j0, high = alongParallel ? i1 : j1;
            const int32_t gap = rise > 0 ? high - (low + s / 2) : s / 2;
            if (gap <= 0) return 0;
            const float bound = nearSide - least * static_cast<float>(gap) + noise;
            if (bound >= best[d] - margin) return 0;
          }
          return side;
        };
        out.farI = far(true);
        out.farJ = far(false);
      }
      kept.push_back(out);
    }
    if (s == 1) break;
    // The cells of the next level inside the cells kept.
    s /= 2;
    const int32_t ncx = cellsAt(l.nlon, s), ncy = cellsAt(l.nlat, s);
    cur.clear();
    for (const Cell& c : kept) {
      for (int32_t cj = 2 * c.cj; cj < std::min(2 * c.cj + 2, ncy); ++cj) {
        if ((c.farJ > 0 && cj > 2 * c.cj) || (c.farJ < 0 && cj == 2 * c.cj)) continue;
        for (int32_t ci = 2 * c.ci; ci < std::min(2 * c.ci + 2, ncx); ++ci) {
          if ((c.farI > 0 && ci > 2 * c.ci) || (c.farI < 0 && ci == 2 * c.ci)) continue;
          cur.push_back({ci, cj, 0, false, c.dirs});
        }
      }
    }
  }
  // Each change between placed and hidden along a side of a cell kept for
  // the outermost values, bisected once where the value along the side may
  // pass the outermost found (or equal it where a scan meets it first).
  auto point = [&](int32_t i, int32_t j) {
    const size_t p = at(i, j);
    return Point{l.lon(i), l.lat(j), px[p], py[p], (state[p] & kPlaced) != 0};
  };
  auto outward = [&](const Local& o, uint8_t dirs, size_t p, size_t q, bool alongParallel,
                     int64_t k) {
    const Extent& r = region_.extent;
    const float best[4] = {-r.xmin, r.xmax, -r.ymin, r.ymax};
    const float noise = fittol::kNoise * r.largestBound();
    // p the lower end, q the higher; one of them placed.
    const size_t in = (state[p] & kPlaced) ? p : q, out = in == p ? q : p;
    const int e = alongParallel ? 0 : 2;
    const Reach sides[2] = {reach(o, e, 1.0f), reach(o, e + 1, 1.0f)};
    for (int d = 0; d < 4; ++d) {
      if (!((dirs >> d) & 1)) continue;
      const Reach& side = sides[d < 2 ? 0 : 1];
      const int sign = (d == 0 || d == 2) ? -1 : 1;
      const float bound =
          (state[out] & kFinite)
              ? side.pass(towards(d, px[p], py[p]), towards(d, px[q], py[q]), sign, noise, true)
              : towards(d, px[in], py[in]) + side.edgeChange + noise;
      if (bound > best[d] || (main && bound == best[d] && k < bestKey_[d])) return true;
    }
    return false;
  };
  for (const Cell& c : kept) {
    if (!c.scan) continue;
    const Local* o = whole ? nullptr : &local[static_cast<size_t>(c.local)];
    const int32_t i0 = c.ci, i1 = c.ci + 1, j0 = c.cj, j1 = c.cj + 1;
    for (int32_t j : {j0, j1}) {
      const size_t p = at(i0, j), q = at(i1, j);
      if ((state[p] & kAlongDone) || ((state[p] ^ state[q]) & kPlaced) == 0) continue;
      if (o && !outward(*o, c.dirs, p, q, true, key(i1, j, 1))) continue;
      state[p] |= kAlongDone;
      change(point(i0, j), point(i1, j), key(i1, j, 1));
    }
    for (int32_t i : {i0, i1}) {
      const size_t p = at(i, j0), q = at(i, j1);
      if ((state[p] & kUpDone) || ((state[p] ^ state[q]) & kPlaced) == 0) continue;
      if (o && !outward(*o, c.dirs, p, q, false, key(i, j1, 2))) continue;
      state[p] |= kUpDone;
      change(point(i, j0), point(i, j1), key(i, j1, 2));
    }
  }
  if (!main) return;
  std::vector<std::pair<int32_t, int32_t>> cells;
  for (const Cell& c : kept) cells.push_back({c.ci, c.cj});
  index(cells);
}

}  // namespace boxregion
