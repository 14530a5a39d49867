// Settings of stereonet drawing and their set-ups.
#include "stereo/setups.h"

#include <vector>

#include "console/conout.h"
#include "console/iocom.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "curves/curvio.h"
#include "plot/attributes.h"

using con::out;
using con::rule;
using curvio::fit;
using setupmode::Source;

// The three stores the drawing routines read: points per great circle, the axis symbol pair, and
// the net frame. Each set-up below writes the value in effect back into one of them.
Dspgcbk dspgcbk;
Dspaxbk dspaxbk;
Stefram2 stefram2;

// Each position name is padded to 11 characters and indexed by label index minus one, so label 1
// is "X axis" and label 6 is "Upper Left". The label menu and the frame menu both show these
// names.
const char* const labelname[kNbFrameLabels] = {"X axis     ", "Y axis     ", "Upper Right",
                                               "Lower Right", "Lower Left ", "Upper Left "};

namespace {

// These are the identities shown in each routine's banner head and in its warnings and errors.
const RoutineId kSdspgc("sdspgc", " 1.3", "2015-11-17");
const RoutineId kSdspaxsymb("sdspaxsymb", " 4.2", "2010-06-30");
const RoutineId kSrepstereo0("srepstereo0", " 4.2", "08-10-2009");
const RoutineId kSrepstereolabel1("srepstereol", "1.00", "14-04-99  ");
const RoutineId kSrepstereonp("srepstereon", "1.00", "14-04-99  ");

// The two point-count set-ups: same modes, same menu shape.
struct CountSetup {
  const RoutineId& id;
  // The stored count. It is written with the value in effect at the end of every call, whatever
  // the mode.
  int32_t& field;
  // The count used when the mode's source is the defaults. The initialisation line is printed at
  // the same time.
  int32_t def;
  const char* initLine;
  const char* header;
  int width;  // columns of the count in the menu (0: its own width)
  // The range the menu answer is held to, 1..1000 for both counts.
  const Ranged<int32_t>& question;
  bool tail;  // the menu ends with the menu tail line (otherwise a rule)
};

// The start value comes from the store, from the default or from the caller's v, as
// setupmode::source decides. In menu modes the menu loops until choice 99. Choice 10 asks for a
// new count in range with the current one as default, and any other choice just shows the menu
// again. Then v is stored.
void countSetup(const CountSetup& s, int32_t& v, int32_t inter) {
  int ierr = 0;
  switch (setupmode::source(inter)) {
    case Source::Stored:
      v = s.field;
      break;
    case Source::Defaults:
      v = s.def;
      con::headed(s.id, {Line(s.initLine)});
      break;
    case Source::Caller:
      break;
  }
  if (setupmode::showsMenu(inter)) {
    for (;;) {
      // The item text carries its command number 10. The count goes after it, either at the set
      // width or at its own width.
      Line item("nb of points to draw ..........10");
      if (s.width > 0)
        item.i(v, s.width);
      else
        item.imin(v);
      // The body is rebuilt on each pass so that the menu shows the count just answered.
      std::vector<Line> body = {rule(), Line(s.header), rule(), item, rule(), Line(con::kExit)};
      // The great-circle menu closes with a rule. The frame menu relies on the tail flag of
      // MenuEnd instead.
      if (!s.tail) body.push_back(rule());
      const int32_t c = con::menu(s.id, body, con::MenuEnd{{}, s.tail});
      if (c == 10) inintegvindef(v, s.question, v, ierr);
      if (c == 99) break;
    }
  }
  // This runs in every mode, so in the Caller case the caller's count is stored as given.
  s.field = v;
}

// Great circles: 40 points by default, the count printed at its own width, and the menu closed by
// a rule.
const CountSetup kGreatCircle{kSdspgc,
                              dspgcbk.npgc,
                              40,
                              "INITIALIZING GREAT CIRCLE PARAMETERS",
                              "      GREAT CIRCLES PARAMETERS: ",
                              0,
                              kStereoRanged.greatCirclePoints,
                              false};
// Primitive circle: 200 points by default, the count printed in 5 columns, and the menu closed by
// the menu tail line.
const CountSetup kFrameCircle{kSrepstereonp,
                              stefram2.npcircle,
                              200,
                              "INITIALIZING STEREO FRAME: number of points",
                              "STEREO FRAME NUMBER OF POINT:              ",
                              5,
                              kStereoRanged.framePoints,
                              true};

// Axis symbols: the range test of one symbol of the pair.
struct SymbolSlot {
  const char* label;
  // The value an out-of-range symbol is replaced with. It is 1 for the standard symbol and -1 for
  // the alternate, the same as the defaults of sdspaxsymb.
  int32_t reset;
  const Ranged<int32_t>& question;
};
const SymbolSlot kStandard{"Standard  symbol =", 1, kStereoRanged.standardSymbol};
const SymbolSlot kAlternate{"Alternate symbol =", -1, kStereoRanged.alternateSymbol};

// The bounds are inclusive (-99..101 for both symbols), and a value inside them is left as it is.
// Otherwise v becomes the slot's reset value, and the warning shows the bad value, the range and
// the new value. For example, a standard symbol of 150 becomes 1.
void checkSymbol(const SymbolSlot& slot, int32_t& v) {
  const Ranged<int32_t>& q = slot.question;
  if (v >= q.low && v <= q.high) return;
  const int32_t bad = v;
  v = slot.reset;
  con::warning(kSdspaxsymb, {Line(slot.label).i(bad, 4),
                             Line("outside [").i(q.low, 4).a(",").i(q.high, 4).a("]"),
                             Line("==> RESETTING TO:"), Line(slot.label).i(v, 4)});
}

// The menu loops until choice 99. Choices 10 and 20 ask again for the standard or the alternate
// symbol, within range and with the current value as default. In mode kEditUnstored only the pair
// being set up is shown. Other modes show the stored pair beside the pair ready to store.
void axisSymbolMenu(int32_t& istd, int32_t& ialt, int32_t inter, const char* axis) {
  int ierr = 0;
  const bool setUp = inter == setupmode::kEditUnstored;
  for (;;) {
    const con::MenuEnd end{
        {"MODIFY:", " standard type ............... 10", " alternate type .............. 20",
         setUp ? "SET UP IS OK ==> EXIT ........ 99" : "STORE AND EXIT ............... 99"},
        true,
        iocom.lwito[1]};
    // The body is printed by a callback, which ends by listing the symbol catalogue through
    // ssymboltype.
    const int32_t c = con::menu(
        kSdspaxsymb,
        [&] {
          std::vector<Line> body = {rule(), Line("STEREOPLOT AXIS SYMBOLS")};
          if (axis) body.push_back(Line(axis));
          for (Line l : {Line("Standard  symbol <-> standard hemisphere"),
                         Line("Alternate symbol <-> opposite hemisphere"), rule()})
            body.push_back(l);
          if (setUp) {
            body.push_back(Line("set up:"));
          } else {
            body.push_back(Line("currently stored:"));
            body.push_back(Line("standard  type =").i(dspaxbk.istdsymb, 4));
            body.push_back(Line("alternate type =").i(dspaxbk.ialtsymb, 4));
            body.push_back(Line("---------------------"));
            body.push_back(Line("ready to store:"));
          }
          body.push_back(Line("standard  type =").i(istd, 4));
          body.push_back(Line("alternate type =").i(ialt, 4));
          body.push_back(rule());
          body.push_back(Line("Axis symbol ... symbol number"));
          body.push_back(Line("arrow    ................ 101"));
          body.push_back(Line("line     ................ 100"));
          con::lines(body);
          // catalogue only gives ssymboltype its reference argument; its value is not read
          // afterwards here.
          int32_t catalogue = 0;
          ssymboltype(catalogue, setupmode::kListCatalogue);
        },
        end);
    if (c == 10) inintegvindef(istd, kStereoRanged.standardSymbol, istd, ierr);
    if (c == 20) inintegvindef(ialt, kStereoRanged.alternateSymbol, ialt, ierr);
    if (c == 99) return;
  }
}

// Frame label defaults by index (1..6).
const char* defaultLabel(int32_t index) {
  // Label 1 defaults to North, label 2 to East, and every other index to None.
  return index == 1 ? "North" : index == 2 ? "East" : "None";
}
// Only the first two labels are drawn by default.
int32_t defaultLabelFlag(int32_t index) { return index <= 2 ? 1 : 0; }

// The menu loops until choice 99. Choice 1 moves to another index in 1..6, and the position line
// follows it on the next showing. Choice 2 asks for new text, and choice 3 asks for the draw flag,
// 0 or 1.
void labelMenu(std::string& txt, int32_t& flag, int32_t& index) {
  int ierr = 0;
  for (;;) {
    const int32_t c = con::menu(
        kSrepstereolabel1,
        {rule(), Line("STEREO FRAME LABELS"), rule(),
         Line("label position        :").a(labelname[index - 1]),
         Line("label index...........1").i(index, 4), Line("label text............2").a(txt),
         Line("draw label (0/1)......3").i(flag, 4)},
        con::MenuEnd{{"EXIT ................99"}});
    if (c == 1) inintegvindef(index, kStereoRanged.labelIndex, index, ierr);
    if (c == 2) {
      // txt is both the target and the default, so a copy keeps the default intact. Its length
      // also sets how long the answer may be.
      const std::string current = txt;
      inchardef(txt, static_cast<int>(current.size()), "text to draw", current, ierr);
    }
    if (c == 3) inintegvindef(flag, kStereoRanged.labelFlag, flag, ierr);
    if (c == 99) return;
  }
}

// Each label row shows the position, the text fitted to 15 characters, the draw flag and its
// command 1..6. Choices 1..6 open that label's set-up and 10 opens the point-count set-up. Choices
// 20 and 30 ask for the two logicals, and 99 leaves.
void frameMenu() {
  int ierr = 0;
  for (;;) {
    std::vector<Line> body = {rule(), Line("STEREO FRAME PARAMETERS"), rule(),
                              Line("position   :     label     :?:command")};
    for (int32_t i = 0; i < kNbFrameLabels; ++i)
      body.push_back(Line(fld::A(labelname[i], 11) + ":" + fld::A(fit(stefram2.label[i], 15), 15) +
                          ":" + fld::L(stefram2.llabel[i], 1) + ":.." + fld::I(i + 1, 1)));
    body.push_back(Line("nb of points to draw ..........10").i(stefram2.npcircle, 7));
    body.push_back(Line("draw axis......................20").l(stefram2.ldrawaxis, 1));
    body.push_back(Line("draw tics......................30").l(stefram2.ldrawtics, 1));
    const int32_t c = con::menu(kSrepstereo0, body);
    if (c >= 1 && c <= kNbFrameLabels) {
      // This length is what the label set-up fits a fetched text to. The answer may be 35
      // characters long, but srepstereolabel1 cuts it to 15 when it stores it.
      std::string txt(35, ' ');
      int32_t flag = 0;
      int32_t index = c;
      srepstereolabel1(txt, flag, index, setupmode::kFetchEdit);
    } else if (c == 10) {
      // srepstereonp stores the count into stefram2.npcircle itself, so the local copy needs no
      // copying back.
      int32_t np = stefram2.npcircle;
      srepstereonp(np, setupmode::kFetchEdit);
    } else if (c == 20) {
      inlogicdef(stefram2.ldrawaxis, "whether to draw axis", stefram2.ldrawaxis, ierr);
    } else if (c == 30) {
      inlogicdef(stefram2.ldrawtics, "whether to draw ticks", stefram2.ldrawtics, ierr);
    } else if (c == 99) {
      return;
    }
  }
}

}  // namespace

// Both point-count set-ups go through countSetup; only their CountSetup tables differ.
void sdspgc(int32_t& npgc, int32_t inter) { countSetup(kGreatCircle, npgc, inter); }

void srepstereonp(int32_t& npcircle, int32_t inter) { countSetup(kFrameCircle, npcircle, inter); }

// The pair starts from the store, from the defaults 1/-1 or from the caller. It is range-checked
// in the checking modes and in kEditUnstored, then edited in the menu modes. Mode kEditUnstored
// returns without storing, so dspaxbk keeps its pair; every other mode stores the pair.
void sdspaxsymb(int32_t& istd, int32_t& ialt, int32_t inter, const char* axis) {
  switch (setupmode::source(inter)) {
    case Source::Stored:
      istd = dspaxbk.istdsymb;
      ialt = dspaxbk.ialtsymb;
      break;
    case Source::Defaults:
      istd = 1;
      ialt = -1;
      con::headed(kSdspaxsymb, {Line("INITIALIZING STEREOPLOT AXIS SYMBOLS")});
      break;
    case Source::Caller:
      break;
  }
  // The check runs before the menu, so the menu already shows the reset values.
  if (setupmode::checksCallers(inter) || inter == setupmode::kEditUnstored) {
    checkSymbol(kStandard, istd);
    checkSymbol(kAlternate, ialt);
  }
  if (setupmode::showsMenu(inter)) axisSymbolMenu(istd, ialt, inter, axis);
  if (inter == setupmode::kEditUnstored) return;
  dspaxbk.istdsymb = istd;
  dspaxbk.ialtsymb = ialt;
}

// A reset restores 200 points, both diameters, the ticks, and labels 1–2 as North and East, drawn.
// Both a reset and resetsAll set labels 3–6 to None, not drawn. The menu modes then show the frame
// menu.
void srepstereo0(int32_t inter) {
  if (setupmode::resets(inter)) {
    con::headed(kSrepstereo0, {Line("INITIALIZING STEREO FRAME")});
    stefram2.npcircle = 200;
    stefram2.ldrawaxis = true;
    stefram2.ldrawtics = true;
    for (int32_t i = 1; i <= 2; ++i) {
      stefram2.llabel[i - 1] = true;
      // Fitting to kFrameLabelLen keeps every stored label blank-padded to 15 characters.
      stefram2.label[i - 1] = fit(defaultLabel(i), kFrameLabelLen);
    }
  }
  if (setupmode::resets(inter) || setupmode::resetsAll(inter)) {
    for (int32_t i = 3; i <= kNbFrameLabels; ++i) {
      stefram2.llabel[i - 1] = false;
      stefram2.label[i - 1] = fit(defaultLabel(i), kFrameLabelLen);
    }
  }
  if (setupmode::showsMenu(inter)) frameMenu();
}

// An index outside 1..6 is set to 6 with an error, and the mode is switched to kFetchEdit so that
// the label is shown and can be edited. For example, index 0 becomes 6.
void srepstereolabel1(std::string& txt, int32_t& flag, int32_t& index, int32_t inter) {
  int32_t mode = inter;
  if (index < 1 || index > kNbFrameLabels) {
    const int32_t bad = index;
    index = kNbFrameLabels;
    con::error(kSrepstereolabel1,
               {Line("label number =").i(bad, 4), Line("label number must be in [1,6]"),
                Line("==> label number reset to =").i(index, 4)});
    mode = setupmode::kFetchEdit;
  }
  // The cases are tried in order: fetch from the store, then reset to defaults. Only a caller's
  // own values get the flag check, and a flag of 2 becomes 0 and forces the menu.
  if (setupmode::takesStored(mode)) {
    txt = fit(stefram2.label[index - 1], txt.size());
    flag = stefram2.llabel[index - 1] ? 1 : 0;
  } else if (setupmode::resets(mode)) {
    con::headed(kSrepstereolabel1, {Line("INITIALIZING STEREO FRAME LABEL")});
    txt = fit(defaultLabel(index), txt.size());
    flag = defaultLabelFlag(index);
  } else if (flag != 0 && flag != 1) {
    const int32_t bad = flag;
    flag = 0;
    con::error(kSrepstereolabel1, {Line("draw or not (0/1) =").i(bad, 4),
                                   Line("should be in [0,1]"), Line("==>reset to =").i(flag, 4)});
    mode = setupmode::kFetchEdit;
  }
  if (setupmode::showsMenu(mode)) labelMenu(txt, flag, index);
  // Label index is stored in every mode: the flag as true only when it equals 1, and the text
  // fitted to 15 characters.
  stefram2.llabel[index - 1] = flag == 1;
  stefram2.label[index - 1] = fit(txt, kFrameLabelLen);
}
