// Small helpers shared by the routines of the column-data reader.
#include "readfile/common.h"

#include "console/lengths.h"
#include "console/numtext.h"
#include "readfile/readrealsetup.h"

namespace readfile {

// Only the length of target counts, never its content: a 50-blank target fits the text to 50
// characters.
std::string fitTo(const std::string& text, const std::string& target) {
  return target.empty() ? text : textFit(text, static_cast<int>(target.size()));
}

std::string numberedName(const std::string& prefix, int32_t n) {
  std::string digits;
  int32_t nchar = 0;
  intg2char(digits, nchar, 2, n);
  // A count of zero or less from intg2char leaves the prefix alone, without digits.
  return prefix + digits.substr(0, nchar > 0 ? static_cast<size_t>(nchar) : 0);
}

std::string defaultFileColName(int32_t n) {
  // Nine prefix characters plus up to two digits, then fitted to the reader's name length.
  return textFit(numberedName("File.col.", n), kReadNameLen);
}

Line fileLine(const std::string& lead, const std::string& fname, const std::string& what) {
  Line line(lead);
  line.a(textTrim(fname));
  if (!what.empty()) line.a(what);
  return line;
}

}  // namespace readfile
