// The screen driver's texts: drawing, text size and fonts.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "console/conout.h"
#include "console/lengths.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "device_screen/screen.h"
#include "plot/attributes.h"
#include "plot/frame.h"

namespace {

const RoutineId kStextfont("stextfont", " 5.2", "18-03-2009");

// Menu line and font name of each font number.
const struct {
  // The number at the end of each menu line is the font number; fonts 13 to 15 all use Helvetica.
  const char* menu;
  const char* name;
} kFonts[kScreenNbFont] = {
    {"Geneva.......................1", "Geneva"},
    {"Helvetica-Bold...............2", "Helvetica-Bold"},
    {"Helvetica-Oblique............3", "Helvetica-Oblique"},
    {"Helvetica-BoldOblique........4", "Helvetica-BoldOblique"},
    {"Times-Roman..................5", "Times-Roman"},
    {"Times-Bold...................6", "Times-Bold"},
    {"Times-Italic.................7", "Times-Italic"},
    {"Times-BoldItalic.............8", "Times-BoldItalic"},
    {"Courier......................9", "Courier"},
    {"Courier-Bold................10", "Courier-Bold"},
    {"Courier-Oblique.............11", "Courier-Oblique"},
    {"Courier-BoldOblique.........12", "Courier-BoldOblique"},
    {"No Symbol => Helvetica......13", "Helvetica"},
    {"Symbol-Bold => Helvetica....14", "Helvetica"},
    {"Symbol-Oblique => Helvetica.15", "Helvetica"},
};

// Longest text drawn, in characters.
constexpr int kMaxTextChars = 199;

// Font size for a text height in centimetres: points per centimetre times
// the zoom of the page set-up against 90 dots per inch.
float fontSizeFor(float h) {
  // At 100 % cmtodelength equals scale100, so h = 0.5 gives about 14.17 points; a page set-up
  // whose scale is twice scale100 doubles the size.
  return (28.346457f * h) * (plt1blk.cmtodelength / windevsize.scale100);
}

int32_t alignment() { return static_cast<int32_t>(std::llabs(static_cast<long long>(plt2blk.just))); }

}  // namespace

void screendevice::detext2(float x, float y, const std::string& text) {
  if (view.pathOpen == 1) endpath();
  if (plt2blk.icolorplot != 0) {
    paintColor(Paint::Stroke, plt2blk.itextcolor);
    paintColor(Paint::Fill, plt2blk.itextcolor);
  }
  int ifirst = 1, ilast = static_cast<int>(text.size());
  // A negative just lets textlen set the first and last characters to draw instead of the whole
  // string.
  if (plt2blk.just < 0) textlen(ifirst, ilast, text);
  // An empty span gives n = 0 and an empty text; longer spans are cut to 199 characters.
  int n = std::max(0, ilast - ifirst + 1);
  if (n > kMaxTextChars) n = kMaxTextChars;
  const std::string span = text.substr(static_cast<size_t>(ifirst - 1), static_cast<size_t>(n));

  const int32_t a = alignment();
  float dx = 0.0f;
  // Alignments 2, 6 and 10 centre the text and 3, 7 and 11 right-align it. The width is measured
  // by drawing invisibly from the origin and taking the distance the text position moved; a width
  // of 40 gives dx = 20 when centred.
  if (a == 2 || a == 3 || a == 6 || a == 7 || a == 10 || a == 11) {
    double x0, y0, x1, y1;
    xc::setTextDrawingMode(view.qzcontext, xc::TextDrawingMode::Invisible);
    xc::setTextPosition(view.qzcontext, 0.0, 0.0);
    xc::getTextPosition(view.qzcontext, x0, y0);
    xc::showText(view.qzcontext, span.data(), span.size());
    xc::getTextPosition(view.qzcontext, x1, y1);
    const float w = static_cast<float>(std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0)));
    dx = (a == 2 || a == 6 || a == 10) ? 0.5f * w : w;
  }
  float dy = 0.0f;
  // Alignments 5 to 8 move the origin down by half the text height and 9 to 11 by the full height.
  // For example, textsize 0.4 cm at 35.43 pixels per centimetre gives h ≈ 14.17, so dy ≈ 7.09 for
  // alignment 6.
  if (a >= 5 && a <= 11) {
    const float h = plt2blk.textsize * plt1blk.cmtodelength;
    dy = a <= 8 ? 0.5f * h : h;
  }
  // The mode must be set back to Fill after measuring, or the text would stay invisible.
  xc::setTextDrawingMode(view.qzcontext, xc::TextDrawingMode::Fill);
  xc::showTextAtPoint(view.qzcontext, x - dx, y - dy, span.data(), span.size());
  xc::synchronize(view.qzcontext);
}

void screendevice::intstextsize(float height) {
  if (view.pathOpen == 1) endpath();
  xc::setFontSize(view.qzcontext, fontSizeFor(height));
}

void screendevice::stextfont(int32_t& ifont, int32_t inter) {
  // The set-up mode chooses the starting value: the stored font, or a reset to font 1 with an
  // optional report.
  if (setupmode::takesStored(inter)) {
    ifont = plt2blk.ifont;
  } else if (setupmode::resets(inter)) {
    ifont = 1;
    if (setupmode::reportsDefaults(inter))
      con::headed(kStextfont, {Line("INITIALISING TEXT FONT TO: 1 =  Geneva")});
  }
  if (view.pathOpen == 1) endpath();
  // The menu shows the present font and reads a new number within 1 to kScreenNbFont, with the
  // present one as the default.
  if (setupmode::valid(inter) && setupmode::showsMenu(inter)) {
    int ierr = 0;
    con::menuFrame(
        kStextfont,
        [&] {
          con::writeRule();
          con::text(std::string("SETTING TEXT FONT") + std::string(43 - 17, ' '));
          con::writeRule();
          con::out(Line("present value =").i(ifont, 6));
          for (const auto& f : kFonts) con::text(f.menu);
        },
        con::MenuEnd{{}, true, true, 99});
    inintegvindef(ifont, kScreenRanged.font, ifont, ierr);
  }
  // A valid mode with a font number in range stores the font and selects it at the size of the
  // current text height. A number out of range warns whatever the mode, and any other case reports
  // no action.
  if (setupmode::valid(inter) && ifont >= 1 && ifont <= kScreenNbFont) {
    plt2blk.ifont = ifont;
    // Font numbers start at 1, so entry ifont - 1 holds the name.
    xc::selectFont(view.qzcontext, kFonts[ifont - 1].name, fontSizeFor(plt2blk.textsize));
  } else if (ifont < 1 || ifont > kScreenNbFont) {
    con::warning(kStextfont, {Line("font number =").i(ifont, 6), Line("===> NO ACTION")});
  } else {
    con::noAction(kStextfont, inter);
  }
}
