// The PostScript driver's own block and the routines its parts share.
//
// Where each part is defined (the device operations of plot/device.h, in
// namespace psdevice, are spread over the same files and gathered into the
// driver's table in device_ps/ps_driver.cpp):
//   device_ps/ps_open.cpp    block psparams, the settings file (psReadSettings,
//                            psSettingsRecord, psWriteSettings), intplinit, scm2de
//   device_ps/ps_header.cpp  cpstype, psheader, psfillfonts, pspageline
//   device_ps/ps_paths.cpp   pswrite, psnum, appendPsNum, psint, psmoveto,
//                            pslineto, psstrokepath, psrgbcolor; deline,
//                            deplot, depolygon, intslinewidth
//   device_ps/ps_text.cpp    detext2, intstextsize, stextfont
//   device_ps/ps_pages.cpp   psend; intnewpage, intplend
//
// Device units are PostScript points, 28.35 per centimetre, origin at the
// lower left of the page. Every line goes straight to the plot file on unit
// `psparams.psunit` in the dialect chosen at the opening.
#pragma once

#include <cstdint>
#include <string>

#include "console/prompts.h"

constexpr int32_t kPsNbFont = 16;
constexpr float kPsPointsPerCm = 28.35f;
constexpr float kPsCoordMax = 9.9e7f;  // largest coordinate written, points

// PostScriptType: 1 Compressed, 2 NeWS (default), 3 Illustrator 88.
enum : int32_t { kPsCompressed = 1, kPsNews = 2, kPsIllustrator = 3 };

// The questions of the driver's menus whose answers have a fixed range: at
// the opening, the number of copies (an answer outside is refused and asked
// again: 999 is the widest count the header and the settings file write)
// and the PostScript type (the range the settings file's type is read in as
// well); the text font.
struct PsRangedQuestions {
  Ranged<int32_t> copies, type, font;
};
inline constexpr PsRangedQuestions kPsRanged{{"(plotvek) number of copies:", 1, 999},
                                             {"your choice", kPsCompressed, kPsIllustrator},
                                             {"your choice", 1, kPsNbFont}};

struct Psparams {
  int32_t psunit = 0;    // unit of the plot file and of the settings file
  int32_t ipsfont = 0;   // font number 1..16 (stextfont)
  int32_t ipstype = 0;   // PostScriptType of the open file
  int32_t npage = 0;     // current page number
  int32_t pathOpen = 0;  // 1 while a path is begun and not stroked
  float pstextsize = 0.0f;        // text height, points
  std::string fonts[kPsNbFont];   // font names of the dialect, 22 characters
  std::string porient;            // PageOrientation: "P  ", "LUS" or "LA4"
};

extern Psparams psparams;

// Display names of the three dialects, 20 characters each.
extern const char* const cpstype[3];

// The settings of one opening, as kept in "tracet7_ini.txt".
struct PsSettings {
  bool overlay = false;
  int32_t ncopies = 1;
  std::string porient = "P  ";
  int32_t ipstype = kPsNews;
};

extern const char* const kPsSettingsFile;  // "tracet7_ini.txt"

// Reads the first record of the settings file into `s`. Returns false (and
// leaves the defaults in `s`) when the file is missing, empty or does not
// read in the record layout. A type outside 1..3 is read as 2.
bool psReadSettings(PsSettings& s);
// The settings record in its fixed columns.
std::string psSettingsRecord(const PsSettings& s);
// Rewrites the settings file (record and a line of blanks). Returns false
// when the file could not be created or written.
bool psWriteSettings(const PsSettings& s);

// Writes the file header of the dialect (and fills `fonts`).
void psheader(bool overlay, int32_t ncopies, const std::string& name);
// Fills `fonts` with the names of the dialect `ipstype`.
void psfillfonts(int32_t ipstype);

// One line into the plot file.
void pswrite(const std::string& line);
// A coordinate or width as a text of two decimals, at most ten characters.
std::string psnum(float v);
// The same text appended to `out`.
void appendPsNum(std::string& out, float v);
// An integer without blanks.
std::string psint(int32_t v);
// The page line "%%Page:" with the page number twice.
std::string pspageline(int32_t npage);

// Paths and colours. Coordinates outside +-9.9e7 points are clamped with a
// warning; a point with a coordinate that is not a number is not written
// (psmoveto then returns false).
bool psmoveto(float& x, float& y, int32_t flag);
void pslineto(const float* x, const float* y, int32_t n);
void psstrokepath();
// Which colour psrgbcolor sets: colour 1 of the table at the head of the
// file, the current colour again, or the line, fill or text colour index of
// the attribute block (these three only when it is not the current one).
enum : int32_t {
  kPsColourFirst = -1,
  kPsColourCurrent = 0,
  kPsColourLine = 1,
  kPsColourFill = 2,
  kPsColourText = 3,
};
void psrgbcolor(int32_t mode);

// Writes the trailer and closes the plot file; false when the file could
// not be written completely.
bool psend();

// The driver's device operations (plot/device.h says what each does).
namespace psdevice {
bool intplinit(std::string& name, int32_t mode);
void intplend();
void intnewpage();
void scm2de();
void intslinewidth(float width);
void intstextsize(float height);
void stextfont(int32_t& ifont, int32_t inter);
void deline(const float* x, const float* y, int32_t n);
void deplot(float x, float y, int32_t ipen);
void depolygon(const float* x, const float* y, int32_t n);
void detext2(float x, float y, const std::string& text);
}  // namespace psdevice
