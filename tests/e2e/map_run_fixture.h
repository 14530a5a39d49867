// What the end-to-end map tests share: the program, the answers that choose
// a projection (built from its row of the projection list), the grid boxes
// and the rectangle a fitted map is drawn in, maps drawn from answers, and
// the PostScript they write read back (pen paths, filled paths, segments a
// page).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "projection/list/projlist.h"
#include "tests/support/console_capture.h"

inline const std::string kExe = buildPath("program/mecsel");
constexpr double kPi = 3.14159265358979323846;

// The answers of projection iproj's set-up once it is chosen, in the order
// of its row: "99" at the ellipsoid menu where its earth is the ellipsoid,
// `dialogue(d)` at each parameter dialogue d that reads answers (the
// perspective's constants, Dlg::Pers2, read none), then `origin` at the
// origin menu.
template <class Dialogue>
std::string setUpAnswers(int iproj, Dialogue dialogue, const std::string& origin) {
  const projlist::Row& row = *projlist::row(iproj);
  std::string a = row.cls.earth == projlist::Earth::Ellipsoid ? "99\n" : "";
  for (projlist::Dlg d : row.dialogues)
    if (d != projlist::Dlg::Pers2) a += dialogue(d);
  return a + origin;
}

// The answers that choose projection iproj at the map menu and leave each
// question of its set-up at its value.
inline std::string chooseProjection(int iproj) {
  return "300\n" + std::to_string(iproj) + "\n99\n" +
         setUpAnswers(iproj, [](projlist::Dlg) { return std::string("99\n"); }, "99\n");
}

// A map without events (the first nodal planes, nothing read) on projection
// iproj, after the answers `before` (set-ups shared by several
// projections), with the map-menu answers `settings` before the run and the
// answers `lines` in the line-file dialogue; written to dir/map.ps.
inline ProgramRun lineMap(int iproj, const std::string& before, const std::string& settings,
                          const std::string& lines, const std::string& dir) {
  return runProgram(kExe, dir,
                    "\n2001\n" + before + chooseProjection(iproj) +
                        "341\nn\n342\nn\n343\nn\n"  // grid and line files only
                        + settings + "1000\n\nmap.ps\n" + lines + "99\n20\n\n99\n9999\n");
}

struct Segment {
  double x0, y0, x1, y1;
};

// The pen paths of a PostScript file: every lineto joined to the point
// before it.
inline std::vector<Segment> segments(const std::string& ps,
                                     std::vector<std::pair<double, double>>& pts) {
  std::vector<Segment> v;
  bool have = false;
  double px = 0, py = 0;
  for (const std::string& line : splitLines(ps)) {
    std::istringstream l(line);
    double x, y;
    std::string op, rest;
    if (!(l >> x >> y >> op) || (l >> rest)) {
      continue;
    }
    if (op == "M" || op == "moveto") {
      have = true;
    } else if (op == "L" || op == "lineto") {
      if (have) v.push_back({px, py, x, y});
      have = true;
    } else {
      continue;
    }
    pts.emplace_back(x, y);
    px = x;
    py = y;
  }
  return v;
}

// A grid box (degrees) as answers to the grid menu; empty: the start-up box.
struct Box {
  const char* name;
  const char* answers;
};
const Box kStartUp{"StartUp", ""};
const Box kWorld{"World", "21\n-180\n22\n180\n11\n-80\n12\n80\n"};
const Box kPolar{"Polar", "21\n-180\n22\n180\n11\n0\n12\n90\n"};
const Box kPacific{"Pacific", "21\n90\n22\n300\n11\n-80\n12\n80\n"};
const Box kPacificNarrow{"PacificNarrow", "21\n160\n22\n200\n11\n-80\n12\n80\n"};
const Box kPoleToPole{"PoleToPole", "21\n-80\n22\n80\n11\n-90\n12\n90\n"};

// The rectangle the fit maps the grid into lies within 17 x 26 cm with its
// lower-left corner at (2, 2) cm (its top stops below the page's header),
// in PostScript points (28.35 a centimetre). Points are written with two
// decimals.
const double kCm = 28.35;
const double kRectLeft = 2 * kCm, kRectWidth = 17 * kCm;
const double kRectBottom = 2 * kCm, kRectHeight = 26 * kCm;
const double kPrinted = 0.02;

// The paths of a PostScript file, from newpath to stroke, in order: their
// vertices and whether they are filled.
struct PsPath {
  std::vector<std::pair<double, double>> v;
  bool filled = false;
};

inline std::vector<PsPath> psPaths(const std::string& ps) {
  std::vector<PsPath> paths;
  bool in = false;
  for (const std::string& line : splitLines(ps)) {
    std::istringstream l(line);
    std::string first;
    if (!(l >> first)) continue;
    if (first == "newpath") {
      paths.emplace_back();
      in = true;
      continue;
    }
    if (!in) continue;
    if (first == "stroke") {
      in = false;
      continue;
    }
    if (line.find(" fill") != std::string::npos) paths.back().filled = true;
    std::istringstream m(line);
    double x, y;
    std::string op, rest;
    if (!(m >> x >> y >> op) || (m >> rest)) continue;
    if (op == "moveto" || op == "lineto" || op == "M" || op == "L") paths.back().v.emplace_back(x, y);
  }
  return paths;
}

// The smallest rectangle that holds the points added (points of the page).
struct Bounds {
  double x0 = 1e30, x1 = -1e30, y0 = 1e30, y1 = -1e30;
  void add(double x, double y) {
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  double width() const { return x1 - x0; }
  double height() const { return y1 - y0; }
};

// The bounds of a path's vertices.
inline Bounds boundsOf(const PsPath& p) {
  Bounds b;
  for (const auto& v : p.v) b.add(v.first, v.second);
  return b;
}

// The mean of a polygon's vertices, its closing vertex (a repeat of the
// first) left out.
inline std::pair<double, double> centroid(const PsPath& p) {
  size_t n = p.v.size();
  if (n > 1 && p.v.front() == p.v.back()) --n;
  double x = 0, y = 0;
  for (size_t i = 0; i < n; ++i) {
    x += p.v[i].first;
    y += p.v[i].second;
  }
  return {x / static_cast<double>(n), y / static_cast<double>(n)};
}

// A map run that draws a coastline (coast_world.txt, 5 curves), then a
// second page with the grid alone, and the end, after the map-menu answers
// `setup`; the run must reach its end in step, the coastline drawn.
inline ProgramRun coastlineTwoPages(const std::string& dir, const std::string& setup) {
  copyTestData(dir, "projection/coast_world.txt");
  ProgramRun r = runProgram(kExe, dir,
                            "\n2001\n" + setup +
                                "1000\n\nmap.ps\n"
                                "3\n" + dir + "/coast_world.txt\n99\n"
                                "340\nn\n"
                                "1000\n\n"  // a new page, the grid alone
                                "20\n\n"
                                "99\n"
                                "9999\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("END OF INPUT"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("total nb of plotted curves =       5"), std::string::npos);
  return r;
}

// The number of segments of non-zero length on each page of a PostScript
// file.
inline std::vector<int> segmentsPerPage(const std::string& ps) {
  std::vector<int> pages;
  size_t from = 0;
  for (;;) {
    const size_t end = ps.find("showpage", from);
    if (end == std::string::npos) break;
    std::vector<std::pair<double, double>> pts;
    int n = 0;
    for (const Segment& s : segments(ps.substr(from, end - from), pts))
      n += !(s.x0 == s.x1 && s.y0 == s.y1);
    pages.push_back(n);
    from = end + 8;
  }
  return pages;
}

// The count a run's console line gives after its text `line` (0 where the
// line is not said).
inline int countSaid(const std::string& output, const std::string& line) {
  const size_t k = output.find(line);
  return k == std::string::npos ? 0 : std::atoi(output.c_str() + k + line.size());
}

// How many of `what` ("events", "points") a map run says it left out, by
// every reason it says.
inline int leftOut(const std::string& output, const std::string& what) {
  int n = 0;
  for (const char* why : {" outside the grid box =", " on the hidden side =",
                          " with no place on the map =", " off the map =",
                          " too near the header =", " too near the page's edge ="})
    n += countSaid(output, " nb of " + what + why);
  return n;
}

// One event of a catalogue in the HASH layout, as the map tests read them:
// its number (from 100001), epicentre and first nodal plane (degrees),
// dated 2000-01-01 00:00 at 10 km, of magnitude 3.
inline std::string hashEvent(int id, double lat, double lon, int strike, int dip, int rake) {
  char line[200];
  std::snprintf(line, sizeof line,
                "2000  1  1  0  0  0.000 %8d %9.5f %10.5f  10.000  3.000 %4d %3d %4d   5   5"
                "   10  0.10   10  0.10 A\n",
                100000 + id, lat, lon, strike, dip, rake);
  return line;
}
