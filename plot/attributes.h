// The attribute block (colour table, line, fill, text and symbol
// attributes) and the text block (subplot titles, colour names), with the
// set-ups that write them. Include this for all of them. The set-ups are
// split by source:
//   plot/attributes.h   the blocks plt2blk, pltcharblk and the single-value
//                       set-ups (plot/attributes.cpp)
//   plot/colours.h      colour indices and colour table (plot/colours.cpp;
//                       the file format is in plot/colourfile.h)
//   plot/symbols.h      symbol size and type (plot/symbols.cpp)
#pragma once

#include <cstdint>
#include <string>

#include "console/prompts.h"
#include "plot/colours.h"
#include "plot/symbols.h"

constexpr int32_t kMaxColor = 12;  // highest colour index of the table

struct Plt2blk {
  float red[kMaxColor + 1] = {};    // colour table, percent, indices 0..12
  float green[kMaxColor + 1] = {};
  float blue[kMaxColor + 1] = {};
  float linewidth = 0.0f;   // cm
  float textsize = 0.0f;    // cm
  float textangle = 0.0f;   // degrees
  float symbolsize = 0.0f;  // cm
  int32_t nbcolor = 0;      // highest usable colour index
  int32_t icurcolor = 0;    // colour index last written to the plot file (PostScript driver)
  int32_t icolorplot = 0;   // 1 colour plot, 0 black and white
  int32_t ilinecolor = 0;
  int32_t ifillstyle = 0;   // 0 hollow, 1 filled
  int32_t ifillcolor = 0;
  int32_t just = 0;         // text alignment code
  int32_t ifont = 0;        // font number, written by the driver's stextfont
  int32_t itextcolor = 0;
  int32_t isymbol = 0;
};

extern Plt2blk plt2blk;

struct Pltcharblk {
  std::string subplotitle[35];          // 20 characters each, blank at start
  std::string colornam[kMaxColor + 1];  // 8 characters each
  std::string colourfile;              // the colour-table file read last, offered again
  Pltcharblk();
};

extern Pltcharblk pltcharblk;

// Single-value set-ups (value in and out, set-up mode).
void slinewidth(float& w, int32_t inter);
void slinestyle(int32_t& istyle, int32_t inter);
void sfillstyle(int32_t& istyle, int32_t inter);
void stextsize(float& h, int32_t inter);
void stextangle(float& angle, int32_t inter);
void stextalign(int32_t& just, int32_t inter);

// The questions of the single-value set-ups' menus whose answers have a
// fixed range: the line thickness and text height (cm), the fill style and
// the text alignment (the range a caller's alignment is held to as well).
struct AttributeRangedQuestions {
  Ranged<float> lineWidth, textHeight;
  Ranged<int32_t> fillStyle, textAlign;
};
inline constexpr AttributeRangedQuestions kAttributeRanged{{"line thickness in cm", 0.01f, 1000.0f},
                                                           {"text height in cm", 0.02f, 1000.0f},
                                                           {"your choice", 0, 1},
                                                           {"value of just", -11, 11}};
// The same of the colour table's menus (plot/colours.h): the number of
// colours and the three components of a colour (percent, the range a
// caller's components are held to as well).
struct ColourRangedQuestions {
  Ranged<int32_t> count;
  Ranged<float> red, green, blue;
};
inline constexpr ColourRangedQuestions kColourRanged{{"new nb of colors", 1, kMaxColor},
                                                     {"red component (%)", 0.0f, 100.0f},
                                                     {"green component (%)", 0.0f, 100.0f},
                                                     {"blue component (%)", 0.0f, 100.0f}};
// Those whose range ends at the number of colours in effect: a line, fill
// or text colour index (0, the background, up to it), the index at the RGB
// menu (from 1, up to it and at least 1), and the index of the colour to
// modify at the colour table's menu (from 0) and at the plot parameters'
// list of colours (from 1).
struct ColourRangedUpTo {
  RangedUpTo<int32_t> index, rgbIndex, tableIndex, listedIndex;
};
inline constexpr ColourRangedUpTo kColourRangedUpTo{{"your choice", 0},
                                                    {"new color index", 1},
                                                    {"index of color to modify", 0},
                                                    {"index of color to modify", 1}};
