// The FPFIT and HASH record layouts: one line of a catalogue file is one
// event, in fixed columns. Each layout is a table of fields (columns, how the
// field is read, how it is written, its title in the tabulated text, where
// its value lives); one reader and one writer walk the table, and the
// tabulated text walks the same fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Values of one line that the store does not keep as they are: the FPFIT
// degrees, minutes and letters of the epicentre and the dip direction. The
// reader fills them from the line and converts them into the store entry;
// the writers fill them from the store entry before the line is formatted.
struct RecordRaw {
  int32_t i = 0;  // store entry (from 0)
  float latdeg = 0, latmin = 0, londeg = 0, lonmin = 0, dipdir = 0;
  char lathem = ' ', londir = ' ';
};

struct RecordField;

struct RecordLayout {
  const RecordField* fields;
  int nfields;
  int width;  // columns of a written line
  int idfps;  // the store's data type of this layout
};

extern const RecordLayout fpfitLayout;
extern const RecordLayout hashLayout;

// The layout of a data type (1 FPFIT, 2 HASH); nullptr for any other type.
const RecordLayout* layoutOf(int32_t idfps);

// Reads `line` into store entry raw.i. Columns past the end of the line read
// as blanks, columns after the last field are ignored. Returns false when a
// numeric field holds anything but blanks, a sign, digits and (in a decimal
// field) one decimal point; the entry may then hold part of the line.
bool readRecord(const RecordLayout& lay, const char* line, size_t size, RecordRaw& raw);
inline bool readRecord(const RecordLayout& lay, const std::string& line, RecordRaw& raw) {
  return readRecord(lay, line.data(), line.size(), raw);
}
// readRecord walking the layout table field by field: the same results, the
// reference for the layouts' compiled readers.
bool readRecordGeneral(const RecordLayout& lay, const char* line, size_t size, RecordRaw& raw);

// The FPFIT epicentre and plane-1 strike of entry raw.i from the degrees,
// minutes, letters and dip direction of the line.
void fpfitToStore(const RecordRaw& raw);

// The FPFIT letters as read: 'S' or blank for the latitude, 'E' or blank for
// the longitude; anything else is taken as north or east.
inline bool fpfitLatLetterOk(char c) { return c == 'S' || c == ' '; }
inline bool fpfitLonLetterOk(char c) { return c == 'E' || c == ' '; }

// Value conversions shared by the records and the tabulated text.
// Nearest integer, halves away from zero; magnitudes of 2^23 or more as they
// are.
float roundedValue(float x);
// Whole degrees (truncated) and minutes of |x|.
void degMin(float x, float& deg, float& minutes);

// Formats event raw.i (from 0) as one record line of the layout (the FPFIT
// conversions are made here). `out` is replaced.
void formatRecord(const RecordLayout& lay, int32_t i, std::string& out);
// formatRecord walking the layout table field by field: the same bytes, the
// reference for the layouts' compiled writers.
void formatRecordGeneral(const RecordLayout& lay, int32_t i, std::string& out);

// Tabulated text of the layout's order: line 1 with the 40-character name,
// line 2 with the quoted titles, and the TAB-separated data line of event i.
void formatTabNameLine(const std::string& name40, std::string& out);
void formatTabTitles(const RecordLayout& lay, std::string& out);
void formatTabLine(const RecordLayout& lay, int32_t i, std::string& out);
