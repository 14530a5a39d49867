// The closing banner of a run and its small console pictures.
#include "console/endbanner.h"

#include <vector>

#include "console/conout.h"
#include "console/fields.h"
#include "console/lengths.h"
#include "console/sysinfo.h"

namespace {

using con::record;

// A picture's lines are each drawn after indent blanks, so one text can be placed anywhere on the
// console without padding its literals.
struct Picture {
  int indent;
  std::vector<const char*> lines;
};

// The section sign of the fault blocks is written '%' here and printed as
// its console byte 0xA4.
void draw(const Picture& p) {
  // A record of three blanks before and after the lines gives the blank line that frames each
  // picture.
  record("   ");
  for (const char* line : p.lines) {
    std::string s = std::string(p.indent, ' ') + line;
    for (char& c : s)
      if (c == '%') c = '\xA4';
    record(s);
  }
  record("   ");
}

// Eighteen lines of 36 characters each, at indent 8.
const Picture kHappy{8,
                     {"            &&&&&&&&&&&&            ", "        &&                &&        ",
                      "     &&                      &&     ", "   &&                          &&   ",
                      "  &&                            &&  ", " &&                              && ",
                      " &        &&&          &&&        & ", "&&        &&&          &&&        &&",
                      "&&                                &&", "&&                                &&",
                      "&&                                &&", " &     &&                  &&     & ",
                      " &&      &&&            &&&      && ", "  &&        &&&&&&&&&&&&        &&  ",
                      "   &&                          &&   ", "     &&                      &&     ",
                      "        &&                &&        ", "            &&&&&&&&&&&&            "}};

// Five words of five letters that read the same across and down.
const Picture kSator{21, {"S A T O R", "A R E P O", "T E N E T", "O P E R A", "R O T A S"}};

// Each row, column and diagonal adds up to 15, for example 8 + 5 + 2 and 6 + 7 + 2.
const Picture kCarmag33{19,
                        {"-------------", "| 8 | 1 | 6 |", "|---|---|---|", "| 3 | 5 | 7 |",
                         "|---|---|---|", "| 4 | 9 | 2 |", "-------------"}};

// A doubled backslash in these literals is one printed backslash, so the faces read \|/ on the
// console.
const Picture kEndfun1{4,
                       {"                \\|/ ____ \\|/    -     -     ",
                        "       \\|/       @~/ ,. \\~@   o' \\,=./ `o   ",
                        "      (o -)     /_( \\__/ )_\\     (o o)      ",
                        "|-oo0--(_)--0oo----\\--U-/----oo0--(_)--0oo-|",
                        "|                                          |",
                        "|            THAT'S ALL FOLKS !            |",
                        "|                                          |",
                        "|------------------------------------------|"}};

// Rows of 1, 2, 3 and 4 balls, ten in all.
const Picture kTetrakis{19, {"      O      ", "    O   O    ", "  O   O   O  ", "O   O   O   O"}};

// The top four rows repeat the tetrakis triangle, spaced wider, above a temple front.
const Picture kTetratemple1{15,
                            {"          O          ", "       O     O       ",
                             "    O     O     O    ", " O     O     O     O ",
                             " =================== ", "   | |   | |   | |   ",
                             "   | |   | |   | |   ", "   | |   | |   | |   ",
                             "   | |   | |   | |   ", "   | |   | |   | |   ",
                             " =================== ", "====================="}};

const Picture kTetratemple2{13,
                            {"               O         ", "            O /   O      ",
                             "         O   /       O   ", "      O     /           O",
                             "     /     O           / ", "    /   O     O       / /",
                             "   / O     O     O   / / ", "  O     O     O     O /  ",
                             "  ===================/   ", "    | |   | |   | | ||   ",
                             "    | |   | |   | | ||===", "    | |   | |   | |     /",
                             "   /| |   | |   | |    / ", "  / | |   | |   | |   /  ",
                             " /===================/   ", "=====================    "}};

// Both fault pictures start at column 1 and use '&', '=' and '%' for three kinds of layer; the '%'
// rows come out as the byte 0xA4 through draw().
const Picture kOffsetnf{1,
                        {"--------+                                         ",
                         "&&&&&&&&&\\-----------+                            ",
                         "&&&&&&&&&&\\&&&&&&&&&&&\\-----------+               ",
                         "===========\\&&&&&&&&&&&\\&&&&&&&&&&&\\--------------",
                         "============\\===========\\&&&&&&&&&&&\\&&&&&&&&&&&&&",
                         "=============\\===========\\===========\\&&&&&&&&&&&&",
                         "%%%%%%%%%%%%%%\\===========\\===========\\===========",
                         "%%%%%%%%%%%%%%%\\%%%%%%%%%%%\\===========\\==========",
                         "%%%%%%%%%%%%%%%%\\%%%%%%%%%%%\\%%%%%%%%%%%\\=========",
                         "%%%%%%%%%%%%%%%%%\\%%%%%%%%%%%\\%%%%%%%%%%%\\%%%%%%%%"}};

const Picture kOffsetrf{1,
                        {"-----------------+                                ",
                         "&&&&&&&&&&&&&&&&/-----------+                     ",
                         "&&&&&&&&&&&&&&&/&&&&&&&&&&&/-----------+          ",
                         "==============/&&&&&&&&&&&/&&&&&&&&&&&/-----------",
                         "=============/===========/&&&&&&&&&&&/&&&&&&&&&&&&",
                         "============/===========/===========/&&&&&&&&&&&&&",
                         "%%%%%%%%%%%/===========/===========/==============",
                         "%%%%%%%%%%/%%%%%%%%%%%/===========/===============",
                         "%%%%%%%%%/%%%%%%%%%%%/%%%%%%%%%%%/================",
                         "%%%%%%%%/%%%%%%%%%%%/%%%%%%%%%%%/%%%%%%%%%%%%%%%%%"}};

}  // namespace

// Each picture routine only hands its constant to draw(), so a new picture needs a Picture and one
// such line.
void happyface() { draw(kHappy); }
void sator() { draw(kSator); }
void carmag33() { draw(kCarmag33); }
void endfun1() { draw(kEndfun1); }
void tetrakis() { draw(kTetrakis); }
void tetratemple1() { draw(kTetratemple1); }
void tetratemple2() { draw(kTetratemple2); }
void offsetnf() { draw(kOffsetnf); }
void offsetrf() { draw(kOffsetrf); }

// The third argument is not read; only the name, the version and the time taken here appear.
void maintail(const std::string& name, const std::string& version, const std::string&) {
  std::string time;
  c8time(time);
  con::writeRule('@', 50);
  record(Line("@ PROGRAM").a(textTrim(name)).str());
  record(Line("@ Version:").a(version).str());
  record(Line("@ EXECUTION TERMINATED AT:").a(time).str());
  // The rule above is a blank then 50 '@', 51 characters, the same width as this record of " @"
  // plus 49 dashes, so the block's edges line up.
  record(" @" + std::string(49, '-'));
  // The picture by the last digit of the seconds ('0' to '9').
  static void (*const kByDigit[10])() = {happyface, sator,        carmag33, endfun1,
                                          tetrakis,  tetratemple1, tetratemple2,
                                          offsetnf,  offsetrf,     tetrakis};
  // A time text shorter than eight characters gives a blank here, which fails the digit test and
  // falls to endfun1.
  const char digit = time.size() >= 8 ? time[7] : ' ';
  // tetrakis sits at both 4 and 9, so it has two digits of ten and each other picture one, while
  // endfun1 also takes anything that is not a digit.
  if (digit >= '0' && digit <= '9')
    kByDigit[digit - '0']();
  else
    endfun1();
  // The closing rule repeats the opening one, so the picture stands inside the two '@' rules.
  con::writeRule('@', 50);
}
