// PostScript texts and fonts: detext2, stextfont, intstextsize.

#include <cmath>
#include <cstdlib>

#include "console/conout.h"
#include "console/lengths.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "device_ps/psparams.h"
#include "geometry/angles.h"
#include "plot/attributes.h"
#include "plot/frame.h"

namespace {

const RoutineId kFontId("stextfont", " 2.1", "20-03-2009");
const RoutineId kTextId("detext2", " 1.0", "20-03-2009");
const RoutineId kSizeId("intstextsize", " 1.0", "20-03-2009");

const char* const kFontMenu[kPsNbFont] = {
    "Helvetica..................1", "Helvetica-Bold.............2",
    "Helvetica-Oblique..........3", "Helvetica-BoldOblique......4",
    "Times-Roman................5", "Times-Bold.................6",
    "Times-Italic...............7", "Times-BoldItalic...........8",
    "Courier....................9", "Courier-Bold..............10",
    "Courier-Oblique...........11", "Courier-BoldOblique.......12",
    "Symbol....................13", "Symbol-Bold...............14",
    "Symbol-Oblique............15", "Symbol-BoldOblique........16"};

// The part of the text that is written: without its leading and trailing
// blanks when the alignment code is negative.
std::string textSpan(const std::string& text) {
  if (plt2blk.just >= 0) return text;
  int ifirst = 0, ilast = 0;
  textlen(ifirst, ilast, text);
  if (ilast < ifirst) return std::string();
  return text.substr(ifirst - 1, ilast - ifirst + 1);
}

// The span as one string of the PostScript language.
std::string psString(const std::string& span) {
  std::string s = "(";
  for (char c : span) {
    if (c == '(' || c == ')' || c == '\\') s += '\\';
    s += c;
  }
  return s + ")";
}

// The text angle in degrees, reduced to (-360, 360) so that it fits its
// field; an angle that is not a finite number is reported and not applied.
float textAngle() {
  float a = plt2blk.textangle;
  if (!std::isfinite(a)) {
    con::warning(kTextId, {Line("text angle is not a finite number"),
                              Line("==> text written unrotated")});
    return 0.0f;
  }
  return std::fmod(a, 360.0f);
}

// The text height in whole points, without blanks. A height above 0 and
// below one point (the least text height, 0.02 cm, is 0.567 points) is
// written as 1: a font of size 0 has no width, and a PostScript reader
// fails to measure a centred or right-aligned text in it.
std::string sizeText() {
  float h = psparams.pstextsize;
  int32_t n = (h >= 2.0e9f) ? 2000000000 : (h <= -2.0e9f ? -2000000000 : static_cast<int32_t>(h));
  if (n == 0 && h > 0.0f) n = 1;
  return psint(n);
}

std::string fontName() {
  int32_t f = psparams.ipsfont;
  if (f < 1 || f > kPsNbFont) f = 1;
  return textTrim(psparams.fonts[f - 1]);
}

void textCompressedOrNews(float x, float y, const std::string& str) {
  bool compressed = psparams.ipstype == kPsCompressed;
  int32_t aj = std::abs(plt2blk.just);
  float angle = textAngle();
  int32_t row = aj / 4;
  float xs = x, ys = y;
  if (row != 0) {
    float d = 0.5f * psparams.pstextsize * static_cast<float>(row);
    float a = rad(angle);
    xs = x + d * std::sin(a);
    ys = y - d * std::cos(a);
  }
  if (!psmoveto(xs, ys, 0)) return;
  if (angle != 0.0f) pswrite(fld::F(angle, 7, 2) + " rotate");
  pswrite(sizeText() + " " + fontName() + " " +
          (compressed ? "sym" : "findfont exch scalefont setfont"));
  psrgbcolor(kPsColourText);
  int32_t column = aj % 4;
  if (column <= 1) {
    pswrite(str + " show");
  } else {
    std::string k = fld::I(column - 4, 2);
    pswrite(str);
    pswrite(compressed ? "sl " + k + " div 0 G" : "dup stringwidth pop " + k + " div 0 rmoveto");
    pswrite("show");
  }
  if (angle != 0.0f) pswrite(fld::F(-angle, 7, 2) + " rotate");
}

void textIllustrator(float x, float y, const std::string& str) {
  psstrokepath();
  if (!std::isfinite(x) || !std::isfinite(y)) {
    con::warning(kTextId,
                    {Line("text position is not a finite number"), Line("==> text not drawn")});
    return;
  }
  int32_t aj = std::abs(plt2blk.just);
  int32_t code = 0;
  if (aj == 2 || aj == 6 || aj == 10) code = 1;
  if (aj == 3 || aj == 7 || aj == 11) code = 2;
  float a = rad(textAngle());
  float c = std::cos(a), s = std::sin(a);
  pswrite("/_" + fontName() + " " + sizeText() + " " + psnum(1.64f * psparams.pstextsize) + " 0" +
          fld::I(code, 2) + " z [" + fld::F(c, 7, 3) + fld::F(s, 7, 3) + fld::F(-s, 7, 3) +
          fld::F(c, 7, 3) + fld::F(x, 8, 1) + fld::F(y, 8, 1) + "]e");
  pswrite(str + "t T");
}

}  // namespace

void psdevice::detext2(float x, float y, const std::string& text) {
  std::string str = psString(textSpan(text));
  if (psparams.ipstype == kPsIllustrator)
    textIllustrator(x, y, str);
  else
    textCompressedOrNews(x, y, str);
}

void psdevice::intstextsize(float height) {
  float h = height * plt1blk.cmtodelength;
  if (!std::isfinite(h)) {
    con::warning(kSizeId, {Line("text height is not a finite number"), Line("===> NO ACTION")});
    return;
  }
  psparams.pstextsize = h;
}

void psdevice::stextfont(int32_t& ifont, int32_t inter) {
  if (setupmode::takesStored(inter)) ifont = plt2blk.ifont;
  if (setupmode::resets(inter)) {
    ifont = 1;
    if (setupmode::reportsDefaults(inter))
      con::headed(kFontId, {Line("INITIALISING TEXT FONT TO: 1 = Helvetica")});
  }
  if (setupmode::valid(inter) && setupmode::showsMenu(inter)) {
    con::menuFrame(
        kFontId,
        [&] {
          con::writeRule();
          con::text("         TEXT FONT");
          con::writeRule();
          con::out(Line("present value.............. ").i(ifont, 6));
          for (const char* l : kFontMenu) con::text(l);
        },
        con::MenuEnd{{}, true, true, 99});
    int ierr = 0;
    inintegvindef(ifont, kPsRanged.font, ifont, ierr);
  }
  bool validFont = ifont >= 1 && ifont <= kPsNbFont;
  if (setupmode::valid(inter) && validFont) {
    plt2blk.ifont = ifont;
    psparams.ipsfont = ifont;
    psstrokepath();
    return;
  }
  if (!validFont)
    con::warning(kFontId, {Line("font number =").i(ifont, 6), Line("===> NO ACTION")});
  else
    con::noAction(kFontId, inter);
}
