// The six line-file readers: record layouts, curve separation, endings and
// the 1000-point limit of the curve buffers.
#include <string>

#include "catalogue/polygon.h"
#include "console/banners.h"
#include "console/conout.h"
#include "console/fields.h"
#include "console/ident.h"
#include "console/lengths.h"
#include "console/prompts.h"
#include "console/unitio.h"
#include "curves/runpoint.h"
#include "geometry/angles.h"
#include "projection/lines/linefiles.h"
#include "projection/map/maputil.h"
#include "readfile/freerecord.h"

namespace linefile {

namespace {

const RoutineId kId("contours1", " 7.4", "13-05-2010");

using con::out;

enum class Rec { Ok, End, Bad };

// One record of the line file; End at the end of the file, Bad for a line
// that could not be read (longer than any line the unit hands out).
Rec next(std::string& rec) {
  if (unitRead(kUnit, rec)) return Rec::Ok;
  return unitReadFailed(kUnit) ? Rec::Bad : Rec::End;
}
// How a reader ends when `next` gave no record.
Ending endOf(Rec r) { return r == Rec::Bad ? Ending::ReadError : Ending::Normal; }

// A point of two reals of a free-format record (continued on the following
// records while values are missing).
RecRead freePoint(float& a, float& b) {
  float v[2] = {0.0f, 0.0f};
  const RecRead rr = readFreeReals(kUnit, v, 2);
  if (rr == RecRead::Ok) {
    a = v[0];
    b = v[1];
  }
  return rr;
}

bool blankText(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// ---- UTIG ----

// Step code k (from 0) of a first record (after point 1) or of a
// continuation record.
bool utigCode(const std::string& rec, int firstCol, int k, float& v) {
  return fixedReal(rec, firstCol + 2 * k, 2, 1, v);
}

// What stops the reading at a curve of npts points, more than the curve
// buffer holds: its first points are drawn, the curves after it are not.
std::vector<Line> bufferStop(const Reading& r, int32_t npts) {
  return {Line("PLOT BUFFER IS TOO SMALL"),
          Line("Contour  #       =").i(r.ncurve, 6),
          Line("# of points      =").i(npts, 6),
          Line("Plot buffer size =").i(mp, 6),
          Line("==> Reading only up to:").i(mp, 6),
          Line("==> Abandoning following contours"),
          Line("Stopped at curve #").i(r.ncurve, 6),
          Line("Because of insufficient buffer")};
}

}  // namespace

Ending readUtig(Reading& r) {
  listHead(r, {"line #", "# points"}, false);
  float* lat = cc2dbuff.yp;
  float* lon = cc2dbuff.xp;
  for (;;) {
    std::string rec;
    if (const Rec q = next(rec); q != Rec::Ok) return endOf(q);
    int32_t n = 0;
    if (!fixedInt(rec, 1, 3, n) || !fixedReal(rec, 4, 6, 1, lat[0]) ||
        !fixedReal(rec, 10, 7, 1, lon[0]))
      return Ending::ReadError;
    ++r.ncurve;
    int32_t npts = n / 2;
    valueRow({static_cast<double>(r.ncurve), static_cast<double>(npts)}, false);
    if (npts < 1) continue;  // a curve without a point: nothing to read or draw
    const int32_t asked = npts;
    if (npts > mp) npts = mp;
    float dlat[mp];
    float dlon[mp];
    for (int32_t i = 1; i < npts && i < 17; ++i) {
      if (!utigCode(rec, 17, 2 * (i - 1), dlat[i]) || !utigCode(rec, 17, 2 * (i - 1) + 1, dlon[i]))
        return Ending::ReadError;
    }
    for (int32_t first = 17; first < npts; first += 20) {
      std::string cont;
      if (const Rec q = next(cont); q != Rec::Ok) return endOf(q);  // this curve is not drawn
      for (int32_t k = 0; k < 20 && first + k < npts; ++k) {
        if (!utigCode(cont, 1, 2 * k, dlat[first + k]) ||
            !utigCode(cont, 1, 2 * k + 1, dlon[first + k]))
          return Ending::ReadError;
      }
    }
    for (int32_t i = 1; i < npts; ++i) {
      lat[i] = lat[i - 1] + 5.0f - dlat[i];
      lon[i] = lon[i - 1] + 5.0f - dlon[i];
    }
    if (r.clip) {
      Walk w(r, true);
      w.first(lon[0], lat[0]);
      for (int32_t i = 1; i < npts; ++i) w.next(lon[i], lat[i]);
    } else {
      bufferedPolyline(npts);
    }
    if (asked > npts) {
      r.why = bufferStop(r, asked);
      return Ending::Stopped;
    }
  }
}

Ending readIgn(Reading& r) {
  listHead(r, {"line #"}, true);
  Walk w(r, true);
  int32_t code1 = 0;
  int32_t code2 = 0;
  bool started = false;
  for (;;) {
    std::string rec;
    if (const Rec q = next(rec); q != Rec::Ok) return endOf(q);
    int32_t c1 = 0;
    int32_t c2 = 0;
    float lon = 0.0f;
    float lat = 0.0f;
    if (!fixedInt(rec, 1, 1, c1) || !fixedInt(rec, 2, 1, c2) || !fixedReal(rec, 4, 9, 4, lon) ||
        !fixedReal(rec, 14, 9, 4, lat))
      return Ending::ReadError;
    const bool continues = started && c1 == code1 && c2 == code2 && c1 != 3 && c1 != 4;
    if (continues) {
      w.next(lon, lat);
      continue;
    }
    started = true;
    ++r.ncurve;
    code1 = c1;
    code2 = c2;
    valueRow({static_cast<double>(r.ncurve)}, false);
    w.first(lon, lat);
  }
}

Ending readGebco(Reading& r) {
  listHead(r, {"line #", "code", "# points"}, true);
  for (;;) {
    int32_t head[2] = {0, 0};
    const RecRead hr = readFreeRecord(kUnit, 2, [&](int k, const std::string& item, bool quoted) {
      return !quoted && freeReadInt(item, head[k]) == FreeRead::Read;
    });
    if (hr == RecRead::End) return Ending::Normal;
    if (hr == RecRead::Bad) return Ending::ReadError;
    ++r.ncurve;
    const int32_t np = head[1];
    valueRow({static_cast<double>(r.ncurve), static_cast<double>(head[0]),
              static_cast<double>(np)},
             false);
    Walk w(r, false);
    for (int32_t i = 1; i <= np; ++i) {
      float lat = 0.0f;
      float lon = 0.0f;
      if (freePoint(lat, lon) != RecRead::Ok) return Ending::ReadError;
      if (i == 1)
        w.first(lon, lat);
      else
        w.next(lon, lat);
    }
  }
}

Ending readUsgs(Reading& r) {
  listHead(r, {"line #"}, true);
  bool inCurve = false;
  Walk w(r, false);
  for (;;) {
    std::string rec;
    if (const Rec q = next(rec); q != Rec::Ok) return endOf(q);
    std::string text = rec.substr(0, 25);
    if (blankText(text)) {
      inCurve = false;
      continue;
    }
    float v[2] = {0.0f, 0.0f};
    int got = 0;
    if (freeReadReals(text, v, 2, got) == FreeRead::Bad) return Ending::ReadError;
    if (got < 2) return Ending::Normal;
    const float lat = v[0];
    const float lon = v[1];
    if (!inCurve) {
      ++r.ncurve;
      valueRow({static_cast<double>(r.ncurve)}, false);
      if (lat <= -998.0f) continue;  // a curve of no point
      w.first(lon, lat);
      inCurve = true;
    } else if (lat <= -998.0f) {
      inCurve = false;
    } else {
      w.next(lon, lat);
    }
  }
}

namespace {

struct GshhsHead {
  int32_t id = 0, np = 0, level = 0;
  float area = 0.0f, west = 0.0f, east = 0.0f, south = 0.0f, north = 0.0f;
};

bool gshhsHead(const std::string& rec, GshhsHead& h) {
  return fixedInt(rec, 3, 6, h.id) && fixedInt(rec, 9, 8, h.np) && fixedInt(rec, 17, 2, h.level) &&
         fixedReal(rec, 21, 13, 3, h.area) && fixedReal(rec, 34, 10, 5, h.west) &&
         fixedReal(rec, 44, 10, 5, h.east) && fixedReal(rec, 54, 10, 5, h.south) &&
         fixedReal(rec, 64, 10, 5, h.north);
}

void gshhsRow(const GshhsHead& h, int32_t ncurve, bool always) {
  valueRow({static_cast<double>(ncurve), static_cast<double>(h.id), static_cast<double>(h.np),
            static_cast<double>(h.level), h.west, h.east, h.south, h.north},
           always);
}

const std::initializer_list<const char*> kGshhsHeadings = {
    "line #", "code", "# points", "type", "west", "east", "south", "north"};

}  // namespace

Ending readGshhs(Reading& r) {
  listHead(r, kGshhsHeadings, true);
  for (;;) {
    std::string rec;
    if (const Rec q = next(rec); q != Rec::Ok) return endOf(q);
    GshhsHead h;
    if (!gshhsHead(rec, h)) return Ending::ReadError;
    if (!r.clip) {
      ++r.ncurve;
      gshhsRow(h, r.ncurve, false);
      if (h.np < 1) continue;
      // Chunks of at most mp points, each after the first beginning
      // with the last point of the one before.
      if (freePoint(cc2dbuff.xp[0], cc2dbuff.yp[0]) != RecRead::Ok) return Ending::ReadError;
      deg2rad(cc2dbuff.xp, cc2dbuff.xp, 1);
      deg2rad(cc2dbuff.yp, cc2dbuff.yp, 1);
      int32_t left = h.np - 1;
      while (left > 0) {
        const int32_t add = left < mp - 1 ? left : mp - 1;
        for (int32_t k = 1; k <= add; ++k)
          if (freePoint(cc2dbuff.xp[k], cc2dbuff.yp[k]) != RecRead::Ok) return Ending::ReadError;
        deg2rad(cc2dbuff.xp + 1, cc2dbuff.xp + 1, add);
        deg2rad(cc2dbuff.yp + 1, cc2dbuff.yp + 1, add);
        mapu::polyline(cc2dbuff.xp, cc2dbuff.yp, cc3dbuff.xe, cc3dbuff.ye, add + 1);
        cc2dbuff.xp[0] = cc2dbuff.xp[add];
        cc2dbuff.yp[0] = cc2dbuff.yp[add];
        left -= add;
      }
      continue;
    }
    const float westf = mapu::foldLon(h.west, r.lonorg);
    const float eastf = mapu::foldLon(h.east, r.lonorg);
    bool outside = false;
    if (h.east < h.west) {
      problemHead(Problem::Warning);
      out(Line("PROBLEM IN INPUT FILE ?"));
      ruleLine(65, true);
      headingRow(kGshhsHeadings, true);
      gshhsRow(h, r.ncurve, true);
      ruleLine(65, true);
      out(Line("longitude mini > maxi"));
      out(Line("=> No global longitude clipping for this polygon"));
      problemTail(Problem::Warning);
    } else if (westf <= eastf) {
      outside = westf > r.lonmaxf || eastf < r.lonminf;
    } else {
      outside = westf > r.lonmaxf && eastf < r.lonminf;
    }
    if (outside || h.south > r.box.latmax || h.north < r.box.latmin) {
      for (int32_t i = 0; i < h.np; ++i) {
        float a = 0.0f;
        float b = 0.0f;
        if (freePoint(a, b) != RecRead::Ok) return Ending::ReadError;
      }
      continue;
    }
    ++r.ncurve;
    gshhsRow(h, r.ncurve, false);
    {
      Line l("|");
      for (int k = 0; k < 4; ++k) l.raw(fld::X(7) + "|");
      l.raw(fld::F(westf, 7, 1) + "|" + fld::F(eastf, 7, 1) + "|");
      for (int k = 0; k < 2; ++k) l.raw(fld::X(7) + "|");
      mapu::outMore(l);
    }
    Walk w(r, true);
    for (int32_t i = 0; i < h.np; ++i) {
      float lon = 0.0f;
      float lat = 0.0f;
      if (freePoint(lon, lat) != RecRead::Ok) return Ending::ReadError;
      if (i == 0)
        w.first(lon, lat);
      else
        w.next(lon, lat);
    }
  }
}

namespace {

// Vertex k of the curve buffer equals vertex j.
bool sameVertex(int32_t j, int32_t k) {
  return cc2dbuff.xp[j] == cc2dbuff.xp[k] && cc2dbuff.yp[j] == cc2dbuff.yp[k];
}

// The refusal of a polygon of more points to plot than the curve buffer
// holds.
std::vector<Line> tooManyPoints(int32_t nvert, int64_t npoly) {
  return {Line("Number of vertices to read     =").i(nvert, 6),
          Line("Number of vertices to plot     =").i(npoly, 6),
          Line("Max number of vertices to plot =").i(mp, 6),
          Line("=> MORE THAN " + std::to_string(mp) + " POINTS REFUSED, NOTHING DRAWN")};
}

}  // namespace

Ending readSelection(Reading& r) {
  listHead(r, {}, true);
  // The first record's four numbers stand on its line: one missing is not
  // taken from the next record, whose vertex it would put out of step. A
  // slash ends the record early, the values after it kept (the points per
  // degree in effect).
  int32_t head[3] = {0, 0, 0};
  float perDeg = r.nptsdeg;
  const RecRead hr = readFreeRecord(
      kUnit, 4,
      [&](int k, const std::string& item, bool quoted) {
        if (quoted) return false;
        if (k < 3) return freeReadInt(item, head[k]) == FreeRead::Read;
        return freeReadReal(item, perDeg) == FreeRead::Read;
      },
      true);
  if (hr != RecRead::Ok) {
    r.why = {Line("WHILE READING 1st LINE OF FILE").a(textFit(r.fname, 30)),
             Line("(nb of vertices, sides, closed, nb of points for 1 deg)")};
    return Ending::ReadError;
  }
  r.nptsdeg = perDeg;
  const int32_t nvert = head[0];
  const int32_t sidetype = head[1];
  const bool closed = head[2] == 1;
  if (nvert < 1) return Ending::Normal;  // no vertex: nothing to draw
  // As many vertices as the curve buffer holds (a closed polygon may close
  // itself by a last vertex that repeats the first).
  if (nvert > mp) {
    r.why = tooManyPoints(nvert, closed ? int64_t{nvert} + 1 : nvert);
    return Ending::Refused;
  }
  for (int32_t k = 0; k < nvert; ++k) {
    if (freePoint(cc2dbuff.xp[k], cc2dbuff.yp[k]) != RecRead::Ok) {
      r.why = {Line("WHILE READING DATA LINE #").i(k + 1, 6),
               Line("IN FILE").a(textFit(r.fname, 30))};
      return Ending::ReadError;
    }
  }
  // A vertex equal to the one before is dropped (it would be a side of no
  // length), and a closed polygon whose last vertex repeats its first takes
  // it as its closing: each said in one line, as the polygon files of the
  // extraction say them.
  int32_t n = 1;
  for (int32_t k = 1; k < nvert; ++k) {
    if (sameVertex(k, n - 1)) continue;
    cc2dbuff.xp[n] = cc2dbuff.xp[k];
    cc2dbuff.yp[n] = cc2dbuff.yp[k];
    ++n;
  }
  const bool closing = closed && n > 1 && sameVertex(n - 1, 0);
  // A closed polygon of one vertex has nothing to close.
  const int32_t npoly = closed && !closing && n > 1 ? n + 1 : n;
  if (npoly > mp) {
    r.why = tooManyPoints(nvert, npoly);
    return Ending::Refused;
  }
  if (n < nvert) out(polygonRepeatsLine(nvert - n));
  if (closing) out(polygonClosingLine());
  if (npoly > n) {
    cc2dbuff.xp[npoly - 1] = cc2dbuff.xp[0];
    cc2dbuff.yp[npoly - 1] = cc2dbuff.yp[0];
  }
  deg2rad(cc2dbuff.xp, cc2dbuff.xp, npoly);
  deg2rad(cc2dbuff.yp, cc2dbuff.yp, npoly);
  polygonSides(r, npoly, sidetype);
  r.ncurve = 1;
  return Ending::Normal;
}

}  // namespace linefile
