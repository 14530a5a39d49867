// Free-format records of a file open on a unit: values separated by blanks,
// tabs or commas; a text either in quotes (a doubled quote stands for one)
// or unquoted, ending at the first separator. A read that needs more values
// than its record holds goes on with the following records, values beyond
// those needed are ignored, a slash ends the read (the values not reached
// keep what they held), and two commas in a row leave a value as it was.
// Every read starts on a new record.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

enum class RecRead {
  Ok,   // every value read (or the read ended by a slash)
  End,  // the file ended before the values were complete
  Bad,  // a value could not be read as its type
};

// Reads `n` values; `take(k, item, quoted)` receives value k (from 0) and
// returns false when the item is not of the wanted type. With n = 0 one
// record is passed over. With `oneLine` set the values must all stand on one
// line: lines without any item are passed over, and a line that ends before
// the `n`-th value (and before a slash) is Bad, never completed from the
// next line.
RecRead readFreeRecord(int unit, int n,
                       const std::function<bool(int, const std::string&, bool)>& take,
                       bool oneLine = false);
// `n` texts into v[0..n-1], each cut or padded with blanks to `len`
// (len < 1: kept whole).
RecRead readFreeTexts(int unit, std::string* v, int n, int len);
// `n` single-precision reals into v[0..n-1]; a quoted text, a word, or a
// number out of range is Bad. `oneLine` as for readFreeRecord.
RecRead readFreeReals(int unit, float* v, int n, bool oneLine = false);
// Reads one line and discards it; false at the end of the file or when the
// unit cannot be read.
bool skipRecord(int unit);
