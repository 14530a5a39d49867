// Reading the colour-table file.
#include "plot/colourfile.h"

#include <algorithm>

#include "console/prompts.h"
#include "console/unitio.h"
#include "plot/attributes.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

enum class Items { Complete, AtEnd, Bad };

// Appends the items of one line to `items` until `want` are there. Returns
// false for an empty item, an unclosed quote or a slash that ends the read.
bool lineItems(const std::string& line, size_t want, std::vector<std::string>& items) {
  size_t p = 0;
  const size_t n = line.size();
  while (items.size() < want) {
    while (p < n && isBlank(line[p])) ++p;
    if (p >= n) return true;  // the read goes on on the next line
    const char c = line[p];
    // A comma where an item should stand is an empty item; a slash ends
    // the read before all its items are there.
    if (c == ',' || c == '/') return false;
    std::string item;
    if (c == '\'' || c == '"') {
      ++p;
      bool closed = false;
      while (p < n) {
        if (line[p] == c) {
          if (p + 1 < n && line[p + 1] == c) {
            item += c;
            p += 2;
            continue;
          }
          ++p;
          closed = true;
          break;
        }
        item += line[p++];
      }
      if (!closed) return false;
    } else {
      while (p < n && !isBlank(line[p]) && line[p] != ',' && line[p] != '/') item += line[p++];
    }
    items.push_back(item);
    // A comma right after the item is its separator.
    while (p < n && isBlank(line[p])) ++p;
    if (p < n && line[p] == ',') ++p;
  }
  return true;
}

Items readItems(int unit, size_t want, std::vector<std::string>& items) {
  items.clear();
  std::string line;
  while (items.size() < want) {
    if (!unitRead(unit, line)) return unitReadFailed(unit) ? Items::Bad : Items::AtEnd;
    if (!lineItems(line, want, items)) return Items::Bad;
  }
  return Items::Complete;
}

}  // namespace

ColourFileError parseColourFile(int unit, ColourFile& data) {
  ColourFileError err;
  std::vector<std::string> items;
  auto fail = [&](Items why, int32_t line) {
    err.failed = true;
    err.atEnd = why == Items::AtEnd;
    err.line = line;
    return err;
  };
  Items got = readItems(unit, 1, items);
  if (got != Items::Complete) return fail(got, 1);
  if (freeReadInt(items[0], data.n) != FreeRead::Read) return fail(Items::Bad, 1);
  const int32_t count = std::max(1, std::min(data.n, kMaxColor));
  for (int32_t k = 0; k <= count; ++k) {
    got = readItems(unit, 5, items);
    if (got != Items::Complete) return fail(got, k + 2);
    ColourRecord r;
    if (freeReadInt(items[0], r.index) != FreeRead::Read ||
        freeReadReal(items[1], r.red) != FreeRead::Read ||
        freeReadReal(items[2], r.green) != FreeRead::Read ||
        freeReadReal(items[3], r.blue) != FreeRead::Read)
      return fail(Items::Bad, k + 2);
    r.name = items[4].substr(0, std::min<size_t>(items[4].size(), 35));
    r.name.resize(35, ' ');
    data.records.push_back(r);
  }
  return err;
}
