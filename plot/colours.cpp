// Colour table (entries 0..12, number of usable colours, colour flag), the
// colour-table file, and the line, fill and text colour indices.
#include "console/unitnumbers.h"
#include "plot/colours.h"

#include <algorithm>
#include <vector>

#include "console/banners.h"
#include "console/checks.h"
#include "console/conout.h"
#include "console/lengths.h"
#include "console/opener.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "console/unitio.h"
#include "plot/attributes.h"
#include "plot/colourfile.h"
#include "plot/setup.h"

using con::out;
using con::text;

namespace {

// ---------------------------------------------------------------- indices

struct IndexMember {
  // Names the set-up in its warnings and menu.
  RoutineId id;
  // A reference into plt2blk; the set-up reads and writes its index through it.
  int32_t& field;
  // The default index of the set-up.
  int32_t def;
  const char* initText;
  // The title line of the set-up's menu.
  const char* header;
};

// Entry K serves indexSetup<K>: 0 is the line colour, 1 the fill colour and 2 the text colour, the
// order that slinecolor, sfillcolor and stextcolor rely on.
IndexMember kIndexMembers[3] = {
    {RoutineId("slinecolor", " 2.4", "16-03-2009"), plt2blk.ilinecolor, 1,
     "INITIALISING LINE COLOR TO:", "     LINE COLOR"},
    {RoutineId("sfillcolor", " 2.7", "16-03-2009"), plt2blk.ifillcolor, 8,
     "INITIALISING FILL COLOR TO:", "     FILL COLOR"},
    {RoutineId("stextcolor", " 2.4", "16-03-2009"), plt2blk.itextcolor, 1,
     "INITIALISING TEXT COLOR TO:", "TEXT COLOR"},
};

// Brings a colour index into the range of its question, 0..nbcolor (an
// index above wraps modulo nbcolor + 1, and 0 from the wrap becomes 1; a
// negative one becomes 1).
void indexRangeTest(const RoutineId& id, int32_t& v) {
  // The low end, 0 (the background), is taken from the question's range so that the test and the
  // question agree.
  const int32_t low = kColourRangedUpTo.index.low;
  // An index that is too high wraps modulo nbcolor + 1. With nbcolor 4, 7 becomes 2, while 10
  // wraps to 0 and is then moved to 1, so a wrap never lands on the background.
  if (v > plt2blk.nbcolor) {
    const int32_t old = v;
    v = v % (plt2blk.nbcolor + 1);
    if (v == 0) v = 1;
    con::warning(id, {Line("trying to set color nb =").i(old, 6),
                      Line("when max color nb      =").i(plt2blk.nbcolor, 6),
                      Line("===> RESET color nb    =").i(v, 6)});
  } else if (v < low) {
    // A negative index becomes 1, not 0.
    const int32_t old = v;
    v = 1;
    con::warning(id, {Line("trying to set color nb =").i(old, 6),
                      Line("when min color nb      =").imin(low),
                      Line("===> RESET color nb    =").i(v, 6)});
  }
}

// The lambdas capture nothing and reach their member only through the template argument K, so each
// index gets its own lambdas from one definition.
template <int K>
ValueSetup<int32_t> indexSetup() {
  const IndexMember& m = kIndexMembers[K];
  return ValueSetup<int32_t>{
      m.id, m.field, m.def, nullptr, nullptr,
      [](int32_t v) { out(Line(kIndexMembers[K].initText).a(pltcharblk.colornam[v])); },
      [](int32_t& v) { indexRangeTest(kIndexMembers[K].id, v); },
      [](int32_t& v) {
        int ierr = 0;
        const IndexMember& mm = kIndexMembers[K];
        // The menu shows the current and proposed index, then the name and index of each usable
        // colour, 0 to nbcolor.
        std::vector<Line> body = {con::rule(), Line(mm.header), con::rule(),
                                  Line("current value:").i(mm.field, 6),
                                  Line("new     value:").i(v, 6)};
        for (int32_t k = 0; k <= plt2blk.nbcolor; ++k)
          body.push_back(Line(pltcharblk.colornam[k] + std::string(17, '.') + fld::I(k, 3)));
        con::menuFrame(mm.id, body, con::MenuEnd{{}});
        // The answer is held to 0..nbcolor, and the proposal is kept at RETURN.
        inintegvindef(v, kColourRangedUpTo.index.upTo(plt2blk.nbcolor), v, ierr);
      },
      nullptr};
}

// ------------------------------------------------------------ colour table

const con::MenuEnd kCancelOrUpdate{
    {"CANCEL AND EXIT ...............98", "UPDATE AND EXIT ...............99"}};

const RoutineId kScolortable("scolortable", " 1.3", "10-05-2009");
const RoutineId kScolornb("scolornb", " 1.3", "12-07-2001");
const RoutineId kScolorrgb("scolorrgb", " 2.1", "16-03-2009");

struct Rgb {
  const char* name;
  float r, g, b;
};

// The table that scolortable stores at reset, in percent: white background at 0, black at 1,
// primaries and their pairs at 50 percent, then five greys from 80 down to 30.
const Rgb kDefaultTable[kMaxColor + 1] = {
    {"White-bkg", 100, 100, 100}, {"Black", 0, 0, 0},       {"Red", 50, 0, 0},
    {"Green", 0, 50, 0},          {"Blue", 0, 0, 50},       {"Cyan", 0, 50, 50},
    {"Magenta", 50, 0, 50},       {"Yellow", 50, 50, 0},    {"Grey20", 80, 80, 80},
    {"Grey30", 70, 70, 70},       {"Grey40", 60, 60, 60},   {"Grey50", 50, 50, 50},
    {"Grey70", 30, 30, 30}};

std::string fit(const std::string& s, size_t n) { return textFit(s, static_cast<int>(n)); }

// k is not checked here, so callers must keep it within 0..kMaxColor. The name is fitted to the 8
// characters each colour name holds.
void storeEntry(int32_t k, const std::string& name, float r, float g, float b) {
  plt2blk.red[k] = r;
  plt2blk.green[k] = g;
  plt2blk.blue[k] = b;
  pltcharblk.colornam[k] = fit(name, 8);
}

// Brings a caller's number of colours into the range of its question.
void nbRangeTest(int32_t& v) {
  // The count is clamped rather than wrapped: 15 becomes 12 and 0 becomes 1.
  const Ranged<int32_t>& q = kColourRanged.count;
  if (v > q.high) {
    const int32_t old = v;
    v = q.high;
    con::warning(kScolornb, {Line("trying to set nb of color  =").i(old, 3),
                             Line("max nb of color  =").i(q.high, 3),
                             Line("===> RESET nb of color =").i(v, 3)});
  } else if (v < q.low) {
    const int32_t old = v;
    v = q.low;
    con::warning(kScolornb, {Line("trying to set nb of color  =").i(old, 3),
                             Line("min nb of color  =").imin(q.low),
                             Line("===> RESET nb of color =").i(v, 3)});
  }
}

// Unlike indexRangeTest, a wrap to 0 stays 0 here. With nbcolor 4, 5 becomes 0 and 7 becomes 2,
// and a negative index still becomes 1.
void rgbIndexTest(int32_t& v) {
  if (v > plt2blk.nbcolor) {
    const int32_t old = v;
    v = v % (plt2blk.nbcolor + 1);
    con::warning(kScolorrgb, {Line("trying to set color nb =").i(old, 3),
                              Line("when nb of color  =").i(plt2blk.nbcolor, 3),
                              Line("===> RESET nb of color =").i(v, 3)});
  } else if (v < 0) {
    const int32_t old = v;
    v = 1;
    con::warning(kScolorrgb,
                 {Line("trying to set nb of color  =").i(old, 3), Line("min nb of color  = 0"),
                  Line("===> RESET nb of color =").i(v, 3)});
  }
}

// Three 6-character labels, each closed by " |", match the widths written by appendComponents, so
// the header and the rows line up.
std::string componentHeader() {
  std::string s;
  for (const char* t : {"red%", "green%", "blue%"}) s += " " + fld::A(t, 6) + " |";
  return s;
}

// The three components, each " F6.1 |", appended to `s`.
void appendComponents(std::string& s, float r, float g, float b) {
  for (float v : {r, g, b}) {
    s += ' ';
    fld::appendF(s, v, 6, 1);
    s += " |";
  }
}

std::string componentRow(float r, float g, float b) {
  std::string s;
  appendComponents(s, r, g, b);
  return s;
}

}  // namespace

std::string colourTableHeader() {
  // " |index|" is 8 characters, the same as " | ", a 3-digit index and " |" in a row, so the
  // columns align.
  return " |" + fld::A("index", 5) + "|" + fld::A("name", 10) + "|" + componentHeader();
}

std::string colourTableRow(int32_t k, const std::string& name, float r, float g, float b) {
  std::string s;
  // Room for the 8-character lead, the 11 characters of the name field and 9 for each component.
  s.reserve(48);
  s += " | ";
  fld::appendI(s, k, 3);
  s += " |";
  s += fld::A(name, 10);
  s += '|';
  appendComponents(s, r, g, b);
  return s;
}

void slinecolor(int32_t& index, int32_t inter) {
  // Built once, at the first call, from entry 0 of kIndexMembers.
  static const ValueSetup<int32_t> s = indexSetup<0>();
  runSetup(s, index, inter);
}
void sfillcolor(int32_t& index, int32_t inter) {
  static const ValueSetup<int32_t> s = indexSetup<1>();
  runSetup(s, index, inter);
}
void stextcolor(int32_t& index, int32_t inter) {
  static const ValueSetup<int32_t> s = indexSetup<2>();
  runSetup(s, index, inter);
}

void scolornb(int32_t& nb, int32_t inter) {
  int ierr = 0;
  // The count comes from one of three sources: the stored count; the reset value 4, which also
  // sets the colour flag and is stored at once; or the caller's count, clamped to 1..12.
  if (setupmode::takesStored(inter)) {
    nb = plt2blk.nbcolor;
  } else if (setupmode::resets(inter)) {
    nb = 4;
    plt2blk.nbcolor = 4;
    plt2blk.icolorplot = 1;
    con::headed(kScolornb, {Line("INITIALIZING NUMBER OF COLORS TO:").i(4, 3)});
  } else {
    nbRangeTest(nb);
  }
  // Choice 10 asks for a new count. Choice 98 returns before anything below runs, so the chosen
  // count is not stored and the colour flag is not recomputed (in reset mode, 4 is already
  // stored). Choice 99 goes on to store it.
  if (setupmode::showsMenu(inter)) {
    for (;;) {
      const int32_t choice =
          con::menu(kScolornb,
                    {Line("SETTING THE NUMBER OF COLORS:"), con::rule(),
                     Line("max nb of colors ................").i(kMaxColor, 3),
                     Line("current nb of colors ............").i(plt2blk.nbcolor, 3),
                     Line("new nb of colors to apply .....10").i(nb, 3)},
                    kCancelOrUpdate);
      if (choice == 10) inintegvindef(nb, kColourRanged.count, nb, ierr);
      if (choice == 98) return;
      if (choice == 99) break;
    }
  }
  // One colour means a black and white plot; any more means a colour plot.
  plt2blk.icolorplot = nb == 1 ? 0 : 1;
  if (setupmode::showsMenu(inter) || setupmode::reportsDefaults(inter))
    out(Line("NB of colors =").i(nb, 3).a(nb == 1 ? "==> Black & White plot" : "==> Color plot"));
  // The count is written before the checks because indexRangeTest reads plt2blk.nbcolor. k only
  // serves as scratch for the fetch calls.
  const int32_t before = plt2blk.nbcolor;
  plt2blk.nbcolor = nb;
  // Only a reduction can leave a line, fill or text index above the new maximum, so only then is
  // each index set-up re-run in fetch mode.
  if (before > nb) {
    text("The nb of colors has been reduced");
    text("==> checking current set up versus new max");
    int32_t k = 0;
    slinecolor(k, setupmode::kFetch);
    sfillcolor(k, setupmode::kFetch);
    stextcolor(k, setupmode::kFetch);
    text("==> checking done");
  }
}

void scolorrgb(int32_t& index, std::string& name, float& red, float& green, float& blue,
               int32_t inter) {
  // The name field is at least 8 wide and as wide as the caller's string, so a 35-character name
  // is edited and returned at 35.
  const size_t nameLen = std::max<size_t>(name.size(), 8);
  // Reset writes the white background and black, and writes pure red, green and blue at 100
  // percent only when the count reaches 4. Other entries keep their values. The index is clamped
  // to 0..12, not to the count.
  if (setupmode::resets(inter)) {
    con::headed(kScolorrgb, {Line("INITIALIZING RGB: 4 COLORS + BKG")});
    storeEntry(0, "White-bkg", 100, 100, 100);
    if (plt2blk.nbcolor >= 1) storeEntry(1, "Black", 0, 0, 0);
    if (plt2blk.nbcolor >= 4) {
      storeEntry(2, "Red", 100, 0, 0);
      storeEntry(3, "Green", 0, 100, 0);
      storeEntry(4, "Blue", 0, 0, 100);
    }
    index = std::max(0, std::min(index, kMaxColor));
  } else {
    rgbIndexTest(index);
  }
  // When the stored entry is taken or the table is reset, the outputs are the table row at the
  // index. Otherwise the caller's components go through crevin2 with the 0..100 range of their
  // questions.
  if (setupmode::takesStored(inter) || setupmode::resets(inter)) {
    name = fit(pltcharblk.colornam[index], nameLen);
    red = plt2blk.red[index];
    green = plt2blk.green[index];
    blue = plt2blk.blue[index];
  } else {
    int32_t ierr = 0;
    const ColourRangedQuestions& q = kColourRanged;
    crevin2("red (%)", red, q.red.low, q.red.high, kScolorrgb.name, 0, ierr);
    crevin2("green (%)", green, q.green.low, q.green.high, kScolorrgb.name, 0, ierr);
    crevin2("blue (%)", blue, q.blue.low, q.blue.high, kScolorrgb.name, 0, ierr);
  }
  // Choice 10 asks for an index from 1 to the count, with at least 1 so the range is never empty;
  // the background cannot be picked here. Choice 20 asks for the name and 30 for all three
  // components. Choice 98 returns without storing, and 99 stores.
  if (setupmode::showsMenu(inter)) {
    int ierr = 0;
    for (;;) {
      const int32_t choice = con::menu(
          kScolorrgb,
          [&] {
            con::lines({Line("SETTING RGB COLORS:"), con::rule(),
                        Line("max nb of colors ................").i(kMaxColor, 3),
                        Line("current nb of colors ............").i(plt2blk.nbcolor, 3),
                        Line("color index ...................10").i(index, 3),
                        Line("current color name ..............").a(pltcharblk.colornam[index]),
                        Line("new    color  name ............20").a(name), con::rule()});
            // The component table puts a blank 7-character label column over the header, then the
            // stored row at the index and the new row below it for comparison.
            con::record(" " + std::string(7, ' ') + "|" + componentHeader());
            con::record(
                " " + fld::A("current", 7) + "|" +
                componentRow(plt2blk.red[index], plt2blk.green[index], plt2blk.blue[index]));
            con::record(" " + fld::A("new", 7) + "|" + componentRow(red, green, blue));
          },
          con::MenuEnd{{"modify rgb setting ............30", "CANCEL AND EXIT ...............98",
                        "UPDATE AND EXIT ...............99"}});
      if (choice == 10)
        inintegvindef(index, kColourRangedUpTo.rgbIndex.upTo(std::max(1, plt2blk.nbcolor)), index,
                      ierr);
      if (choice == 20) inchardef(name, static_cast<int>(nameLen), "new color name", name, ierr);
      if (choice == 30) {
        inrealvindef(red, kColourRanged.red, red, ierr);
        inrealvindef(green, kColourRanged.green, green, ierr);
        inrealvindef(blue, kColourRanged.blue, blue, ierr);
      }
      if (choice == 98) return;
      if (choice == 99) break;
    }
  }
  // Every path except cancel ends here, fetching included. The name is refitted to 8 characters on
  // its way into the table.
  storeEntry(index, name, red, green, blue);
}

namespace {

std::string name35(const char* s) { return fit(s, 35); }

// The first value of a file read whole that lies outside the range its
// question takes (the count, an index up to the count, a component), with
// that range; nothing when every value lies inside.
std::vector<Line> firstOutside(const ColourFile& data) {
  const ColourRangedQuestions& q = kColourRanged;
  auto outside = [](int32_t low, int32_t high) { return Line("==> " + outsideRange(low, high)); };
  if (data.n < q.count.low || data.n > q.count.high)
    return {Line("nb of colors =").i(data.n, 12), outside(q.count.low, q.count.high)};
  for (const ColourRecord& r : data.records) {
    if (r.index < 0 || r.index > data.n)
      return {Line("color index =").i(r.index, 12), outside(0, data.n)};
    for (const auto& [range, v] : {std::pair{q.red, r.red}, {q.green, r.green}, {q.blue, r.blue}})
      if (v < range.low || v > range.high)
        return {Line(std::string(range.text) + " =").g(v, 12, 6),
                outside(static_cast<int32_t>(range.low), static_cast<int32_t>(range.high))};
  }
  return {};
}

void readColourFile() {
  std::string& fname = pltcharblk.colourfile;
  // The name offered is the one read last. If no file is opened, nothing changes.
  if (!opef2(fname, "color table input", unitno::kColourTable, "old", openmode::kAsk)) return;
  ColourFile data;
  const ColourFileError err = parseColourFile(20, data);
  // The unit is closed before any report, whether or not the parse succeeded.
  unitClose(unitno::kColourTable);
  const Line closed = Line("Input file").a(textTrim(fname)).a("is closed");
  // The table is changed only by a file read whole whose values lie in their
  // ranges: a short or malformed file, or a value outside, leaves it as it
  // was, said without a pause (the file is refused at its read).
  std::vector<Line> lines;
  // A parse failure reports the read counter (1 for the count, k + 2 for record k), preceded by
  // the end-of-file line when the file ran short.
  if (err.failed) {
    if (err.atEnd) lines.push_back(Line("END OF FILE REACHED UNEXPECTEDLY"));
    lines.insert(lines.end(), {Line("WHILE READING LINE NUMBER ").i(err.line, 4), closed});
  } else {
    lines = firstOutside(data);
    if (!lines.empty()) lines.push_back(closed);
  }
  if (!lines.empty()) {
    lines.push_back(Line("===> COLOR TABLE LEFT UNCHANGED"));
    con::note(kScolortable, lines);
    return;
  }
  // The count is stored before the records so that scolorrgb checks each record's index against
  // the file's count, not the old one. Records 0..n then follow in file order.
  int32_t n = data.n;
  scolornb(n, setupmode::kStore);
  for (ColourRecord& r : data.records)
    scolorrgb(r.index, r.name, r.red, r.green, r.blue, setupmode::kStore);
  // Reports the 12 entries that could be read against the count now in effect.
  con::menuFrame(kScolortable,
                 {closed, Line("Could read up to:").i(kMaxColor, 4).a("DATA"),
                  Line("Actually read   :").i(plt2blk.nbcolor, 4).a("DATA")},
                 con::MenuEnd{{}});
}

}  // namespace

void scolortable(int32_t inter) {
  int ierr = 0;
  // Reset stores 12 colours first so that all 13 default entries, 0 to 12, pass scolorrgb's index
  // check. name35 sends each name at 35 characters, and it is fitted to 8 when stored.
  if (setupmode::resets(inter)) {
    con::headed(kScolortable,
                {Line("INITIALIZING COLOR TABLE:"), Line("0   -> BKG = WHITE"),
                 Line("1   -> FRG = BLACK"), Line("2-4 -> RGB COLORS"), Line("5-7 -> CMY COLORS")});
    int32_t nb = kMaxColor;
    scolornb(nb, setupmode::kStore);
    for (int32_t k = 0; k <= kMaxColor; ++k) {
      const Rgb& e = kDefaultTable[k];
      int32_t idx = k;
      std::string nm = name35(e.name);
      float r = e.r, g = e.g, b = e.b;
      scolorrgb(idx, nm, r, g, b, setupmode::kStore);
    }
  }
  // Without a menu, whether or not a reset happened, the set-up ends here.
  if (!setupmode::showsMenu(inter)) return;
  for (;;) {
    // The menu is redrawn on each pass, so edits show at once: the count, then one row per usable
    // entry, 0 to the count.
    const int32_t choice = con::menu(kScolortable, [] {
      con::lines({Line("SETTING COLOR TABLE"), con::rule(),
                  Line("Current nb of colors:").i(plt2blk.nbcolor, 4), con::rule()});
      con::record(colourTableHeader());
      for (int32_t k = 0; k <= plt2blk.nbcolor; ++k)
        con::record(colourTableRow(k, pltcharblk.colornam[k], plt2blk.red[k], plt2blk.green[k],
                                   plt2blk.blue[k]));
      con::lines({con::rule(), Line("modify nb of colors ..........100"),
                  Line("modify rgb color content .....200"),
                  Line("read color table from file ...300")});
    });
    // 99 is the only way out of this menu; it has no cancel choice.
    if (choice == 99) return;
    if (choice == 100) {
      int32_t nb = plt2blk.nbcolor;
      // The edit starts from the stored count.
      scolornb(nb, setupmode::kFetchEdit);
    } else if (choice == 200) {
      int32_t idx = 0;
      // Unlike at the RGB menu's own index question, the background, 0, can be chosen here.
      inintegvin1(idx, kColourRangedUpTo.tableIndex.upTo(plt2blk.nbcolor), ierr);
      // Thirty-five blanks make the name field 35 characters wide for the edit.
      std::string nm(35, ' ');
      float r = 0, g = 0, b = 0;
      scolorrgb(idx, nm, r, g, b, setupmode::kFetchEdit);
    } else if (choice == 300) {
      readColourFile();
    }
  }
}
