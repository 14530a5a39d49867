// The line-file dialogue of the map (menu, box, folding window, listing)
// and the drawing procedures the six line-file readers share.
#include "projection/lines/linefiles.h"

#include <cmath>
#include <string>

#include "console/banners.h"
#include "console/conout.h"
#include "console/fieldscan.h"
#include "console/fields.h"
#include "console/ident.h"
#include "console/iocom.h"
#include "console/lengths.h"
#include "console/opener.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "console/unitio.h"
#include "curves/runpoint.h"
#include "geometry/algebra.h"
#include "geometry/angles.h"
#include "geometry/lonlat.h"
#include "projection/lines/contours.h"
#include "projection/map/maputil.h"

namespace {

const RoutineId kId("contours1", " 7.4", "13-05-2010");

using con::out;
using mapu::outMore;

// The dialogue's own settings, kept for the run (zero until the first reset).
bool lclip = false;
float nptsdeg = 0.0f;

// The box's longitude window (computed while clipping is on). Bounds that
// leave the box no width (equal, or a western edge whole turns east of the
// eastern one) are taken as the map takes them, a box of one meridian whose
// events and lines are kept where they touch it, and said without a pause:
// the box was typed at the grid's prompts, which took it.
mapu::LonWindow folding(const linefile::Box& b) {
  const mapu::LonWindow w = mapu::lonWindow(b.lonmin, b.lonmax);
  if (w.inconsistent)
    con::note(kId, {Line("INCONSISTENT BOUNDS"), Line("longitude min =").f(b.lonmin, 9, 3),
                    Line("longitude max =").f(b.lonmax, 9, 3),
                    Line("==> A BOX OF NO WIDTH: THE CLIPPED TYPES (1, 2, 5)"),
                    Line("    DRAW ONLY SEGMENTS WITH AN END ON ITS MERIDIAN")});
  return w;
}

void menuBody(const linefile::Box& b, const mapu::LonWindow& f) {
  const Line rule43(std::string(43, '-'));
  out(rule43);
  out(Line(" MAPPING CONTOURS"));
  out(rule43);
  out(Line("Clipping on ................10").a(mapu::tf(lclip)));
  if (lclip) {
    out(Line("  _|_________________|_ latmax =").f(b.latmax, 9, 3));
    out(Line("   |                 |"));
    out(Line("   |                 |"));
    out(Line("  _|_________________|_ latmin =").f(b.latmin, 9, 3));
    out(Line("   |                 |"));
    out(Line("longmin           longmax"));
    out(Line().f(b.lonmin, 9, 3).raw(fld::X(7) + fld::F(b.lonmax, 9, 3)));
    out(Line().f(f.lonminf, 9, 3).raw(fld::X(7) + fld::F(f.lonmaxf, 9, 3)));
    out(Line("Longitude origin =").f(f.lonorg, 9, 3));
  }
  out(Line("Nb of points for 1 deg .....11").f(nptsdeg, 9, 3));
  out(Line(std::string(30, '-')));
  out(Line("TYPE OF LINE FILE:"));
  out(Line(" UTIG coast file.............1"));
  out(Line(" IGN  coast file.............2"));
  out(Line(" GEBCO file..................3"));
  out(Line(" USGS ascii dump file .......4"));
  out(Line(" Korbat gshhs ascii file ....5"));
  out(Line(" Selection polygon file .....6"));
  out(rule43);
  out(Line("EXIT .......................99"));
  menutail();
}

// True when the file open on the line-file unit holds no line at all; a
// file that holds one is moved back to its start for its reader.
bool emptyFile() {
  std::string rec;
  if (unitRead(linefile::kUnit, rec) || unitReadFailed(linefile::kUnit)) {
    unitRewind(linefile::kUnit);
    return false;
  }
  return true;
}

// One line file of type 1..6: opened, read and drawn, closed.
void readLineFile(int32_t type, const linefile::Box& box, const mapu::LonWindow& f,
                  std::string& fname) {
  using linefile::Ending;
  static const char* const kExpl[6] = {"UTIG coastline",       "IGN line",
                                       "GEBCO line",           "USGS ASCII dump line",
                                       "Korbat ASCII polygons", "Selection polygon"};
  if (!opef2(fname, kExpl[type - 1], linefile::kUnit, "old", openmode::kAsk)) {
    out(Line("NO LINE FILE OPENED ==> BACK TO MENU"));
    return;
  }
  linefile::Reading r;
  r.fname = fname;
  r.clip = lclip;
  r.box = box;
  r.lonorg = f.lonorg;
  r.lonminf = f.lonminf;
  r.lonmaxf = f.lonmaxf;
  r.nptsdeg = nptsdeg;
  // An empty file is said in its summary, whatever its type.
  if (emptyFile()) {
    unitClose(linefile::kUnit);
    linefile::ruleLine(43, true);
    out(Line("EMPTY FILE: NOTHING TO DRAW"));
    linefile::totalLine(r);
    linefile::closedLine(r);
    menutail();
    return;
  }
  const std::string clipText = lclip ? " with clipping" : " without clipping";
  Ending e = Ending::Normal;
  switch (type) {
    case 1:
      r.title = "UTIG coastline" + clipText;
      e = linefile::readUtig(r);
      break;
    case 2:
      r.title = "IGN line" + clipText;
      e = linefile::readIgn(r);
      break;
    case 3:
      r.title = "GEBCO line (no clipping)";
      e = linefile::readGebco(r);
      break;
    case 4:
      r.title = "USGS ASCII dump line (no clipping)";
      e = linefile::readUsgs(r);
      break;
    case 5:
      r.title = "Korbat ASCII polygons" + clipText;
      e = linefile::readGshhs(r);
      break;
    default:
      r.title = "Selection polygons (no clipping)";
      e = linefile::readSelection(r);
      nptsdeg = r.nptsdeg;
      break;
  }
  unitClose(linefile::kUnit);
  const Line closed = linefile::closedText(r);
  std::vector<Line> said = r.why;
  switch (e) {
    case Ending::Normal:
      linefile::ruleLine(43, true);
      linefile::totalLine(r);
      linefile::closedLine(r);
      menutail();
      return;
    case Ending::ReadError:
      if (said.empty()) said.push_back(Line("WHILE READING FILE").a(textFit(r.fname, 30)));
      said.push_back(closed);
      linefile::fileProblem(said);
      return;
    case Ending::Stopped:
      said.push_back(linefile::totalText(r));
      said.push_back(closed);
      linefile::fileProblem(said);
      return;
    case Ending::Refused:
      said.push_back(closed);
      con::note(kId, said);
      return;
  }
}


}  // namespace

void contours1(float& lonmin, float& lonmax, float& latmin, float& latmax, int32_t inter) {
  if (setupmode::resets(inter)) {
    lclip = true;
    nptsdeg = 10.0f;
    submenuhead(kId);
    out(Line("INITIALIZING MAP CONTOURS"));
    return;
  }
  const linefile::Box box{lonmin, lonmax, latmin, latmax};
  mapu::LonWindow f;
  if (lclip) f = folding(box);
  std::string fname;
  int ierr = 0;
  for (;;) {
    submenuhead(kId);
    if (iocom.lwito[1]) menuBody(box, f);
    int32_t ans = 99;
    inintegvindef(ans, kLineFileType, 99, ierr);
    if (ans == 99) return;
    if (ans >= 1 && ans <= 6) {
      readLineFile(ans, box, f, fname);
    } else if (ans == 10) {
      inlogicdef(lclip, "clip to grid bounds", lclip, ierr);
      if (lclip) f = folding(box);
    } else if (ans == 11) {
      inrealdef(nptsdeg, "Nb of points for 1 deg (polygons)", nptsdeg, ierr);
    }
  }
}

namespace linefile {

// ---- console ----

void ruleLine(int n, bool always) {
  const Line l(std::string(static_cast<size_t>(n), '-'));
  if (always)
    out(l);
  else
    outMore(l);
}

void headingRow(std::initializer_list<const char*> headings, bool always) {
  Line l("|");
  for (const char* h : headings) l.raw(fld::A(h, 7) + "|");
  always ? out(l) : outMore(l);
}

void valueRow(std::initializer_list<double> values, bool always) {
  if (!always && !iocom.lwito[1]) return;  // not shown: not built either
  std::string row;
  row.reserve(8 * values.size());
  int col = 0;
  for (double v : values) {
    const int64_t iv = static_cast<int64_t>(v);
    if (col == 2) {
      fld::appendI(row, iv, 7);
      row += '|';
    } else if (col < 4) {
      fld::appendI(row, iv, 6);
      row += " |";
    } else {
      fld::appendF(row, v, 7, 1);
      row += '|';
    }
    ++col;
  }
  Line l("|");
  out(l.raw(row));
}

void listHead(const Reading& r, std::initializer_list<const char*> headings, bool ruleAfterTitle) {
  ruleLine(65);
  outMore(Line(r.title));
  if (ruleAfterTitle) ruleLine(65);
  if (headings.size() > 0) {
    headingRow(headings, false);
    ruleLine(65);
  }
}

Line closedText(const Reading& r) { return Line("input file").a(textFit(r.fname, 30)).a("closed"); }

void closedLine(const Reading& r) { out(closedText(r)); }

Line totalText(const Reading& r) { return Line("total nb of plotted curves = ").i(r.ncurve, 6); }

void totalLine(const Reading& r) { out(totalText(r)); }

void problemHead(Problem p) {
  if (iocom.lcmdf) {
    submenuhead(kId);
  } else if (p == Problem::Error) {
    errorhead(kId);
  } else {
    warninghead(kId);
  }
}

void problemTail(Problem p) {
  if (iocom.lcmdf) {
    menutail();
  } else if (p == Problem::Error) {
    errortail00();
  } else {
    warningtail00();
  }
}

void fileProblem(const std::vector<Line>& lines) {
  problemHead(Problem::Error);
  for (const Line& l : lines) out(l);
  problemTail(Problem::Error);
}

// ---- fixed-column fields ----

bool fixedInt(const std::string& rec, int col, int width, int32_t& v) {
  const std::string f = fieldscan::columns(rec, col, width);
  return fieldscan::readInt(f.data(), width, v);
}

bool fixedReal(const std::string& rec, int col, int width, int decimals, float& v) {
  const std::string f = fieldscan::columns(rec, col, width);
  return fieldscan::readReal(f.data(), width, decimals, v);
}

// ---- drawing ----

void pen(float lon, float lat, int32_t ipen) { mapu::penTo(rad(lon), rad(lat), ipen); }

bool seamCut(float lonorg, float lona, float lata, float lonb, float latb, SeamCut& c) {
  const float d = lonb - lona;
  float way = 0.0f;     // length of the short way
  float toSeam = 0.0f;  // from the first point to the seam
  if (d > 180.0f) {
    // Westward out of the window's start, in again at its end.
    c.lonA = lonorg;
    c.lonB = lonorg + 360.0f;
    way = 360.0f - d;
    toSeam = lona - lonorg;
  } else if (d < -180.0f) {
    c.lonA = lonorg + 360.0f;
    c.lonB = lonorg;
    way = 360.0f + d;
    toSeam = lonorg + 360.0f - lona;
  } else {
    return false;
  }
  float t = way > 0.0f ? toSeam / way : 0.0f;
  if (!(t > 0.0f)) t = 0.0f;
  if (t > 1.0f) t = 1.0f;
  c.t = t;
  c.lat = t == 0.0f ? lata : (t == 1.0f ? latb : lata + t * (latb - lata));
  return true;
}

void Walk::first(float lon, float lat) {
  const float f = fold_ ? mapu::foldLon(lon, lonorg_) : lon;
  piece(f, lat, true);
  plon_ = f;
  plat_ = lat;
}

void Walk::next(float lon, float lat) {
  const float f = fold_ ? mapu::foldLon(lon, lonorg_) : lon;
  SeamCut c;
  if (fold_ && seamCut(lonorg_, plon_, plat_, f, lat, c)) {
    if (c.t > 0.0f) piece(c.lonA, c.lat, false);
    piece(c.lonB, c.lat, true);
    if (c.t < 1.0f) piece(f, lat, false);
  } else {
    piece(f, lat, false);
  }
  plon_ = f;
  plat_ = lat;
}

void Walk::piece(float lon, float lat, bool starts) {
  if (!clip_) {
    pen(lon, lat, starts ? 0 : 1);
    return;
  }
  const bool in = mapu::inBox(lon, lat, xmin_, xmax_, ymin_, ymax_);
  if (starts) {
    if (in) pen(lon, lat, 0);
  } else if (qin_) {
    pen(lon, lat, 1);
  } else if (in) {
    pen(qlon_, qlat_, 0);
    pen(lon, lat, 1);
  }
  qlon_ = lon;
  qlat_ = lat;
  qin_ = in;
}

void bufferedPolyline(int32_t n) {
  if (n < 1) return;
  Cc2dbuff& b = cc2dbuff;
  Cc3dbuff& e = cc3dbuff;
  deg2rad(b.xp, b.xp, n);
  deg2rad(b.yp, b.yp, n);
  mapu::polyline(b.xp, b.yp, e.xe, e.ye, n);
}

void foldedPolyline(const Reading& r, const float* lon, const float* lat, int32_t n) {
  // The projected points of what is drawn at once.
  float px[mp + 2];
  float py[mp + 2];
  if (!r.clip) {
    mapu::polyline(lon, lat, px, py, n < mp + 2 ? n : mp + 2);
    return;
  }
  // One run of the line between two cuts: the points of the curve between
  // them and the seam points at its ends.
  float rx[mp + 2];
  float ry[mp + 2];
  int32_t m = 0;
  auto add = [&](float x, float y) {
    if (m < mp + 2) {
      rx[m] = x;
      ry[m] = y;
      ++m;
    }
  };
  auto flush = [&]() {
    if (m >= 2 || (m == 1 && n == 1)) mapu::polyline(rx, ry, px, py, m);
    m = 0;
  };
  float plon = 0.0f;
  float plat = 0.0f;
  for (int32_t k = 0; k < n; ++k) {
    // A longitude already in the window keeps its value in radians.
    const float d = deg(lon[k]);
    const float f = mapu::foldLon(d, r.lonorg);
    const float x = f == d ? lon[k] : rad(f);
    const float la = deg(lat[k]);
    SeamCut c;
    if (k > 0 && seamCut(r.lonorg, plon, plat, f, la, c)) {
      if (c.t > 0.0f) add(rad(c.lonA), rad(c.lat));
      flush();
      add(rad(c.lonB), rad(c.lat));
      if (c.t < 1.0f) add(x, lat[k]);
    } else {
      add(x, lat[k]);
    }
    plon = f;
    plat = la;
  }
  flush();
}

namespace {

// A great-circle side with no circle: its ends the same point of the sphere
// to single precision (the reader drops a vertex equal to the one before),
// or opposite.
void badSide(int32_t side, const float* lon, const float* lat) {
  problemHead(Problem::Error);
  out(Line("INCONSISTENT POLYGON CONTOUR:"));
  out(Line("Side # ").i(side, 6));
  out(Line().a("Vertex #", 8).a("longitude", 8).a("latitude", 8));
  for (int k = 0; k < 2; ++k)
    out(Line().i(side + k, 8).f(deg(lon[k]), 8, 3).f(deg(lat[k]), 8, 3));
  out(Line("||(OV1 x OV2) x OV1|| = 0"));
  out(Line("V2 = V1 ?"));
  out(Line("==> SKIPPING THIS SIDE"));
  problemTail(Problem::Error);
}

// Number of sample points of a side of arc theta at r points per radian.
int32_t samples(float r, float theta) {
  const float t = r * theta;
  if (!(t > 1.0f)) return 2;
  if (t >= 2147483520.0f) return 2147483647;
  return static_cast<int32_t>(t);
}

}  // namespace

void polygonSides(Reading& r, int32_t npoly, int32_t sidetype) {
  Cc2dbuff& b = cc2dbuff;
  Cc3dbuff& e = cc3dbuff;
  if (sidetype != 1 && sidetype != 2) {
    outMore(Line("Boundaries = Xp-Yp lines"));
    outMore(Line("Number of sides =").i(npoly - 1, 6));
    if (npoly >= 1) foldedPolyline(r, b.xp, b.yp, npoly);
    return;
  }
  float pi = 180.0f;
  deg2rad(&pi, &pi, 1);
  const float perRad = r.nptsdeg * 180.0f / pi;
  const bool great = sidetype == 1;
  outMore(Line(great ? "Boundaries = great circles" : "Boundaries = long,lat lines"));
  std::string name = great ? "Angle (radians)" : "Barycentic coef";
  scptnam(name, setupmode::kStore);
  // The sides that asked for more points than the curve buffer holds, and
  // the most one asked for: said once, after the sides.
  int32_t longSides = 0;
  int32_t mostPoints = 0;
  for (int32_t i = 1; i < npoly; ++i) {
    const float* lon = &b.xp[i - 1];
    const float* lat = &b.yp[i - 1];
    float v1[3];
    float v2[3];
    ll2ccn(&v1[0], &v1[1], &v1[2], &lon[0], &lat[0], 1);
    ll2ccn(&v2[0], &v2[1], &v2[2], &lon[1], &lat[1], 1);
    float dot = 0.0f;
    scalprodn(&dot, v1, v2, 3, 1);
    // Rounding may put the cosine of the arc just outside [-1, 1].
    if (dot > 1.0f) dot = 1.0f;
    if (dot < -1.0f) dot = -1.0f;
    const float theta = std::acos(dot);
    float w03[3] = {0.0f, 0.0f, 0.0f};
    if (great) {
      vecprod3d(w03, v1, v2, 1);
      vecprod3d(w03, w03, v1, 1);
      float norm = 0.0f;
      vecnorm(&norm, w03, 3, 1);
      if (!(norm > 0.0f)) {
        badSide(i, lon, lat);
        continue;
      }
      for (float& c : w03) c = c / norm;
    }
    // A side straight in longitude and latitude that runs more than half a
    // turn in longitude goes the other way round than its arc: its points
    // follow its own length.
    float length = theta;
    if (!great) {
      const float dlon = lon[1] - lon[0];
      const float dlat = lat[1] - lat[0];
      if (std::fabs(dlon) > pi) length = std::sqrt(dlon * dlon + dlat * dlat);
    }
    int32_t np = samples(perRad, length);
    if (np > mp) {
      // Drawn whole all the same, its points spread wider: the running
      // point spans the whole arc with the points the buffer holds.
      ++longSides;
      if (np > mostPoints) mostPoints = np;
      np = mp;
    }
    scptnp(np, setupmode::kStore);
    float t0 = 0.0f;
    float t1 = great ? theta : 1.0f;
    scptif(t0, t1, setupmode::kStore);
    scptend(1, setupmode::kStore);
    outMore(Line("Side # ").i(i, 3).a("Angle =").f(deg(theta), 10, 4));
    {
      std::string d = ptblock.ptnamedesc;
      while (!d.empty() && (d.back() == ' ' || d.back() == '\0')) d.pop_back();
      outMore(Line(d));
    }
    np = ptblock.np;
    for (int32_t ipt = 1; ipt <= np; ++ipt) {
      ptblock.ipt = ipt;
      ptblock.pt = ptblock.pti + static_cast<float>(ipt - 1) * ptblock.ptd;
      const float t = ptblock.pt;
      const size_t k = static_cast<size_t>(ipt - 1);
      if (great) {
        const float c = std::cos(t);
        const float s = std::sin(t);
        e.xe[k] = c * v1[0] + s * w03[0];
        e.ye[k] = c * v1[1] + s * w03[1];
        e.ze[k] = c * v1[2] + s * w03[2];
      } else {
        e.xe[k] = (1.0f - t) * lon[0] + t * lon[1];
        e.ye[k] = (1.0f - t) * lat[0] + t * lat[1];
      }
    }
    if (great) cc2lln(e.xe, e.ye, e.xe, e.ye, e.ze, np);
    foldedPolyline(r, e.xe, e.ye, np);
  }
  if (longSides > 0)
    con::note(kId, {Line("nb of sides longer than the curve buffer =").i(longSides, 6),
                    Line("most points asked for one side =")
                        .i(mostPoints, 10)
                        .a("> curve buffer size =")
                        .i(mp, 7),
                    Line("===> EACH DRAWN WHOLE WITH").i(mp, 7).a("POINTS")});
}

}  // namespace linefile
