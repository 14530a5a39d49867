// The numbers the fit of the map to its grid box is tuned by, each with why
// it has its value: the lattice the box's region is sampled on, the branch
// and bound over it, the bisections, the widening of the fit, the slack of
// the placement tests at a horizon, the region that runs off towards
// infinity (the rows' scale bounds and trace steps), the size below which a
// map is one point, and the grid's lines followed along their length.
#pragma once

#include <cstdint>

namespace fittol {

// ---- The lattice ----

// Meridians and parallels about this many degrees apart: on a map of the
// whole sphere some 0.004 radii, so that the bulge of a curved edge or
// horizon between two samples is a few millionths of a radius.
constexpr double kStepDeg = 0.25;
// No lattice holds more points than this, whatever the box (a world box,
// 360 by 160 degrees, takes some 925,000): the lattice is made coarser alike
// both ways, and the tracing lattice of a region that runs off is held to
// the same number.
constexpr double kLatticePoints = 1.0e6;
// A count of intervals that the rounding of a span lifts this little past
// a whole number is that whole number, not one more.
constexpr double kWhole = 1e-9;

// ---- The branch and bound ----

// The coarsest level has no more cells than this (some 8 by 8): its corners
// are one short pass of the projection, and cells an eighth of the box
// across are small enough that the steps round them measure the formula's
// slope.
constexpr double kCoarseCells = 64.0;
// The Lipschitz and curvature bounds of a cell take the steps (and second
// differences) between neighbouring corners this many times over: a smooth
// function's slope inside a cell stays within twice the largest step round
// it.
constexpr float kSafety = 2.0f;
// The rounding of a projected coordinate relative to the largest coordinate
// of the region: neighbouring values of the formulas stray from a smooth
// function by some units in the last place of single precision.
constexpr float kNoise = 2.5e-7f;
// On the main lattice a cell whose bound comes within kMarginSide of the
// region's larger side plus kMarginBound of its largest coordinate of the
// incumbent is kept too, for the grid's lines that follow the kept cells:
// twice the widening's hair (kBeyondSide, kBeyondBound), by which the fit's
// sides may stand inside the region's extent, so that every vertex of a line
// that can move the fit lies in a kept cell.
constexpr float kMarginSide = 6e-6f;
constexpr float kMarginBound = 1e-6f;
// The point an oblique map sends round its rim lies in a cell when within
// this part of an interval of it: its place in intervals is rounded from
// single-precision angles (some 5e-5 of an interval of the main lattice,
// sixteen times more on the finer ones), and a point on a lattice line or on
// the box's edge lies in the cells on both sides of it.
constexpr double kRimSlack = 1e-3;
// Where a box the coarsest level does not place is taken whole and the row
// places the points within a distance of a centre, the lattice is looked
// at in blocks of kBlock by kBlock intervals: one cosine tells a block
// wholly beyond the distance, and a block (4 degrees on the main lattice)
// is small next to the region it may hold. A block is left out where the
// cosine at its middle, raised by its reach (its two half-spans added),
// falls below the least placed cosine, with no slack for the rounding of
// the single-precision values: the cosine changes over a block by no more
// than the diagonal of its half-spans, and the sum exceeds that by far more
// than the rounding wherever a block holds a placed point (the coarsest
// level missed the region, which is then a small cap or the tip of a
// horizon, where the cosine is flat).
constexpr int32_t kBlock = 16;

// ---- Bisection and the finer lattices ----

// More halvings than a bisection of single-precision angles ever takes: it
// stops where the midpoint rounds to an end, after at most some 150.
constexpr int32_t kMaxHalvings = 160;
// Round each outermost point, a lattice this many times finer over the
// cells next to it: between its samples the bulge of a curved edge or
// horizon (a 256th of the main lattice's) is below the rounding of single
// precision.
constexpr int32_t kFine = 16;
// On the first tracing lattice of a region that runs off, its edge is
// bisected this many times, to a thousandth of a cell: the finer lattices
// round its outermost points then find it closely where it matters.
constexpr int32_t kFirstHalvings = 10;

// ---- The widening of the fit ----

// A side of the fit moves out to the region's only where a sample lies
// beyond it by more than kBeyondSide of its larger side plus kBeyondBound
// of its largest coordinate (4 units in the last place): a fit that holds
// the region up to the rounding of its samples stays as it is. The map's
// rectangle is widened by a larger hair for the rounding of the transforms
// (mapclip::setPage), so a point within this of the fit is drawn as it is.
constexpr float kBeyondSide = 3e-6f;
constexpr float kBeyondBound = 0.5e-6f;

// ---- The placement tests ----

// A point on the horizon, up to the rounding of the sine or cosine of its
// distance from the centre, is placed (an open horizon, the gnomonic's,
// leaves out the points within this of it); a box whose largest cosine of
// the distance from the oblique centre exceeds this reaches past the
// gnomonic's horizon.
constexpr float kEdge = 1e-6f;

// ---- A region that runs off towards infinity (projlist::Infinity) ----

// The fit holds the points whose scale is at most this many times the least
// found in the box: the middle of a world map stays readable (on the
// stereographic the hemisphere round the centre takes a third of the fit's
// width, on the gnomonic the 60 degrees round it more than half).
constexpr float kScaleBound = 10.0f;
// Its edge is traced on meridians and parallels this many degrees apart by
// the row's own tests, which take no projection, then on finer lattices
// round its outermost points.
constexpr float kTraceDeg = 5.0f;
// The modified polyconic's scale grows slowly over a wide band (150 degrees
// from the central meridian of a map with parallels 30 and 60 N, near 11 N,
// it is still under 10 times its least): 3 times keeps the 60 degrees round
// the central meridian of a world map over a quarter of its width.
constexpr float kPolyconicScaleBound = 3.0f;
// Its scale takes three points of its construction: its edge is traced 10
// degrees apart, to a thousandth of that, and no finer.
constexpr float kPolyconicTraceDeg = 10.0f;
// Whether a box holds the edge of what its construction places is told on
// meridians and parallels about this many degrees apart (a world box, 361
// by 161 points, one pass of the formula), at most this many intervals
// each way: a box's placed part narrower than that between two lattice
// lines, its lattice points all unplaced, goes unseen.
constexpr double kPolyconicEdgeStepDeg = 1.0;
constexpr int32_t kPolyconicEdgeMostIntervals = 720;

// ---- A box of no size ----

// A map whose width and height are both at most this part of its largest
// coordinate (of one radius where its coordinates are all smaller) is one
// point of the map spread by rounding: a pole's single-precision latitude
// lies 4.4e-8 radians past it, and the oblique frame's rotation and the
// formulas add a few units in the last place (up to 2.4e-7 of a radius
// measured on a box at a pole, four times less than this). A box of a
// thousandth of a degree (1.7e-5 radians, some 100 m of the earth) is
// still 17 times larger on a map whose coordinates stay within a radius.
constexpr float kNoSize = 1e-6f;

// ---- The grid's lines followed along their length ----

// Samples along each line about this many degrees apart, as the lattice,
// so that the bulge of a curved line between its vertices is caught.
constexpr float kFitStepDeg = 0.25f;
// No more samples on all the lines than this (four times the lattice's
// points), whatever the grid: where there would be more, the samples of
// every line are made coarser alike.
constexpr double kFitPoints = 4.0e6;
// A line drawn in more intervals than this is followed in this many,
// evenly.
constexpr int32_t kFitSegments = 100000;
// No more samples in an interval of a line than this, which keeps the count
// an int32_t whatever the span (a line of 7200 degrees in one interval
// takes 28,800).
constexpr int32_t kMostSamplesPerInterval = 1000000;
// A line is followed this many samples (some half a degree) past each end
// of a span of the cells the search keeps: where the search's bounds, taken
// from the steps round a cell, prune a cell or two next to the kept ones
// that holds the line's outermost point (a conic's parallel turning back
// half a degree inside the box's edge), the line's own samples still take
// it.
constexpr int64_t kSamplesPastSpan = 2;

}  // namespace fittol
