// The ink of a map's page as Ghostscript paints it: the last page of a
// plot file cut into the header's texts (each line on its own) and the
// map, each drawn by itself on a page 700 points larger on every side, so
// that ink off the A4 page is measured too, and the bounding box of what it
// paints read back (its bbox device, every stroke, fill and glyph as
// painted).
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

// The page the map is laid on: 21 by 29.7 cm at the driver's 28.35 points a
// centimetre. The bbox device rounds outward by a pixel at most (2000 dots
// an inch: 0.036 point).
constexpr double kPageWidthPt = 21.0 * 28.35, kPageHeightPt = 29.7 * 28.35;
constexpr double kBboxPixel = 0.04;

struct Ink {
  bool any = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// What Ghostscript paints for a PostScript page (a prologue, the page's
// line, its drawing; no showpage needed), written to `path`: its bounding
// box in the page's points, wherever it lies.
inline Ink inkOf(const std::string& path, const std::string& prologue, const std::string& page,
                 const std::string& drawing) {
  constexpr double kShift = 700;
  writeFileBytes(path, prologue + page + "\n700 700 translate\n" + drawing + "\nshowpage\n");
  std::string out;
  EXPECT_EQ(runGhostscript("-dDEVICEWIDTHPOINTS=2000 -dDEVICEHEIGHTPOINTS=2300 -dFIXEDMEDIA "
                           "-r2000 -sDEVICE=bbox '" +
                               path + "'",
                           out),
            0)
      << out;
  Ink ink;
  const std::string key = "%%HiResBoundingBox:";
  // The first page's (the map's part ends with the page's own showpage).
  const size_t k = out.find(key);
  if (k == std::string::npos) return ink;
  std::istringstream l(out.substr(k + key.size()));
  l >> ink.x0 >> ink.y0 >> ink.x1 >> ink.y1;
  ink.any = ink.x1 > ink.x0 || ink.y1 > ink.y0;
  if (!ink.any) return ink;
  ink.x0 -= kShift;
  ink.x1 -= kShift;
  ink.y0 -= kShift;
  ink.y1 -= kShift;
  return ink;
}

// The last page of a plot file that draws a map, in parts: the header's
// texts (what the page draws before its first path), each from the move
// that places it, and the map (the rest, after the line width in effect).
struct MapPage {
  std::string prologue, pageLine, state;
  std::vector<std::string> texts;
  std::string map;
  std::string header() const {
    std::string h;
    for (const std::string& t : texts) h += t;
    return h;
  }
};

inline MapPage lastMapPage(const std::string& ps) {
  const std::vector<std::string> lines = splitLines(ps);
  std::string prologue;
  size_t i = 0;
  for (; i < lines.size() && lines[i].rfind("%%Page:", 0) != 0; ++i) prologue += lines[i] + "\n";
  MapPage page;
  // The line width in effect: a page takes the one set before it (the
  // driver keeps its state over a showpage).
  std::string width;
  while (i < lines.size()) {
    size_t end = i + 1;
    while (end < lines.size() && lines[end].rfind("%%Page:", 0) != 0) ++end;
    MapPage p{prologue, lines[i], width, {}, ""};
    bool inMap = false;
    for (size_t k = i + 1; k < end; ++k) {
      const std::string& l = lines[k];
      inMap = inMap || l == "newpath";
      if (l.find("setlinewidth") != std::string::npos) width = l + "\n";
      if (inMap) {
        p.map += l + "\n";
        continue;
      }
      if (l.find("setlinewidth") != std::string::npos) p.state = width;
      const bool move = l.size() > 7 && l.compare(l.size() - 7, 7, " moveto") == 0;
      if (move) p.texts.emplace_back();
      if (!p.texts.empty()) p.texts.back() += l + "\n";
    }
    if (inMap) page = p;
    i = end;
  }
  return page;
}

// The ink of the header's texts together, of each of its lines, and of the
// map, written beside `stem`.
inline Ink headerInk(const MapPage& p, const std::string& stem) {
  return inkOf(stem + "-header.ps", p.prologue, p.pageLine, p.header());
}
inline Ink mapInk(const MapPage& p, const std::string& stem) {
  return inkOf(stem + "-map.ps", p.prologue, p.pageLine, p.state + p.map);
}
inline std::vector<Ink> lineInks(const MapPage& p, const std::string& stem) {
  std::vector<Ink> v;
  for (size_t k = 0; k < p.texts.size(); ++k)
    v.push_back(inkOf(stem + "-line" + std::to_string(k) + ".ps", p.prologue, p.pageLine,
                      p.state + p.texts[k]));
  return v;
}
