// What the four files of the latitude-longitude grid share: the grid in
// degrees as last stored and as the map draws it, the count of its lines
// and the total of its points, the lines as the drawer walks them, and the
// ticks and labels along the box's edges.
//
// Included by the grid's files only; its callers use projection/grid/grid.h.
//   projection/grid/grid.cpp         the block gridll, sllgrid3 and its menu; the
//                               degrees stored, the grid as drawn, the counts
//                               and the total (reportTotal)
//   projection/grid/grid_marks.cpp   the ticks and labels (PageMarks,
//                               markOnePlaceEdges, edgeMarks)
//   projection/grid/grid_extent.cpp  extrllgrid and the sampling of the grid's
//                               lines
//   projection/grid/grid_draw.cpp    drawllgrid
#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "console/fields.h"
#include "projection/grid/grid.h"
#include "projection/map/mapclip.h"
#include "projection/map/maputil.h"

namespace grid {

// The degrees last stored by sllgrid3, given back exactly while gridll still
// holds their radians (converted back from the block otherwise).
GridDegrees storedDegrees();
Gridll toRadians(const GridDegrees& g);
// The grid as the map draws it: gridll with the box's longitudes read as
// mapu::boxLongitudes reads them (a box across the date line, the whole
// globe centred on the map's centre).
Gridll drawnGrid();
// The same of a block and its degrees.
Gridll drawnGrid(const Gridll& block, const GridDegrees& d);

// Most lines or ticks along one direction that the drawer will draw.
constexpr float kMaxLines = 100000.0f;

// Most points the grid may draw in all: its lines, ticks and labels. The
// PostScript of two million points takes some 40 MB and a second to write;
// a world grid with a line every half degree in 100 points draws 120,000.
constexpr double kMaxGridPoints = 2000000.0;

// Whether a span (not inverted) holds less than one increment above 0: the
// box narrowed below its increment, whose lines are its two edges.
bool belowOneIncrement(float span, float inc);
// Number of whole increments in a span, 1 for a span below one increment
// (belowOneIncrement), or -1 when the increment gives no usable count (not
// above 0, not a number, or kMaxLines or more: lines the drawer does not
// draw).
int32_t countOf(float span, float inc);
// The count of one family of lines as the drawer takes it: -1 for a box
// inverted along it.
int32_t familyCount(float span, float inc);

// The points the grid draws (radians, the box as the map reads it), in its
// three shares: every line is a pen move and nptsgrid + 1 draws, every tick
// a move and nptstick + 1 draws, every label one point more. Beside them,
// the lines of the family whose increment asks for the most (one line more
// than its increments), drawn or not: a family of more than kMaxLines
// lines is not drawn at all.
struct GridTotal {
  double meridians = 0.0, parallels = 0.0, ticks = 0.0;
  double mostLines = 0.0;
  bool mostAreParallels = false;
  double all() const { return meridians + parallels + ticks; }
  bool tooManyLines() const { return mostLines > kMaxLines; }
};

GridTotal gridTotal(const Gridll& g);
// The lines one increment asks for beyond what the drawer draws (one more
// than the increments in the span), 0 where it asks for fewer than
// kMaxLines (or gives no count).
double linesAskedBeyond(float span, float inc);
// A family of more lines than kMaxLines: its count, what becomes of it
// (`outcome`), and the values of the grid menu that make it smaller.
void reportLines(bool parallels, double lines, const Line& outcome);
// A grid of more points than kMaxGridPoints: its size, what becomes of it
// (`outcome`), and the values of the grid menu that make it smaller (those
// of its largest share).
void reportTotal(const GridTotal& t, const Line& outcome);

// The lines of the grid as the drawer walks them: meridian k of m at
// longitude lonmax - dlon k / m, from south to north; parallel k of p at
// latitude latmin + dlat k / p, from east to west; the point at parameter t
// (0..nptsgrid) of a line.
struct GridLines {
  const Gridll& g;
  float dlat, dlon;
  float meridian(int32_t k, int32_t m) const {
    return g.lonmax - dlon * static_cast<float>(k) / static_cast<float>(m);
  }
  float parallel(int32_t k, int32_t p) const {
    return g.latmin + dlat * static_cast<float>(k) / static_cast<float>(p);
  }
  float latAlong(float t, float nseg) const { return g.latmin + t * dlat / nseg; }
  float lonAlong(float t, float nseg) const { return g.lonmax - t * dlon / nseg; }
};

// Pen move to point 0, then draws to points 0..nseg of `at`.
template <class At>
void walk(int32_t nseg, At at) {
  float lon = 0.0f;
  float lat = 0.0f;
  at(0, lon, lat);
  mapu::penTo(lon, lat, 0);
  for (int32_t j = 0; j <= nseg; ++j) {
    at(static_cast<float>(j), lon, lat);
    mapu::penTo(lon, lat, 1);
  }
}

// ---- Ticks and labels ----

// A place along an edge that carries a tick and a label: the longitude or
// latitude of the line that crosses the edge there (radians) and the
// degrees its label reads, with whole turns it reads beyond them (a box
// typed beyond its turn of Greenwich), added exactly as it is written.
struct Mark {
  float at;
  float degrees;
  double turns = 0.0;
};

// Points closer than this on the page (centimetres) are one point.
constexpr float kSamePlace = 0.01f;

// Places on the page that already carry a tick and label.
class PageMarks {
 public:
  bool has(float x, float y) const {
    const int64_t cx = cell(x);
    const int64_t cy = cell(y);
    for (int64_t i = cx - 1; i <= cx + 1; ++i) {
      for (int64_t j = cy - 1; j <= cy + 1; ++j) {
        auto r = cells_.equal_range(key(i, j));
        for (auto it = r.first; it != r.second; ++it) {
          if (std::hypot(it->second.first - x, it->second.second - y) < kSamePlace) return true;
        }
      }
    }
    return false;
  }
  void add(float x, float y) { cells_.emplace(key(cell(x), cell(y)), std::make_pair(x, y)); }

 private:
  static int64_t cell(float v) { return static_cast<int64_t>(std::floor(v / kSamePlace)); }
  static int64_t key(int64_t i, int64_t j) { return i * 1000000007LL + j; }
  std::unordered_multimap<int64_t, std::pair<float, float>> cells_;
};

// One edge of the box with its ticks and labels. The southern and northern
// edges lie at a latitude and carry the meridians' labels; the eastern and
// western edges lie at a longitude and carry the parallels'.
struct Edge {
  // An edge along the parallel `lat` or the meridian `lon`.
  static Edge parallel(float lat, float inward, int32_t align) {
    return {true, lat, inward, align};
  }
  static Edge meridian(float lon, float inward, int32_t align) {
    return {false, lon, inward, align};
  }
  bool atLatitude;
  float at;       // the edge's latitude or longitude
  float inward;   // +1 southern and western edge, -1 northern and eastern
  int32_t align;  // text alignment of its labels
  // The point at position v along the edge, moved d across it.
  void point(float v, float d, float& lon, float& lat) const {
    lon = atLatitude ? v : at + d;
    lat = atLatitude ? at + d : v;
  }
};

// The box's four edges with the page places that already carry a label.
// An edge that is one place on the page (a pole) is marked in the other
// kind's places, so that the labels of the lines that end there are not
// drawn on it either.
struct Edges {
  Edge south, north, east, west;
  bool atOnePlace[4] = {false, false, false, false};  // south, north, east, west
  PageMarks meridianMarks, parallelMarks;
};

// Marks the edges that are one place on the page; M meridians and P
// parallels cross them.
void markOnePlaceEdges(Edges& es, const GridLines& gl, int32_t M, int32_t P);

// Ticks (step s, nstick intervals; none when nstick < 1) and labels at the
// places `at` of an edge, in their order. An edge that is one place on the
// page (`skip`) gets none; a place whose edge point already carries a tick
// and label (of this or the opposite edge) gets none again; a tick stops at
// the pole and a label beyond it is left out, but for one past the pole at
// the antipode of the map's centre, which stands on the rim; a label whose
// place lies past the rim, or whose way passes the antipode an oblique map
// spreads round its rim, stands on the rim too. On a map cut to its rectangle
// (mapclip), a tick and label stand only where the end of their line lies
// on the map, in the rectangle, and only where they lie on the page below
// its header (mapclip::inMarkArea), judged by their ink where the drawers
// put it: a tick whose stroke (its placed points, the line's width across
// them) does not, or a label whose text's room or glyphs do not, is left
// out. With `measure`, nothing is drawn: the ink of the ticks and labels
// that would be is taken into it.
// What it did: the places whose line ends on the map (each free to carry a
// tick and a label) and the ticks and labels drawn there.
struct EdgeMarksDrawn {
  int32_t places = 0;
  int32_t drawn = 0;
  EdgeMarksDrawn& operator+=(const EdgeMarksDrawn& o) {
    places += o.places;
    drawn += o.drawn;
    return *this;
  }
};
EdgeMarksDrawn edgeMarks(const Edge& e, const std::vector<Mark>& at, float s, int32_t nstick,
                         bool skip, PageMarks& marks, mapclip::Headroom* measure = nullptr);

}  // namespace grid
