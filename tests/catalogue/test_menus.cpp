// The layout of the catalogue menus, from the banner head to the "your
// choice" prompt, with the menu body shown (more output) and hidden (a
// command file's level).
#include <functional>

#include "catalogue_fixture.h"
#include "catalogue/seistest.h"
#include "catalogue/writer.h"
#include "console/setupmode.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kAt = " " + std::string(50, '@');
const std::string kHead2 = " @" + std::string(49, '=');
const std::string kDash43 = " " + std::string(43, '-');
const std::string kDash32 = " " + std::string(32, '-');
const std::string kBlankName(40, ' ');
// What the prompt writes first: its rule at the higher output level, the
// question alone otherwise.
const std::string kPromptRule = " " + std::string(42, '.');
const std::string kQuestion = " Enter your choice";

struct MenuCase {
  const char* name;
  std::function<void()> run;
  std::string head;  // the routine line of the banner head
  Lines body;        // after the head, before the prompt (more output)
};

std::vector<MenuCase> menuCases() {
  return {
      {"Reader",
       [] { fpsreadex1(1, setupmode::kEdit); },
       " @ subroutine fpsreadex1 ",
       {kDash43,
        " READ AND EXTRACT CMT DATA",
        kDash43,
        " PARAMETERS:",
        " Maximum nb of stored data= 180000",
        " Current nb of stored data=      0",
        " Current data type        =      0",
        " WRITE ALL READ DATA TO SCREEN .4 F",
        " WRITE SELECTED DATA TO SCREEN .5 F",
        " OPEN  INPUT FILE .............11 " + kBlankName,
        " CLOSE INPUT FILE .............21 " + kBlankName,
        " EXTRACTION CRITERIA .........100 F",
        kDash43,
        " READ, EXTRACT, AND EXIT:",
        "  FPFIT format file .........1000",
        "  HASH  format file .........1001",
        kDash43,
        " HELP ........................900",
        " EXIT .........................99",
        kAt}},
      {"Writer",
       [] { fpswrite1(1, setupmode::kEdit); },
       " @ subroutine fpswrite1  ",
       {kDash43,
        " Maximum nb of stored data= 180000",
        " Current nb of stored data=      0",
        " Current data type        =      0",
        " OPEN  DATA OUTPUT FILE .......12 " + kBlankName,
        " CLOSE DATA OUTPUT FILE .......22 " + kBlankName,
        kDash43,
        " CANNOT WRITE THIS DATA TYPE",
        " LIST DATA TO SCREEN ........1100",
        kDash43,
        " HELP ........................900",
        " EXIT .........................99",
        kAt}},
      // The extraction tests close their menu with their own lines: no menu
      // tail before the prompt.
      {"ExtractionTests",
       [] { setseistest6(setupmode::kFetchEdit); },
       " @ subroutine setseistest",
       {kDash43,
        " WHAT IS TO BE TESTED ? (Angles in degrees) ",
        kDash43,
        " general test switch ..........10 F",
        kDash32,
        " test latitude ...............100 F",
        " test longitude ..............200 F",
        " test polygon ................250 F",
        " test depth ..................300 F",
        " test rake on both planes.....501 F",
        " test union of intervals 1,2,3",
        " test rake interval 1 ........500 F",
        " test rake interval 2.........520 F",
        " test rake interval 3.........540 F",
        " test Frohlich quality........600 F",
        kDash43,
        " EXIT .........................99",
        kDash43}},
  };
}

class CatalogueMenus : public CatalogueTest, public ::testing::WithParamInterface<MenuCase> {};

// The lines from the first banner head up to and including `last`.
Lines upTo(const Lines& all, const std::string& last) {
  Lines got;
  bool in = false;
  for (const std::string& l : all) {
    if (!in && l != kAt) continue;
    in = true;
    got.push_back(l);
    if (l == last && got.size() > 3) break;
  }
  return got;
}

TEST_P(CatalogueMenus, BodyAtMoreOutput) {
  const MenuCase& c = GetParam();
  inputMore("99\n");
  c.run();
  Lines want = {kAt, c.head, kHead2};
  want.insert(want.end(), c.body.begin(), c.body.end());
  want.push_back(kPromptRule);
  want.push_back(kQuestion);
  EXPECT_EQ(upTo(lines(), kQuestion), want);
}

TEST_P(CatalogueMenus, HeadOnlyAtTheCommandFileLevel) {
  const MenuCase& c = GetParam();
  iocom.lwito[1] = false;
  inputMore("99\n");
  c.run();
  EXPECT_EQ(upTo(lines(), kQuestion), (Lines{kAt, c.head, kHead2, kQuestion}));
}

INSTANTIATE_TEST_SUITE_P(Each, CatalogueMenus, ::testing::ValuesIn(menuCases()),
                         [](const ::testing::TestParamInfo<MenuCase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
