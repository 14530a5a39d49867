// Processor, system, host, user, time and date texts.
#include "console/sysinfo.h"

#include <cstdint>
#include <cstdio>

#include "console/fields.h"
#include "console/lengths.h"
#include "console/platform_sys.h"

namespace {

// A number in a 4-character field, without its surrounding blanks.
std::string i4(int32_t v) { return textTrim(fld::I(v, 4)); }
// As i4, with one decimal digit; used for clock rates in GHz.
std::string f41(float v) { return textTrim(fld::F(v, 4, 1)); }

// Hexadecimal in a 4-character field (asterisks when it does not fit).
std::string z4(int32_t v) {
  // More than four hexadecimal digits, or a negative value, cannot fit the field, so it is filled
  // with asterisks instead.
  if (v < 0 || v > 0xFFFF) return fld::stars(4);
  char buf[8];
  // Upper-case and unpadded: 0x1A2 gives "1A2", three characters.
  std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(v));
  return buf;
}

std::string processorName() {
  // Stays "CPU?" when neither question is answered or no answer matches a known code.
  std::string name = "CPU?";
  int32_t v = 0;
  if (platformGestalt("sysa", v)) {
    if (v == 1)
      name = "68K";
    else if (v == 2)
      name = "PPC";
    else if (v == 10)
      name = "i86";
  }
  static const struct {
    int32_t code;
    const char* name;
  } kModels[] = {{0, "M68000"},        {2, "M68020"},        {3, "M68030"},   {4, "M68040"},
                 {257, "PPC601"},      {259, "PPC603"},      {260, "PPC604"}, {262, "PPC603e"},
                 {263, "PPC603ev"},    {264, "PPC750"},      {265, "PPC604e"},
                 {266, "PPC604ev"},    {268, "PPC7400"},     {272, "PPC7450"},
                 {273, "PPC7455"},     {1765095478, "Core-i2"}, {2028621756, "Core-i2"},
                 {1418770316, "Core-i5"}};
  // A known model code replaces the family name found above; an unknown one leaves it as it was.
  if (platformGestalt("cput", v)) {
    for (const auto& m : kModels)
      if (m.code == v) name = m.name;
  }
  return textFit(name, 8);
}

std::string clockText() {
  int32_t v = 0;
  std::string c;
  if (platformGestalt("mclk", v)) {
    // This answer is in MHz: 933 gives "933MHz", and 2400 becomes 2.4, giving "2.4GHz".
    c = v < 1000 ? i4(v) + "MHz" : f41(static_cast<float>(v) / 1000.0f) + "GHz";
  } else if (platformGestalt("pclk", v)) {
    // This answer is in Hz: 800000000 gives "800MHz", and 1500000000 gives "1.5GHz".
    const float hz = static_cast<float>(v);
    c = v < 1000000000 ? i4(static_cast<int32_t>(hz / 1000000.0f)) + "MHz"
                       : f41(hz / 1000000000.0f) + "GHz";
  } else {
    c = "?MHz";
  }
  // Cuts the text to at most 6 characters.
  return c.substr(0, 6);
}

// Blanks removed from the whole text (the processor name and the clock are
// shown without any).
std::string noBlanks(const std::string& s) {
  std::string r;
  for (char ch : s)
    if (ch != ' ') r += ch;
  return r;
}

std::string two(int v) { return fld::I(v, 2, 2); }

}  // namespace

void hardinfo(std::string& text, int len) {
  // Blanks from padding are removed before joining: "i86" and "2.4GHz" give "i86-2.4GHz", which is
  // then fitted to len.
  text = textFit(noBlanks(processorName()) + "-" + noBlanks(clockText()), len);
}

void osversion(std::string& text, int len) {
  int32_t major = 0, minor = 0, patch = 0, packed = 0;
  std::string r;
  // All three parts must be answered; otherwise the packed number is shown in hexadecimal, and
  // failing that a fixed text.
  if (platformGestalt("sys1", major) && platformGestalt("sys2", minor) &&
      platformGestalt("sys3", patch)) {
    r = "Linux" + (major == 10 ? std::string("X") : i4(major)) + "." + i4(minor) + "." + i4(patch);
  } else if (platformGestalt("sysv", packed)) {
    r = "Linux_" + z4(packed);
  } else {
    r = "Linux?";
  }
  text = textFit(r, len);
}

void hostname(std::string& text, int len) {
  std::string host;
  if (!platformHostName(host)) host = "Macintosh";
  text = textFit(host, len);
}

void username(std::string& text, int len) {
  std::string login;
  // Cleared so that a failed lookup leaves nothing partial; the fit then gives only blanks.
  if (!platformLoginName(login)) login.clear();
  text = textFit(login, len);
}

void c8time(std::string& text) {
  // One clock reading serves all three fields, so they come from the same moment.
  const PlatformClock c = platformClock();
  text = two(c.hour) + ":" + two(c.minute) + ":" + two(c.second);
}

void c10date(std::string& text) {
  // Read once so that the year, month and day cannot straddle midnight.
  const PlatformClock c = platformClock();
  text = fld::I(c.year, 4, 4) + "-" + two(c.month) + "-" + two(c.day);
}
