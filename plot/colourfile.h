// The colour-table file: the number of usable colours, then one record of
// index, red, green, blue (percent) and name per index from 0 to that
// number (brought into 1..12). Free format: each read starts on a new line,
// items are separated by blanks or a comma, a read goes on over following
// lines until it has its items, and the rest of its last line is skipped; a
// name holding blanks, commas or slashes is quoted with ' or ".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ColourRecord {
  int32_t index = 0;
  float red = 0, green = 0, blue = 0;
  std::string name;  // 35 characters
};

struct ColourFile {
  int32_t n = 0;
  std::vector<ColourRecord> records;
};

struct ColourFileError {
  bool failed = false;
  bool atEnd = false;  // the file ended before the items wanted
  int32_t line = 0;    // the read counter: 1 for the number, k + 2 for record k
};

// Reads the whole file from `unit` into `data`. An item that cannot be read
// as its type, an empty item, a slash before the last item or the end of the
// file fail the whole reading.
ColourFileError parseColourFile(int unit, ColourFile& data);

// The colour table's header line and one row (index, the name in a field
// of 10 characters, red, green and blue in percent).
std::string colourTableHeader();
std::string colourTableRow(int32_t k, const std::string& name, float r, float g, float b);
