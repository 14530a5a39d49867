/*
 * Tests the texts that describe the machine: processor, system version, host, user, time and date.
 * Each test installs fixed platform answers through platformUseFixed, gives the length wanted, and
 * compares the text padded or cut to that length. The last test goes back to the real machine and
 * checks only the shape of each text.
 */
#include <gtest/gtest.h>

#include <regex>

#include "console/platform_sys_testing.h"
#include "console/sysinfo.h"

namespace {

// Fixed machine answers for one test.
class FixedMachine {
 public:
  // Installs its own answers for as long as it lives, and the destructor puts the real machine
  // back, so answers never reach the next case.
  explicit FixedMachine(std::map<std::string, int32_t> gestalt) {
    fixed_.gestalt = std::move(gestalt);
    platformUseFixed(&fixed_);
  }
  ~FixedMachine() { platformUseFixed(nullptr); }
  PlatformFixed& fixed() { return fixed_; }

 private:
  PlatformFixed fixed_;
};

// One case: the gestalt answers keyed by selector, the length asked, and the exact text expected.
struct TextCase {
  std::map<std::string, int32_t> gestalt;
  int len;
  const char* want;
};

// Each case gets a fresh FixedMachine, so a selector missing from one case is missing for the
// call, not left from the case before.
template <size_t N>
void expectTexts(const TextCase (&cases)[N], void (*compose)(std::string&, int)) {
  for (const auto& c : cases) {
    FixedMachine m(c.gestalt);
    std::string text;
    compose(text, c.len);
    EXPECT_EQ(text, c.want);
  }
}

TEST(SysInfo, ProcessorText) {
  // mclk is in MHz and pclk in Hz: 2400 gives 2.4GHz, 999 gives 999MHz, 733900000 gives 733MHz,
  // 1999000000 gives 2.0GHz. A clock too wide for six columns shows stars, and an unknown sysa
  // gives CPU?.
  const TextCase cases[] = {
      {{{"sysa", 10}, {"cput", 5}, {"mclk", 2400}}, 15, "i86-2.4GHz     "},
      {{{"sysa", 10}, {"cput", 1418770316}, {"mclk", 2400}}, 15, "Core-i5-2.4GHz "},
      {{{"sysa", 2}, {"cput", 262}, {"mclk", 999}}, 15, "PPC603e-999MHz "},
      {{{"sysa", 10}, {"mclk", 1000}}, 15, "i86-1.0GHz     "},
      {{{"sysa", 1}, {"pclk", 733900000}}, 15, "68K-733MHz     "},
      {{{"sysa", 2}, {"pclk", 1000000000}}, 15, "PPC-1.0GHz     "},
      {{{"sysa", 10}, {"pclk", 1999000000}}, 15, "i86-2.0GHz     "},
      {{{"sysa", 10}, {"pclk", 2147483647}}, 15, "i86-2.1GHz     "},
      {{{"sysa", 10}, {"mclk", 100000}}, 15, "i86-****GH     "},  // clock cut to 6
      {{{"sysa", 7}, {"mclk", 2400}}, 15, "CPU?-2.4GHz    "},
      {{}, 15, "CPU?-?MHz      "},
      {{{"sysa", 10}, {"cput", 1765095478}, {"mclk", 2400}}, 10, "Core-i2-2."},
      {{{"cput", 2028621756}, {"mclk", 2400}}, 15, "Core-i2-2.4GHz "},
      // 'mclk' answers: 'pclk' is not asked.
      {{{"sysa", 10}, {"mclk", 2400}, {"pclk", 733000000}}, 15, "i86-2.4GHz     "},
  };
  expectTexts(cases, hardinfo);
}

TEST(SysInfo, SystemVersionText) {
  // With sys1, sys2 and sys3 all known the text is major.minor.bugfix, sys1 10 shown as X; with
  // any missing, sysv is shown in hex after an underscore, and without it a question mark.
  const TextCase cases[] = {
      {{{"sys1", 10}, {"sys2", 6}, {"sys3", 8}}, 13, "LinuxX.6.8   "},
      {{{"sys1", 6}, {"sys2", 1}, {"sys3", 0}}, 13, "Linux6.1.0   "},
      {{{"sys1", 11}, {"sys2", 2}, {"sys3", 1}}, 13, "Linux11.2.1  "},
      // One of the three missing: the packed form.
      {{{"sys1", 10}, {"sys2", 6}, {"sysv", 0x1068}}, 13, "Linux_1068   "},
      {{{"sysv", 0x61A}}, 13, "Linux_61A    "},
      {{{"sys1", 6}}, 13, "Linux?       "},
  };
  expectTexts(cases, osversion);
}

TEST(SysInfo, HostAndUser) {
  FixedMachine m({});
  std::string text;
  m.fixed().host = "seismo.example.org";
  hostname(text, 35);
  EXPECT_EQ(text, "seismo.example.org" + std::string(17, ' '));
  // An unknown host gives Macintosh; a login longer than the field is cut, and an empty one gives
  // blanks.
  m.fixed().hostKnown = false;
  hostname(text, 35);
  EXPECT_EQ(text, "Macintosh" + std::string(26, ' '));
  m.fixed().login = "averylongloginname";
  username(text, 10);
  EXPECT_EQ(text, "averylongl");
  m.fixed().login = "";
  username(text, 10);
  EXPECT_EQ(text, std::string(10, ' '));
}

TEST(SysInfo, TimeAndDateHaveLeadingZeros) {
  FixedMachine m({});
  // Hour, minute, second, month and day are all zero-padded to two digits.
  m.fixed().clock = {2013, 3, 12, 9, 5, 7};
  std::string t, d;
  c8time(t);
  c10date(d);
  EXPECT_EQ(t, "09:05:07");
  EXPECT_EQ(d, "2013-03-12");
}

TEST(SysInfo, TheMachineItselfAnswersInTheRightShape) {
  // nullptr puts the real machine back, whose answers are unknown, so only widths and patterns are
  // checked.
  platformUseFixed(nullptr);
  std::string t, d, hw, os, host, user;
  c8time(t);
  c10date(d);
  EXPECT_TRUE(std::regex_match(t, std::regex("[0-2][0-9]:[0-5][0-9]:[0-6][0-9]")));
  EXPECT_TRUE(std::regex_match(d, std::regex("[0-9]{4}-[01][0-9]-[0-3][0-9]")));
  hardinfo(hw, 15);
  EXPECT_EQ(hw.size(), 15u);
  EXPECT_NE(hw.find('-'), std::string::npos);
  osversion(os, 13);
  EXPECT_EQ(os.compare(0, 5, "Linux"), 0);
  hostname(host, 35);
  EXPECT_EQ(host.size(), 35u);
  EXPECT_NE(host[0], ' ');
  username(user, 10);
  EXPECT_EQ(user.size(), 10u);
}

}  // namespace
