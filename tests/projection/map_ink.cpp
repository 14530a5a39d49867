/*
 * Measures the ink boxes of recorded driver calls and checks a page's layout on them. inkOf walks
 * the call log once, tracking the line width and text height in effect and gathering consecutive
 * deplot points into one pen path, and turns each line, polygon, path and text into a Piece
 * through strokeInk or textInk. The page checks (offThePage, overTheHeader, headerLinesMeet) only
 * read those pieces and return one fault line each, worded by describe. sameDrawing works on the
 * raw logs instead, pairing the drawing calls of two runs by position through drawingCalls.
 */
#include "tests/projection/map_ink.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace mapink {
namespace {

// NimbusSans-Regular, characters 32 to 126: the advance and the ink box
// (llx, lly, urx, ury), in thousandths of the font size, as its AFM file
// gives them (the URW face Ghostscript draws Helvetica with; the advances
// are Helvetica's).
struct Glyph {
  // All five are in thousandths of the font size; an entry whose box is empty (urx not above llx,
  // or ury not above lly) paints nothing in textInk but still advances the pen by wx.
  int16_t wx, llx, lly, urx, ury;
};
// Indexed by character code minus 32, so the 95 entries cover codes 32 through 126 inclusive.
constexpr Glyph kGlyphs[95] = {
    {278, 191, 0, 191, 0}, {278, 124, 0, 208, 729}, {355, 52, 464, 305, 709},
    {556, 14, -20, 542, 697}, {556, 33, -126, 525, 770}, {889, 29, -20, 859, 709},
    {667, 52, -23, 637, 709}, {222, 65, 497, 158, 729}, {333, 73, -212, 291, 729},
    {333, 38, -212, 256, 729}, {389, 40, 441, 343, 729}, {584, 50, -10, 534, 474},
    {278, 87, -149, 192, 104}, {333, 46, 240, 284, 312}, {278, 87, 0, 191, 104},
    {278, -8, -20, 284, 729}, {556, 43, -23, 507, 723}, {556, 102, 0, 347, 723},
    {556, 34, 1, 511, 723}, {556, 32, -23, 506, 723}, {556, 28, 0, 520, 723},
    {556, 35, -23, 513, 709}, {556, 43, -23, 513, 723}, {556, 46, 0, 520, 709},
    {556, 37, -23, 513, 723}, {556, 38, -23, 509, 723}, {278, 110, 0, 214, 524},
    {278, 110, -149, 215, 524}, {584, 45, -9, 534, 474}, {584, 50, 111, 534, 353},
    {584, 50, -9, 539, 474}, {556, 77, 0, 509, 741}, {1015, 34, -142, 951, 741},
    {667, 17, 0, 653, 729}, {667, 79, 0, 623, 729}, {722, 48, -23, 677, 741},
    {722, 89, 0, 667, 729}, {667, 90, 0, 613, 729}, {611, 90, 0, 579, 729},
    {778, 44, -23, 709, 741}, {722, 83, 0, 644, 729}, {278, 100, 0, 194, 729},
    {500, 17, -23, 426, 729}, {667, 79, 0, 658, 729}, {556, 80, 0, 533, 729},
    {833, 75, 0, 761, 729}, {722, 76, 0, 646, 729}, {778, 38, -23, 742, 741},
    {667, 91, 0, 617, 729}, {778, 38, -59, 742, 741}, {722, 93, 0, 679, 729},
    {667, 48, -23, 621, 741}, {611, 21, 0, 593, 729}, {722, 85, -23, 645, 729},
    {667, 30, 0, 645, 729}, {944, 22, 0, 929, 729}, {667, 22, 0, 649, 729}, {667, 13, 0, 661, 729},
    {611, 28, 0, 583, 729}, {278, 64, -212, 250, 729}, {278, -8, -20, 284, 729},
    {278, 23, -212, 209, 729}, {469, 44, 329, 425, 709}, {556, -22, -176, 578, -126},
    {222, 65, 477, 158, 709}, {556, 42, -23, 535, 539}, {556, 54, -23, 523, 729},
    {500, 31, -23, 477, 539}, {556, 26, -23, 495, 729}, {556, 40, -23, 513, 539},
    {278, 18, 0, 258, 732}, {556, 35, -218, 481, 539}, {556, 70, 0, 486, 729},
    {222, 66, 0, 150, 729}, {222, -18, -218, 153, 729}, {500, 58, 0, 502, 729},
    {222, 68, 0, 152, 729}, {833, 70, 0, 762, 539}, {556, 70, 0, 487, 539},
    {556, 36, -23, 510, 539}, {556, 54, -218, 523, 539}, {556, 26, -218, 495, 539},
    {333, 69, 0, 321, 539}, {500, 34, -23, 459, 539}, {278, 14, -23, 254, 668},
    {556, 65, -23, 482, 524}, {500, 10, 0, 486, 524}, {722, 6, 0, 708, 524},
    {500, 17, 0, 473, 524}, {500, 20, -218, 478, 524}, {500, 31, 0, 457, 524},
    {334, 43, -212, 276, 729}, {260, 100, -212, 160, 729}, {334, 29, -212, 262, 729},
    {584, 75, 268, 508, 438}};
// A character outside the table: an em square with a descender, the most
// a glyph of the face takes.
constexpr Glyph kOther = {1000, 0, -250, 1000, 1000};

const Glyph& glyph(char c) {
  // The cast to unsigned char sends bytes above 127, negative as plain char, to kOther instead of
  // a negative index.
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 32 && u <= 126 ? kGlyphs[u - 32] : kOther;
}

// The text the driver writes: without its leading and trailing blanks
// where the alignment code is negative.
std::string written(const std::string& text, int32_t just) {
  // A non-negative alignment code keeps the blanks, which then take advance width like any
  // character.
  if (just >= 0) return text;
  const size_t a = text.find_first_not_of(' ');
  // A text of blanks only is written as nothing, so it has no ink.
  if (a == std::string::npos) return std::string();
  const size_t b = text.find_last_not_of(' ');
  // For example "  ab " gives a = 2, b = 3 and substr(2, 2) = "ab".
  return text.substr(a, b - a + 1);
}

// The font size the driver writes: the text height in whole points, 1 for
// a height above 0 and below one point.
double fontSize(double points) {
  // For example 12.7 points give 12 and 0.4 give 1; 0 and negative heights are not raised, since
  // the second test needs a positive height.
  double s = std::trunc(points);
  if (s == 0.0 && points > 0.0) s = 1.0;
  return s;
}

struct Vec {
  double x, y;
};

}  // namespace

void Box::add(double x, double y) {
  // An empty box starts inverted at plus and minus 1e300, so its first point sets both corners at
  // once.
  x0 = std::min(x0, x);
  y0 = std::min(y0, y);
  x1 = std::max(x1, x);
  y1 = std::max(y1, y);
}

void Box::add(const Box& b) {
  // Skipping an empty box keeps its sentinel corners from spreading into this one.
  if (!b.any()) return;
  add(b.x0, b.y0);
  add(b.x1, b.y1);
}

bool Box::overlaps(const Box& b, double slack) const {
  if (!any() || !b.any()) return false;
  // Each overlap is the smaller upper edge minus the larger lower edge, so boxes that only touch
  // overlap by 0 and count only when slack is negative.
  return std::min(x1, b.x1) - std::max(x0, b.x0) > slack &&
         std::min(y1, b.y1) - std::max(y0, b.y0) > slack;
}

double advance(const std::string& text) {
  double w = 0.0;
  // A plain sum of advances with no kerning, in thousandths of the font size.
  for (char c : text) w += glyph(c).wx;
  return w;
}

Box textInk(float x, float y, const std::string& text, float heightCm, float angle, int32_t just,
            double perCm) {
  Box ink;
  const std::string t = written(text, just);
  // The device units are points for the driver, so the height in centimetres times perCm is the
  // height in points.
  const double points = static_cast<double>(heightCm) * perCm;
  // Scale from thousandths to device units: 0.5 cm at 28.35 a centimetre is 14.175 points, written
  // as 14, so 0.014 a thousandth.
  const double size = fontSize(points) / 1000.0;
  // A non-finite angle is taken as 0; fmod keeps the sign, which cos and sin do not mind.
  const double deg = std::isfinite(angle) ? std::fmod(static_cast<double>(angle), 360.0) : 0.0;
  const double a = deg * 3.14159265358979323846 / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  // The code's sign only chooses trimming; its magnitude holds the row (aj / 4) and the column (aj
  // % 4).
  const int32_t aj = std::abs(just);
  // The alignment's row moves the point down the text's own up direction,
  // by half the (unrounded) height a row; its column moves the start back
  // by half or all the text's width.
  const double d = 0.5 * points * static_cast<double>(aj / 4);
  // For example aj = 6 is row 1, column 2: the start moves half the height along (sin, -cos), down
  // the text's up direction, and the text is centred.
  const double xs = x + d * s, ys = y - d * c;
  const int32_t column = aj % 4;
  const double w = advance(t) * size;
  // Columns 0 and 1 both start the text at the point itself.
  double u = column == 2 ? -0.5 * w : column == 3 ? -w : 0.0;
  for (char ch : t) {
    const Glyph& g = glyph(ch);
    if (g.urx > g.llx && g.ury > g.lly) {
      const double us[2] = {u + g.llx * size, u + g.urx * size};
      const double vs[2] = {g.lly * size, g.ury * size};
      // All four corners of the glyph box, u along the baseline and v up it, turned by the angle
      // about the aligned start.
      for (double gu : us)
        for (double gv : vs) ink.add(xs + gu * c - gv * s, ys + gu * s + gv * c);
    }
    u += g.wx * size;
  }
  return ink;
}

Box strokeInk(const float* x, const float* y, int32_t n, double width, bool closed) {
  Box ink;
  // The path's corners, a point repeated (as the driver writes it, to a
  // hundredth) taken once; a closed path's closing point that is its first.
  std::vector<Vec> p;
  for (int32_t k = 0; k < n; ++k) {
    const Vec v{x[k], y[k]};
    // A point within 5e-3 of the last one kept is dropped, so consecutive kept points differ and
    // every segment below has a non-zero length.
    if (!p.empty() && std::fabs(v.x - p.back().x) < 5e-3 && std::fabs(v.y - p.back().y) < 5e-3)
      continue;
    p.push_back(v);
  }
  // Only a closed path of more than one point loses a closing point equal to its first, which
  // keeps the wrap-around segment from having zero length.
  if (closed && p.size() > 1 && std::fabs(p.front().x - p.back().x) < 5e-3 &&
      std::fabs(p.front().y - p.back().y) < 5e-3)
    p.pop_back();
  if (closed)
    for (const Vec& v : p) ink.add(v.x, v.y);  // the fill
  const size_t m = p.size();
  if (m < 2) return ink;  // a butt-capped stroke of no length paints nothing
  // A negative width strokes as its magnitude.
  const double half = 0.5 * std::fabs(width);
  const size_t segments = closed ? m : m - 1;
  for (size_t k = 0; k < segments; ++k) {
    const Vec a = p[k], b = p[(k + 1) % m];
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // The unit normal scaled to half the width; the rectangle around each segment gives the
    // butt-capped stroke.
    const double nx = -dy / len * half, ny = dx / len * half;
    ink.add(a.x + nx, a.y + ny);
    ink.add(a.x - nx, a.y - ny);
    ink.add(b.x + nx, b.y + ny);
    ink.add(b.x - nx, b.y - ny);
  }
  // The joins: a miter reaches half the width over the sine of half the
  // corner's angle from the corner, along the corner's outer bisector, where
  // that is at most 10 times half the width; a bevel stays within the
  // sides' ends.
  for (size_t k = closed ? 0 : 1; k < (closed ? m : m - 1); ++k) {
    const Vec c = p[k], a = p[(k + m - 1) % m], b = p[(k + 1) % m];
    const double ux = a.x - c.x, uy = a.y - c.y, vx = b.x - c.x, vy = b.y - c.y;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    const double cosine = (ux * vx + uy * vy) / (lu * lv);
    // The half-angle identity gives the sine of half the corner's angle from its cosine; max
    // guards against rounding below zero. A right angle gives sine 0.707 and a reach of 1.414 half
    // widths.
    const double sine = std::sqrt(std::max(0.0, 0.5 * (1.0 - cosine)));
    // Beyond the miter limit the bevel lies inside the side rectangles already added; the negated
    // test also skips a NaN sine.
    if (!(sine * 10.0 >= 1.0)) continue;
    // The negated sum of the unit vectors toward both neighbours points out of the corner.
    const double bx = -(ux / lu + vx / lv), by = -(uy / lu + vy / lv);
    const double lb = std::hypot(bx, by);
    if (lb < 1e-12) continue;  // a straight corner: within the sides
    const double reach = half / sine;
    ink.add(c.x + bx / lb * reach, c.y + by / lb * reach);
  }
  return ink;
}

std::vector<Piece> inkOf(const std::vector<DriverCall>& log, double perCm) {
  std::vector<Piece> pieces;
  // Before any set call the width is 1 and the text height 0.5 cm.
  double width = 1.0;
  float height = 0.5f;
  // The pen path being built (deplot), ended by any other call.
  std::vector<float> px, py;
  size_t pathCall = 0;
  double pathWidth = width;
  auto endPath = [&] {
    // A path of fewer than two points paints nothing; the width used is the one in effect when the
    // path began.
    if (px.size() >= 2) {
      Piece p{pathCall, "path", strokeInk(px.data(), py.data(), static_cast<int32_t>(px.size()),
                                          pathWidth, false), ""};
      if (p.ink.any()) pieces.push_back(p);
    }
    px.clear();
    py.clear();
  };
  for (size_t i = 0; i < log.size(); ++i) {
    const DriverCall& c = log[i];
    if (c.op == "deplot") {
      // Code 0 (a pen move) or a first point starts a new path and records its call and width.
      if (c.n == 0 || px.empty()) {
        endPath();
        pathCall = i;
        pathWidth = width;
      }
      // Codes other than 0 and 1 add no point.
      if (c.n == 0 || c.n == 1) {
        px.push_back(c.x[0]);
        py.push_back(c.y[0]);
      }
      continue;
    }
    // Any other call ends the path, so a width change between pen draws applies only to the next
    // path.
    endPath();
    if (c.op == "intslinewidth") {
      width = c.v;
    } else if (c.op == "intstextsize") {
      height = c.v;
    } else if (c.op == "deline" || c.op == "depolygon") {
      const bool closed = c.op == "depolygon";
      Piece p{i, closed ? "polygon" : "line",
              strokeInk(c.x.data(), c.y.data(), c.n, width, closed), ""};
      // Pieces with no ink, such as a line with all its points equal, are dropped.
      if (p.ink.any()) pieces.push_back(p);
    } else if (c.op == "detext2") {
      // The text is measured in the height set by the last intstextsize call.
      Piece p{i, "text", textInk(c.x[0], c.y[0], c.text, height, c.angle, c.just, perCm), c.text};
      if (p.ink.any()) pieces.push_back(p);
    }
  }
  endPath();
  return pieces;
}

// A4 is 21 by 29.7 cm.
Page a4(double perCm) { return {21.0 * perCm, 29.7 * perCm}; }

namespace {

std::string describe(const Piece& p) {
  std::ostringstream s;
  s.precision(2);
  s << std::fixed << p.kind << " (call " << p.call << ") from (" << p.ink.x0 << ", " << p.ink.y0
    << ") to (" << p.ink.x1 << ", " << p.ink.y1 << ")";
  // A text is quoted as the driver writes it with a negative code, without leading or trailing
  // blanks.
  if (!p.text.empty()) s << " \"" << written(p.text, -1) << "\"";
  return s.str();
}

}  // namespace

Faults offThePage(const std::vector<Piece>& pieces, const Page& page, double slack) {
  Faults f;
  for (const Piece& p : pieces) {
    std::string side;
    // The page spans (0, 0) to (width, height); sides are listed left, bottom, right, top, and
    // substr(1) drops the first blank.
    if (p.ink.x0 < -slack) side += " left";
    if (p.ink.y0 < -slack) side += " bottom";
    if (p.ink.x1 > page.width + slack) side += " right";
    if (p.ink.y1 > page.height + slack) side += " top";
    if (!side.empty()) f.push_back("off the page (" + side.substr(1) + "): " + describe(p));
  }
  return f;
}

Faults overTheHeader(const std::vector<Piece>& header, const std::vector<Piece>& map,
                     double slack) {
  Faults f;
  Box h;
  for (const Piece& p : header) h.add(p.ink);
  // With no header ink there is nothing to be over, so no faults.
  if (!h.any()) return f;
  for (const Piece& p : map) {
    // Only the map piece's top is compared with the header's lowest ink, whatever their horizontal
    // positions.
    if (p.ink.y1 > h.y0 + slack) {
      std::ostringstream s;
      s.precision(2);
      s << std::fixed << "over the header (its ink from " << h.y0 << "): " << describe(p);
      f.push_back(s.str());
    }
  }
  return f;
}

Faults headerLinesMeet(const std::vector<Piece>& header, double slack) {
  Faults f;
  // Each pair of header pieces is checked once, so n pieces give n(n-1)/2 checks.
  for (size_t i = 0; i < header.size(); ++i)
    for (size_t j = i + 1; j < header.size(); ++j)
      if (header[i].ink.overlaps(header[j].ink, slack))
        f.push_back("header lines meet: " + describe(header[i]) + " and " + describe(header[j]));
  return f;
}

std::vector<const DriverCall*> drawingCalls(const std::vector<DriverCall>& log) {
  std::vector<const DriverCall*> v;
  // The pointers point into log and stay valid only while it is neither changed nor destroyed.
  for (const DriverCall& c : log)
    if (c.op == "deline" || c.op == "depolygon" || c.op == "deplot" || c.op == "detext2")
      v.push_back(&c);
  return v;
}

namespace {

// Whether two texts are the same, or numbers a whole number of turns apart.
bool sameText(const std::string& a, const std::string& b) {
  if (a == b) return true;
  const std::string ta = written(a, -1), tb = written(b, -1);
  char* ea = nullptr;
  char* eb = nullptr;
  const double va = std::strtod(ta.c_str(), &ea), vb = std::strtod(tb.c_str(), &eb);
  // Both trimmed texts must be non-empty and parse whole as numbers; "190" against "-170" differ
  // by 360, one turn, so they count as the same.
  if (ta.empty() || tb.empty() || *ea != '\0' || *eb != '\0') return false;
  const double turns = (va - vb) / 360.0;
  return std::fabs(turns - std::round(turns)) < 1e-6;
}

}  // namespace

Faults sameDrawing(const std::vector<DriverCall>& a, const std::vector<DriverCall>& b,
                   double slack, bool turns, size_t most, size_t* firstCall, double* largest) {
  Faults f;
  // a.size() means no call differs; differs keeps only the first index it is given.
  size_t first = a.size();
  double far = 0.0;
  auto differs = [&](const DriverCall& c) {
    // The index is the call's offset in a's storage, not its position among the drawing calls.
    if (first == a.size()) first = static_cast<size_t>(&c - a.data());
  };
  const auto ca = drawingCalls(a), cb = drawingCalls(b);
  auto at = [](const DriverCall& c, size_t k) {
    std::ostringstream s;
    s.precision(2);
    s << std::fixed << c.op << " point " << k << " (" << c.x[k] << ", " << c.y[k] << ")";
    return s.str();
  };
  const size_t n = std::min(ca.size(), cb.size());
  for (size_t i = 0; i < n; ++i) {
    const DriverCall& p = *ca[i];
    const DriverCall& q = *cb[i];
    // A differing kind or point count misaligns every later pair, so the comparison stops here,
    // and this fault is added whatever `most` is.
    if (p.op != q.op || p.x.size() != q.x.size() || (p.op == "deplot" && p.n != q.n)) {
      differs(p);
      f.push_back("drawing call " + std::to_string(i) + ": " + p.op + " of " +
                  std::to_string(p.x.size()) + " points against " + q.op + " of " +
                  std::to_string(q.x.size()));
      break;
    }
    if (p.op == "detext2" && p.text != q.text && !(turns && sameText(p.text, q.text))) {
      differs(p);
      if (f.size() < most)
        f.push_back("drawing call " + std::to_string(i) + ": text \"" + p.text + "\" against \"" +
                  q.text + "\"");
      // Differing texts are not compared point by point.
      continue;
    }
    bool said = false;
    for (size_t k = 0; k < p.x.size(); ++k) {
      const double d = std::hypot(static_cast<double>(p.x[k]) - q.x[k],
                                  static_cast<double>(p.y[k]) - q.y[k]);
      // The largest distance seen; a non-finite one is kept as 1e30.
      if (d > far || !std::isfinite(d)) far = std::isfinite(d) ? d : 1e30;
      // Each call reports only its first differing point: one coordinate off by more than slack,
      // or finite in one run and not the other, which catches NaN, whose comparisons are all
      // false.
      if (said || !(std::fabs(p.x[k] - q.x[k]) > slack || std::fabs(p.y[k] - q.y[k]) > slack ||
                    std::isfinite(p.x[k]) != std::isfinite(q.x[k])))
        continue;
      said = true;
      differs(p);
      if (f.size() < most)
        f.push_back("drawing call " + std::to_string(i) + ": " + at(p, k) + " against " +
                    at(q, k));
    }
  }
  // A call one run has and the other not differs too.
  if (first == a.size() && ca.size() > n) first = static_cast<size_t>(ca[n] - a.data());
  if (firstCall) *firstCall = first;
  if (largest) *largest = far;
  // The count mismatch is reported only while fewer than `most` faults are listed.
  if (ca.size() != cb.size() && f.size() < most)
    f.push_back(std::to_string(ca.size()) + " drawing calls against " + std::to_string(cb.size()));
  return f;
}

}  // namespace mapink
