// Settings of stereonet drawing: points per great circle, the pair of axis
// symbols, and the net frame with its labels; with their set-ups (set-up
// modes: 2, 3 fetch, 4, 5 reset with an initialisation line, even modes
// show the menu; every routine writes the value in effect back).
#pragma once

#include <cstdint>
#include <string>

#include "console/prompts.h"

struct Dspgcbk {
  int32_t npgc = 0;  // points of each great circle (default 40)
};

struct Dspaxbk {
  int32_t istdsymb = 0;  // symbol of an axis pointing down (default 1)
  int32_t ialtsymb = 0;  // symbol of an axis pointing up, drawn opposite (default -1)
};

constexpr int32_t kNbFrameLabels = 6;
constexpr int32_t kFrameLabelLen = 15;

struct Stefram2 {
  int32_t npcircle = 0;                // points of the primitive circle (default 200)
  bool llabel[kNbFrameLabels] = {};    // draw label 1..6
  bool ldrawaxis = false;              // draw the two diameters
  bool ldrawtics = false;              // draw the 10-degree ticks
  std::string label[kNbFrameLabels];   // label texts, 15 characters, blank-padded
};

extern Dspgcbk dspgcbk;
extern Dspaxbk dspaxbk;
extern Stefram2 stefram2;

// Names of the six label positions (11 characters).
extern const char* const labelname[kNbFrameLabels];

void sdspgc(int32_t& npgc, int32_t inter);
// Symbols outside -99..101 are reset to 1 (standard) or -1 (alternate) with
// a warning in modes 0, 1 and 200. Mode 200 edits the caller's pair without
// storing it; `axis`, where given, names the axis the pair is for on every
// showing of the menu ("for the P axis (pressure, sigma 1)").
void sdspaxsymb(int32_t& istd, int32_t& ialt, int32_t inter, const char* axis = nullptr);
void srepstereo0(int32_t inter);
// Label `index` (1..6) of the frame: its text (the caller's length is
// text.size()) and its draw flag (0 or 1).
void srepstereolabel1(std::string& text, int32_t& flag, int32_t& index, int32_t inter);
void srepstereonp(int32_t& npcircle, int32_t inter);

// The questions of these set-ups' menus whose answers have a fixed range:
// the points of a great circle and of the primitive circle, the two axis
// symbols (the range a caller's pair is held to as well), a frame label's
// index and its draw flag.
struct StereoRangedQuestions {
  Ranged<int32_t> greatCirclePoints, framePoints;
  Ranged<int32_t> standardSymbol, alternateSymbol;
  Ranged<int32_t> labelIndex, labelFlag;
};
inline constexpr StereoRangedQuestions kStereoRanged{
    {"nb of pts per great circle", 1, 1000},
    {"nb of pts per curve", 1, 1000},
    {"standard symbol type", -99, 101},
    {"alternate symbol type", -99, 101},
    {"label index", 1, kNbFrameLabels},
    {"whether to draw label (0=no/1=yes)", 0, 1}};
