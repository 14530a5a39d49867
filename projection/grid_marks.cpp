// The ticks and labels of the latitude-longitude grid along the box's
// edges: the places of the page that already carry one, the edges that are
// one place (a pole), the label texts.
#include "projection/grid_internal.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "console/numtext.h"
#include "console/setupmode.h"
#include "geometry/angles.h"
#include "plot/attributes.h"
#include "plot/frame.h"
#include "plot/primitives.h"
#include "projection/formulas.h"
#include "projection/mapclip.h"
#include "projection/maputil.h"

namespace grid {
namespace {

// A point of the map on the page, in centimetres; false when the
// projection cannot place it.
bool onPage(float lon, float lat, float& xc, float& yc) {
  float x = 0.0f;
  float y = 0.0f;
  if (!mapu::project(lon, lat, x, y)) return false;
  us2cm(&xc, &yc, &x, &y, 1);
  return std::fabs(xc) < 1e6f && std::fabs(yc) < 1e6f;
}

// True when the points of the edge at its positions all fall on one place
// of the page (an edge along a pole).
template <class Pos>
bool onePlace(const Edge& e, int32_t K, Pos pos) {
  int32_t placed = 0;
  float x0 = 0.0f, y0 = 0.0f;
  for (int32_t k = 0; k <= K; ++k) {
    float lon = 0.0f, lat = 0.0f, x = 0.0f, y = 0.0f;
    e.point(pos(k), 0.0f, lon, lat);
    if (!onPage(lon, lat, x, y)) continue;
    if (placed == 0) {
      x0 = x;
      y0 = y;
    } else if (std::hypot(x - x0, y - y0) >= kSamePlace) {
      return false;
    }
    ++placed;
  }
  return placed >= 2;
}

// Beyond a pole: the formulas would put such a point on the opposite
// meridian.
bool beyondPole(float lat) { return std::fabs(lat) > anglerads(3); }

// The text of a label in degrees with the grid's decimals. A value that
// rounds to zero is written without a minus sign.
std::string labelText(float degrees) {
  auto text = [](float v) {
    std::string s(9, ' ');
    int32_t nchar = 0;
    real2charf1(s, nchar, gridll.ndec, 9, v);
    return s.substr(0, static_cast<size_t>(nchar));
  };
  std::string t = text(degrees);
  if (t.find('-') != std::string::npos && t.find_first_of("123456789") == std::string::npos)
    t = text(0.0f);
  return t;
}

// The label of an angle (degrees) at a point: the point projected, the
// text drawn.
void label(float lon, float lat, float degrees) {
  float x = 0.0f;
  float y = 0.0f;
  if (!mapu::project(lon, lat, x, y)) return;
  ustext2(x, y, labelText(degrees));
}

}  // namespace

void markOnePlaceEdges(Edges& es, const GridLines& gl, int32_t M, int32_t P) {
  // An edge is tried at two intervals at least: the two ends of an edge
  // a whole turn long are one meridian.
  const int32_t Mt = M > 2 ? M : 2;
  const int32_t Pt = P > 2 ? P : 2;
  auto lonAt = [&](int32_t k) { return gl.meridian(k, Mt); };
  auto latAt = [&](int32_t k) { return gl.parallel(k, Pt); };
  const Edge* edges[4] = {&es.south, &es.north, &es.east, &es.west};
  for (int i = 0; i < 4; ++i) {
    const Edge& e = *edges[i];
    const int32_t K = e.atLatitude ? M : P;
    if (K < 1) continue;
    es.atOnePlace[i] = e.atLatitude ? onePlace(e, Mt, lonAt) : onePlace(e, Pt, latAt);
    if (!es.atOnePlace[i]) continue;
    float lon = 0.0f, lat = 0.0f, x = 0.0f, y = 0.0f;
    e.point(e.atLatitude ? lonAt(0) : latAt(0), 0.0f, lon, lat);
    if (onPage(lon, lat, x, y)) (e.atLatitude ? es.parallelMarks : es.meridianMarks).add(x, y);
  }
}

void edgeMarks(const Edge& e, const std::vector<Mark>& at, float s, int32_t nstick, bool skip,
               PageMarks& marks) {
  int32_t alignment = e.align;
  stextalign(alignment, setupmode::kStore);
  if (skip) return;
  const float away = e.inward * (1.5f * gridll.ticksize);
  for (const Mark& mark : at) {
    const float v = mark.at;
    float lon = 0.0f, lat = 0.0f, x = 0.0f, y = 0.0f;
    e.point(v, 0.0f, lon, lat);
    // The tick and label go on from the edge on its side of the map's edge.
    const projf::SameTurn turn(lon);
    if (onPage(lon, lat, x, y)) {
      if (marks.has(x, y)) continue;
      marks.add(x, y);
    }
    int32_t last = nstick;
    for (int32_t j = 0; j <= nstick; ++j) {
      e.point(v, e.inward * (s * static_cast<float>(j)), lon, lat);
      if (beyondPole(lat)) {
        last = j - 1;
        break;
      }
    }
    if (nstick >= 1 && last >= 1) {
      // Ticks stand in the margin round the map: never cut.
      mapclip::Suspend uncut;
      walk(last, [&](float j, float& lo, float& la) { e.point(v, e.inward * (s * j), lo, la); });
    }
    e.point(v, -away, lon, lat);
    if (!beyondPole(lat)) label(lon, lat, mark.degrees);
  }
}

}  // namespace grid
