// Stereonet projections (Schmidt, Wulff) of directions in space onto the
// disc, and their set-ups.
#include "stereo/stereoproj.h"

#include <algorithm>
#include <cmath>

#include "console/conout.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "geometry/angles.h"

// The projection number read by spron, and each net's colatitude cap and radius factor, which
// set-ups write and the projection routines read.
Sprojtype sprojtype;
Schmidtparams schmidtparams;
Wulfparams wulfparams;

namespace {

const RoutineId kSspro("sspro", " 5.3", "07-10-2009");
const RoutineId kSschmidt("sschmidt", "1.20", "06-01-99  ");
const RoutineId kSwulf("swulf", " 1.3", "07-10-2009");
const RoutineId kSpron("spron", " 2.4", "07-10-2009");

// Fixed sketch lines printed between rules in the projection menu.
const char* const kSketch[11] = {
    "          &&&&&&&&&&&&&             ", "           &&&&&&&&&&&              ",
    "             &&&&&#&                ", "               &&& .                ",
    "                    .               ", "     /***************.*************/",
    "    /                 .           / ", "   /                  |          /  ",
    "  /                   V         /   ", " /                    #        /    ",
    "/*****************************/     "};

// The menu is shown, then the projection number is asked within 1..4 with the current number as
// default. The answer is written into iproj.
void ssproMenu(int32_t& iproj) {
  std::vector<Line> body = {Line("STEREOGRAPHIC PROJECTION SET UP"),
                            Line("(azimuth,plunge) ---> (x,y) in plane"), con::rule()};
  for (const char* l : kSketch) body.push_back(Line(l));
  body.push_back(con::rule());
  body.push_back(Line("current projection number =").i(iproj, 4));
  body.push_back(con::rule());
  // Where north and east point on the page (x to the right, y up, as the
  // beach balls' start-up scaling puts them): direct nets draw azimuth 0 on
  // +x, retrograde ones on +y (spron).
  for (const char* l : {"Projection                   command", "Wulff = conformal = Inversion",
                        "   direct     X,Y axis ............1 north right, east up",
                        "   retrograde X,Y axis ............2 north up, east right",
                        "Schmidt = Lambert Azimuthal equal area",
                        "   direct     X,Y axis ............3 north right, east up",
                        "   retrograde X,Y axis ............4 north up, east right"})
    body.push_back(Line(l));
  con::menuFrame(kSspro, body, con::MenuEnd{{}});
  int ierr = 0;
  inintegvindef(iproj, kStereoProjection, iproj, ierr);
}

// The net parameter set-ups differ only in their texts and in what they
// store.
struct NetSetup {
  const RoutineId& id;
  const char* initLine;
  const char* showLine;
  const char* description;
};

const NetSetup kSchmidtNet{kSschmidt, "INITIALIZING SCHMIDT PROJECTION", "SCHMIDT PROJECTION",
                           "Azimuthal Equal Area (Lambert,1772)"};
const NetSetup kWulffNet{kSwulf, "INITIALIZING WULFF PROJECTION", "WULFF PROJECTION",
                         "Inversion or stereographic conformal"};

// Reset modes print the initialisation lines and set the cap to 180 degrees. Menu modes only show
// the net's name and description; nothing is asked. The caller stores the value in radians.
void netSetup(const NetSetup& s, float& maxcolatd, int32_t inter) {
  if (setupmode::resets(inter) || setupmode::resetsAll(inter)) {
    con::headed(s.id, {Line(s.initLine), Line(s.description)});
    maxcolatd = 180.0f;
  }
  if (setupmode::showsMenu(inter))
    con::menuFrame(s.id, {Line(s.showLine), Line(s.description)}, con::MenuEnd{{}});
}

// One projection formula: r as a function of the (capped) colatitude.
template <class Radius>
void projectNet(float* x, float* y, const float* az, const float* pl, int32_t n, float maxcolat,
                Radius radius) {
  // az[i] and pl[i] are read into locals before x[i] and y[i] are written, so the outputs may
  // alias the inputs. For plunge π/2 (straight down), c is 0 and the point is the centre. For a
  // horizontal direction, c is π/2 and the point lands on the unit circle.
  for (int32_t i = 0; i < n; ++i) {
    const float a = az[i];
    // With the 180-degree cap (π), the cap only binds when the plunge is below -π/2.
    const float c = std::min(maxcolat, kHalfPi - pl[i]);
    const float r = radius(c);
    x[i] = r * std::cos(a);
    y[i] = r * std::sin(a);
  }
}

}  // namespace

// A reset sets number 4 and prints it. If the mode neither fetches nor resets, the caller's iproj
// is used. The number is stored, and the chosen net's parameters are reset. An invalid number
// brings an error and the menu again, until the number is valid.
void sspro(int32_t& iproj, int32_t inter) {
  if (setupmode::takesStored(inter)) {
    iproj = sprojtype.iproj;
  } else if (setupmode::resets(inter) || setupmode::resetsAll(inter)) {
    iproj = 4;
    con::headed(kSspro, {Line("INITIALIZING STEREOGRAPHIC PROJECTION"),
                         Line("projection number =").i(iproj, 4),
                         Line("projection = Schmidt, retrograde X,Y axis")});
  }
  bool forced = false;
  for (;;) {
    if (setupmode::showsMenu(inter) || forced) ssproMenu(iproj);
    sprojtype.iproj = iproj;
    // colat is a local because kReset makes the net set-up overwrite it with 180 before storing
    // its radian value.
    float colat = 180.0f;
    if (iproj == 1 || iproj == 2) {
      swulf(colat, setupmode::kReset);
      return;
    }
    if (iproj == 3 || iproj == 4) {
      sschmidt(colat, setupmode::kReset);
      return;
    }
    con::error(kSspro, {Line("iproj = ").i(iproj, 4), Line("NO SUCH PROJECTION AVALAIBLE")});
    forced = true;
  }
}

void sschmidt(float& maxcolatd, int32_t inter) {
  netSetup(kSchmidtNet, maxcolatd, inter);
  schmidtparams.maxcolat = rad(maxcolatd);
  // √2 puts horizontal directions on the unit circle: √2·sin(45°) = 1.
  schmidtparams.rscale = 1.4142135f;
}

void swulf(float& maxcolatd, int32_t inter) {
  netSetup(kWulffNet, maxcolatd, inter);
  wulfparams.maxcolat = rad(maxcolatd);
}

void schmidtn(float* x, float* y, const float* az, const float* pl, int32_t n) {
  const float rscale = schmidtparams.rscale;
  projectNet(x, y, az, pl, n, schmidtparams.maxcolat,
             [rscale](float c) { return std::sin(c / 2.0f) * rscale; });
}

void wulfn(float* x, float* y, const float* az, const float* pl, int32_t n) {
  // For a horizontal direction, tan(π/4) = 1, so the stereographic net needs no factor.
  projectNet(x, y, az, pl, n, wulfparams.maxcolat, [](float c) { return std::tan(c / 2.0f); });
}

// Odd numbers are direct and even ones retrograde. Swapping the x and y pointers turns r cos az
// into y, so azimuth 0 (north) plots at (0, r), up the page. An invalid stored number is reported,
// sspro is run in kEdit, and the switch is tried again.
void spron(float* x, float* y, const float* az, const float* pl, int32_t n) {
  for (;;) {
    switch (sprojtype.iproj) {
      case 1:
        wulfn(x, y, az, pl, n);
        return;
      case 2:
        wulfn(y, x, az, pl, n);
        return;
      case 3:
        schmidtn(x, y, az, pl, n);
        return;
      case 4:
        schmidtn(y, x, az, pl, n);
        return;
      default:
        break;
    }
    con::error(kSpron,
               {Line("iproj = ").i(sprojtype.iproj, 5), Line("NO SUCH PROJECTION AVALAIBLE")});
    // p only supplies sspro's reference argument; the retry reads the number that sspro stores in
    // sprojtype.
    int32_t p = 4;
    sspro(p, setupmode::kEdit);
  }
}
