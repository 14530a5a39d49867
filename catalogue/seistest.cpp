// The extraction-test criteria and their set-up menu.
#include <algorithm>
#include <vector>

#include "catalogue/catio.h"
#include "catalogue/seistest.h"
#include "console/banners.h"
#include "console/iocom.h"
#include "console/setupmode.h"
#include "console/prompts.h"

using namespace catio;
using con::out;
using con::text;
using con::writeRule;

Seistest2 seistest2;

namespace {

const RoutineId kId("setseistest", " 7.1", "06-04-2010");

// Vertices listed and editable from the menu (commands 261 to 299).
constexpr int32_t kMenuVertices = 39;

void defaults() {
  Seistest2& t = seistest2;
  t.ltestall = t.ltestlat = t.ltestlong = t.ltestdepth = t.ltestpoly = false;
  t.lpolygc = true;
  t.lrakeboth = false;
  std::fill(t.ltestrake, t.ltestrake + 3, false);
  t.ltestfroh = false;
  t.nfreemin = 6;
  t.nvrtx = 3;
  t.polyfile.clear();
  const float lon[3] = {0.0f, 0.0f, 60.0f}, lat[3] = {0.0f, 60.0f, 0.0f};
  std::copy(lon, lon + 3, t.vrtxlong);
  std::copy(lat, lat + 3, t.vrtxlat);
  t.fclvdmax = 0.2f;
  t.errmijmax = 0.15f;
  t.latmin = -90.0f;
  t.latmax = 90.0f;
  t.longmin = -180.0f;
  t.longmax = 180.0f;
  t.depmin = 0.0f;
  t.depmax = 50.0f;
  for (int k = 0; k < 3; ++k) {
    t.rakemin[k] = -180.0f;
    t.rakemax[k] = 180.0f;
  }
}

void real(const std::string& label, float v) { out(Line(label).f(v, 8, 3)); }

// A switched pair of bounds: the two value lines and the closing rule.
struct Bounds {
  const char* mini;
  const char* maxi;
  float* lo;
  float* hi;
};

void showBounds(const Bounds& b, bool rule) {
  real(b.mini, *b.lo);
  real(b.maxi, *b.hi);
  if (rule) writeRule('-', 32);
}

const char* const kRakeSwitch[3] = {"test rake interval 1 ........500",
                                    "test rake interval 2.........520",
                                    "test rake interval 3.........540"};

Bounds rakeBounds(int k) {
  static const char* const mini[3] = {"rake mini interval 1.........510",
                                      "rake mini interval 2.........530",
                                      "rake mini interval 3.........550"};
  static const char* const maxi[3] = {"rake maxi interval 1.........510",
                                      "rake maxi interval 2.........530",
                                      "rake maxi interval 3.........550"};
  return {mini[k], maxi[k], &seistest2.rakemin[k], &seistest2.rakemax[k]};
}

void showMenu() {
  Seistest2& t = seistest2;
  writeRule();
  text("WHAT IS TO BE TESTED ? (Angles in degrees) ");
  writeRule();
  flag("general test switch ..........10", t.ltestall);
  writeRule('-', 32);
  flag("test latitude ...............100", t.ltestlat);
  if (t.ltestlat)
    showBounds({"latitude mini ...............110", "latitude maxi ...............110", &t.latmin,
                &t.latmax},
               true);
  flag("test longitude ..............200", t.ltestlong);
  if (t.ltestlong)
    showBounds({"longitude mini ..............210", "longitude maxi ..............210",
                &t.longmin, &t.longmax},
               true);
  flag("test polygon ................250", t.ltestpoly);
  if (t.ltestpoly) {
    flag("great circle polygon ........251", t.lpolygc);
    flag("lat-long polygon ............251", !t.lpolygc);
    count("min number of vertices ........:", kPolygonVertices.low);
    count("max number of vertices ........:", kPolygonVertices.high);
    text("read polygon from file ......252");
    count("number of vertices ..........253", t.nvrtx);
    text("- - - - - - - - - - - - - - - - ");
    out(Line().a("longitude", 8).a("latitude", 8).a(".......command"));
    const int32_t shown = std::min(t.nvrtx, kMenuVertices);
    for (int32_t j = 0; j < shown; ++j)
      out(Line()
              .f(t.vrtxlong[j], 8, 3)
              .f(t.vrtxlat[j], 8, 3)
              .a("...........")
              .raw(fld::I(261 + j, 3)));
    writeRule('-', 32);
  }
  flag("test depth ..................300", t.ltestdepth);
  if (t.ltestdepth)
    showBounds({"depth mini ..................310", "depth maxi ..................310", &t.depmin,
                &t.depmax},
               true);
  flag("test rake on both planes.....501", t.lrakeboth);
  text("test union of intervals 1,2,3");
  for (int k = 0; k < 3; ++k) {
    flag(kRakeSwitch[k], t.ltestrake[k]);
    if (t.ltestrake[k]) showBounds(rakeBounds(k), false);
  }
  if (t.ltestrake[0] || t.ltestrake[1] || t.ltestrake[2]) writeRule('-', 32);
  flag("test Frohlich quality........600", t.ltestfroh);
  if (t.ltestfroh) {
    real("fclvd maxi ..................610", t.fclvdmax);
    real("moment relative error maxi ..620", t.errmijmax);
    count("moment free components min ..630", t.nfreemin);
  }
  writeRule();
  text("EXIT .........................99");
  writeRule();
}

struct SwitchCmd {
  int32_t cmd;
  bool* v;
  const char* prompt;
};

struct RealCmd {
  int32_t cmd;
  float* v;
  const char* prompt;
  float* v2;
  const char* prompt2;
};

// Serves one command of the menu; false for a number that is no command.
bool serve(int32_t cmd) {
  Seistest2& t = seistest2;
  const SwitchCmd switches[] = {
      {10, &t.ltestall, "activate test"},
      {100, &t.ltestlat, "activate latitude test"},
      {200, &t.ltestlong, "activate longitude test"},
      {250, &t.ltestpoly, "activate polygon test"},
      {251, &t.lpolygc, "bound polygon by great circle"},
      {300, &t.ltestdepth, "activate depth test"},
      {501, &t.lrakeboth, "rake on both planes"},
      {500, &t.ltestrake[0], "to test rake 1st interv"},
      {520, &t.ltestrake[1], "to test rake 2nd interv"},
      {540, &t.ltestrake[2], "to test rake 3rd interv"},
      {600, &t.ltestfroh, "to carry frohlich 3 tests"},
  };
  const RealCmd reals[] = {
      {110, &t.latmin, "minimum latitude", &t.latmax, "maximum latitude"},
      {210, &t.longmin, "minimum longitude", &t.longmax, "maximum longitude"},
      {310, &t.depmin, "minimum depth", &t.depmax, "maximum depth"},
      {510, &t.rakemin[0], "minimum rake 1", &t.rakemax[0], "maximum rake 1"},
      {530, &t.rakemin[1], "minimum rake 2", &t.rakemax[1], "maximum rake 2"},
      {550, &t.rakemin[2], "minimum rake 3", &t.rakemax[2], "maximum rake 3"},
      {610, &t.fclvdmax, "maximum abs(fclvd)", nullptr, nullptr},
      {620, &t.errmijmax, "maximum rel error mij", nullptr, nullptr},
  };
  int ierr = 0;
  for (const SwitchCmd& s : switches)
    if (s.cmd == cmd) {
      inlogicdef(*s.v, s.prompt, *s.v, ierr);
      return true;
    }
  for (const RealCmd& r : reals)
    if (r.cmd == cmd) {
      inrealdef(*r.v, r.prompt, *r.v, ierr);
      if (r.v2) inrealdef(*r.v2, r.prompt2, *r.v2, ierr);
      return true;
    }
  if (cmd == 252) {
    readPolygonFile();
    return true;
  }
  if (cmd == 253) {
    inintegvindef(t.nvrtx, kPolygonVertices, t.nvrtx, ierr);
    return true;
  }
  if (cmd == 630) {
    inintegdef(t.nfreemin, "minimum # of free mij", t.nfreemin, ierr);
    return true;
  }
  // Vertex commands 261.. : compared before subtracting, so that no typed
  // number can overflow.
  if (cmd > 260 && cmd <= 260 + std::min(t.nvrtx, kMenuVertices)) {
    const int32_t j = cmd - 260;
    count("vertex number =", j);
    inrealdef(t.vrtxlong[j - 1], "longitude", t.vrtxlong[j - 1], ierr);
    inrealdef(t.vrtxlat[j - 1], "latitude", t.vrtxlat[j - 1], ierr);
    return true;
  }
  return false;
}

// The tests switched on that no event can pass, each said on its line
// without a pause: bounds whose minimum is above their maximum (the
// longitude test, too: it does not read such bounds across the date line,
// as the map's grid does), and a rake test whose every interval tested is
// empty.
void noteTestsNoEventPasses() {
  const Seistest2& t = seistest2;
  if (!t.ltestall) return;
  std::vector<const char*> said;
  if (t.ltestlat && t.latmin > t.latmax)
    said.push_back("LATITUDE MINIMUM ABOVE MAXIMUM: NO EVENT CAN PASS");
  if (t.ltestlong && t.longmin > t.longmax) {
    said.push_back("LONGITUDE MINIMUM ABOVE MAXIMUM: NO EVENT CAN PASS");
    said.push_back("    (THE TEST DOES NOT GO ACROSS THE DATE LINE)");
  }
  if (t.ltestdepth && t.depmin > t.depmax)
    said.push_back("DEPTH MINIMUM ABOVE MAXIMUM: NO EVENT CAN PASS");
  // Interval 1's switch is the whole rake test's; 2 and 3 join it when on.
  bool rakeEmpty = t.ltestrake[0];
  for (int k = 0; k < 3 && rakeEmpty; ++k)
    if (k == 0 || t.ltestrake[k]) rakeEmpty = t.rakemin[k] > t.rakemax[k];
  if (rakeEmpty) said.push_back("RAKE MINIMUM ABOVE MAXIMUM IN EVERY INTERVAL: NO EVENT CAN PASS");
  if (said.empty()) return;
  submenuhead(kId);
  for (const char* l : said) text(l);
  menutail();
}

void menuLoop() {
  for (;;) {
    // The menu's own closing lines end its body: no exits, no tail.
    const int32_t cmd = con::menu(kId, showMenu, con::MenuEnd{{}, false, iocom.lwito[1]});
    if (cmd == 99) return;
    serve(cmd);
  }
}

}  // namespace

void setseistest6(int32_t inter) {
  if (setupmode::resets(inter)) {
    submenuhead(kId);
    text("INITIALIZING EXTRACTION TESTS");
    defaults();
    int32_t ierr = 0;
    spolygontst(ierr);
  }
  for (;;) {
    if (setupmode::showsMenu(inter)) menuLoop();
    noteTestsNoEventPasses();
    if (!seistest2.ltestpoly) return;
    int32_t ierr = 0;
    spolygontst(ierr);
    if (ierr == 0) {
      notePolygonTurn();
      return;
    }
    warninghead(kId);
    if (iocom.lcmdf) {
      text("PROBLEM IN POLYGON CONTOUR");
      text("=> PROCEEDING WITH COMMAND FILE");
      warningtail00();
      notePolygonTurn();
      return;
    }
    text("NEED TO FIX POLYGON CONTOUR");
    text("           OR");
    text("DISABLE POLYGON SELECTION");
    text("=> BACK TO INTERACTIVE MENU");
    warningtail00();
    // Odd modes show no menu: going back would repeat the warning forever.
    if (!setupmode::showsMenu(inter)) return;
  }
}

void gscseistest(float& latmin, float& latmax, float& longmin, float& longmax, float& depmin,
                 float& depmax) {
  latmin = seistest2.latmin;
  latmax = seistest2.latmax;
  longmin = seistest2.longmin;
  longmax = seistest2.longmax;
  depmin = seistest2.depmin;
  depmax = seistest2.depmax;
}
