#include "stereo/stereoproj.h"

#include <algorithm>
#include <cmath>

#include "console/banners.h"
#include "console/prompts.h"
#include "geometry/angles.h"
#include "stereo/stereoio.h"

using stereoio::out;
using stereoio::text;

Sprojtype sprojtype;
Schmidtparams schmidtparams;
Wulfparams wulfparams;

namespace {

const RoutineId kSspro("sspro", " 5.3", "07-10-2009");
const RoutineId kSschmidt("sschmidt", "1.20", "06-01-99  ");
const RoutineId kSwulf("swulf", " 1.3", "07-10-2009");
const RoutineId kSpron("spron", " 2.4", "07-10-2009");

const char* const kSketch[11] = {
    "          &&&&&&&&&&&&&             ", "           &&&&&&&&&&&              ",
    "             &&&&&#&                ", "               &&& .                ",
    "                    .               ", "     /***************.*************/",
    "    /                 .           / ", "   /                  |          /  ",
    "  /                   V         /   ", " /                    #        /    ",
    "/*****************************/     "};

void ssproMenu(int32_t& iproj) {
  std::vector<Line> body = {text("STEREOGRAPHIC PROJECTION SET UP"),
                            text("(azimuth,plunge) ---> (x,y) in plane"), stereoio::rule()};
  for (const char* l : kSketch) body.push_back(text(l));
  body.push_back(stereoio::rule());
  body.push_back(Line("current projection number =").i(iproj, 4));
  body.push_back(stereoio::rule());
  for (const char* l : {"Projection                   command", "Wulff = conformal = Inversion",
                        "   direct     X,Y axis ............1",
                        "   retrograde X,Y axis ............2",
                        "Schmidt = Lambert Azimuthal equal area",
                        "   direct     X,Y axis ............3",
                        "   retrograde X,Y axis ............4"})
    body.push_back(text(l));
  stereoio::headed(kSspro, body);
  menutail();
  int ierr = 0;
  inintegvindef(iproj, "projection number", iproj, 1, 4, ierr);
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

void netSetup(const NetSetup& s, float& maxcolatd, int32_t inter) {
  if (inter >= 4 && inter <= 7) {
    stereoio::headed(s.id, {text(s.initLine), text(s.description)});
    maxcolatd = 180.0f;
  }
  if (inter % 2 == 0) {
    stereoio::headed(s.id, {text(s.showLine), text(s.description)});
    menutail();
  }
}

// One projection formula: r as a function of the (capped) colatitude.
template <class Radius>
void projectNet(float* x, float* y, const float* az, const float* pl, int32_t n, float maxcolat,
                Radius radius) {
  const float halfpi = anglerad(3);
  for (int32_t i = 0; i < n; ++i) {
    const float a = az[i];
    const float c = std::min(maxcolat, halfpi - pl[i]);
    const float r = radius(c);
    x[i] = r * std::cos(a);
    y[i] = r * std::sin(a);
  }
}

}  // namespace

void sspro(int32_t& iproj, int32_t inter) {
  if (inter == 2 || inter == 3) {
    iproj = sprojtype.iproj;
  } else if (inter >= 4 && inter <= 7) {
    iproj = 4;
    stereoio::headed(kSspro, {text("INITIALIZING STEREOGRAPHIC PROJECTION"),
                              Line("projection number =").i(iproj, 4),
                              text("projection = Schmidt, retrograde X,Y axis")});
  }
  bool forced = false;
  for (;;) {
    if (inter % 2 == 0 || forced) ssproMenu(iproj);
    sprojtype.iproj = iproj;
    float colat = 180.0f;
    if (iproj == 1 || iproj == 2) {
      swulf(colat, 5);
      return;
    }
    if (iproj == 3 || iproj == 4) {
      sschmidt(colat, 5);
      return;
    }
    errorhead(kSspro);
    out(Line("iproj = ").i(iproj, 4));
    out(text("NO SUCH PROJECTION AVALAIBLE"));
    errortail00();
    forced = true;
  }
}

void sschmidt(float& maxcolatd, int32_t inter) {
  netSetup(kSchmidtNet, maxcolatd, inter);
  schmidtparams.maxcolat = rad(maxcolatd);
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
  projectNet(x, y, az, pl, n, wulfparams.maxcolat, [](float c) { return std::tan(c / 2.0f); });
}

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
    errorhead(kSpron);
    out(Line("iproj = ").i(sprojtype.iproj, 5));
    out(text("NO SUCH PROJECTION AVALAIBLE"));
    errortail00();
    int32_t p = 4;
    sspro(p, 0);
  }
}
