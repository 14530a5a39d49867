// The FPFIT and HASH record layouts as field tables, and the reading and
// writing of one record through them.
#include "catalogue/records.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "catalogue/store.h"
#include "console/fieldscan.h"
#include "console/fields.h"

namespace rec {

// How a field is read: skipped, integer, decimal with implied decimals, one
// character.
enum class Rd : uint8_t { Skip, I, F, A };
// How a field is written: blanks, integer (with at least `m` digits),
// fixed point with `d` decimals, one character.
enum class Wr : uint8_t { Skip, I, F, A };
// The kind of value a field holds.
enum class Vk : uint8_t { None, I32, I64, R, C };

using Slot = void* (*)(RecordRaw&);

template <int32_t (Fpsblk::*M)[nfpsmax]>
void* col(RecordRaw& r) {
  return &(fpsblk.*M)[r.i];
}
template <int64_t (Fpsblk::*M)[nfpsmax]>
void* col64(RecordRaw& r) {
  return &(fpsblk.*M)[r.i];
}
template <float (Fpsblk::*M)[nfpsmax]>
void* colr(RecordRaw& r) {
  return &(fpsblk.*M)[r.i];
}
template <char (Fpsblk::*M)[nfpsmax]>
void* colc(RecordRaw& r) {
  return &(fpsblk.*M)[r.i];
}
// Plane 1 of a two-plane column.
template <float (Fpsblk::*M)[2][nfpsmax]>
void* plane1(RecordRaw& r) {
  return &(fpsblk.*M)[0][r.i];
}
template <float RecordRaw::*M>
void* rawr(RecordRaw& r) {
  return &(r.*M);
}
template <char RecordRaw::*M>
void* rawc(RecordRaw& r) {
  return &(r.*M);
}

}  // namespace rec

using namespace rec;

struct RecordField {
  int16_t col;    // first column, from 1
  int8_t width;
  Rd rd;
  int8_t rdec;  // implied decimals of a decimal field
  Wr wr;
  int8_t wdec;  // decimals of a written fixed-point field; minimum digits of an integer (-1: none)
  const char* title;  // column title in the tabulated text (nullptr: not a column)
  Vk kind;
  Slot at;
};

namespace {

// Table builders, named after the descriptors of the layouts.
constexpr RecordField blank(int c, int w) { return {int16_t(c), int8_t(w), Rd::Skip, 0, Wr::Skip, 0, nullptr, Vk::None, nullptr}; }
// m: minimum digits written (Iw.m); -1 for a plain Iw.
constexpr RecordField fI(int c, int w, const char* t, Vk k, Slot s, int m = -1) {
  return {int16_t(c), int8_t(w), Rd::I, 0, Wr::I, int8_t(m), t, k, s};
}
constexpr RecordField fF(int c, int w, int d, const char* t, Slot s) {
  return {int16_t(c), int8_t(w), Rd::F, int8_t(d), Wr::F, int8_t(d), t, Vk::R, s};
}
// Read as a decimal without implied decimals, written as an integer.
constexpr RecordField fFI(int c, int w, const char* t, Slot s) {
  return {int16_t(c), int8_t(w), Rd::F, 0, Wr::I, -1, t, Vk::R, s};
}
constexpr RecordField fA(int c, const char* t, Slot s) {
  return {int16_t(c), 1, Rd::A, 0, Wr::A, 0, t, Vk::C, s};
}

constexpr RecordField kFpfit[] = {
    fI(1, 4, "Year", Vk::I32, col<&Fpsblk::iyear1>),
    fI(5, 2, "Month", Vk::I32, col<&Fpsblk::imonth1>, 2),
    fI(7, 2, "Day", Vk::I32, col<&Fpsblk::iday1>, 2),
    blank(9, 1),
    fI(10, 2, "Hour", Vk::I32, col<&Fpsblk::ihour1>, 2),
    fI(12, 2, "mn", Vk::I32, col<&Fpsblk::imn1>, 2),
    fF(14, 6, 2, "seconds", colr<&Fpsblk::sec1>),
    fFI(20, 3, "latitude(\xA1)", rawr<&RecordRaw::latdeg>),
    fA(23, "hemis", rawc<&RecordRaw::lathem>),
    fF(24, 5, 2, "latitude(')", rawr<&RecordRaw::latmin>),
    fFI(29, 4, "longitude(\xA1)", rawr<&RecordRaw::londeg>),
    fA(33, "hemis", rawc<&RecordRaw::londir>),
    fF(34, 5, 2, "longitude(')", rawr<&RecordRaw::lonmin>),
    fF(39, 7, 2, "depth", colr<&Fpsblk::depth1>),
    blank(46, 2),
    fF(48, 5, 2, "magn", colr<&Fpsblk::rmag1>),
    fI(53, 3, "#PS", Vk::I32, col<&Fpsblk::isp1>),
    fFI(56, 4, "azgap", colr<&Fpsblk::azgap1>),
    fF(60, 5, 1, "dist", colr<&Fpsblk::dnst1>),
    fF(65, 5, 2, "RMStt", colr<&Fpsblk::rmstt>),
    fF(70, 5, 1, "Eh", colr<&Fpsblk::exy1>),
    fF(75, 5, 1, "Ev", colr<&Fpsblk::ez1>),
    blank(80, 2),
    fA(82, "Magtype", colc<&Fpsblk::cmtyp1>),
    blank(83, 1),
    fFI(84, 3, "Dip_dir", rawr<&RecordRaw::dipdir>),
    blank(87, 1),
    fFI(88, 2, "Dip", plane1<&Fpsblk::dip1>),
    fFI(90, 4, "Rake", plane1<&Fpsblk::rake1>),
    blank(94, 2),
    fF(96, 4, 2, "misfit1", colr<&Fpsblk::qual1>),
    blank(100, 1),
    fI(101, 3, "#picks", Vk::I32, col<&Fpsblk::ipick1>),
    blank(104, 1),
    fF(105, 5, 2, "misfit2", colr<&Fpsblk::qual2>),
    blank(110, 1),
    fF(111, 4, 2, "stndist", colr<&Fpsblk::qual3>),
    blank(115, 1),
    fF(116, 4, 2, "ratio_p", colr<&Fpsblk::ratio1>),
    blank(120, 2),
    fFI(122, 2, "Estrike", colr<&Fpsblk::estrike1>),
    blank(124, 1),
    fFI(125, 2, "Edip", colr<&Fpsblk::edip1>),
    blank(127, 1),
    fFI(128, 2, "Erake", colr<&Fpsblk::erake1>),
    fA(130, "Cvgc", colc<&Fpsblk::cflag1>),
    fA(131, "mult", colc<&Fpsblk::cflag2>),
    fI(132, 10, "ID", Vk::I64, col64<&Fpsblk::id1>),
};

constexpr RecordField kHash[] = {
    fI(1, 4, "Year", Vk::I32, col<&Fpsblk::iyear1>),
    blank(5, 1),
    fI(6, 2, "Month", Vk::I32, col<&Fpsblk::imonth1>),
    blank(8, 1),
    fI(9, 2, "Day", Vk::I32, col<&Fpsblk::iday1>),
    blank(11, 1),
    fI(12, 2, "Hour", Vk::I32, col<&Fpsblk::ihour1>),
    blank(14, 1),
    fI(15, 2, "mn", Vk::I32, col<&Fpsblk::imn1>),
    blank(17, 1),
    fF(18, 6, 3, "seconds", colr<&Fpsblk::sec1>),
    blank(24, 1),
    fI(25, 8, "ID", Vk::I64, col64<&Fpsblk::id1>),
    blank(33, 1),
    fF(34, 9, 5, "latitude", colr<&Fpsblk::rlat1>),
    blank(43, 1),
    fF(44, 10, 5, "longitude", colr<&Fpsblk::rlong1>),
    blank(54, 1),
    fF(55, 7, 3, "depth", colr<&Fpsblk::depth1>),
    blank(62, 1),
    fF(63, 6, 3, "magn", colr<&Fpsblk::rmag1>),
    blank(69, 1),
    fI(70, 4, "Strike", Vk::R, plane1<&Fpsblk::strike1>),
    blank(74, 1),
    fI(75, 3, "Dip", Vk::R, plane1<&Fpsblk::dip1>),
    blank(78, 1),
    fI(79, 4, "Rake", Vk::R, plane1<&Fpsblk::rake1>),
    blank(83, 1),
    fI(84, 3, "RMS_p1", Vk::R, colr<&Fpsblk::qual1>),
    blank(87, 1),
    fI(88, 3, "RMS_p2", Vk::R, colr<&Fpsblk::qual2>),
    blank(91, 1),
    fI(92, 4, "#_P", Vk::I32, col<&Fpsblk::ipick1>),
    blank(96, 1),
    fF(97, 5, 2, "misfit_P", colr<&Fpsblk::qual3>),
    blank(102, 1),
    fI(103, 4, "#_S/P", Vk::I32, col<&Fpsblk::ipick2>),
    blank(107, 1),
    fF(108, 5, 2, "misfit_S/P", colr<&Fpsblk::ratio1>),
    blank(113, 1),
    fA(114, "qual", colc<&Fpsblk::cflag1>),
};

// Stores a numeric value read from a field into its slot (at most 18 digits,
// so scale <= 18).
inline void storeNumber(Vk kind, void* slot, bool neg, int64_t mant, int scale) {
  switch (kind) {
    case Vk::I32:
      *static_cast<int32_t*>(slot) = static_cast<int32_t>(neg ? -mant : mant);
      break;
    case Vk::I64:
      *static_cast<int64_t*>(slot) = neg ? -mant : mant;
      break;
    case Vk::R:
      *static_cast<float*>(slot) = fieldscan::toFloat(neg, mant, scale);
      break;
    default:
      break;
  }
}

}  // namespace

constexpr int kFpfitWidth = 141, kHashWidth = 114;
// The widest layout: the reader's blank-filled copy of a short line.
constexpr int kMaxRecordWidth = kFpfitWidth > kHashWidth ? kFpfitWidth : kHashWidth;

const RecordLayout fpfitLayout = {kFpfit, int(sizeof kFpfit / sizeof kFpfit[0]), kFpfitWidth, 1};
const RecordLayout hashLayout = {kHash, int(sizeof kHash / sizeof kHash[0]), kHashWidth, 2};

const RecordLayout* layoutOf(int32_t idfps) {
  if (idfps == 1) return &fpfitLayout;
  if (idfps == 2) return &hashLayout;
  return nullptr;
}

namespace {

// A line shorter than the layout is read from a copy filled with blanks up
// to the layout's width (in `padded`), so that every field lies inside the
// text.
const char* fullWidth(const char* line, size_t size, int width, char* padded) {
  if (size >= static_cast<size_t>(width)) return line;
  std::memcpy(padded, line, size);
  std::memset(padded + size, ' ', static_cast<size_t>(width) - size);
  return padded;
}

// Reads field fd of the line `text` into its slot; false when a numeric
// field is malformed. Inlined everywhere, so that a field known at compile
// time is read by code made for it.
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline bool readField(const RecordField& fd, const char* text, RecordRaw& raw) {
  if (fd.rd == Rd::Skip) return true;
  const char* p = text + (fd.col - 1);
  void* slot = fd.at(raw);
  if (fd.rd == Rd::A) {
    *static_cast<char*>(slot) = p[0];
    return true;
  }
  bool neg;
  int64_t mant;
  int scale;
  if (!fieldscan::readNumber(p, fd.width, fd.rd == Rd::F, fd.rdec, neg, mant, scale)) return false;
  storeNumber(fd.kind, slot, neg, mant, scale);
  return true;
}

}  // namespace

bool readRecordGeneral(const RecordLayout& lay, const char* line, size_t size, RecordRaw& raw) {
  char padded[kMaxRecordWidth];
  const char* text = fullWidth(line, size, lay.width, padded);
  for (int f = 0; f < lay.nfields; ++f)
    if (!readField(lay.fields[f], text, raw)) return false;
  return true;
}

namespace {

// Field F of a layout table, its columns, shape and slot known at compile
// time.
template <const RecordField* Table, size_t F>
inline bool readFieldOf(const char* text, RecordRaw& raw) {
  static constexpr RecordField fd = Table[F];
  return readField(fd, text, raw);
}

template <const RecordField* Table, size_t... F>
inline bool readFieldsOf(const char* text, RecordRaw& raw, std::index_sequence<F...>) {
  return (readFieldOf<Table, F>(text, raw) && ...);
}

// Reads a line of the layout `Table` (of `width` columns) field after field,
// in the order and with the results of readRecordGeneral; a short line is
// read from a copy filled with blanks.
template <const RecordField* Table, size_t N>
bool readRecordOf(int width, const char* line, size_t size, RecordRaw& raw) {
  char padded[kMaxRecordWidth];
  return readFieldsOf<Table>(fullWidth(line, size, width, padded), raw,
                             std::make_index_sequence<N>());
}

constexpr size_t kFpfitFields = sizeof kFpfit / sizeof kFpfit[0];
constexpr size_t kHashFields = sizeof kHash / sizeof kHash[0];

}  // namespace

bool readRecord(const RecordLayout& lay, const char* line, size_t size, RecordRaw& raw) {
  if (lay.fields == kFpfit) return readRecordOf<kFpfit, kFpfitFields>(lay.width, line, size, raw);
  if (lay.fields == kHash) return readRecordOf<kHash, kHashFields>(lay.width, line, size, raw);
  return readRecordGeneral(lay, line, size, raw);
}

void fpfitToStore(const RecordRaw& raw) {
  const int32_t i = raw.i;
  float lat = raw.latmin / 60.0f + raw.latdeg;
  if (raw.lathem == 'S') lat = -lat;
  float lon = raw.lonmin / 60.0f + raw.londeg;
  if (raw.londir == ' ') lon = -lon;
  fpsblk.rlat1[i] = lat;
  fpsblk.rlong1[i] = lon;
  fpsblk.strike1[0][i] = raw.dipdir - 90.0f;
}

float roundedValue(float x) {
  if (!(std::fabs(x) < 8388608.0f)) return x;
  float t = std::trunc(x);
  float r = x - t;
  if (r >= 0.5f) t += 1.0f;
  if (r <= -0.5f) t -= 1.0f;
  return t;
}

void degMin(float x, float& deg, float& minutes) {
  float a = std::fabs(x);
  deg = std::trunc(a);
  minutes = (a - deg) * 60.0f;
}

namespace {

// The FPFIT values that the line shows in place of the stored ones.
void fillRaw(const RecordLayout& lay, RecordRaw& raw) {
  if (lay.idfps != 1) return;
  const int32_t i = raw.i;
  const float lat = fpsblk.rlat1[i], lon = fpsblk.rlong1[i];
  degMin(lat, raw.latdeg, raw.latmin);
  raw.lathem = lat < 0.0f ? 'S' : ' ';
  degMin(lon, raw.londeg, raw.lonmin);
  raw.londir = lon >= 0.0f ? 'E' : ' ';
  raw.dipdir = roundedValue(fpsblk.strike1[0][i] + 90.0f);
}

// One field written at p; returns the position after it. Inlined
// everywhere, so that a field known at compile time is written by code made
// for it.
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline char* putField(const RecordField& fd, RecordRaw& raw, int m, char* p) {
  if (fd.wr == Wr::Skip) {
    std::memset(p, ' ', fd.width);
    return p + fd.width;
  }
  void* slot = fd.at(raw);
  const int digits = m < 0 ? 1 : m;
  switch (fd.wr) {
    case Wr::A:
      *p = *static_cast<char*>(slot);
      return p + 1;
    case Wr::F:
      return fld::putF(p, *static_cast<float*>(slot), fd.width, fd.wdec);
    case Wr::I:
      switch (fd.kind) {
        case Vk::I32:
          return fld::putI(p, *static_cast<int32_t*>(slot), fd.width, digits);
        case Vk::I64:
          return fld::putI(p, *static_cast<int64_t*>(slot), fd.width, digits);
        case Vk::R: {
          // An integer field of a real value: the value rounded.
          const float r = roundedValue(*static_cast<float*>(slot));
          if (!(std::fabs(r) < 9.0e18f)) {
            std::memset(p, '*', fd.width);
            return p + fd.width;
          }
          return fld::putI(p, static_cast<int64_t>(r), fd.width, digits);
        }
        default:
          return p;
      }
    default:
      return p;
  }
}

// Room for every field of the layout and a separator after each.
size_t recordRoom(const RecordLayout& lay) {
  size_t n = 0;
  for (int f = 0; f < lay.nfields; ++f) n += static_cast<size_t>(lay.fields[f].width) + 1;
  return n;
}

}  // namespace

void formatRecordGeneral(const RecordLayout& lay, int32_t i, std::string& out) {
  RecordRaw raw;
  raw.i = i;
  fillRaw(lay, raw);
  out.resize(recordRoom(lay));
  char* const begin = &out[0];
  char* p = begin;
  for (int f = 0; f < lay.nfields; ++f) p = putField(lay.fields[f], raw, lay.fields[f].wdec, p);
  out.resize(static_cast<size_t>(p - begin));
}

namespace {

// Field F of a layout table written with its columns, shape and slot known
// at compile time.
template <const RecordField* Table, size_t F>
inline char* putFieldOf(RecordRaw& raw, char* p) {
  static constexpr RecordField fd = Table[F];
  return putField(fd, raw, fd.wdec, p);
}

template <const RecordField* Table, size_t... F>
inline char* putFieldsOf(RecordRaw& raw, char* p, std::index_sequence<F...>) {
  ((p = putFieldOf<Table, F>(raw, p)), ...);
  return p;
}

// The columns of every field of a table and a separator after each: the
// room formatRecordGeneral makes for a line.
template <const RecordField* Table, size_t... F>
constexpr size_t roomOf(std::index_sequence<F...>) {
  return ((static_cast<size_t>(Table[F].width) + 1) + ... + 0);
}

// Writes event raw.i as a line of the layout `Table`, field after field, in
// the order and with the bytes of formatRecordGeneral.
template <const RecordField* Table, size_t N>
void formatRecordOf(const RecordLayout& lay, int32_t i, std::string& out) {
  RecordRaw raw;
  raw.i = i;
  fillRaw(lay, raw);
  constexpr size_t room = roomOf<Table>(std::make_index_sequence<N>());
  if (out.size() < room) out.resize(room);
  char* const begin = &out[0];
  char* const p = putFieldsOf<Table>(raw, begin, std::make_index_sequence<N>());
  out.resize(static_cast<size_t>(p - begin));
}

}  // namespace

void formatRecord(const RecordLayout& lay, int32_t i, std::string& out) {
  if (lay.fields == kFpfit) return formatRecordOf<kFpfit, kFpfitFields>(lay, i, out);
  if (lay.fields == kHash) return formatRecordOf<kHash, kHashFields>(lay, i, out);
  formatRecordGeneral(lay, i, out);
}

void formatTabNameLine(const std::string& name40, std::string& out) {
  out = " '";
  out += name40;
  out += '\'';
}

void formatTabTitles(const RecordLayout& lay, std::string& out) {
  out = " ";
  bool first = true;
  for (int f = 0; f < lay.nfields; ++f) {
    const RecordField& fd = lay.fields[f];
    if (!fd.title) continue;
    if (!first) out += '\t';
    first = false;
    out += '\'';
    out += fd.title;
    out += '\'';
  }
}

void formatTabLine(const RecordLayout& lay, int32_t i, std::string& out) {
  RecordRaw raw;
  raw.i = i;
  fillRaw(lay, raw);
  out.resize(recordRoom(lay));
  char* const begin = &out[0];
  char* p = begin;
  bool first = true;
  for (int f = 0; f < lay.nfields; ++f) {
    const RecordField& fd = lay.fields[f];
    if (!fd.title) continue;
    if (!first) *p++ = '\t';
    first = false;
    // The tabulated text writes month, day, hour and minute as plain I2.
    p = putField(fd, raw, -1, p);
  }
  out.resize(static_cast<size_t>(p - begin));
}
