// The ink of the grid's ticks and labels round a fitted map, on the page.
//
// A label stands only where its glyphs' ink stays on the page as well as its
// text's room (from the baseline one text height up along its width): the
// digits 0, 3, 5, 6, 8 and 9 reach below the baseline, the slanted digits
// of an oblique face past the text's end. A tick stands only where the ink
// of its stroke stays on the page: its butt ends and its sides reach half
// the line's width across its points.
//
// The places are worked out by hand from the fit (the box's least x and y
// at (2, 2) cm, 17 cm across), the glyphs' boxes from the fonts' metrics
// (the URW faces Ghostscript draws the fonts with), the strokes from the
// PostScript rules; Ghostscript measures the ink (its bbox device,
// tests/e2e/page_ink_fixture.h) and the glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "plot/fontmetrics.h"
#include "tests/e2e/map_run_fixture.h"
#include "tests/e2e/page_ink_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

// A fitted map of the grid alone (no event, point or line file), on a plot
// opened first with the plot parameters `attributes` (main menu 330: its
// entries and answers), after the projection's answers, with the grid
// menu's answers `grid`; written to dir/map.ps.
ProgramRun gridMap(const std::string& dir, const std::string& attributes,
                   const std::string& projection, const std::string& grid) {
  return runProgram(kExe, dir,
                    "\n10\n\nmap.ps\n330\n" + attributes + "99\n2001\n" + projection +
                        "341\nn\n342\nn\n343\nn\n340\nn\n320\n" + grid +
                        "99\n1000\n\n20\n\n99\n9999\n");
}

// A text of the page: where it is moved to, its font size and name, its
// string.
struct PsText {
  double x, y;
  int size;
  std::string font, text;
};

// The texts of a PostScript page (the driver's News dialect: the move, the
// font, the string).
std::vector<PsText> psTexts(const std::string& ps) {
  std::vector<PsText> v;
  const std::vector<std::string> lines = splitLines(ps);
  for (size_t i = 0; i + 2 < lines.size(); ++i) {
    std::istringstream l(lines[i]);
    double x = 0, y = 0;
    std::string op;
    if (!(l >> x >> y >> op) || op != "moveto") continue;
    if (lines[i + 1].find("findfont") == std::string::npos) continue;
    std::istringstream f(lines[i + 1]);
    PsText t{x, y, 0, "", ""};
    f >> t.size >> t.font;
    t.font = t.font.substr(1);
    const std::string& s = lines[i + 2];
    t.text = s.substr(1, s.find(')') - 1);
    v.push_back(t);
  }
  return v;
}

// The map's page: the run ended in step, Ghostscript reads its plot; the
// map's ink (its ticks, labels and lines) as Ghostscript paints it.
Ink mapInkOf(const ProgramRun& r, const std::string& dir) {
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("END OF INPUT"), std::string::npos) << r.output;
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
  return mapInk(lastMapPage(readFileBytes(dir + "/map.ps")), dir + "/ink");
}

// The ink of one text drawn alone at (x, y) in `font` at `size` points, as
// Ghostscript paints it.
Ink textInkByGhostscript(const std::string& dir, const std::string& font, double size, double x,
                         double y, const std::string& text) {
  std::ostringstream d;
  d << "/" << font << " findfont " << size << " scalefont setfont " << x << " " << y
    << " moveto (" << text << ") show";
  return inkOf(dir + "/glyphs.ps", "%!PS\n", "", d.str());
}

// The Mercator (15) on the sphere, and the box 10 W to 10 E by 0 to 10 N:
// 20 degrees across the rectangle's 17 cm, 0.85 cm a degree along the
// parallels, 48.70 cm a radian of the Mercator's ordinate; its southern
// edge (the equator) at y = 2 cm, its eastern edge at x = 19 cm.
const std::string kMercator = chooseProjection(15);
const double kScale = 17.0 / (20.0 * kPi / 180.0);  // cm a unit of the sphere's radius
std::string mercatorGrid(const char* tick, const char* decimals) {
  return std::string("21\n-10\n22\n10\n23\n1\n11\n0\n12\n10\n13\n5\n33\n") + tick + "\n34\n" +
         decimals + "\n";
}
// The Mercator's ordinate of a latitude (degrees), in units of the radius.
double mercatorY(double lat) { return std::log(std::tan(kPi / 4 + lat * kPi / 360.0)); }

// The start-up text height, 0.5 cm: 14.175 points, drawn in a font of 14.
const double kHeight = 0.5 * kCm;
const int kFontSize = 14;

}  // namespace

// The southern edge's labels hang below the points 1.5 tick sizes south of
// it, a text height below them their baseline: with the tick size 1.1724
// degrees, their points at 1.7586 S lie 1.4951 cm below the equator, the
// baseline at 0.14 pt above the page's foot. Helvetica's 0, 3, 5, 6, 8 and
// 9 reach 23 thousandths of the size below the baseline (0.32 pt at 14
// points: the ink would be 0.18 pt off the page); 1, 2, 4, 7, the point and
// the minus do not. So of the labels -10 to 10 the eight made of those
// alone stand; the northern edge keeps all 21; the map's ink stays on the
// page.
TEST(MapMarkInk, ALabelWhoseDigitsReachBelowThePageIsLeftOut) {
  REQUIRE_GHOSTSCRIPT();
  const std::string dir = makeTempDir();
  const ProgramRun r = gridMap(dir, "", kMercator, mercatorGrid("1.1724", "0"));
  const Ink map = mapInkOf(r, dir);
  const double baseline = (2.0 + kScale * mercatorY(-1.5 * 1.1724)) * kCm - kHeight;
  const double descent = 0.023 * kFontSize;
  ASSERT_GT(baseline, 0.0);
  ASSERT_LT(baseline, descent);
  std::set<std::string> south, north;
  for (const PsText& t : psTexts(readFileBytes(dir + "/map.ps"))) {
    if (std::fabs(t.y - baseline) < 0.01) south.insert(t.text);
    if (t.y > 300 && t.y < 400) north.insert(t.text);
  }
  EXPECT_EQ(south, (std::set<std::string>{"-7.", "-4.", "-2.", "-1.", "1.", "2.", "4.", "7."}));
  EXPECT_EQ(north.size(), 21u);
  EXPECT_GE(map.y0, -kBboxPixel) << "the map's ink reaches below the page's foot";
  // A label left out, drawn where it would stand: Ghostscript paints its
  // zero 0.32 pt below the baseline, off the page.
  const Ink zero = textInkByGhostscript(dir, "Helvetica", kFontSize, 297.68, baseline, "0.");
  EXPECT_NEAR(zero.y0, baseline - descent, kBboxPixel);
  EXPECT_LT(zero.y0, -kBboxPixel);
}

// The eastern edge's labels start half a height below the points 1.5 tick
// sizes east of it: with the tick size 1.0184 degrees at 19 + 1.2985 cm,
// 575.46 pt. "0.0" and "5.0" are 1.39 heights wide (19.70 pt at 14.175
// points): their room ends 0.19 pt inside the page's edge (595.35 pt).
// Upright (Helvetica), the last zero's ink ends 49 thousandths of the size
// short of its width: both labels stand. In Helvetica-Oblique (font 3) it
// leans 44 thousandths past it (0.62 pt at 14 points, the ink ending at
// 595.54 pt, off the page): both are left out, the western edge's labels
// standing in either face.
TEST(MapMarkInk, ALabelWhoseSlantedDigitsReachPastThePageIsLeftOut) {
  REQUIRE_GHOSTSCRIPT();
  const double start = (19.0 + 1.5 * 1.0184 * 0.85) * kCm;
  const double room = start + 1.39 * kHeight;
  const double slanted = start + (0.556 + 0.278 + 0.600) * kFontSize;
  ASSERT_LT(room, kPageWidthPt);
  ASSERT_GT(slanted, kPageWidthPt + kBboxPixel);
  for (const int font : {1, 3}) {
    const std::string dir = makeTempDir();
    const ProgramRun r = gridMap(dir, "30\n" + std::to_string(font) + "\n", kMercator,
                                 mercatorGrid("1.0184", "1"));
    const Ink map = mapInkOf(r, dir);
    std::set<std::string> east, west;
    for (const PsText& t : psTexts(readFileBytes(dir + "/map.ps"))) {
      if (std::fabs(t.x - start) < 0.01) east.insert(t.text);
      if (t.x < 2.0 * kCm) west.insert(t.text);
    }
    const std::set<std::string> labels{"0.0", "5.0"};
    EXPECT_EQ(east, font == 1 ? labels : std::set<std::string>{}) << "font " << font;
    EXPECT_EQ(west, labels) << "font " << font;
    EXPECT_LE(map.x1, kPageWidthPt + kBboxPixel) << "font " << font;
    // "0.0" drawn where it would stand: Ghostscript paints its end as
    // worked out above.
    const Ink ink = textInkByGhostscript(dir, font == 1 ? "Helvetica" : "Helvetica-Oblique",
                                         kFontSize, start, 100, "0.0");
    EXPECT_NEAR(ink.x1, font == 1 ? start + (0.834 + 0.507) * kFontSize : slanted, kBboxPixel);
  }
}

namespace {

// The ink of a PostScript stroke of `width` along an open path, as its
// rules paint it: each side the rectangle half the width either way across
// it, the ends cut square (butt caps), each corner joined by a miter that
// reaches half the width over the sine of half its angle along its outer
// bisector (the miter limit, 10, not reached here). Its bounds.
Bounds strokeBounds(const std::vector<std::pair<double, double>>& v, double width) {
  std::vector<std::pair<double, double>> p;
  for (const auto& q : v)
    if (p.empty() || std::hypot(q.first - p.back().first, q.second - p.back().second) > 1e-9)
      p.push_back(q);
  Bounds b;
  const double half = width / 2;
  for (size_t k = 0; k + 1 < p.size(); ++k) {
    const double dx = p[k + 1].first - p[k].first, dy = p[k + 1].second - p[k].second;
    const double len = std::hypot(dx, dy), nx = -dy / len * half, ny = dx / len * half;
    for (size_t e : {k, k + 1}) {
      b.add(p[e].first + nx, p[e].second + ny);
      b.add(p[e].first - nx, p[e].second - ny);
    }
  }
  for (size_t k = 1; k + 1 < p.size(); ++k) {
    const double ux = p[k - 1].first - p[k].first, uy = p[k - 1].second - p[k].second;
    const double vx = p[k + 1].first - p[k].first, vy = p[k + 1].second - p[k].second;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    const double sine = std::sqrt(std::max(0.0, (1 - (ux * vx + uy * vy) / (lu * lv)) / 2));
    const double bx = -(ux / lu + vx / lv), by = -(uy / lu + vy / lv), lb = std::hypot(bx, by);
    if (lb < 1e-9) continue;
    EXPECT_GE(sine * 10, 1.0);
    b.add(p[k].first + bx / lb * half / sine, p[k].second + by / lb * half / sine);
  }
  return b;
}

// The ticks of a page: the paths of four points whose first two are one
// (a move and a draw to it, then the tick's two intervals).
std::vector<std::vector<std::pair<double, double>>> ticksOf(const std::string& ps) {
  std::vector<std::vector<std::pair<double, double>>> v;
  for (const PsPath& p : psPaths(lastMapPage(ps).map))
    if (p.v.size() == 4 && p.v[0] == p.v[1]) v.push_back(p.v);
  return v;
}

// The line width a plot file sets last, in points.
double lineWidthOf(const std::string& ps) {
  double w = 0;
  for (const std::string& l : splitLines(ps))
    if (l.find(" setlinewidth") != std::string::npos) w = std::stod(l);
  return w;
}

}  // namespace

// The Lambert conformal conic (3) of the box 60 W to 60 E by 20 to 60 N,
// ticks 16.3 degrees long in two intervals: the ticks of the parallel 20 N
// on the western and eastern edges run along it, down and out, to within
// 0.75 pt of the page's left and right edges. Drawn with a line 0.01 cm
// wide, every tick's ink stays on the page; with a line 0.1 cm wide (the
// same map: the width moves nothing), each tick stands where its stroke,
// worked out from its points and the width the plot file sets, stays on the
// page, and only there: the two at 20 N, whose points all lie on the page,
// are left out, their butt ends reaching past its edges. Ghostscript paints
// the thick map's ink on the page.
TEST(MapMarkInk, ATickWhoseStrokeReachesPastThePageIsLeftOut) {
  REQUIRE_GHOSTSCRIPT();
  const std::string conic = chooseProjection(3);
  const std::string grid =
      "21\n-60\n22\n60\n23\n20\n11\n20\n12\n60\n13\n10\n33\n16.3\n32\n2\n";
  const std::string thinDir = makeTempDir(), thickDir = makeTempDir();
  const ProgramRun thin = gridMap(thinDir, "10\n0.01\n", conic, grid);
  const ProgramRun thick = gridMap(thickDir, "10\n0.1\n", conic, grid);
  const Ink thinInk = mapInkOf(thin, thinDir);
  const Ink thickInk = mapInkOf(thick, thickDir);
  const std::string thickPs = readFileBytes(thickDir + "/map.ps");
  const auto all = ticksOf(readFileBytes(thinDir + "/map.ps"));
  const auto kept = ticksOf(thickPs);
  const double width = lineWidthOf(thickPs);
  ASSERT_NEAR(width, 0.1 * kCm, 0.01);
  int leftOut = 0, pointsOnThePage = 0;
  for (const auto& t : all) {
    const Bounds b = strokeBounds(t, width);
    const bool onPage = b.x0 >= -0.01 && b.x1 <= kPageWidthPt + 0.01 && b.y0 >= -0.01;
    const bool drawn = std::find(kept.begin(), kept.end(), t) != kept.end();
    EXPECT_EQ(drawn, onPage) << "tick from " << t[0].first << " " << t[0].second << " to "
                             << t[3].first << " " << t[3].second;
    if (drawn) continue;
    ++leftOut;
    const Bounds points = boundsOf(PsPath{t, false});
    pointsOnThePage += points.x0 >= 0 && points.x1 <= kPageWidthPt && points.y0 >= 0;
  }
  EXPECT_EQ(all.size(), kept.size() + 2);
  EXPECT_EQ(leftOut, 2);
  EXPECT_EQ(pointsOnThePage, 2);
  EXPECT_GE(thinInk.x0, -kBboxPixel);
  EXPECT_LE(thinInk.x1, kPageWidthPt + kBboxPixel);
  EXPECT_GE(thickInk.x0, -kBboxPixel);
  EXPECT_LE(thickInk.x1, kPageWidthPt + kBboxPixel);
  EXPECT_GE(thickInk.y0, -kBboxPixel);
}

// The ink the fonts' metrics give a number's characters (textGlyphsEm) is
// the ink Ghostscript paints, in each of the sixteen fonts: the digits, the
// point and the minus sign, each alone and in texts, set at 200 points, to
// a thousandth of the size and a pixel; a text with another character lies
// within the boxes given for it.
TEST(MapMarkInk, TheGlyphsOfANumberAreInkedAsTheirMetricsSay) {
  REQUIRE_GHOSTSCRIPT();
  const char* const fonts[16] = {
      "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
      "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
      "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
      "Symbol",      "Symbol-Bold",    "Symbol-Oblique",    "Symbol-BoldOblique"};
  const char* const texts[] = {"-", ".", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                               "-0123456789.", "-7.5", "380", "A-1"};
  const double size = 200, x = 100, y = 300, near = 0.2 + kBboxPixel;
  // Every text on a page of its own, in one run of Ghostscript.
  std::ostringstream ps;
  ps << "%!PS\n";
  for (const char* font : fonts)
    for (const char* text : texts)
      ps << "/" << font << " findfont " << size << " scalefont setfont " << x << " " << y
         << " moveto (" << text << ") show showpage\n";
  const std::string file = makeTempDir() + "/glyphs.ps";
  writeFileBytes(file, ps.str());
  std::string out;
  ASSERT_EQ(runGhostscript("-dDEVICEWIDTHPOINTS=2000 -dDEVICEHEIGHTPOINTS=1000 -dFIXEDMEDIA "
                           "-r2000 -sDEVICE=bbox '" + file + "'",
                           out),
            0)
      << out;
  std::istringstream pages(out);
  std::vector<Ink> inks;
  for (std::string l; std::getline(pages, l);) {
    const std::string key = "%%HiResBoundingBox:";
    if (l.compare(0, key.size(), key) != 0) continue;
    Ink ink;
    std::istringstream b(l.substr(key.size()));
    b >> ink.x0 >> ink.y0 >> ink.x1 >> ink.y1;
    ink.any = ink.x1 > ink.x0;
    inks.push_back(ink);
  }
  ASSERT_EQ(inks.size(), 16u * std::size(texts));
  for (int f = 1; f <= 16; ++f) {
    for (size_t k = 0; k < std::size(texts); ++k) {
      const std::string text = texts[k];
      const Ink& gs = inks[static_cast<size_t>(f - 1) * std::size(texts) + k];
      // The glyphs' boxes together.
      double x0 = 1e30, x1 = -1e30, y0 = 1e30, y1 = -1e30;
      for (const GlyphInkEm& g : textGlyphsEm(text, f)) {
        x0 = std::min(x0, x + size * g.left);
        x1 = std::max(x1, x + size * g.right);
        y0 = std::min(y0, y + size * g.bottom);
        y1 = std::max(y1, y + size * g.top);
      }
      ASSERT_TRUE(gs.any && x0 < x1) << fonts[f - 1] << " " << text;
      if (text == "A-1") {
        EXPECT_TRUE(gs.x0 >= x0 - near && gs.x1 <= x1 + near && gs.y0 >= y0 - near &&
                    gs.y1 <= y1 + near)
            << fonts[f - 1];
        continue;
      }
      EXPECT_NEAR(gs.x0, x0, near) << fonts[f - 1] << " " << text;
      EXPECT_NEAR(gs.x1, x1, near) << fonts[f - 1] << " " << text;
      EXPECT_NEAR(gs.y0, y0, near) << fonts[f - 1] << " " << text;
      EXPECT_NEAR(gs.y1, y1, near) << fonts[f - 1] << " " << text;
    }
  }
}

// The ellipsoidal transverse Mercator (2) on the central meridian 108.4 W,
// the box 70 to 117 E by 34 to 90 N, which it draws as a sliver at a vast
// scale: its user units lie so far from their origin that the drawers,
// in single precision, put its points whole points from their places in
// centimetres. A label is judged where it is drawn: the labels "90.00"
// turned 255.89 degrees, which reached 11.7 pt below the page's foot where
// they were drawn, are kept only where their ink stays on the page.
TEST(MapMarkInk, OnASliverAtAVastScaleAMarkIsJudgedWhereItIsDrawn) {
  REQUIRE_GHOSTSCRIPT();
  const std::string dir = makeTempDir();
  const ProgramRun r = gridMap(
      dir, "31\n0.66\n33\n255.89\n", "300\n2\n99\n99\n1\n-108.4\n99\n1\n-106\n2\n36\n99\n",
      "11\n34\n12\n90\n13\n8\n21\n70\n22\n117\n23\n23\n33\n-0.5\n34\n2\n40\n1\n");
  const Ink map = mapInkOf(r, dir);
  ASSERT_TRUE(map.any);
  EXPECT_GE(map.x0, -kBboxPixel);
  EXPECT_LE(map.x1, kPageWidthPt + kBboxPixel);
  EXPECT_GE(map.y0, -kBboxPixel) << "the map's ink reaches below the page's foot";
}
