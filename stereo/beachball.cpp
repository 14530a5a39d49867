// The beach-ball command: one stereonet per focal mechanism, 20 to a page.
#include "stereo/beachball.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "console/conout.h"
#include "console/iocom.h"
#include "console/numtext.h"
#include "console/setupmode.h"
#include "curves/curvio.h"
#include "geometry/angles.h"
#include "geometry/stress.h"
#include "plot/plot.h"
#include "stereo/drawing.h"
#include "stereo/setups.h"
#include "stereo/stereoproj.h"

using con::out;
using con::rule;
using curvio::fit;

Bbsettings bbsettings;

namespace {

const RoutineId kFpsbchbll("fpsbchbll", " 8.0", "2012-04-27");

constexpr int32_t kNetsPerPage = 20;
constexpr int32_t kNetsPerColumn = 5;
constexpr float kPitch = 3.0f;           // user units between net centres
constexpr float kLabelY = -1.2f;         // event label below the net centre
constexpr float kTextHeight = 0.4f;      // cm
constexpr float kStampX = 10.5f, kStampY = 28.0f;
constexpr float kPageTextX = 2.0f, kPageTextY = 28.0f;

// A net has set the subplot's transform since the settings were reset.
// Until then the subplot holds no transform of this command's, and the
// scaling offered is the one the first net will take.
bool netPlaced = false;

void resetSettings() {
  netPlaced = false;
  Bbsettings& s = bbsettings;
  s.bbplotname = "fps_bb.ps";
  const int32_t symbols[3][2] = {{1, -1}, {4, -4}, {3, -3}};
  std::copy(&symbols[0][0], &symbols[0][0] + 6, &s.ipbtsymb[0][0]);
  const float scale[6] = {4.0f, 4.0f, 1.5f, 0.0f, 0.0f, 1.5f};
  std::copy(scale, scale + 6, s.bbscale);
  s.axsymbsize = 0.3f;
}

// Symbol size, text height and alignment of the open plot, saved around
// the command.
struct SavedText {
  float size = 0.0f, height = 0.0f;
  int32_t just = 0;
  void save() {
    ssymbolsize(size, setupmode::kFetch);
    stextsize(height, setupmode::kFetch);
    stextalign(just, setupmode::kFetch);
  }
  void restore() {
    ssymbolsize(size, setupmode::kStore);
    stextsize(height, setupmode::kStore);
    stextalign(just, setupmode::kStore);
  }
};

void menuBody(int32_t nmax, int32_t ndata, bool lrad) {
  const std::string dashes(32, '-');
  std::vector<Line> body = {rule(),
                            Line("SET UP:"),
                            Line(dashes),
                            Line("DATA:"),
                            Line("maximum nb of data =").i(nmax, 6),
                            Line("current nb of data =").i(ndata, 6),
                            Line("angles in radians  :").l(lrad, 1),
                            Line(dashes),
                            Line("PLOT:"),
                            Line("plot file name:").a(fit(bbsettings.bbplotname, 20))};
  for (const char* l :
       {"open plot file  ..............10", "scaling ......................11",
        "plot parameters ..............12", "close file = end plot ........20",
        "stereo type..................300", "symbol types ................310"})
    body.push_back(Line(l));
  con::lines(body);
}

// The centre of net k of a page (0..19, a column of kNetsPerColumn from the
// bottom up, then the next column) for the scaling b, centimetres: its x
// from its column, its y from its row.
float netX(const float* b, int32_t k) {
  return b[0] + kPitch * b[2] * static_cast<float>(k / kNetsPerColumn);
}
float netY(const float* b, int32_t k) {
  return b[1] + kPitch * b[5] * static_cast<float>(k % kNetsPerColumn);
}

void scalingDialogue(int32_t isub) {
  int32_t s = isub;
  ssubplot(s, setupmode::kStore);
  const std::string bar(31, '=');
  for (const std::string& l : {bar, std::string(" SCALING FOR LOWER LEFT STEREO "), bar})
    con::text(l);
  float* b = bbsettings.bbscale;
  // After a run the transform of its last net is offered; before the first
  // net, the scaling in effect is put in place to be offered.
  if (!netPlaced) sus2cm1(b[0], b[1], b[2], b[3], b[4], b[5], setupmode::kStore);
  float before[6];
  std::copy(b, b + 6, before);
  sus2cm1(b[0], b[1], b[2], b[3], b[4], b[5], setupmode::kFetchEdit);
  // The scales that the transform takes can still place the last nets of a
  // page, kPitch user units on from the first, where single precision holds
  // no number: refused here, without a pause, rather than net by net at
  // the run.
  if (!std::isfinite(netX(b, kNetsPerPage - 1)) || !std::isfinite(netY(b, kNetsPerColumn - 1))) {
    con::note(kFpsbchbll, {Line("xx   =").g(b[2], 15, 3).a("yy   =").g(b[5], 15, 3),
                           Line("THE LAST NETS OF A PAGE WOULD NOT BE FINITE"),
                           Line("===> REFUSED, PREVIOUS TRANSFORM KEPT")});
    std::copy(before, before + 6, b);
    sus2cm1(b[0], b[1], b[2], b[3], b[4], b[5], setupmode::kStore);
  }
}

// The three axes of a mechanism, in the order of ipbtsymb: the letter, and
// the axis named on each showing of its symbol menu.
struct PbtAxis {
  const char* letter;
  const char* named;
};
const PbtAxis kPbtAxes[3] = {{"P", "for the P axis (pressure, sigma 1)"},
                             {"B", "for the B axis (null, sigma 2)"},
                             {"T", "for the T axis (tension, sigma 3)"}};

void symbolDialogue() {
  for (int32_t m = 0; m < 3; ++m) {
    out(rule(':'));
    con::text(fit(std::string("choose symbols for ") + kPbtAxes[m].letter, 35));
    out(rule(':'));
    sdspaxsymb(bbsettings.ipbtsymb[m][0], bbsettings.ipbtsymb[m][1], setupmode::kEditUnstored,
               kPbtAxes[m].named);
  }
}

// "prefix a middle b" with a and b as plain digits, in a text of 35.
std::string rangeText(const std::string& prefix, int32_t a, const std::string& middle,
                      int32_t b) {
  std::string ca(12, ' '), cb(12, ' ');
  int32_t na = 0, nb = 0;
  intg2char(ca, na, 12, a);
  intg2char(cb, nb, 12, b);
  return fit(prefix + ca.substr(0, na) + middle + cb.substr(0, nb), 35);
}

// One beach ball: net k of the page (0..19) for mechanism i (from 0).
void drawNet(int32_t k, int32_t i, const float* const planes[6], const FixedTexts& label0,
             bool lrad) {
  const float* b = bbsettings.bbscale;
  float x0 = netX(b, k);
  float y0 = netY(b, k);
  float xx = b[2], xy = b[3], yx = b[4], yy = b[5];
  sus2cm1(x0, y0, xx, xy, yx, yy, setupmode::kStore);
  netPlaced = true;
  repstereo();
  ustext2(0.0f, kLabelY, label0[i]);

  float azr[2], dipr[2], rakr[2];
  for (int32_t j = 0; j < 2; ++j) {
    azr[j] = planes[3 * j][i];
    dipr[j] = planes[3 * j + 1][i];
    rakr[j] = planes[3 * j + 2][i];
    if (!lrad) {
      azr[j] = rad(azr[j]);
      dipr[j] = rad(dipr[j]);
      rakr[j] = rad(rakr[j]);
    }
  }
  dspgcfadn(azr, dipr, 2);
  for (int32_t j = 0; j < 2; ++j) {
    float azsr[3], plsr[3];
    fsadr2steff(azsr, plsr, azr[j], dipr[j], rakr[j], 0.0f);
    for (int32_t m = 0; m < 3; ++m) {
      sdspaxsymb(bbsettings.ipbtsymb[m][0], bbsettings.ipbtsymb[m][1], setupmode::kStore);
      dspaxfapn2(&azsr[m], &plsr[m], 1);
    }
  }
}

void run(const float* const planes[6], const FixedTexts& label0, int32_t ndata, int32_t isub,
         bool lrad) {
  // A plot that could not be opened takes no nets: the next RUN tries the
  // opening again.
  if (!plotOpenToDraw()) return;
  int32_t code = 0;
  swpinfo(code, setupmode::kFetch);
  const int32_t saved = code;
  if (code % 2 == 0) {
    int32_t odd = code + 1;
    swpinfo(odd, setupmode::kStore);
  }
  int32_t fill = 0;
  sfillstyle(fill, setupmode::kReset);
  int32_t npgc = 40;
  sdspgc(npgc, setupmode::kStore);
  int32_t s = isub;
  ssubplot(s, setupmode::kStore);

  const int32_t pages = ndata / kNetsPerPage + (ndata % kNetsPerPage != 0 ? 1 : 0);
  for (int32_t p = 1; p <= pages; ++p) {
    if (p > 1) newpage();
    float size = bbsettings.axsymbsize, height = kTextHeight, angle = 0.0f;
    ssymbolsize(size, setupmode::kStore);
    stextsize(height, setupmode::kStore);
    stextangle(angle, setupmode::kStore);
    const int32_t first = kNetsPerPage * (p - 1) + 1;
    const int32_t last = p == pages ? ndata : kNetsPerPage * p;

    int32_t just = -2;
    stextalign(just, setupmode::kStore);
    cmplotruninfo2(kStampX, kStampY);
    just = -1;
    stextalign(just, setupmode::kStore);
    const std::string pageText = rangeText("Page ", p, "/", pages);
    out(Line("PLOTTING").a(pageText));
    cmplotcharinfo2(pageText, 1, kPageTextX, kPageTextY, setupmode::kEdit);
    const std::string dataText = rangeText("Data ", first, " -> ", last);
    con::text(dataText);
    cmplotcharinfo2(dataText, 2, kPageTextX, kPageTextY, setupmode::kEdit);

    just = -6;
    stextalign(just, setupmode::kStore);
    for (int32_t i = first; i <= last; ++i) drawNet(i - first, i - 1, planes, label0, lrad);
  }
  int32_t restore = saved;
  swpinfo(restore, setupmode::kStore);
}

}  // namespace

void fpsbchbll(const float* azd1, const float* dipd1, const float* rakd1, const float* azd2,
               const float* dipd2, const float* rakd2, const FixedTexts& label0, int32_t nmax,
               int32_t ndata, int32_t isub, int32_t iangunit, int32_t inter) {
  const RoutineId& id = kFpsbchbll;
  ssubinfo2(id.name, id.version, id.date);
  if (setupmode::resets(inter)) {
    con::headed(id, {Line("INITIALIZING FPS PLOT PARAMETERS")});
    resetSettings();
    ssubexitinfo(id.name, id.version, id.date);
    return;
  }

  srepstereo0(setupmode::kReset);
  const bool lrad = iangunit != 1;
  // Only the first nmax entries exist, whatever count the caller passes.
  const int32_t ndraw = std::max<int32_t>(0, std::min(ndata, nmax));
  const float* const planes[6] = {azd1, dipd1, rakd1, azd2, dipd2, rakd2};
  SavedText saved;
  if (iocom.lplotf) saved.save();

  for (;;) {
    const int32_t c = con::menu(
        id, [&] { menuBody(nmax, ndata, lrad); },
        con::MenuEnd{{"RUN = PLOT FPS .............1000", "EXIT .........................99"},
                     true,
                     iocom.lwito[1]});

    if (c == 11) {
      scalingDialogue(isub);
    } else if (c == 12) {
      splotparam2(setupmode::kEdit);
    } else if (c == 300) {
      int32_t p = 1;
      sspro(p, setupmode::kFetchEdit);
    } else if (c == 310) {
      symbolDialogue();
    }

    if (c == 20) {
      plend();
    } else if (iocom.lplotf && c == 1000) {
      newpage();
    } else if (iocom.lplotf && c == 10) {
      plinit(bbsettings.bbplotname, setupmode::kFetchEdit);
    } else if (!iocom.lplotf && (c == 10 || c == 1000)) {
      plinit(bbsettings.bbplotname, setupmode::kFetchEdit);
      if (iocom.lplotf) saved.save();
    } else if (c == 99) {
      break;
    }

    if (c == 1000) run(planes, label0, ndraw, isub, lrad);
  }

  if (iocom.lplotf) saved.restore();
  ssubexitinfo(id.name, id.version, id.date);
}
