// The extraction-test criteria and their set-up menu.
#include <algorithm>
#include <string>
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

// The menu's commands. A rake interval's come in steps of kRakeStep, its
// bounds' ten above its switch; vertex j (from 0) is kFirstVertex + j.
enum Command : int32_t {
  kExit = 99,
  kAll = 10,
  kLatitude = 100,
  kLatitudeBounds = 110,
  kLongitude = 200,
  kLongitudeBounds = 210,
  kPolygon = 250,
  kGreatCircle = 251,
  kPolygonFile = 252,
  kVertexCount = 253,
  kFirstVertex = 261,
  kDepth = 300,
  kDepthBounds = 310,
  kRakeInterval = 500,
  kRakeBounds = 510,
  kRakeStep = 20,
  kRakeBoth = 501,
  kFrohlich = 600,
  kClvd = 610,
  kMomentError = 620,
  kFreeComponents = 630,
};

// Vertices listed and editable from the menu (commands 261 to 299).
constexpr int32_t kMenuVertices = 39;

// A command's line of the menu: its text, dots and its number, 32
// characters.
std::string entry(const std::string& label, int32_t cmd) {
  const std::string number = std::to_string(cmd);
  return label + std::string(32 - label.size() - number.size(), '.') + number;
}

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
  std::string mini;
  std::string maxi;
  float* lo;
  float* hi;
};

void showBounds(const Bounds& b, bool rule) {
  real(b.mini, *b.lo);
  real(b.maxi, *b.hi);
  if (rule) writeRule('-', 32);
}

std::string rakeSwitch(int k) {
  static const char* const label[3] = {"test rake interval 1 ", "test rake interval 2",
                                       "test rake interval 3"};
  return entry(label[k], kRakeInterval + k * kRakeStep);
}

Bounds rakeBounds(int k) {
  const std::string n = std::to_string(k + 1);
  const int32_t cmd = kRakeBounds + k * kRakeStep;
  return {entry("rake mini interval " + n, cmd), entry("rake maxi interval " + n, cmd),
          &seistest2.rakemin[k], &seistest2.rakemax[k]};
}

void showMenu() {
  Seistest2& t = seistest2;
  writeRule();
  text("WHAT IS TO BE TESTED ? (Angles in degrees) ");
  writeRule();
  flag(entry("general test switch ", kAll), t.ltestall);
  writeRule('-', 32);
  flag(entry("test latitude ", kLatitude), t.ltestlat);
  if (t.ltestlat)
    showBounds({entry("latitude mini ", kLatitudeBounds), entry("latitude maxi ", kLatitudeBounds),
                &t.latmin, &t.latmax},
               true);
  flag(entry("test longitude ", kLongitude), t.ltestlong);
  if (t.ltestlong)
    showBounds({entry("longitude mini ", kLongitudeBounds),
                entry("longitude maxi ", kLongitudeBounds), &t.longmin, &t.longmax},
               true);
  flag(entry("test polygon ", kPolygon), t.ltestpoly);
  if (t.ltestpoly) {
    flag(entry("great circle polygon ", kGreatCircle), t.lpolygc);
    flag(entry("lat-long polygon ", kGreatCircle), !t.lpolygc);
    count("min number of vertices ........:", kPolygonVertices.low);
    count("max number of vertices ........:", kPolygonVertices.high);
    text(entry("read polygon from file ", kPolygonFile));
    count(entry("number of vertices ", kVertexCount), t.nvrtx);
    text("- - - - - - - - - - - - - - - - ");
    out(Line().a("longitude", 8).a("latitude", 8).a(".......command"));
    const int32_t shown = std::min(t.nvrtx, kMenuVertices);
    for (int32_t j = 0; j < shown; ++j)
      out(Line()
              .f(t.vrtxlong[j], 8, 3)
              .f(t.vrtxlat[j], 8, 3)
              .a("...........")
              .raw(fld::I(kFirstVertex + j, 3)));
    writeRule('-', 32);
  }
  flag(entry("test depth ", kDepth), t.ltestdepth);
  if (t.ltestdepth)
    showBounds({entry("depth mini ", kDepthBounds), entry("depth maxi ", kDepthBounds), &t.depmin,
                &t.depmax},
               true);
  flag(entry("test rake on both planes", kRakeBoth), t.lrakeboth);
  text("test union of intervals 1,2,3");
  for (int k = 0; k < 3; ++k) {
    flag(rakeSwitch(k), t.ltestrake[k]);
    if (t.ltestrake[k]) showBounds(rakeBounds(k), false);
  }
  if (t.ltestrake[0] || t.ltestrake[1] || t.ltestrake[2]) writeRule('-', 32);
  flag(entry("test Frohlich quality", kFrohlich), t.ltestfroh);
  if (t.ltestfroh) {
    real(entry("fclvd maxi ", kClvd), t.fclvdmax);
    real(entry("moment relative error maxi ", kMomentError), t.errmijmax);
    count(entry("moment free components min ", kFreeComponents), t.nfreemin);
  }
  writeRule();
  text(entry("EXIT ", kExit));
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
      {kAll, &t.ltestall, "activate test"},
      {kLatitude, &t.ltestlat, "activate latitude test"},
      {kLongitude, &t.ltestlong, "activate longitude test"},
      {kPolygon, &t.ltestpoly, "activate polygon test"},
      {kGreatCircle, &t.lpolygc, "bound polygon by great circle"},
      {kDepth, &t.ltestdepth, "activate depth test"},
      {kRakeBoth, &t.lrakeboth, "rake on both planes"},
      {kRakeInterval, &t.ltestrake[0], "to test rake 1st interv"},
      {kRakeInterval + kRakeStep, &t.ltestrake[1], "to test rake 2nd interv"},
      {kRakeInterval + 2 * kRakeStep, &t.ltestrake[2], "to test rake 3rd interv"},
      {kFrohlich, &t.ltestfroh, "to carry frohlich 3 tests"},
  };
  const RealCmd reals[] = {
      {kLongitudeBounds, &t.longmin, "minimum longitude", &t.longmax, "maximum longitude"},
      {kDepthBounds, &t.depmin, "minimum depth", &t.depmax, "maximum depth"},
      {kRakeBounds, &t.rakemin[0], "minimum rake 1", &t.rakemax[0], "maximum rake 1"},
      {kRakeBounds + kRakeStep, &t.rakemin[1], "minimum rake 2", &t.rakemax[1], "maximum rake 2"},
      {kRakeBounds + 2 * kRakeStep, &t.rakemin[2], "minimum rake 3", &t.rakemax[2],
       "maximum rake 3"},
      {kClvd, &t.fclvdmax, "maximum abs(fclvd)", nullptr, nullptr},
      {kMomentError, &t.errmijmax, "maximum rel error mij", nullptr, nullptr},
  };
  int ierr = 0;
  if (cmd == kLatitudeBounds) {
    inrealkeep(t.latmin, kExtractionRanged.latitudeMinimum);
    inrealkeep(t.latmax, kExtractionRanged.latitudeMaximum);
    return true;
  }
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
  if (cmd == kPolygonFile) {
    readPolygonFile();
    return true;
  }
  if (cmd == kVertexCount) {
    inintegvindef(t.nvrtx, kPolygonVertices, t.nvrtx, ierr);
    return true;
  }
  if (cmd == kFreeComponents) {
    inintegdef(t.nfreemin, "minimum # of free mij", t.nfreemin, ierr);
    return true;
  }
  // Vertex commands: compared before subtracting, so that no typed number
  // can overflow.
  if (cmd >= kFirstVertex && cmd < kFirstVertex + std::min(t.nvrtx, kMenuVertices)) {
    const int32_t j = cmd - kFirstVertex + 1;
    count("vertex number =", j);
    inrealdef(t.vrtxlong[j - 1], "longitude", t.vrtxlong[j - 1], ierr);
    inrealkeep(t.vrtxlat[j - 1], kExtractionRanged.vertexLatitude);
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
    if (cmd == kExit) return;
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
    keepPolygon();
  }
  if (setupmode::showsMenu(inter)) menuLoop();
  noteTestsNoEventPasses();
  // The polygon is taken, or refused and the polygon in effect put back,
  // without a pause: the menu is not shown again.
  if (seistest2.ltestpoly) settlePolygon();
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
