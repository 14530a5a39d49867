// The attribute and text blocks and the single-value attribute set-ups.
#include "plot/attributes.h"

#include <vector>

#include "console/conout.h"
#include "console/iocom.h"
#include "console/prompts.h"
#include "plot/device.h"
#include "plot/frame.h"
#include "plot/plotio.h"
#include "plot/setup.h"

using con::out;
using con::text;

// Shared with plot/colours.cpp, whose set-up tables hold references to its fields; the set-ups in
// this file write their fields through the same kind of table.
Plt2blk plt2blk;
Pltcharblk pltcharblk;

// Each subplot title gets 20 blanks and each colour name 8, the widths the block's comments give
// for these strings.
Pltcharblk::Pltcharblk() {
  for (auto& t : subplotitle) t.assign(20, ' ');
  for (auto& n : colornam) n.assign(8, ' ');
}

namespace {

// Each id names its routine in the warnings and edit boxes of that set-up.
const RoutineId kSlinewidth("slinewidth", " 5.2", "19-03-2009");
const RoutineId kSfillstyle("sfillstyle", " 3.2", "16-03-2009");
const RoutineId kStextsize("stextsize", " 7.1", "2013-04-06");
const RoutineId kStextangle("stextangle", " 2.1", "16-03-2009");
const RoutineId kStextalign("stextalign", " 2.3", "16-03-2009");

// ---- line thickness
const ValueSetup<float> kLineWidth{
    kSlinewidth,
    plt2blk.linewidth,
    0.02f,
    setupmode::checksCallers,
    [](float& w) {
      // Widths above 0.01 up to 1000 cm pass. Any other width, 0.01 itself included, becomes the
      // 0.02 default, so 0.005 and 2000 both give 0.02.
      if (w > 0.01f && w <= 1000.0f) return;
      // The rejected width is kept only for the warning text.
      const float old = w;
      w = 0.02f;
      con::warning(kSlinewidth,
                   {Line("LINE THICKNESS OUT OF RANGE:"),
                    Line(" line thickness (cm) =").f(old, 8, 3), Line(" min =").f(0.01, 8, 3),
                    Line(" max =").f(1000.0, 8, 3), Line("==> RESET line thickness =").f(w, 8, 3)});
    },
    [](float w) { out(Line("INITIALISING LINE THICKNESS TO:").f(w, 8, 3).a("cm")); },
    nullptr,
    [](float& w) {
      int ierr = 0;
      plotio::editBox(kSlinewidth, "          LINE THICKNESS",
                      {Line("present value in cm ....... ").f(w, 8, 3)});
      // The present width is the answer taken at RETURN, and the answer is held to the
      // line-thickness range of 0.01 to 1000.
      inrealvindef(w, kAttributeRanged.lineWidth, w, ierr);
    },
    [](float& w, int32_t) {
      // The width is stored first, so the block holds it whether or not a plot is open.
      plt2blk.linewidth = w;
      // The driver hears of the width only while it has a plot open; the
      // next opening sends the width again.
      if (iocom.lplotf) {
        // The driver takes device units, so the width in cm goes through lengthcm2de before it is
        // sent.
        float dw = 0.0f;
        lengthcm2de(dw, w);
        device().intslinewidth(dw);
      }
    }};

// ---- text height
const ValueSetup<float> kTextSize{
    kStextsize,
    plt2blk.textsize,
    0.5f,
    setupmode::checksCallers,
    [](float& h) {
      // The range its question takes, 0.02 itself included.
      const Ranged<float>& q = kAttributeRanged.textHeight;
      if (h >= q.low && h <= q.high) return;
      const float old = h;
      // A height that is too small takes the minimum, and one that is too large takes the 0.5
      // default: 0.01 becomes 0.02 and 2000 becomes 0.5.
      h = h < q.low ? q.low : 0.5f;
      con::warning(kStextsize,
                   {Line("TEXT HEIGHT (cm) OUT OF RANGE:"), Line(" text height =").f(old, 8, 3),
                    Line(" min         =").f(q.low, 8, 3), Line(" max         =").f(q.high, 8, 3),
                    Line("==> RESET text height =").f(h, 8, 3)});
    },
    [](float h) { out(Line("INITIALISING TEXT SIZE TO:").f(h, 8, 3).a("cm")); },
    nullptr,
    [](float& h) {
      int ierr = 0;
      plotio::editBox(kStextsize, "                TEXT SIZE",
                      {Line("present value in cm .......... ").f(h, 8, 3)});
      inrealvindef(h, kAttributeRanged.textHeight, h, ierr);
    },
    [](float& h, int32_t inter) {
      // The block keeps the height in either case. Unlike the width, the height goes to the driver
      // in cm, unconverted.
      plt2blk.textsize = h;
      if (iocom.lplotf) {
        device().intstextsize(h);
      } else {
        // With no plot open, the caller is warned, along with its mode, that only the stored value
        // changed.
        con::warning(
            kStextsize,
            {Line("inter =").i(inter, 6), Line("Attempting to set textsize with"),
             Line("a closed plot file"), Line("===> Value stored but no further call to lib")});
      }
    }};

// ---- fill style
const ValueSetup<int32_t> kFillStyle{
    kSfillstyle,
    plt2blk.ifillstyle,
    1,
    setupmode::takesCallers,
    [](int32_t& v) {
      // Above 1 the style is taken modulo 2, so 5 gives 1 (filled) and 4 gives 0 (hollow). Below 0
      // it becomes 1.
      if (v > 1) {
        const int32_t old = v;
        v = v % 2;
        con::warning(kSfillstyle,
                     {Line("trying to set style nb =").i(old, 6), Line("max style nb =").i(1, 6),
                      Line("===> RESET style nb =").i(v, 6)});
      } else if (v < 0) {
        const int32_t old = v;
        v = 1;
        con::warning(kSfillstyle,
                     {Line("trying to set nb of style  =").i(old, 6), Line("min style nb = 0"),
                      Line("===> RESET style nb =").i(v, 6)});
      }
    },
    [](int32_t) { text("INITIALISING FILL STYLE TO: filled"); },
    nullptr,
    [](int32_t& v) {
      int ierr = 0;
      plotio::editBox(kSfillstyle, "     POLYGON FILL STYLES",
                      {Line("currently stored   :").i(plt2blk.ifillstyle, 6),
                       Line("suggested new value:").i(v, 6), Line("hollow ....................0"),
                       Line("filled ....................1")});
      // The stored value and the proposed one are shown side by side. The answer is held to 0..1,
      // and the proposal is kept at RETURN.
      inintegvindef(v, kAttributeRanged.fillStyle, v, ierr);
    },
    nullptr};

// ---- text angle
const ValueSetup<float> kTextAngle{
    kStextangle,
    plt2blk.textangle,
    0.0f,
    nullptr,
    nullptr,
    [](float) { text("INITIALISING TEXT ANGLE TO: 0.0"); },
    nullptr,
    [](float& a) {
      int ierr = 0;
      plotio::editBox(kStextangle, "         TEXT ANGLE (degrees)",
                      {Line("currently stored   :").f(plt2blk.textangle, 8, 3),
                       Line("suggested new value:").f(a, 8, 3)});
      // Any angle in degrees is taken: no ranged question is used, and this set-up has no range
      // test.
      inrealdef(a, "text angle in degrees", a, ierr);
    },
    nullptr};

// ---- text alignment
std::vector<Line> alignHelp() {
  // The help box is built of 43-character lines. Its diagram places codes 1 to 11 around the text,
  // and a negative code trims blanks.
  const std::string dashes(43, '-');
  const std::string blanks(43, ' ');
  std::vector<Line> body;
  for (const std::string& l :
       {dashes, std::string("          SETTING TEXT ALIGNMENT           "), dashes,
        std::string(" |just| indicates where the x,y point      "),
        std::string("      is relative to the textstring        "),
        std::string(" if just < 0 leading and trailing blanks   "),
        std::string("      will be ignored                      "), blanks,
        std::string("   9              10              11       "),
        std::string("   |---------------|---------------|       "),
        std::string("   5<==textstring==6==============>7       "),
        std::string("   |---------------|---------------|       "),
        std::string("   1               2               3       "), blanks, dashes})
    body.push_back(Line(l));
  return body;
}

// Codes 0, 4 and 8 (either sign) name no place on the text.
bool alignmentCode(int32_t v) { return v % 4 != 0; }

const ValueSetup<int32_t> kTextAlign{
    kStextalign,
    plt2blk.just,
    -1,
    setupmode::takesCallers,
    [](int32_t& v) {
      // This check only holds the code to -11..11. The codes 0, 4 and 8 pass here and are moved at
      // the apply step.
      const Ranged<int32_t>& q = kAttributeRanged.textAlign;
      if (v >= q.low && v <= q.high) return;
      const int32_t old = v;
      // An out-of-range code gives the -1 default, so 12 and -20 both become -1.
      v = -1;
      con::warning(kStextalign,
                   {Line("trying to set justif =").i(old, 6),
                    Line("justif must be in [" + fld::Imin(q.low) + "," + fld::Imin(q.high) + "]"),
                    Line("===> RESET justif =").i(v, 6)});
    },
    [](int32_t) {
      // The default -1 is code 1 with trimming, the left-bottom place in the diagram.
      text("INITIALISING TEXT ALIGNMENT TO: -1");
      text("=====> left-bottom trimmed");
    },
    nullptr,
    [](int32_t& v) {
      int ierr = 0;
      std::vector<Line> body = alignHelp();
      body.push_back(Line("currently stored   :").i(plt2blk.just, 6));
      body.push_back(Line("suggested new value:").i(v, 6));
      con::menuFrame(kStextalign, body, con::MenuEnd{{}});
      // A code that names no place on the text is refused and asked again
      // (the value in effect, even such a code, is kept at RETURN).
      const int32_t inEffect = v;
      for (;;) {
        inintegvindef(v, kAttributeRanged.textAlign, inEffect, ierr);
        // Example: with 4 in effect, an answer of 8 is refused and the question is asked again,
        // while RETURN keeps 4.
        if (v == inEffect || alignmentCode(v)) return;
        refuseAnswer(kAttributeRanged.textAlign.text, v, "NO PLACE ON THE TEXT:");
        // v is set back so that a refused answer can never leave the loop.
        v = inEffect;
      }
    },
    [](int32_t& v, int32_t) {
      // A code that names no place keeps its sign and moves to 1: 8 becomes 1 and -4 becomes -1. 0
      // has no sign, so it becomes -1.
      if (!alignmentCode(v)) {
        const int32_t old = v;
        v = v > 0 ? 1 : -1;
        con::warning(kStextalign, {Line("just =").i(old, 6), Line("===> RESET just =").i(v, 6)});
      }
      // The block takes the code only after this correction.
      plt2blk.just = v;
    }};

}  // namespace

// Each wrapper hands its value and mode to runSetup together with the table for that attribute.
void slinewidth(float& w, int32_t inter) { runSetup(kLineWidth, w, inter); }
void slinestyle(int32_t&, int32_t) {}
void sfillstyle(int32_t& istyle, int32_t inter) { runSetup(kFillStyle, istyle, inter); }
void stextsize(float& h, int32_t inter) { runSetup(kTextSize, h, inter); }
void stextangle(float& angle, int32_t inter) { runSetup(kTextAngle, angle, inter); }
void stextalign(int32_t& just, int32_t inter) { runSetup(kTextAlign, just, inter); }
