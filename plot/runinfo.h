// Run information: what is running (main program and up to two nested
// command routines), the command being served, the run-information code,
// and the system texts; the program header and the figure stamps show it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/prompts.h"

// The block itself (one instance, `runinfo2com`, owned by plot/runinfo.cpp).
struct Runinfo2com {
  std::string routname[3];  // 11 characters, by routine level 1..3
  std::string routvers[3];  // 4
  std::string routdate[3];  // 10
  int32_t ilevel = 0;       // current routine level
  int32_t icmnd = 0;        // current command number
  int32_t iruninfo = 0;     // run-information code 0..3
  std::string osname;       // 13
  std::string hardw;        // 15
  std::string hostnm;       // 35
  std::string usernm;       // 10
  std::string rundate;      // 10, "yyyy-mm-dd"
  std::string runtime;      // 8, "hh:mm:ss"
};

extern Runinfo2com runinfo2com;  // written only by the routines below

// Registers the main program (level 1), resets the code and reads the system texts.
void smaininfo2(const std::string& name, const std::string& version, const std::string& date);
// Registers a command routine one level down (at most level 3; a warning beyond).
void ssubinfo2(const std::string& name, const std::string& version, const std::string& date);
// Goes back up one routine level (an error at level 1).
void ssubexitinfo(const std::string& name, const std::string& version, const std::string& date);
// Registers the command being served.
void scmndinfo(int32_t icmnd);
// Set-up of the run-information code (0 to 3).
void swpinfo(int32_t& icode, int32_t inter);
// Its menu's one ranged question, the code (the range a caller's code is held
// to as well).
inline constexpr Ranged<int32_t> kRunInfoChoice{"run info code", 0, 3};

// The program header on the console, then a RETURN pause.
void progheadbc2();
// The run-information stamp at (xcm, ycm) cm, in half the current text height.
// Gives back the height (cm) below which nothing of it is drawn: its last
// line's baseline less the depth of a descender.
float cmplotruninfo2(float xcm, float ycm);
// Text line n of the same layout as the stamp. `inter` is not read.
void cmplotcharinfo2(const std::string& text, int32_t n, float xcm, float ycm, int32_t inter);
// The lines the stamp would draw now (its date and time those of the
// call), nothing drawn or said.
std::vector<std::string> runInfoLines();

// A page's header: a stamp centred on xStamp and text lines (as
// cmplotcharinfo2 draws them) from xText, their first lines at the height
// y, on a page `width` by `height` (centimetres).
struct HeaderFrame {
  float xStamp, xText, y;
  float width, height;
};
// Where such a header stands, laid out from the widths of its lines in the
// current font (textWidthEm) at the stamp's half height: the text height
// to draw it at, the current one unless a line would be wider than the
// page (then the height at which the widest just fits, for the whole
// header); the first line of the text lines and of the stamp, side by side
// at y where each text line ends a blank before the stamp's line of its
// row begins, else the stamp below the text lines; the first line brought
// down where its characters would reach over the page's top.
struct HeaderPlace {
  float height;
  float stampY, textY;
};
HeaderPlace placeHeader(const std::vector<std::string>& stamp,
                        const std::vector<std::string>& texts, const HeaderFrame& frame);
