// PostScript paths and colours: deline, deplot, depolygon, intslinewidth and
// the path and colour statements every other part of the driver writes.

#include <cmath>
#include <cstring>

#include "console/conout.h"
#include "console/numtext.h"
#include "console/unitio.h"
#include "device_ps/psparams.h"
#include "plot/attributes.h"

namespace {

const RoutineId kMovetoId("psmoveto", " 7.0", "18-07-2001");
const RoutineId kLinetoId("pslineto", " 7.0", "18-07-2001");

constexpr float kPointsToMetres = 0.00035278f;

// A word of a dialect with its length, taken from the literal, held in a
// block of kWordRoom characters (NULs after it) so that it is copied whole.
constexpr size_t kWordRoom = 32;
struct Word {
  char text[kWordRoom] = {};
  size_t size = 0;
  template <size_t N>
  constexpr Word(const char (&t)[N]) : size(N - 1) {
    static_assert(N < kWordRoom, "a word of the dialects is short");
    for (size_t i = 0; i + 1 < N; ++i) text[i] = t[i];
  }
};

constexpr Word kSetRgbColour("setrgbcolor");

// The words of each dialect, indexed by ipstype - 1.
struct DialectWords {
  Word newpath;
  Word move;
  Word line;
  Word stroke;
  Word width;
  Word hollowEnd;
  Word filledEnd;
  Word fillColour;
  Word fillGrey;
};

const DialectWords kWords[3] = {
    {"np", "M", "L", "sk", "slw", "cp", "cp gs", "setrgbcolor fill gr", "stg fill gr"},
    {"newpath", "moveto", "lineto", "stroke", "setlinewidth", "closepath", "closepath gsave",
     "setrgbcolor fill grestore", "setgray fill grestore"},
    {"", "m", "l", "S", "w", "s", "b", "", ""},
};

// The characters of a word at p (the block after them may change); returns
// the end.
char* putWord(char* p, const Word& w) {
  std::memcpy(p, w.text, kWordRoom);
  return p + w.size;
}

void writeWord(const Word& w) {
  unitWriteBuilt<kWordRoom>(psparams.psunit, [&w](char* p) { return putWord(p, w); });
}

const DialectWords& words() {
  int32_t t = psparams.ipstype;
  return kWords[(t >= 1 && t <= 3 ? t : kPsNews) - 1];
}

// Holds one coordinate outside the limits inside them, with the warning of
// the routine. A coordinate that is not a number cannot be held anywhere
// sensible: it is reported and the caller leaves the point out.
bool clampCoordOutside(const RoutineId& id, float& v, const char* axis) {
  if (std::isnan(v)) {
    con::warning(id, {Line(std::string(axis) + " is not a number"), Line("==> point not drawn")});
    return false;
  }
  bool high = v > kPsCoordMax;
  float before = v;
  v = high ? kPsCoordMax : -kPsCoordMax;
  con::warning(id, {Line(std::string(axis) + " in meters =").g(before * kPointsToMetres, 10, 3),
                       Line(std::string("==> reset to ") + axis + (high ? "max =" : "min ="))
                           .g(v * kPointsToMetres, 10, 3)});
  return true;
}

// A coordinate inside the limits (not a NaN).
inline bool insideLimits(float v) { return v <= kPsCoordMax && v >= -kPsCoordMax; }

// Clamps x, then y; false when the point cannot be written.
inline bool clampPoint(const RoutineId& id, float& x, float& y) {
  if (insideLimits(x) && insideLimits(y)) return true;
  bool okx = insideLimits(x) || clampCoordOutside(id, x, "x");
  bool oky = insideLimits(y) || clampCoordOutside(id, y, "y");
  return okx && oky;
}

// The line under construction: one buffer for every path and colour line.
std::string& lineBuffer() {
  static std::string line;
  line.clear();
  return line;
}

// A line of at most `Room` bytes into the plot file, built by `build(p)`.
template <size_t Room, class Build>
bool writeBuilt(Build build) {
  return unitWriteBuilt<Room>(psparams.psunit, build);
}

// "x y word" at p: two coordinates of at most 10 characters each (the
// block after the line may change, up to 22 + kWordRoom characters from p);
// returns the end, or nullptr (nothing of use written) for a coordinate
// that needs the string path.
char* putPoint(char* p, float x, float y, const Word& word) {
  p = putReal2charf1(p, 2, 10, x);
  if (!p) return nullptr;
  *p++ = ' ';
  p = putReal2charf1(p, 2, 10, y);
  if (!p) return nullptr;
  *p++ = ' ';
  return putWord(p, word);
}

// "x y word" into the plot file, built in its block; the string path below
// for the rest (the same characters).
void writePoint(float x, float y, const Word& word) {
  if (writeBuilt<22 + kWordRoom>([x, y, &word](char* p) { return putPoint(p, x, y, word); }))
    return;
  std::string& line = lineBuffer();
  appendPsNum(line, x);
  line += ' ';
  appendPsNum(line, y);
  line += ' ';
  line.append(word.text, word.size);
  pswrite(line);
}

// One colour component of the table (percent) as a fraction. setrgbcolor
// holds its operands to 0..1 itself; doing so here keeps every component
// inside its field.
float component(const float* table, int32_t index) {
  float v = (index >= 0 && index <= kMaxColor) ? table[index] / 100.0f : 0.0f;
  if (!(v >= 0.0f)) v = 0.0f;  // also a NaN
  if (v > 1.0f) v = 1.0f;
  return v;
}

// The three components of a colour in F6.3, each followed by a blank, and
// `word` (one of the words above) into the plot file. Polygons filled one
// after another take one colour: its line is kept and written again while
// the components and the word stay the same.
void writeColour(int32_t index, const Word& word) {
  static struct {
    float rgb[3];
    const Word* word = nullptr;
    size_t size = 0;
    char text[3 * 7 + kWordRoom];
  } last;
  const float rgb[3] = {component(plt2blk.red, index), component(plt2blk.green, index),
                        component(plt2blk.blue, index)};
  if (last.word != &word || std::memcmp(rgb, last.rgb, sizeof rgb) != 0) {
    char* p = last.text;
    for (float v : rgb) {
      p = fld::putF(p, v, 6, 3);
      *p++ = ' ';
    }
    p = putWord(p, word);
    std::memcpy(last.rgb, rgb, sizeof rgb);
    last.word = &word;
    last.size = static_cast<size_t>(p - last.text);
  }
  writeBuilt<sizeof last.text>([](char* p) {
    std::memcpy(p, last.text, sizeof last.text);
    return p + last.size;
  });
}

}  // namespace

void appendPsNum(std::string& out, float v) {
  if (appendReal2charf1(out, 2, 10, v)) return;
  int32_t nchar = 0;
  std::string s;
  real2charf1(s, nchar, 2, 10, v);
  out.append(s, 0, static_cast<size_t>(nchar));
}

std::string psnum(float v) {
  std::string s;
  appendPsNum(s, v);
  return s;
}

std::string psint(int32_t v) {
  int32_t nchar = 0;
  std::string s;
  intg2char(s, nchar, 11, v);
  return s.substr(0, nchar);
}

void pswrite(const std::string& line) { unitWriteBytes(psparams.psunit, line.data(), line.size()); }

bool psmoveto(float& x, float& y, int32_t flag) {
  bool ok = clampPoint(kMovetoId, x, y);
  psstrokepath();
  if (!ok) return false;
  const DialectWords& w = words();
  if (flag == 1) {
    if (w.newpath.size != 0) writeWord(w.newpath);
    psparams.pathOpen = 1;
  }
  writePoint(x, y, w.move);
  return true;
}

namespace {

// A draw with no path to extend: the warning, then a new path at the point
// (the move holds the point inside the limits).
void beginPathAtDraw(float& x, float& y) {
  con::warning(kLinetoId, {Line("Path begins with Draw instead of Move")});
  psmoveto(x, y, 1);
}

}  // namespace

namespace {

// The points of a path, from the first, that lie inside the limits, one
// "x y word" line each, built at once in the plot file's block (at most 256
// a time): the lines of writePoint without a call per point. Returns how
// many were written; 0 when the first needs the point-by-point path (a
// point outside the limits, or no block to build in).
int32_t writeRun(const float* x, const float* y, int32_t n, const Word& word) {
  constexpr int32_t kRunMax = 256;
  const int32_t m = n < kRunMax ? n : kRunMax;
  // Each line and its line feed; the room asked for also covers what the
  // last line's writer may change after it.
  char* const room =
      unitLineRoom(psparams.psunit, static_cast<size_t>(m) * (23 + word.size) + kWordRoom);
  if (!room) return 0;
  char* p = room;
  int32_t k = 0;
  for (; k < m && insideLimits(x[k]) && insideLimits(y[k]); ++k) {
    char* const end = putPoint(p, x[k], y[k], word);
    if (!end) break;
    *end = '\n';
    p = end + 1;
  }
  if (k > 0) unitEndLine(p - 1);
  return k;
}

}  // namespace

void pslineto(const float* x, const float* y, int32_t n) {
  if (n < 1) return;
  const DialectWords& w = words();
  // Without a path the first point begins one (held inside the limits by
  // the move) and is drawn from there.
  float x1 = x[0], y1 = y[0];
  const bool begun = psparams.pathOpen == 0;
  if (begun) beginPathAtDraw(x1, y1);
  for (int32_t i = 0; i < n;) {
    if ((i > 0 || !begun) && psparams.pathOpen == 1) {
      const int32_t k = writeRun(x + i, y + i, n - i, w.line);
      if (k > 0) {
        i += k;
        continue;
      }
    }
    float xi = i == 0 ? x1 : x[i], yi = i == 0 ? y1 : y[i];
    ++i;
    if (!clampPoint(kLinetoId, xi, yi)) continue;
    // Only after a point that could not be written is there no path yet.
    if (psparams.pathOpen == 0) {
      float xm = xi, ym = yi;
      beginPathAtDraw(xm, ym);
    }
    writePoint(xi, yi, w.line);
  }
}

void psstrokepath() {
  if (psparams.pathOpen != 1) return;
  psrgbcolor(kPsColourLine);
  writeWord(words().stroke);
  psparams.pathOpen = 0;
}

void psrgbcolor(int32_t mode) {
  if (plt2blk.icolorplot == 0) return;
  int32_t index;
  switch (mode) {
    case kPsColourFirst:
      index = 1;
      break;
    case kPsColourCurrent:
      index = plt2blk.icurcolor;
      break;
    case kPsColourLine:
      index = plt2blk.ilinecolor;
      break;
    case kPsColourFill:
      index = plt2blk.ifillcolor;
      break;
    case kPsColourText:
      index = plt2blk.itextcolor;
      break;
    default:
      return;
  }
  if (mode >= kPsColourLine && index == plt2blk.icurcolor) return;
  writeColour(index, kSetRgbColour);
  plt2blk.icurcolor = index;
}

void psdevice::deline(const float* x, const float* y, int32_t n) {
  if (n < 1) return;
  float x1 = x[0], y1 = y[0];
  psmoveto(x1, y1, 1);
  if (n == 1)
    pslineto(&x1, &y1, 1);
  else
    pslineto(x + 1, y + 1, n - 1);
  psstrokepath();
}

void psdevice::deplot(float x, float y, int32_t ipen) {
  if (ipen == 0)
    psmoveto(x, y, 1);
  else if (ipen == 1)
    pslineto(&x, &y, 1);
}

void psdevice::depolygon(const float* x, const float* y, int32_t n) {
  if (n < 1) return;
  float x1 = x[0], y1 = y[0];
  psmoveto(x1, y1, 1);
  pslineto(x + 1, y + 1, n - 1);
  const DialectWords& w = words();
  bool filled = plt2blk.ifillstyle != 0;
  writeWord(filled ? w.filledEnd : w.hollowEnd);
  if (psparams.ipstype == kPsIllustrator) {
    psparams.pathOpen = 0;
    return;
  }
  if (filled) {
    if (plt2blk.icolorplot != 0)
      writeColour(plt2blk.ifillcolor, w.fillColour);
    else
      pswrite(fld::F(0.5, 6, 3) + " " + w.fillGrey.text);
  }
  psstrokepath();
}

void psdevice::intslinewidth(float width) {
  psstrokepath();
  if (!std::isfinite(width)) {
    con::warning(RoutineId("intslinewidth", " 1.0", "18-07-2001"),
                    {Line("line width is not a finite number"), Line("===> NO ACTION")});
    return;
  }
  pswrite(psnum(width) + " " + words().width.text);
}
