// The screen driver: the device operations of mecsel-screen, drawing every
// plot into one window through the window system and drawing context on X11
// and Cairo (x11_window.h, cairo_context.h). The device unit is the
// pixel of the window (origin at its lower left, y up).
//
// Where each part is defined (the device operations of plot/device.h, in
// namespace screendevice, are spread over the same files and gathered into
// the driver's table in device_screen/screen_driver.cpp):
//   device_screen/screen_window.cpp  blocks view, windevsize; the settings
//                                    file, pageSetupName, screenWindowRect,
//                                    screenScale; intplinit, scm2de,
//                                    intnewpage, intplend
//   device_screen/screen_paths.cpp   endpath, colorOf, paintColor; deline,
//                                    deplot, depolygon, intslinewidth
//   device_screen/screen_text.cpp    detext2, intstextsize, stextfont
//   device_screen/x11_window.cpp     the window system (its own header)
//   device_screen/cairo_context.cpp  the drawing context (its own header)
#pragma once

#include <cstdint>
#include <string>

#include "console/prompts.h"
#include "console/unitnumbers.h"
#include "device_screen/cairo_context.h"

// Page set-ups: how the A4 page is scaled to the window.
enum PageSetup : int32_t {
  kFitPortraitFull = 0,  // A4 portrait over the whole usable screen height and width
  kFitPortrait = 1,      // A4 portrait over the usable height
  kFitLandscape = 2,     // A4 landscape over the usable width
  kPortrait100 = 3,      // A4 portrait at 90 dots per inch
  kLandscape100 = 4,     // A4 landscape at 90 dots per inch
};

// Fonts of the text font set-up.
constexpr int32_t kScreenNbFont = 15;

// The questions of the driver's menus whose answers have a fixed range: at
// the opening, the page set-up (the range a settings file's set-up is known
// in as well) and the aliasing; the text font.
struct ScreenRangedQuestions {
  Ranged<int32_t> pageSetup, aliasing, font;
};
inline constexpr ScreenRangedQuestions kScreenRanged{
    {"page setup command", kFitPortraitFull, kLandscape100},
    {"aliasing set up", 0, 1},
    {"your choice", 1, kScreenNbFont}};

// The plot window, its port and the drawing context on it.
struct View {
  xc::Window* qzwindow = nullptr;
  xc::Port* qzport = nullptr;
  xc::Context* qzcontext = nullptr;
  int32_t pathOpen = 0;  // 1 while a pen path waits to be stroked
};
extern View view;

// The requested window rectangle (global screen pixels, y down), the page
// set-up in effect and the scale at 100 %.
struct Windevsize {
  int32_t wintop = 0, winleft = 0, winbottom = 0, winright = 0;
  int32_t ipagesetup = 0;
  float scale100 = 0.0f;
};
extern Windevsize windevsize;

// Strokes a pending pen path.
void endpath();

// ---- pieces of the window opening, named for the tests --------------------

extern const char* const kScreenSettingsFile;  // "glazet1_ini_u.txt"
constexpr int32_t kScreenSettingsUnit = unitno::kPlotFile;
constexpr float kScale100 = 35.43307f;  // pixels per centimetre at 90 dots per inch

// Reads the settings record; false when the file is missing or unreadable.
bool readScreenSettings(int32_t& ipagesetup, int32_t& ialias);
// Writes the settings record and its line of blanks; false on failure.
bool writeScreenSettings(int32_t ipagesetup, int32_t ialias);
// Name of a page set-up as shown after "Page setup =" (25 characters).
std::string pageSetupName(int32_t ipagesetup);
// The requested window rectangle and default window title of the page
// set-up in `w.ipagesetup`, on a main screen of the given bounds.
void screenWindowRect(Windevsize& w, std::string& title, const xc::Rect& screen);
// Pixels per centimetre of the page set-up in effect.
float screenScale(const Windevsize& w);
// Colour `index` of the colour table as fractions 0 to 1; false when the
// index is outside the table.
bool colorOf(int32_t index, double rgb[3]);

// Sets the context's stroke or fill colour to colour `index` of the table
// (nothing for an index outside it).
enum class Paint { Stroke, Fill };
void paintColor(Paint which, int32_t index);

// The driver's device operations (plot/device.h says what each does).
namespace screendevice {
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
}  // namespace screendevice
