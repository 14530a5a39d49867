#include "stereo/setups.h"

#include <vector>

#include "console/banners.h"
#include "console/iocom.h"
#include "console/prompts.h"
#include "plot/attributes.h"
#include "stereo/stereoio.h"

using curvio::Source;
using stereoio::fit;
using stereoio::out;
using stereoio::rule;
using stereoio::text;

Dspgcbk dspgcbk;
Dspaxbk dspaxbk;
Stefram2 stefram2;

const char* const labelname[kNbFrameLabels] = {"X axis     ", "Y axis     ", "Upper Right",
                                               "Lower Right", "Lower Left ", "Upper Left "};

namespace {

const RoutineId kSdspgc("sdspgc", " 1.3", "2015-11-17");
const RoutineId kSdspaxsymb("sdspaxsymb", " 4.2", "2010-06-30");
const RoutineId kSrepstereo0("srepstereo0", " 4.2", "08-10-2009");
const RoutineId kSrepstereolabel1("srepstereol", "1.00", "14-04-99  ");
const RoutineId kSrepstereonp("srepstereon", "1.00", "14-04-99  ");

int ierrDummy = 0;

const char* const kExit = "EXIT ..........................99";

// The two point-count set-ups: same modes, same menu shape.
struct CountSetup {
  const RoutineId& id;
  int32_t& field;
  int32_t def;
  const char* initLine;
  const char* header;
  int width;  // columns of the count in the menu (0: its own width)
  const char* prompt;
  bool tail;  // the menu ends with the menu tail line (otherwise a rule)
};

void countSetup(const CountSetup& s, int32_t& v, int32_t inter) {
  switch (curvio::source(inter)) {
    case Source::Stored:
      v = s.field;
      break;
    case Source::Reset:
      v = s.def;
      stereoio::headed(s.id, {text(s.initLine)});
      break;
    case Source::Caller:
      break;
  }
  if (curvio::editing(inter)) {
    for (;;) {
      Line item("nb of points to draw ..........10");
      if (s.width > 0)
        item.i(v, s.width);
      else
        item.imin(v);
      std::vector<Line> body = {rule(), text(s.header), rule(), item, rule(), text(kExit)};
      if (!s.tail) body.push_back(rule());
      const int32_t c = stereoio::menuChoice(s.id, body, true, s.tail);
      if (c == 10) inintegvindef(v, s.prompt, v, 1, 1000, ierrDummy);
      if (c == 99) break;
    }
  }
  s.field = v;
}

const CountSetup kGreatCircle{kSdspgc,
                              dspgcbk.npgc,
                              40,
                              "INITIALIZING GREAT CIRCLE PARAMETERS",
                              "      GREAT CIRCLES PARAMETERS: ",
                              0,
                              "nb of pts per great circle",
                              false};
const CountSetup kFrameCircle{kSrepstereonp,
                              stefram2.npcircle,
                              200,
                              "INITIALIZING STEREO FRAME: number of points",
                              "STEREO FRAME NUMBER OF POINT:              ",
                              5,
                              "nb of pts per curve",
                              true};

// Axis symbols: the range test of one symbol of the pair.
struct SymbolSlot {
  const char* label;
  int32_t reset;
};
const SymbolSlot kStandard{"Standard  symbol =", 1};
const SymbolSlot kAlternate{"Alternate symbol =", -1};

void checkSymbol(const SymbolSlot& slot, int32_t& v) {
  if (v >= -99 && v <= 101) return;
  const int32_t bad = v;
  v = slot.reset;
  curvio::warning(kSdspaxsymb, {Line(slot.label).i(bad, 4),
                                Line("outside [").i(-99, 4).a(",").i(101, 4).a("]"),
                                text("==> RESETTING TO:"), Line(slot.label).i(v, 4)});
}

void axisSymbolMenu(int32_t& istd, int32_t& ialt, int32_t inter) {
  const bool setUp = inter == 200;
  for (;;) {
    submenuhead(kSdspaxsymb);
    if (iocom.lwito[1]) {
      std::vector<Line> body = {rule(), text("STEREOPLOT AXIS SYMBOLS"),
                                text("Standard  symbol <-> standard hemisphere"),
                                text("Alternate symbol <-> opposite hemisphere"), rule()};
      if (setUp) {
        body.push_back(text("set up:"));
      } else {
        body.push_back(text("currently stored:"));
        body.push_back(Line("standard  type =").i(dspaxbk.istdsymb, 4));
        body.push_back(Line("alternate type =").i(dspaxbk.ialtsymb, 4));
        body.push_back(text("---------------------"));
        body.push_back(text("ready to store:"));
      }
      body.push_back(Line("standard  type =").i(istd, 4));
      body.push_back(Line("alternate type =").i(ialt, 4));
      body.push_back(rule());
      body.push_back(text("Axis symbol ... symbol number"));
      body.push_back(text("arrow    ................ 101"));
      body.push_back(text("line     ................ 100"));
      for (const Line& l : body) out(l);
      int32_t catalogue = 0;
      ssymboltype(catalogue, 102);
      for (const Line& l :
           {rule(), text("MODIFY:"), text(" standard type ............... 10"),
            text(" alternate type .............. 20"),
            text(setUp ? "SET UP IS OK ==> EXIT ........ 99" : "STORE AND EXIT ............... 99")})
        out(l);
      menutail();
    }
    const int32_t c = stereoio::yourChoice();
    if (c == 10) inintegvindef(istd, "standard symbol type", istd, -99, 101, ierrDummy);
    if (c == 20) inintegvindef(ialt, "alternate symbol type", ialt, -99, 101, ierrDummy);
    if (c == 99) return;
  }
}

// Frame label defaults by index (1..6).
const char* defaultLabel(int32_t index) {
  return index == 1 ? "North" : index == 2 ? "East" : "None";
}
int32_t defaultLabelFlag(int32_t index) { return index <= 2 ? 1 : 0; }

void labelMenu(std::string& txt, int32_t& flag, int32_t& index) {
  for (;;) {
    const int32_t c = stereoio::menuChoice(
        kSrepstereolabel1,
        {rule(), text("STEREO FRAME LABELS"), rule(),
         Line("label position        :").a(labelname[index - 1]),
         Line("label index...........1").i(index, 4), Line("label text............2").a(txt),
         Line("draw label (0/1)......3").i(flag, 4), rule(), text("EXIT ................99")});
    if (c == 1) inintegvindef(index, "label index", index, 1, 6, ierrDummy);
    if (c == 2) {
      const std::string current = txt;
      inchardef(txt, static_cast<int>(current.size()), "text to draw", current, ierrDummy);
    }
    if (c == 3)
      inintegvindef(flag, "whether to draw label (0=no/1=yes)", flag, 0, 1, ierrDummy);
    if (c == 99) return;
  }
}

void frameMenu() {
  for (;;) {
    std::vector<Line> body = {rule(), text("STEREO FRAME PARAMETERS"), rule(),
                              text("position   :     label     :?:command")};
    for (int32_t i = 0; i < kNbFrameLabels; ++i)
      body.push_back(text(fld::A(labelname[i], 11) + ":" + fld::A(fit(stefram2.label[i], 15), 15) +
                          ":" + fld::L(stefram2.llabel[i], 1) + ":.." + fld::I(i + 1, 1)));
    body.push_back(Line("nb of points to draw ..........10").i(stefram2.npcircle, 7));
    body.push_back(Line("draw axis......................20").l(stefram2.ldrawaxis, 1));
    body.push_back(Line("draw tics......................30").l(stefram2.ldrawtics, 1));
    body.push_back(rule());
    body.push_back(text(kExit));
    const int32_t c = stereoio::menuChoice(kSrepstereo0, body);
    if (c >= 1 && c <= kNbFrameLabels) {
      std::string txt(35, ' ');
      int32_t flag = 0;
      int32_t index = c;
      srepstereolabel1(txt, flag, index, 2);
    } else if (c == 10) {
      int32_t np = stefram2.npcircle;
      srepstereonp(np, 2);
    } else if (c == 20) {
      inlogicdef(stefram2.ldrawaxis, "whether to draw axis", stefram2.ldrawaxis, ierrDummy);
    } else if (c == 30) {
      inlogicdef(stefram2.ldrawtics, "whether to draw ticks", stefram2.ldrawtics, ierrDummy);
    } else if (c == 99) {
      return;
    }
  }
}

}  // namespace

void sdspgc(int32_t& npgc, int32_t inter) { countSetup(kGreatCircle, npgc, inter); }

void srepstereonp(int32_t& npcircle, int32_t inter) { countSetup(kFrameCircle, npcircle, inter); }

void sdspaxsymb(int32_t& istd, int32_t& ialt, int32_t inter) {
  switch (curvio::source(inter)) {
    case Source::Stored:
      istd = dspaxbk.istdsymb;
      ialt = dspaxbk.ialtsymb;
      break;
    case Source::Reset:
      istd = 1;
      ialt = -1;
      stereoio::headed(kSdspaxsymb, {text("INITIALIZING STEREOPLOT AXIS SYMBOLS")});
      break;
    case Source::Caller:
      break;
  }
  if (inter == 0 || inter == 1 || inter == 200) {
    checkSymbol(kStandard, istd);
    checkSymbol(kAlternate, ialt);
  }
  if (curvio::editing(inter)) axisSymbolMenu(istd, ialt, inter);
  if (inter == 200) return;
  dspaxbk.istdsymb = istd;
  dspaxbk.ialtsymb = ialt;
}

void srepstereo0(int32_t inter) {
  if (inter == 4 || inter == 5) {
    stereoio::headed(kSrepstereo0, {text("INITIALIZING STEREO FRAME")});
    stefram2.npcircle = 200;
    stefram2.ldrawaxis = true;
    stefram2.ldrawtics = true;
    for (int32_t i = 1; i <= 2; ++i) {
      stefram2.llabel[i - 1] = true;
      stefram2.label[i - 1] = fit(defaultLabel(i), kFrameLabelLen);
    }
  }
  if (inter >= 4 && inter <= 7) {
    for (int32_t i = 3; i <= kNbFrameLabels; ++i) {
      stefram2.llabel[i - 1] = false;
      stefram2.label[i - 1] = fit(defaultLabel(i), kFrameLabelLen);
    }
  }
  if (curvio::editing(inter)) frameMenu();
}

void srepstereolabel1(std::string& txt, int32_t& flag, int32_t& index, int32_t inter) {
  int32_t mode = inter;
  if (index < 1 || index > kNbFrameLabels) {
    errorhead(kSrepstereolabel1);
    out(Line("label number =").i(index, 4));
    out(text("label number must be in [1,6]"));
    index = kNbFrameLabels;
    out(Line("==> label number reset to =").i(index, 4));
    errortail00();
    mode = 2;
  }
  if (mode == 2 || mode == 3) {
    txt = fit(stefram2.label[index - 1], txt.size());
    flag = stefram2.llabel[index - 1] ? 1 : 0;
  } else if (mode == 4 || mode == 5) {
    stereoio::headed(kSrepstereolabel1, {text("INITIALIZING STEREO FRAME LABEL")});
    txt = fit(defaultLabel(index), txt.size());
    flag = defaultLabelFlag(index);
  } else if (flag != 0 && flag != 1) {
    errorhead(kSrepstereolabel1);
    out(Line("draw or not (0/1) =").i(flag, 4));
    out(text("should be in [0,1]"));
    flag = 0;
    out(Line("==>reset to =").i(flag, 4));
    errortail00();
    mode = 2;
  }
  if (curvio::editing(mode)) labelMenu(txt, flag, index);
  stefram2.llabel[index - 1] = flag == 1;
  stefram2.label[index - 1] = fit(txt, kFrameLabelLen);
}
