// Random fitted maps drawn from a seed and measured: over the 25
// projections, boxes of every kind (regional, world, at a pole, across the
// date line, written in any turn), obliques, central meridians and origins
// in any turn, symbol sizes and types, text heights and angles, events on,
// near and off every edge of the box, point files. On each map:
//   page      every ink within the A4 page;
//   header    the map's ink below the header's lowest ink;
//   lines     no line of the header over another;
//   counted   the events drawn plus those the run says it left out are the
//             events given (each drawn event with all its stress pairs but
//             those the run says have no direction), and so of the points
//             of a point file;
//   turn      the map drawn again with the central and second meridians,
//             the oblique centre's and the origin's longitudes moved by
//             whole turns is the same within 0.01 pt;
//   boxturn   so with the box's too, where the labels of the meridians
//             (written in the range the box is typed in) keep their ink.
// A few maps are drawn without the fit, for the turns alone.
//
// The map command runs in the test's process through the recording driver
// (tests/projection/map_ink.h measures its ink as Ghostscript paints the
// plot file). The suite draws 300 maps from seed 1 (100 built with the
// sanitizers). In the environment:
//   MECSEL_SEEDED_MAPS=<count>, MECSEL_SEEDED_SEED=<first>: that many maps
//     from that seed (map k has the seed first + k, so that one map is drawn
//     again alone with MECSEL_SEEDED_MAPS=1 and its seed);
//   MECSEL_SEEDED_ALL=1: the pending classes (kPending) fail too;
//   MECSEL_SEEDED_DUMP=<dir>: each map's console, driver calls, ink and
//     answers written there.
// A map that fails prints its seed and faults, and the first map of each
// class of fault the answers that draw it with the program (with its
// catalogue and point file); at the end, the faults by class.
//
// Some classes of fault wait for mends under way (kPending): they are
// counted and printed at the end, not failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "console/iocom.h"
#include "console/lengths.h"
#include "console/platform_sys_testing.h"
#include "plot/lifecycle.h"
#include "plot/runinfo.h"
#include "projection/list/projlist.h"
#include "tests/projection/map_fixture.h"
#include "tests/projection/map_ink.h"
#include "tests/support/lcg.h"

namespace {

// ---- the maps ----------------------------------------------------------------

// Degrees in ten-thousandths, as typed with four decimals.
using Deg4 = int64_t;
constexpr Deg4 kDeg = 10000;
constexpr Deg4 kTurn = 360 * kDeg;

std::string text4(Deg4 v) {
  char s[40];
  const Deg4 a = v < 0 ? -v : v;
  std::snprintf(s, sizeof s, "%s%lld.%04lld", v < 0 ? "-" : "", static_cast<long long>(a / kDeg),
                static_cast<long long>(a % kDeg));
  return s;
}
// The float a field of four decimals is read as (the catalogue's readers:
// the quotient rounded to double, then to float).
float float4(Deg4 v) { return static_cast<float>(static_cast<double>(v) / 1e4); }

struct Rng {
  Lcg lcg;
  explicit Rng(uint64_t seed) : lcg(seed * 0x9E3779B97F4A7C15ULL + 12345) { lcg(); }
  double unit() { return static_cast<double>(lcg() >> 7) / static_cast<double>(1ULL << 40); }
  int64_t between(int64_t lo, int64_t hi) {  // lo..hi inclusive
    return lo + static_cast<int64_t>(unit() * static_cast<double>(hi - lo + 1));
  }
  bool chance(double p) { return unit() < p; }
  template <class T>
  const T& pick(const std::vector<T>& v) {
    return v[static_cast<size_t>(between(0, static_cast<int64_t>(v.size()) - 1))];
  }
};

struct Event {
  Deg4 lon, lat;
  int strike, dip, rake;
};
struct Point {
  Deg4 lon, lat;
};

// One map: what is typed at the map menu, the events and the points.
struct MapSpec {
  uint64_t seed = 0;
  int iproj = 15;
  // The values of the projection's dialogues in the order of its row (a
  // meridian, a latitude or an angle; the oblique centre two).
  std::vector<std::vector<Deg4>> dialogues;
  Deg4 originLon = 0, originLat = 0;
  Deg4 lonmin = 0, lonmax = 0, latmin = 0, latmax = 0, loninc = 0, latinc = 0;
  Deg4 tick = 0;
  int gridType = 1, decimals = 0;
  bool fitted = true;
  int textHeight = 50;  // hundredths of a centimetre
  int textAngle = 0;    // hundredths of a degree
  int major = 400, minor = 130;  // thousandths of a centimetre
  int epiSymbol = -1, shType = 0;
  bool epicentres = true, stress = true, pointsOn = false;
  std::vector<Event> events;
  std::vector<Point> points;
  int pointSymbol = -5, pointSize = 300;
  // Where this map is a turn of another: the whole turns each longitude a
  // dialogue takes was moved by (for the faults' text).
  std::string turned;
};

// Whether the dialogue asks for a longitude (its first value).
bool meridianDialogue(projlist::Dlg d) {
  return d == projlist::Dlg::Long1 || d == projlist::Dlg::Long2 || d == projlist::Dlg::Oblique;
}

Deg4 anyTurn(Rng& g, Deg4 v) {
  if (!g.chance(0.4)) return v;
  return v + kTurn * g.between(-3, 3);
}

// Nice increments: the span over 2 to 12 lines, a whole number of degrees
// where that is over one.
Deg4 increment(Rng& g, Deg4 span) {
  const Deg4 k = g.between(2, 12);
  Deg4 inc = span / k;
  if (inc > kDeg) inc = inc / kDeg * kDeg;
  return std::max<Deg4>(inc, 100);
}

// A longitude (degrees) near, on or off the box's edges, as a catalogue
// writes it (-180 to 180).
Deg4 catalogueLon(Deg4 v) {
  v %= kTurn;
  if (v < -180 * kDeg) v += kTurn;
  if (v >= 180 * kDeg) v -= kTurn;
  return v;
}

// A place near the box: inside, on an edge or a corner, a hair to a degree
// either side of one, at a pole, anywhere.
Point placeNear(Rng& g, const MapSpec& m) {
  const Deg4 w = m.lonmax - m.lonmin, h = m.latmax - m.latmin;
  const std::vector<Deg4> hairs = {0, 1, 10, 100, 1000, 10000};
  auto near = [&](Deg4 edge) {
    const Deg4 d = g.pick(hairs);
    return g.chance(0.5) ? edge + d : edge - d;
  };
  Deg4 lon = m.lonmin + static_cast<Deg4>(g.unit() * static_cast<double>(w));
  Deg4 lat = m.latmin + static_cast<Deg4>(g.unit() * static_cast<double>(h));
  switch (g.between(0, 7)) {
    case 0: break;  // inside
    case 1: lon = near(m.lonmin); break;
    case 2: lon = near(m.lonmax); break;
    case 3: lat = near(m.latmin); break;
    case 4: lat = near(m.latmax); break;
    case 5:  // a corner
      lon = near(g.chance(0.5) ? m.lonmin : m.lonmax);
      lat = near(g.chance(0.5) ? m.latmin : m.latmax);
      break;
    case 6: lat = g.chance(0.5) ? 90 * kDeg : -90 * kDeg; break;
    default:
      lon = g.between(-180 * kDeg, 180 * kDeg);
      lat = g.between(-90 * kDeg, 90 * kDeg);
  }
  lat = std::max<Deg4>(-90 * kDeg, std::min<Deg4>(90 * kDeg, lat));
  return {catalogueLon(lon), lat};
}

MapSpec randomMap(uint64_t seed) {
  Rng g(seed);
  MapSpec m;
  m.seed = seed;
  m.iproj = static_cast<int>(g.between(1, 25));
  const projlist::Row& row = *projlist::row(m.iproj);
  for (projlist::Dlg d : row.dialogues) {
    switch (d) {
      case projlist::Dlg::Long1:
      case projlist::Dlg::Long2:
        m.dialogues.push_back({anyTurn(g, g.between(-180, 180) * kDeg + g.between(0, 9) * 1000)});
        break;
      case projlist::Dlg::Lat1:
      case projlist::Dlg::Lat2:
        m.dialogues.push_back({g.between(-89, 89) * kDeg});
        break;
      case projlist::Dlg::Angle1:
        m.dialogues.push_back({g.chance(0.3) ? 180 * kDeg : g.between(20, 180) * kDeg});
        break;
      case projlist::Dlg::ViewAngle:
        m.dialogues.push_back({g.between(10, 170) * kDeg});
        break;
      case projlist::Dlg::Oblique: {
        const Deg4 lat = g.chance(0.15) ? (g.chance(0.5) ? 90 : -90) * kDeg
                                        : g.between(-90, 90) * kDeg;
        m.dialogues.push_back({anyTurn(g, g.between(-180, 180) * kDeg), lat});
        break;
      }
      case projlist::Dlg::Pers2: m.dialogues.push_back({}); break;
    }
  }
  m.originLon = anyTurn(g, g.between(-180, 180) * kDeg);
  m.originLat = g.chance(0.3) ? 0 : g.between(-90, 90) * kDeg;
  // The box.
  switch (g.between(0, 5)) {
    case 0:  // the world
      m.lonmin = -180 * kDeg;
      m.lonmax = 180 * kDeg;
      m.latmin = -(g.chance(0.5) ? 80 : 90) * kDeg;
      m.latmax = -m.latmin;
      break;
    case 1: {  // at a pole
      const bool north = g.chance(0.5);
      m.lonmin = g.chance(0.5) ? -180 * kDeg : g.between(-180, 170) * kDeg;
      m.lonmax = m.lonmin == -180 * kDeg ? 180 * kDeg : m.lonmin + g.between(10, 180) * kDeg;
      const Deg4 edge = g.between(0, 85) * kDeg;
      m.latmin = north ? edge : -90 * kDeg;
      m.latmax = north ? 90 * kDeg : -edge;
      break;
    }
    case 2: {  // across the date line, its western edge east of its eastern
      m.lonmin = g.between(100, 175) * kDeg;
      m.lonmax = g.between(-175, -100) * kDeg;
      m.latmin = g.between(-80, 40) * kDeg;
      m.latmax = m.latmin + g.between(5, 40) * kDeg;
      break;
    }
    default: {  // regional, anywhere
      const Deg4 w = g.chance(0.2) ? g.between(1, 100) * 1000 : g.between(1, 200) * kDeg;
      m.lonmin = g.between(-180 * kDeg, 180 * kDeg);
      m.lonmax = m.lonmin + w;
      const Deg4 h = g.chance(0.2) ? g.between(1, 100) * 1000 : g.between(1, 120) * kDeg;
      m.latmin = g.between(-90 * kDeg, 90 * kDeg - h);
      m.latmax = m.latmin + h;
    }
  }
  if (g.chance(0.3)) {
    const Deg4 k = g.between(-2, 2) * kTurn;
    m.lonmin += k;
    m.lonmax += k;
  }
  const Deg4 width = m.lonmax > m.lonmin ? m.lonmax - m.lonmin : m.lonmax + kTurn - m.lonmin;
  m.loninc = increment(g, width);
  m.latinc = increment(g, m.latmax - m.latmin);
  m.tick = g.pick(std::vector<Deg4>{-5000, 2500, 5000, 10000, 20000});
  m.gridType = static_cast<int>(g.between(0, 3));
  m.decimals = static_cast<int>(g.between(0, 2));
  m.fitted = !g.chance(0.08);
  m.textHeight = g.chance(0.25) ? static_cast<int>(g.between(100, 300))
                                : static_cast<int>(g.between(10, 99));
  m.textAngle = g.pick(std::vector<int>{0, 0, 9000, 18000, 27000, static_cast<int>(g.between(0, 35999))});
  m.major = g.chance(0.1) ? static_cast<int>(g.between(1000, 3000))
                          : static_cast<int>(g.between(20, 999));
  m.minor = static_cast<int>(g.between(10, 600));
  m.epiSymbol = g.pick(std::vector<int>{-1, 1, 0, 3, -3, 4, -4, 6, 20, 23, 40, -40});
  m.shType = static_cast<int>(g.between(-2, 2));
  m.epicentres = !g.chance(0.2);
  m.stress = !g.chance(0.3);
  const int n = static_cast<int>(g.chance(0.1) ? 0 : g.between(1, 40));
  for (int i = 0; i < n; ++i) {
    const Point p = placeNear(g, m);
    m.events.push_back({p.lon, p.lat, static_cast<int>(g.between(0, 359)),
                        static_cast<int>(g.between(1, 90)), static_cast<int>(g.between(-179, 180))});
  }
  m.pointsOn = g.chance(0.35);
  if (m.pointsOn) {
    // Two points at least: the reader does not read a file of one (its
    // header set-up shows four lines and meets the file's end).
    const int np = static_cast<int>(g.between(2, 30));
    for (int i = 0; i < np; ++i) m.points.push_back(placeNear(g, m));
    m.pointSymbol = g.pick(std::vector<int>{-1, 1, -4, 5, 20, 40});
    m.pointSize = static_cast<int>(g.between(20, 1500));
  }
  return m;
}

// The same map with every longitude a dialogue takes moved by whole turns
// (each its own, within -3600..3600): the central and second meridians, the
// oblique centre's, the origin's, and with `box` the box's.
MapSpec turnedMap(const MapSpec& m, bool box) {
  Rng g(m.seed ^ 0x5DEECE66DULL);
  MapSpec t = m;
  std::ostringstream said;
  auto move = [&](Deg4& v, const char* what) {
    Deg4 k = 0;
    while (k == 0) k = g.between(-9, 9);
    while (std::llabs(v + k * kTurn) > 3600 * kDeg) k += k > 0 ? -1 : 1;
    if (k == 0) k = v > 0 ? -1 : 1;
    v += k * kTurn;
    said << " " << what << (k > 0 ? " +" : " ") << k;
  };
  const projlist::Row& row = *projlist::row(m.iproj);
  for (size_t i = 0; i < row.dialogues.size(); ++i)
    if (meridianDialogue(row.dialogues[i])) move(t.dialogues[i][0], "meridian");
  move(t.originLon, "origin");
  Deg4 k = 0;
  while (k == 0) k = g.between(-8, 8);
  while (std::max(std::llabs(t.lonmin + k * kTurn), std::llabs(t.lonmax + k * kTurn)) >
         3600 * kDeg)
    k += k > 0 ? -1 : 1;
  if (box) {
    t.lonmin += k * kTurn;
    t.lonmax += k * kTurn;
    said << " box " << k;
  }
  t.turned = said.str();
  return t;
}

// ---- the answers -------------------------------------------------------------

const char* yn(bool b) { return b ? "y\n" : "n\n"; }

// The answers to the map menu that draw the map and leave the menu; for the
// program (`program`), with its plot file's questions. `pointsFile` names
// the point file.
std::string mapAnswers(const MapSpec& m, bool program, const std::string& pointsFile) {
  std::ostringstream a;
  const projlist::Row& row = *projlist::row(m.iproj);
  a << (program ? "10\n\nmap.ps\n" : "10\n");
  a << "12\n31\n" << m.textHeight / 100 << "." << (m.textHeight % 100 < 10 ? "0" : "")
    << m.textHeight % 100 << "\n33\n" << m.textAngle / 100 << "." << (m.textAngle % 100 < 10 ? "0" : "")
    << m.textAngle % 100 << "\n99\n";
  a << "15\n" << yn(m.fitted);
  a << "300\n" << m.iproj << "\n99\n";
  if (row.cls.earth == projlist::Earth::Ellipsoid) a << "99\n";
  for (size_t i = 0; i < row.dialogues.size(); ++i) {
    const std::vector<Deg4>& v = m.dialogues[i];
    if (row.dialogues[i] == projlist::Dlg::Pers2) continue;
    if (row.dialogues[i] == projlist::Dlg::Oblique)
      a << "1\n" << text4(v[0]) << "\n2\n" << text4(v[1]) << "\n99\n";
    else
      a << "1\n" << text4(v[0]) << "\n99\n";
  }
  a << "1\n" << text4(m.originLon) << "\n2\n" << text4(m.originLat) << "\n99\n";
  a << "315\n10\n" << m.major / 1000.0 << "\n20\n" << m.minor / 1000.0 << "\n30\n" << m.epiSymbol
    << "\n40\n" << m.shType << "\n99\n";
  a << "320\n11\n" << text4(m.latmin) << "\n12\n" << text4(m.latmax) << "\n13\n"
    << text4(m.latinc) << "\n21\n" << text4(m.lonmin) << "\n22\n" << text4(m.lonmax) << "\n23\n"
    << text4(m.loninc) << "\n33\n" << text4(m.tick) << "\n34\n" << m.decimals << "\n40\n"
    << m.gridType << "\n99\n";
  a << "340\nn\n341\n" << yn(m.epicentres) << "342\n" << yn(m.stress) << "343\n" << yn(m.pointsOn);
  a << "1000\n\n";  // RUN, the plot's new page
  if (m.pointsOn)
    a << "53\n" << m.pointSymbol << "\n54\n" << m.pointSize / 1000.0 << "\n200\n" << pointsFile
      << "\n\n\n\n99\n";
  a << (program ? "20\n\n" : "20\n");
  return a.str();
}

std::string catalogue(const MapSpec& m) {
  std::string text;
  char line[200];
  for (size_t i = 0; i < m.events.size(); ++i) {
    const Event& e = m.events[i];
    std::snprintf(line, sizeof line,
                  "2001  2  3  4  5  6.000 %8zu %9s %10s  12.000  2.500  %3d %3d %4d   5   5"
                  "   10  0.10   10  0.10 A\n",
                  300000 + i, text4(e.lat).c_str(), text4(e.lon).c_str(), e.strike, e.dip, e.rake);
    text += line;
  }
  return text;
}

std::string pointFile(const MapSpec& m) {
  std::string text = "Points\nlongitude latitude\n";
  for (const Point& p : m.points) text += text4(p.lon) + " " + text4(p.lat) + "\n";
  return text;
}

// What draws the map with the program: its catalogue, point file and answers.
std::string reproducer(const MapSpec& m) {
  std::ostringstream s;
  s << "  events.hash (HASH catalogue, " << m.events.size() << " events):\n";
  for (const std::string& l : splitLines(catalogue(m))) s << "    " << l << "\n";
  if (m.pointsOn) {
    s << "  points.txt:\n";
    for (const std::string& l : splitLines(pointFile(m))) s << "    " << l << "\n";
  }
  std::string answers = "\n";
  if (!m.events.empty()) answers += "1000\n1001\nevents.hash\n";
  answers += "2001\n" + mapAnswers(m, true, "points.txt") + "99\n9999\n";
  s << "  answers (mecsel < answers, in the files' directory; the header's date, system and\n"
       "  processor are the machine's):\n";
  for (const std::string& l : splitLines(answers)) s << "    " << (l.empty() ? "''" : l) << "\n";
  return s.str();
}

// ---- the runs and the checks --------------------------------------------------

// The checks, and the class of a fault: the check, the part of the page
// (header, grid, points, epicentres, stress), the kind of ink and the side.
struct Fault {
  std::string check, cls, text;
};

struct MapRun {
  std::vector<DriverCall> log;
  std::string console;
  // The steps of the run by where their titles stand in the console.
  std::vector<std::pair<size_t, std::string>> titles;
};

ConsoleCapture* theCapture = nullptr;
size_t consoleAt() { return theCapture ? theCapture->size() : 0; }

class SeededMaps : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    theCapture = &cap;
    recorderStamp = consoleAt;
    fixed_.clock = PlatformClock{2013, 3, 12, 10, 20, 30};
    platformUseFixed(&fixed_);
    dir_ = makeTempDir();
  }
  void TearDown() override {
    recorderStamp = nullptr;
    theCapture = nullptr;
    platformUseFixed(nullptr);
    PlotTest::TearDown();
  }

  // Draws the map afresh: every block as at start-up, the header's texts
  // of the machine (system and processor) given.
  MapRun draw(const MapSpec& m, const std::string& system, const std::string& hardware) {
    quietly([&] {
      installDriver(recorderDriver());
      resetPlotBlocks();
      recorderScale = 28.35f;
      trigoset();
      resetDrawWarnings();
      resetProjectionBlocks();
      // The centimetres on the page as the PostScript driver has them from
      // its opening on, so that the line width the opening sends is the
      // one the plot file is drawn with.
      recorderDriver().scm2de();
      smaininfo2("mecsel", " 2.4", "2013-03-12");
      // The program's run information (date, system, routines, command)
      // with the machine's texts given.
      int32_t code = 2;
      swpinfo(code, setupmode::kStore);
      runinfo2com.osname = textFit(system, 13);
      runinfo2com.hardw = textFit(hardware, 15);
      startUp();
      float xd = 0, yd = 0, v = 0;
      char d[1][10] = {};
      char t[1][5] = {};
      mapseis4(&xd, &yd, &v, &v, &v, d, t, &v, &v, &v, 0, 1, 2, false, 1, 5);
    });
    const size_t n = m.events.size();
    std::vector<float> xd(n + 1), yd(n + 1), lon(n + 1), lat(n + 1), dep(n + 1, 12.0f),
        strike(n + 1), dip(n + 1), rake(n + 1);
    std::vector<char> date(10 * (n + 1), '0'), time(5 * (n + 1), '0');
    for (size_t i = 0; i < n; ++i) {
      lon[i] = float4(m.events[i].lon);
      lat[i] = float4(m.events[i].lat);
      strike[i] = static_cast<float>(m.events[i].strike);
      dip[i] = static_cast<float>(m.events[i].dip);
      rake[i] = static_cast<float>(m.events[i].rake);
      std::copy_n("2001-02-03", 10, &date[10 * i]);
      std::copy_n("04:05", 5, &time[5 * i]);
    }
    if (m.pointsOn) writeFileBytes(dir_ + "/points.txt", pointFile(m));
    input(mapAnswers(m, false, dir_ + "/points.txt") + "99\n99\n99\n99\n");
    driverLog().clear();
    mapseis4(xd.data(), yd.data(), lon.data(), lat.data(), dep.data(),
             reinterpret_cast<const char(*)[10]>(date.data()),
             reinterpret_cast<const char(*)[5]>(time.data()), strike.data(), dip.data(),
             rake.data(), static_cast<int32_t>(n), static_cast<int32_t>(n + 1), 2, false, 1, 0);
    if (iocom.lplotf) plend();
    MapRun r;
    r.log = driverLog();
    r.console = cap.text();
    // Titles: a rule of 36 "=", their lines, a rule; each step from the
    // end of its title on.
    const std::string rule = " " + std::string(36, '=') + "\n";
    size_t at = 0;
    while ((at = r.console.find(rule, at)) != std::string::npos) {
      const size_t line = at + rule.size();
      const size_t close = r.console.find(rule, line);
      const size_t end = r.console.find('\n', line);
      if (close == std::string::npos || end == std::string::npos) break;
      r.titles.emplace_back(close + rule.size(), r.console.substr(line + 1, end - line - 1));
      at = close + rule.size();
    }
    return r;
  }

  PlatformFixed fixed_;
  std::string dir_;
};

// The step of the run a call was made in: the last title ended before it.
std::string stepOf(const MapRun& r, size_t at) {
  std::string s = "opening";
  for (const auto& t : r.titles)
    if (t.first <= at) s = t.second;
  if (s == "PLOTTING INFORMATION") return "header";
  if (s == "SCALING GRID IN A4 Portrait") return "fit";
  if (s == "PLOTTING LAT LONG GRID") return "grid";
  if (s == "PLOTTING LOCATION") return "points";
  if (s == "PLOTTING EPICENTERS" || s == "PROJECTING EPICENTERS") return "epicentres";
  if (s == "PLOTTING STRESS DIRECTIONS") return "stress";
  return s;
}

// The sum of the counts the console gives for `what` ("events",
// "points", "SHmax symbols", "Shmin symbols") left out: the lines
// " nb of <what> ... = <n>".
int countedLeftOut(const std::string& console, const std::string& what) {
  int sum = 0;
  for (const std::string& l : splitLines(console)) {
    const std::string head = " nb of " + what + " ";
    if (l.compare(0, head.size(), head) != 0) continue;
    const size_t eq = l.rfind('=');
    if (eq != std::string::npos) sum += std::atoi(l.c_str() + eq + 1);
  }
  return sum;
}

// The symbols drawn in a step: the outlines (every epicentre and point
// symbol the maps are given has one, of three points or more; a mark is a
// line of two).
int outlines(const MapRun& r, const std::string& step) {
  int n = 0;
  for (const DriverCall& c : r.log)
    if ((c.op == "deline" || c.op == "depolygon") && c.n >= 3 && stepOf(r, c.at) == step) ++n;
  return n;
}

// The texts the grid lays out for the labels of a map's meridians, drawn
// or not, in the range the box is typed in: meridian k of the count its
// increment divides the box into, lonmax - k (lonmax - lonmin) / count
// (lonmax + 360 for a box across the date line), and lonmin, which a world
// box's edge may read; with the map's decimals, halves away from zero, a
// value that rounds to zero without its minus sign.
std::vector<std::string> meridianLabels(const MapSpec& m) {
  const Deg4 east = m.lonmax < m.lonmin ? m.lonmax + kTurn : m.lonmax;
  const double width = static_cast<double>(east - m.lonmin) / kDeg;
  const double inc = static_cast<double>(m.loninc) / kDeg;
  const int count = inc > 0.0 ? static_cast<int>(std::floor(width / inc + 0.0005)) : 0;
  auto text = [&m](double v) {
    const double unit = std::pow(10.0, -m.decimals);
    const double q = std::floor(std::fabs(v) / unit + 0.5);
    char s[64];
    std::snprintf(s, sizeof s, "%s%.*f%s", v < 0.0 && q > 0.0 ? "-" : "", m.decimals, q * unit,
                  m.decimals == 0 ? "." : "");
    return std::string(s);
  };
  std::vector<std::string> t{text(static_cast<double>(m.lonmin) / kDeg)};
  for (int k = 0; k <= count; ++k)
    t.push_back(text(static_cast<double>(east) / kDeg - width * k / std::max(count, 1)));
  return t;
}

// Whether the grid's labels of two runs have texts of the same ink (a box
// typed in another turn labels its meridians in the range typed, and a
// label of another width may stand elsewhere or not at all, and one whose
// glyphs reach higher or lower, a 0 for a 1, moves the scale of a fitted
// map where the labels reach the header): those drawn, and on a fitted map
// those the grid lays out along the meridians of the maps `ma` and `mb`,
// which the fit shrinks the scale for even where none of them is drawn in
// the end (turned off the horizontal their widths reach up the page,
// upright or upside down their glyphs' heights).
bool labelsAlike(const MapSpec& ma, const MapRun& a, const MapSpec& mb, const MapRun& b) {
  std::vector<std::string> ta, tb;
  for (const DriverCall& c : a.log)
    if (c.op == "detext2" && stepOf(a, c.at) == "grid") ta.push_back(c.text);
  for (const DriverCall& c : b.log)
    if (c.op == "detext2" && stepOf(b, c.at) == "grid") tb.push_back(c.text);
  if (ma.fitted) {
    const std::vector<std::string> la = meridianLabels(ma), lb = meridianLabels(mb);
    ta.insert(ta.end(), la.begin(), la.end());
    tb.insert(tb.end(), lb.begin(), lb.end());
  }
  if (ta.size() != tb.size()) return false;
  auto inkOf = [](const std::string& t) {
    return mapink::textInk(0.0f, 0.0f, t, 1.0f, 0.0f, 0, 1000.0);
  };
  for (size_t i = 0; i < ta.size(); ++i) {
    const mapink::Box ia = inkOf(ta[i]), ib = inkOf(tb[i]);
    if (mapink::advance(ta[i]) != mapink::advance(tb[i]) || ia.x0 != ib.x0 || ia.x1 != ib.x1 ||
        ia.y0 != ib.y0 || ia.y1 != ib.y1)
      return false;
  }
  return true;
}

std::vector<Fault> checkMap(const MapSpec& m, const MapRun& r, const MapRun* turned,
                            const MapRun* boxTurned) {
  std::vector<Fault> faults;
  const double perCm = 28.35;
  // The map's page: from the run's new page on.
  size_t first = 0;
  for (size_t i = 0; i < r.log.size(); ++i)
    if (r.log[i].op == "intnewpage") first = i + 1;
  const std::vector<mapink::Piece> all = mapink::inkOf(r.log, perCm);
  std::vector<mapink::Piece> header, map;
  for (const mapink::Piece& p : all) {
    if (p.call < first) continue;
    (stepOf(r, r.log[p.call].at) == "header" ? header : map).push_back(p);
  }
  auto cls = [&](const char* check, const mapink::Piece& p, const std::string& extra) {
    return std::string(check) + "/" + stepOf(r, r.log[p.call].at) + "/" + p.kind + extra;
  };
  if (m.fitted) {
    const double slack = 0.01;  // points
    std::vector<mapink::Piece> page = header;
    page.insert(page.end(), map.begin(), map.end());
    const mapink::Page a4 = mapink::a4(perCm);
    for (const mapink::Piece& p : page) {
      const auto f = mapink::offThePage({p}, a4, slack);
      if (f.empty()) continue;
      const std::string side = f[0].substr(f[0].find('(') + 1, f[0].find(')') - f[0].find('(') - 1);
      faults.push_back({"page", cls("page", p, "/" + side), f[0]});
    }
    for (const mapink::Piece& p : map) {
      const auto f = mapink::overTheHeader(header, {p}, slack);
      if (!f.empty()) faults.push_back({"header", cls("header", p, ""), f[0]});
    }
    for (const std::string& f : mapink::headerLinesMeet(header, slack))
      faults.push_back({"lines", "lines/header/text", f});
  }
  // Drawn plus counted, on the fitted map (an unfitted map may put events
  // anywhere, off the page too, without a word).
  const int n = m.fitted ? static_cast<int>(m.events.size()) : 0;
  const int said = countedLeftOut(r.console, "events");
  if (m.fitted && m.epicentres) {
    const int drawn = outlines(r, "epicentres");
    if (drawn + said != n)
      faults.push_back({"counted", "counted/epicentres",
                        std::to_string(drawn) + " epicentres drawn and " + std::to_string(said) +
                            " said left out of " + std::to_string(n)});
  }
  if (m.fitted && m.stress) {
    // Each pair the run says it left out for want of a direction is two
    // outlines the event does not have.
    const int pairs =
        countedLeftOut(r.console, "SHmax symbols") + countedLeftOut(r.console, "Shmin symbols");
    const int polygons = outlines(r, "stress") + 2 * pairs;
    const int each = (m.epiSymbol != 0 ? 1 : 0) + (m.shType == 2 || m.shType == -2 ? 2 : 4);
    if (polygons % each != 0 || polygons / each + said != n)
      faults.push_back({"counted", "counted/stress",
                        std::to_string(polygons - 2 * pairs) + " outlines in the stress step (" +
                            std::to_string(each) + " an event, " + std::to_string(pairs) +
                            " pairs said not drawn) and " + std::to_string(said) +
                            " said left out of " + std::to_string(n)});
  }
  if (m.fitted && m.pointsOn) {
    const int drawn = outlines(r, "points");
    const int saidPoints = countedLeftOut(r.console, "points");
    const int np = static_cast<int>(m.points.size());
    if (drawn + saidPoints != np)
      faults.push_back({"counted", "counted/points",
                        std::to_string(drawn) + " points drawn and " +
                            std::to_string(saidPoints) + " said left out of " +
                            std::to_string(np)});
  }
  // The same map a turn away: with the box in its turn (the same labels),
  // and with it moved too where that leaves the labels' widths as they
  // were (the labels then a whole number of turns from their own).
  auto compare = [&](const char* check, const MapRun& other, const MapSpec& moved, bool box) {
    size_t call = 0;
    double largest = 0.0;
    const auto f = mapink::sameDrawing(r.log, other.log, 0.01, box, 5, &call, &largest);
    if (f.empty()) return;
    // By the step and the call that first differs, and how far: a hair
    // (under 0.1 pt), more, or other calls altogether.
    const bool calls = f[0].find(" points against ") != std::string::npos ||
                       f.back().find("drawing calls against") != std::string::npos;
    const std::string how = calls ? "calls" : largest < 0.1 ? "hair" : "far";
    const std::string where =
        call < r.log.size() ? stepOf(r, r.log[call].at) + "/" + r.log[call].op : "end";
    faults.push_back({check,
                      std::string(check) + (m.fitted ? "/fitted/" : "/unfitted/") + where + "/" +
                          how,
                      f[0] + " (largest " + std::to_string(largest) + " pt; turned:" +
                          moved.turned + ")"});
  };
  if (turned) compare("turn", *turned, turnedMap(m, false), false);
  if (boxTurned && labelsAlike(m, r, turnedMap(m, true), *boxTurned))
    compare("boxturn", *boxTurned, turnedMap(m, true), true);
  return faults;
}

// ---- the classes of fault that wait for mends ---------------------------------

// The classes of fault found on today's maps that mends under way will hold,
// each with a map that shows it (MECSEL_SEEDED_ALL=1 MECSEL_SEEDED_SEED=<it>
// MECSEL_SEEDED_MAPS=1 prints its faults and the answers that draw it).
// When the mend is in, its rows go, and the check holds on every map.
struct Pending {
  const char* cls;  // a class, or the start of one
  const char* why;  // what is wrong and the mend that will hold it
  uint64_t seed;    // a map that shows it
};
const std::vector<Pending> kPending = {
};

const char* pendingWhy(const Fault& f) {
  for (const Pending& p : kPending)
    if (f.cls.compare(0, std::string(p.cls).size(), p.cls) == 0) return p.why;
  return nullptr;
}

// The maps of the suite: a few hundred, a hundred where the sanitizers
// slow every run several times.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t kSuiteMaps = 100;
#else
constexpr uint64_t kSuiteMaps = 300;
#endif

uint64_t envNumber(const char* name, uint64_t otherwise) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : otherwise;
}

// The machine's texts of the header: a system of up to 13 characters and a
// processor of up to 15.
std::string nameOf(Rng& g, int most) {
  std::string s;
  const int n = static_cast<int>(g.between(1, most));
  for (int i = 0; i < n; ++i) s += static_cast<char>(g.chance(0.2) ? 'W' : 'a' + g.between(0, 25));
  return s;
}

}  // namespace

// The seeded maps: every check on every map.
TEST_F(SeededMaps, EveryMapOnThePageCountedAndTheSameATurnAway) {
  const uint64_t seed = envNumber("MECSEL_SEEDED_SEED", 1);
  const uint64_t count = envNumber("MECSEL_SEEDED_MAPS", kSuiteMaps);
  const bool all = envNumber("MECSEL_SEEDED_ALL", 0) != 0;
  std::printf("[ seeded ] %llu maps from seed %llu\n", static_cast<unsigned long long>(count),
              static_cast<unsigned long long>(seed));
  struct ClassCount {
    int maps = 0;
    uint64_t firstSeed = 0;
    std::map<int, int> byProjection;
    std::string example;
  };
  std::map<std::string, ClassCount> classes;
  int failedMaps = 0, pendingMaps = 0, reported = 0;
  const auto start = std::chrono::steady_clock::now();
  for (uint64_t k = 0; k < count; ++k) {
    const uint64_t s = seed + k;
    const MapSpec m = randomMap(s);
    Rng names(s ^ 0xA5A5A5A5ULL);
    const std::string system = nameOf(names, 13), processor = nameOf(names, 15);
    const MapRun r = draw(m, system, processor);
    const MapRun t = draw(turnedMap(m, false), system, processor);
    const MapRun b = draw(turnedMap(m, true), system, processor);
    const std::vector<Fault> faults = checkMap(m, r, &t, &b);
    if (const char* dump = std::getenv("MECSEL_SEEDED_DUMP")) {
      // The console of each map drawn, for looking into one.
      std::string calls;
      for (const DriverCall& c : r.log)
        calls += stepOf(r, c.at) + " " + c.op + " " + std::to_string(c.n) + " " + std::to_string(c.v) + " " +
                 (c.x.empty() ? "" : std::to_string(c.x[0]) + " " + std::to_string(c.y[0])) +
                 " " + c.text + "\n";
      writeFileBytes(std::string(dump) + "/map" + std::to_string(s) + ".txt", r.console);
      writeFileBytes(std::string(dump) + "/calls" + std::to_string(s) + ".txt", calls);
      writeFileBytes(std::string(dump) + "/answers" + std::to_string(s) + ".txt", reproducer(m));
      writeFileBytes(std::string(dump) + "/turned" + std::to_string(s) + ".txt",
                     reproducer(turnedMap(m, false)));
      writeFileBytes(std::string(dump) + "/boxturned" + std::to_string(s) + ".txt",
                     reproducer(turnedMap(m, true)));
      std::ostringstream pieces;
      for (const mapink::Piece& p : mapink::inkOf(r.log, 28.35))
        pieces << stepOf(r, r.log[p.call].at) << " " << p.kind << " " << p.ink.x0 << " "
               << p.ink.y0 << " " << p.ink.x1 << " " << p.ink.y1 << "\n";
      writeFileBytes(std::string(dump) + "/pieces" + std::to_string(s) + ".txt", pieces.str());
    }
    if (faults.empty()) continue;
    bool failing = false;
    std::map<std::string, const Fault*> seen;
    for (const Fault& f : faults) {
      if (all || !pendingWhy(f)) failing = true;
      if (!seen.count(f.cls)) seen[f.cls] = &f;
    }
    for (const auto& c : seen) {
      ClassCount& cc = classes[c.first];
      if (cc.maps++ == 0) {
        cc.firstSeed = s;
        cc.example = c.second->text;
      }
      ++cc.byProjection[m.iproj];
    }
    (failing ? failedMaps : pendingMaps)++;
    // The first ten maps that fail, and the first of each class of fault,
    // with the answers that draw it with the program.
    bool first = false;
    for (const Fault& f : faults) first = first || classes[f.cls].firstSeed == s;
    if (!failing || (reported >= 10 && !first)) continue;
    ++reported;
    std::ostringstream o;
    o << "map " << s << " (projection " << m.iproj << (m.fitted ? ", fitted" : ", not fitted")
      << ", header's system \"" << system << "\" and processor \"" << processor << "\"):\n";
    for (const Fault& f : faults) {
      o << "  " << f.cls << ": " << f.text;
      if (const char* why = pendingWhy(f)) o << " [pending: " << why << "]";
      o << "\n";
    }
    if (first) o << reproducer(m);
    ADD_FAILURE() << o.str();
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("[ seeded ] %llu maps in %.1f s: %d failed, %d with pending faults only\n",
              static_cast<unsigned long long>(count), seconds, failedMaps, pendingMaps);
  for (const auto& c : classes) {
    std::ostringstream p;
    for (const auto& b : c.second.byProjection) p << " " << b.first << ":" << b.second;
    Fault f{"", c.first, ""};
    const char* why = pendingWhy(f);
    std::printf("[ seeded ] %-40s %5d maps, first %llu%s\n           projections%s\n           %s\n",
                c.first.c_str(), c.second.maps,
                static_cast<unsigned long long>(c.second.firstSeed),
                why ? (std::string(" [pending: ") + why + "]").c_str() : "", p.str().c_str(),
                c.second.example.c_str());
  }
  EXPECT_EQ(failedMaps, 0);
}

// The checks on a map drawn by hand: the Mercator of the box -30..30 by
// -30..30 with three events in it and one outside, epicentres and stress
// symbols of the start-up sizes, a point file of three points, one off the
// map. Every check holds on it as drawn; with one epicentre's symbol, one
// event's stress symbols or one point's symbol taken out of the drawing,
// the count fails; with one point of the drawing moved by 0.02 pt, the turn
// fails.
TEST_F(SeededMaps, EachCheckCatchesWhatItShould) {
  MapSpec m;
  m.seed = 0;
  m.iproj = 15;
  m.dialogues = {};  // the Mercator asks for no parameter
  m.originLon = 0;
  m.originLat = 0;
  m.lonmin = -30 * kDeg;
  m.lonmax = 30 * kDeg;
  m.latmin = -30 * kDeg;
  m.latmax = 30 * kDeg;
  m.loninc = m.latinc = 10 * kDeg;
  m.tick = kDeg;
  m.textHeight = 30;
  m.major = 100;
  m.minor = 50;
  m.epiSymbol = -1;
  m.shType = 0;
  m.events = {{0, 0, 30, 60, 90}, {10 * kDeg, -20 * kDeg, 120, 45, -90},
              {-25 * kDeg, 25 * kDeg, 0, 90, 180}, {100 * kDeg, 0, 10, 20, 30}};
  m.pointsOn = true;
  m.points = {{5 * kDeg, 5 * kDeg}, {-5 * kDeg, 15 * kDeg}, {170 * kDeg, 0}};
  m.pointSymbol = -4;
  m.pointSize = 200;
  ASSERT_TRUE(projlist::row(15)->dialogues.empty());
  const MapRun r = draw(m, "Linux", "x86");
  ASSERT_NE(r.console.find(" nb of events outside the grid box =       1"), std::string::npos);
  ASSERT_NE(r.console.find(" nb of points off the map =       1"), std::string::npos);
  EXPECT_TRUE(checkMap(m, r, &r, &r).empty());
  auto without = [&](const std::string& step, int k) {
    MapRun c = r;
    int seen = 0;
    for (size_t i = 0; i < c.log.size(); ++i) {
      const DriverCall& d = c.log[i];
      if ((d.op == "depolygon" || d.op == "deline") && d.n >= 3 && stepOf(c, d.at) == step &&
          seen++ == k) {
        c.log.erase(c.log.begin() + static_cast<long>(i));
        break;
      }
    }
    std::vector<std::string> checks;
    for (const Fault& f : checkMap(m, c, nullptr, nullptr)) checks.push_back(f.cls);
    return checks;
  };
  EXPECT_EQ(without("epicentres", 1), std::vector<std::string>{"counted/epicentres"});
  EXPECT_EQ(without("stress", 2), std::vector<std::string>{"counted/stress"});
  EXPECT_EQ(without("points", 0), std::vector<std::string>{"counted/points"});
  MapRun moved = r;
  for (DriverCall& d : moved.log)
    if (d.op == "depolygon" && stepOf(moved, d.at) == "stress") {
      d.x[3] += 0.02f;
      break;
    }
  const std::vector<Fault> f = checkMap(m, r, &moved, nullptr);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].cls, "turn/fitted/stress/depolygon/hair");
}
