// Path and colour lines of the three dialects.

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/device_ps/ps_fixture.h"
#include "tests/support/decimal_reference.h"
#include "tests/support/lcg.h"

using Lines = std::vector<std::string>;
using PsPaths = PsTest;

namespace {
// Tests of the PostScript device's paths, polygons, line widths and colour lines in the
// compressed, news and Illustrator dialects. Each test opens a raw plot with openRaw, drives the
// device through deline, deplot, depolygon, intslinewidth or psrgbcolor, and compares the lines
// returned by closeRaw with the exact expected text. Warnings are checked in the captured console
// through hasLine or cap.text. Device state in plt2blk (current and requested colours) and
// psparams (pathOpen) is checked as well. The three strings are the colour lines for the fixture's
// colours 2, 3 and 8; the grey one has no operator so that the fill tests can append their own.
const std::string kRed = " 0.500  0.000  0.000 setrgbcolor";   // colour 2
const std::string kBlue = " 0.000  0.000  1.000 setrgbcolor";  // colour 3
const std::string kGrey = " 0.750  0.750  0.750 ";             // colour 8
}  // namespace

// A single point still makes a whole path: a move and a line statement to the same coordinates,
// then the stroke.
TEST_F(PsPaths, OnePointLineIsZeroLengthSegment) {
  openRaw(kPsCompressed);
  float x[] = {56.7f}, y[] = {0.0f};
  device().deline(x, y, 1);
  EXPECT_EQ(closeRaw(), (Lines{"np", "56.70 0.00 M", "56.70 0.00 L", "sk"}));
}

// The same three points are drawn in each dialect, so only the keywords differ; Illustrator writes
// no line to begin the path.
TEST_F(PsPaths, PolylineInEachDialect) {
  struct Case {
    int32_t type;
    Lines expect;
  } cases[] = {
      {kPsCompressed, {"np", "10.00 -0.50 M", "20.25 30.00 L", " 9.99 1000.00 L", "sk"}},
      {kPsNews,
       {"newpath", "10.00 -0.50 moveto", "20.25 30.00 lineto", " 9.99 1000.00 lineto", "stroke"}},
      {kPsIllustrator, {"10.00 -0.50 m", "20.25 30.00 l", " 9.99 1000.00 l", "S"}},
  };
  for (const auto& c : cases) {
    openRaw(c.type);
    float x[] = {10.0f, 20.25f, 9.99f}, y[] = {-0.5f, 30.0f, 1000.0f};
    device().deline(x, y, 3);
    EXPECT_EQ(closeRaw(), c.expect) << "dialect " << c.type;
    // deline strokes its own path, so no path is left open for a later deplot.
    EXPECT_EQ(psparams.pathOpen, 0);
  }
}

// 9.994 prints as 9.99 and keeps a leading blank, while 0.004 rounds to 0.00 without one.
TEST_F(PsPaths, ValueJustBelowPowerOfTenGetsLeadingBlank) {
  openRaw(kPsNews);
  float x[] = {9.994f}, y[] = {0.004f};
  device().deline(x, y, 1);
  Lines l = closeRaw();
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[1], " 9.99 0.00 moveto");
}

// A colour line is written only when the line colour differs from plt2blk.icurcolor, and it is
// written just before the stroke. The first deline writes kRed; the second, also in colour 2,
// writes none. In the pen path the change to 3 comes between two draws, and kBlue is written when
// the move at (3,3) ends that path.
TEST_F(PsPaths, ColourLineOnlyOnChangeAndJustBeforeStroke) {
  openRaw(kPsCompressed);
  plt2blk.ilinecolor = 2;
  float x[] = {0.0f, 1.0f}, y[] = {0.0f, 1.0f};
  device().deline(x, y, 2);
  device().deline(x, y, 2);
  // A colour change between two pen draws colours the whole path.
  device().deplot(0.0f, 0.0f, 0);
  device().deplot(1.0f, 0.0f, 1);
  plt2blk.ilinecolor = 3;
  device().deplot(2.0f, 0.0f, 1);
  device().deplot(3.0f, 3.0f, 0);
  EXPECT_EQ(closeRaw(), (Lines{"np", "0.00 0.00 M", "1.00 1.00 L", kRed, "sk",
                               "np", "0.00 0.00 M", "1.00 1.00 L", "sk",
                               "np", "0.00 0.00 M", "1.00 0.00 L", "2.00 0.00 L", kBlue, "sk",
                               "np", "3.00 3.00 M"}));
  // The final move opens a new path that nothing strokes, so pathOpen stays 1 and the current
  // colour is the last one written.
  EXPECT_EQ(plt2blk.icurcolor, 3);
  EXPECT_EQ(psparams.pathOpen, 1);
}

// With the black-and-white table, the polygon's fill is written as a grey level, and neither path
// gets a colour line for colour 2.
TEST_F(PsPaths, BlackAndWhitePlotHasNoColourLines) {
  setColourTable(false);
  openRaw(kPsNews);
  plt2blk.ilinecolor = 2;
  float x[] = {0.0f, 10.0f, 10.0f}, y[] = {0.0f, 0.0f, 10.0f};
  device().depolygon(x, y, 3);
  device().deline(x, y, 3);
  Lines l = closeRaw();
  EXPECT_EQ(l, (Lines{"newpath", "0.00 0.00 moveto", "10.00 0.00 lineto", "10.00 10.00 lineto",
                      "closepath gsave", " 0.500 setgray fill grestore", "stroke", "newpath",
                      "0.00 0.00 moveto", "10.00 0.00 lineto", "10.00 10.00 lineto", "stroke"}));
}

// Only the lines after the points are compared. Fill style 1 fills inside a saved graphics state
// before the outline is stroked, while Illustrator writes a single closing operator for each
// style.
TEST_F(PsPaths, PolygonEnds) {
  float x[] = {0.0f, 10.0f, 10.0f}, y[] = {0.0f, 0.0f, 10.0f};
  struct Case {
    int32_t type, fillstyle;
    Lines tail;  // after the path lines
  } cases[] = {
      {kPsCompressed, 1, {"cp gs", kGrey + "setrgbcolor fill gr", "sk"}},
      {kPsCompressed, 0, {"cp", "sk"}},
      {kPsNews, 1, {"closepath gsave", kGrey + "setrgbcolor fill grestore", "stroke"}},
      {kPsNews, 0, {"closepath", "stroke"}},
      {kPsIllustrator, 1, {"b"}},
      {kPsIllustrator, 0, {"s"}},
  };
  for (const auto& c : cases) {
    openRaw(c.type);
    plt2blk.ifillstyle = c.fillstyle;
    device().depolygon(x, y, 3);
    EXPECT_EQ(psparams.pathOpen, 0);
    Lines l = closeRaw();
    ASSERT_GE(l.size(), c.tail.size());
    // Takes the last c.tail.size() lines; the ASSERT above keeps this iterator arithmetic inside
    // the vector.
    Lines tail(l.end() - c.tail.size(), l.end());
    EXPECT_EQ(tail, c.tail) << "dialect " << c.type << " fill " << c.fillstyle;
    // The fill colour is not remembered: the outline's colour is still 1.
    EXPECT_EQ(plt2blk.icurcolor, 1);
  }
}

// Unlike deline, a one-point polygon gets no line statement; the path is only closed and stroked.
TEST_F(PsPaths, OnePointPolygonHasNoLineStatement) {
  openRaw(kPsCompressed);
  plt2blk.ifillstyle = 0;
  float x[] = {5.0f}, y[] = {6.0f};
  device().depolygon(x, y, 1);
  EXPECT_EQ(closeRaw(), (Lines{"np", "5.00 6.00 M", "cp", "sk"}));
}

TEST_F(PsPaths, DrawWithoutMoveWarnsAndBeginsPath) {
  openRaw(kPsCompressed);
  device().intslinewidth(0.567f);
  device().deplot(7.0f, 8.0f, 1);
  device().deplot(9.0f, 8.0f, 1);
  device().deplot(1.0f, 1.0f, 2);  // nothing, the path stays open
  EXPECT_EQ(psparams.pathOpen, 1);
  EXPECT_EQ(closeRaw(), (Lines{"0.57 slw", "np", "7.00 8.00 M", "7.00 8.00 L", "9.00 8.00 L"}));
  EXPECT_TRUE(hasLine(" Path begins with Draw instead of Move"));
}

TEST_F(PsPaths, DrawWithoutMoveOutsideLimitsWarnsFirstThenTheMoveClamps) {
  openRaw(kPsCompressed);
  device().deplot(1.0e8f, 5.0f, 1);
  // The x value 1e8 is held at the limit, which prints as 99000000.
  EXPECT_EQ(closeRaw(), (Lines{"np", " 99000000. 5.00 M", " 99000000. 5.00 L"}));
  // The draw's warning comes first; the point is then held by the move that
  // begins the path, and the line statement finds it already held.
  const std::string t = cap.text();
  const size_t draw = t.find("Path begins with Draw instead of Move");
  const size_t clamp = t.find("x in meters =");
  ASSERT_NE(draw, std::string::npos);
  ASSERT_NE(clamp, std::string::npos);
  EXPECT_LT(draw, clamp);
  // Only one limit warning is written, because the line statement reuses the point the move has
  // already held.
  EXPECT_EQ(t.find("x in meters =", clamp + 1), std::string::npos);
  // After the draw warning, the trace names psmoveto and never pslineto.
  EXPECT_NE(t.find("psmoveto", draw), std::string::npos);
  EXPECT_EQ(t.find("pslineto", draw), std::string::npos);
}

// The width line in Illustrator uses the operator w.
TEST_F(PsPaths, IllustratorLineWidth) {
  openRaw(kPsIllustrator);
  device().intslinewidth(0.567f);
  EXPECT_EQ(closeRaw(), (Lines{"0.57 w"}));
}

// A width change strokes the open path with the old width and then writes the new width.
TEST_F(PsPaths, WidthWithOldWidthThenNewWidth) {
  openRaw(kPsNews);
  device().deplot(0.0f, 0.0f, 0);
  device().deplot(1.0f, 0.0f, 1);
  device().intslinewidth(2.0f);
  EXPECT_EQ(closeRaw(),
            (Lines{"newpath", "0.00 0.00 moveto", "1.00 0.00 lineto", "stroke", "2.00 setlinewidth"}));
}

TEST_F(PsPaths, CoordinatesOutsideLimitsAreClampedWithWarning) {
  openRaw(kPsCompressed);
  float x[] = {1.0e8f, 5.0f}, y[] = {-1.0e8f, 1.0e30f};
  device().deline(x, y, 2);
  // x = 1e8, y = -1e8 and y = 1e30 are each held at the limit; the warnings give the value in
  // meters and the limit it was reset to.
  EXPECT_EQ(closeRaw(), (Lines{"np", " 99000000. -99000000. M", "5.00  99000000. L", "sk"}));
  EXPECT_TRUE(hasLine(" x in meters =  0.353E+05"));
  EXPECT_TRUE(hasLine(" ==> reset to xmax =  0.349E+05"));
  EXPECT_TRUE(hasLine(" y in meters = -0.353E+05"));
  EXPECT_TRUE(hasLine(" ==> reset to ymin = -0.349E+05"));
  EXPECT_TRUE(hasLine(" ==> reset to ymax =  0.349E+05"));
}

TEST_F(PsPaths, NonFiniteCoordinatesNeverReachTheFile) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  openRaw(kPsNews);
  float x[] = {1.0f, nan, 3.0f, -inf}, y[] = {1.0f, 2.0f, 3.0f, 4.0f};
  // The NaN point is left out and -inf is held at the lower limit. The NaN move is dropped, so the
  // draw to (4,4) begins its own path. The NaN text is not written, but its call still strokes the
  // pending path.
  device().deline(x, y, 4);
  device().deplot(nan, 0.0f, 0);
  device().deplot(4.0f, 4.0f, 1);
  device().detext2(nan, 5.0f, "T");
  Lines l = closeRaw();
  for (const auto& s : l) {
    EXPECT_EQ(s.find("nan"), std::string::npos) << s;
    EXPECT_EQ(s.find("inf"), std::string::npos) << s;
    // An asterisk in a coordinate field would also fail this check.
    EXPECT_EQ(s.find('*'), std::string::npos) << s;
  }
  EXPECT_EQ(l, (Lines{"newpath", "1.00 1.00 moveto", "3.00 3.00 lineto", "-99000000. 4.00 lineto",
                      "stroke", "newpath", "4.00 4.00 moveto", "4.00 4.00 lineto", "stroke"}));
  EXPECT_TRUE(hasLine(" ==> point not drawn"));
}

TEST_F(PsPaths, ColourComponentsStayInTheirFields) {
  openRaw(kPsNews);
  plt2blk.red[4] = 150000.0f;
  plt2blk.green[4] = -20.0f;
  plt2blk.blue[4] = std::numeric_limits<float>::quiet_NaN();
  plt2blk.ilinecolor = 4;
  float x[] = {0.0f}, y[] = {0.0f};
  device().deline(x, y, 1);
  Lines l = closeRaw();
  // The expected lines are the path start, the move, the line statement, the colour line and the
  // stroke.
  ASSERT_EQ(l.size(), 5u);
  // 150000 is written as 1.000, while -20 and NaN are written as 0.000, each in its six-character
  // field.
  EXPECT_EQ(l[3], " 1.000  0.000  0.000 setrgbcolor");
}

TEST_F(PsPaths, ColourResetModes) {
  openRaw(kPsNews);
  plt2blk.icurcolor = 5;
  psrgbcolor(kPsColourFirst);
  plt2blk.icurcolor = 2;
  psrgbcolor(kPsColourCurrent);
  psrgbcolor(7);  // no such colour choice: nothing written
  plt2blk.itextcolor = 2;
  psrgbcolor(kPsColourText);
  plt2blk.ifillcolor = 3;
  psrgbcolor(kPsColourFill);
  // The first-colour mode writes black even though icurcolor is 5, and the current-colour mode
  // writes kRed. The text mode writes nothing, since its colour 2 is already current. The fill
  // mode writes kBlue and makes 3 current.
  EXPECT_EQ(closeRaw(), (Lines{" 0.000  0.000  0.000 setrgbcolor", kRed, kBlue}));
  EXPECT_EQ(plt2blk.icurcolor, 3);
}

// Every coordinate of a path, written straight into the plot file's block,
// against the slow reference worked out on the exact decimal expansion:
// page coordinates in hundredths and thousandths, exact halves of the last
// decimal (multiples of 1/8), values just below powers of ten and their
// rounding carries, signed zeros, negatives that round to zero, values up
// to the limits (widths capped at 10 characters) and random bits inside
// them. More than the file's 1 MiB block, so lines also meet its end.
TEST_F(PsPaths, CoordinatesMatchTheExactDecimalReference) {
  // Fixed cases at the boundaries, followed by random ones.
  std::vector<float> v = {0.0f,   -0.0f,   -0.004f, 0.005f,   -0.005f,  0.125f,   -0.125f,
                          9.995f, -9.995f, 99.995f, 999.995f, 9.996f,   -9.996f,  1e7f,
                          9.9e7f, -9.9e7f, 1.2e7f,  -1.2e7f,  12345678.9f, 4194304.5f};
  // A fixed seed keeps the random values the same on every run.
  Lcg next(71);
  while (v.size() < 200000) {
    // The index modulo 4 cycles through the four kinds of value.
    const int kind = static_cast<int>(v.size() % 4);
    float f;
    if (kind == 0) {
      f = static_cast<float>(static_cast<int64_t>(next() % 200001) - 100000) /
          ((next() & 1) ? 100.0f : 1000.0f);
    } else if (kind == 1) {
      // Multiples of 1/8 from -1250 to 1250, which are exact in binary, so their halves of the
      // last decimal are real ties.
      f = static_cast<float>(static_cast<int64_t>(next() % 20001) - 10000) / 8.0f;
    } else if (kind == 2) {
      const float p = std::pow(10.0f, static_cast<float>(next() % 8));
      // Powers of ten from 1 to 10^7, minus 0.005 plus 0, 0.001 or 0.002, with a random sign.
      f = (p - 0.005f + static_cast<float>(next() % 3) * 0.001f) * ((next() & 1) ? -1.0f : 1.0f);
    } else {
      const uint32_t bits = static_cast<uint32_t>(next());
      std::memcpy(&f, &bits, sizeof f);
      // The negated test also catches NaN, so NaN, infinities and anything past kPsCoordMax become
      // 0.5.
      if (!(std::fabs(f) <= kPsCoordMax)) f = 0.5f;
    }
    v.push_back(f);
  }
  // The first half of v gives the x values and the second half the y values, so 200000 values make
  // 100000 points.
  const size_t n = v.size() / 2;
  openRaw(kPsCompressed);
  device().deline(v.data(), v.data() + n, static_cast<int32_t>(n));
  const Lines l = closeRaw();
  // One line per point, plus the opening np and the closing sk.
  ASSERT_EQ(l.size(), n + 2);
  EXPECT_EQ(l.front(), "np");
  EXPECT_EQ(l.back(), "sk");
  for (size_t k = 0; k < n; ++k) {
    const std::string want = decref::computedWidth(v[k], 2, 10) + " " +
                             decref::computedWidth(v[n + k], 2, 10) + (k == 0 ? " M" : " L");
    ASSERT_EQ(l[k + 1], want) << k << ": " << v[k] << " " << v[n + k];
  }
  // Every value is finite and within the limits, so nothing is written to the console.
  EXPECT_EQ(cap.text(), "");
}

// A long path is written in runs: the points before and after one that
// cannot be written (not a number: left out) or that lies outside the
// limits (held at them, with the warning) keep their places and their
// characters, across the runs' ends, in each dialect.
TEST_F(PsPaths, LongPathKeepsEveryPointAroundTheOnesThatNeedCare) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    int32_t type;
    const char* first;
    const char* move;
    const char* line;
    const char* last;
  } dialects[] = {{kPsCompressed, "np", " M", " L", "sk"},
                  {kPsNews, "newpath", " moveto", " lineto", "stroke"},
                  {kPsIllustrator, nullptr, " m", " l", "S"}};
  // 700 points is enough to cross the ends of the runs, with the two awkward points at 300 and
  // 600.
  const int n = 700;
  std::vector<float> x(n), y(n);
  for (int k = 0; k < n; ++k) {  // quarters and eighths: exact in binary
    x[k] = 100.0f + 0.25f * static_cast<float>(k);
    y[k] = 200.0f - 0.125f * static_cast<float>(k);
  }
  x[300] = nan;
  y[600] = 1.0e30f;
  for (const auto& d : dialects) {
    openRaw(d.type);
    device().deline(x.data(), y.data(), n);
    Lines want;
    // Illustrator has no path-opening line, so its entry is null.
    if (d.first) want.push_back(d.first);
    for (int k = 0; k < n; ++k) {
      // The NaN point is left out and the remaining points stay in order; point 0 is still the
      // move.
      if (k == 300) continue;
      // The 1e30 y value is expected to be written as kPsCoordMax.
      const float yk = k == 600 ? kPsCoordMax : y[k];
      want.push_back(decref::computedWidth(x[k], 2, 10) + " " + decref::computedWidth(yk, 2, 10) +
                     (k == 0 ? d.move : d.line));
    }
    want.push_back(d.last);
    EXPECT_EQ(closeRaw(), want) << "dialect " << d.type;
    EXPECT_TRUE(hasLine(" ==> point not drawn"));
    EXPECT_TRUE(hasLine(" ==> reset to ymax =  0.349E+05"));
  }
}
