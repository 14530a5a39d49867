// Console output kit: lines on the standard output unit, rules, the menu
// frame with its closing "your choice", and the warning and error frames
// whose lines go to the standard output.
//
// Three ways to write a line, kept apart by name:
//   out(Line)     a line built from items (each item after one blank)
//   text(s)       one blank, then the text: the same as out(Line(s))
//   record(s)     the record exactly as given (no blank added)
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/fields.h"
#include "console/ident.h"

namespace con {

// The lines of a block as the caller has them, a braced list or a vector,
// seen in place (not copied); valid for the call it is passed to.
class LineList {
 public:
  LineList(std::initializer_list<Line> ls) : list_(ls) {}
  LineList(const std::vector<Line>& ls) : vec_(&ls) {}
  const Line* begin() const { return vec_ ? vec_->data() : list_.begin(); }
  const Line* end() const { return vec_ ? vec_->data() + vec_->size() : list_.end(); }

 private:
  std::initializer_list<Line> list_;
  const std::vector<Line>* vec_ = nullptr;
};

// A line of items on the standard output unit.
void out(const Line& line);
// One blank and the text on the standard output unit.
void text(const std::string& s);
// The record exactly as given on the standard output unit.
void record(const std::string& s);
// Each line in turn, as out().
void lines(LineList ls);

// A rule of n characters c, after the blank that begins every line.
Line rule(char c = '-', int n = 43);
// The same rule on the standard output unit.
void writeRule(char c = '-', int n = 43);

// The usual closing line of a menu.
extern const char* const kExit;  // "EXIT ..........................99"

// "your choice", with its default (also the answer kept when the input
// cannot be read).
int32_t choice(int32_t def = 99);

// How a menu closes its body.
struct MenuEnd {
  // Lines written after a rule once the body is out (no rule when empty).
  std::vector<std::string> exits = {kExit};
  // The menu tail line after them.
  bool tail = true;
  // false: the banner head only, no body, exits or tail (a menu that shows
  // its body only at a higher output level).
  bool show = true;
  // The default answer of "your choice".
  int32_t def = 99;
};

// The menu frame without the choice: banner head of `id`; when `end.show`:
// the body, a rule and the exit lines (when there are any), the menu tail
// (when `end.tail`).
void menuFrame(const RoutineId& id, const std::function<void()>& body, const MenuEnd& end = {});
// The same with a body of fixed lines.
void menuFrame(const RoutineId& id, LineList body, const MenuEnd& end = {});
// The frame, then the choice.
int32_t menu(const RoutineId& id, const std::function<void()>& body, const MenuEnd& end = {});
// The same with a body of fixed lines.
int32_t menu(const RoutineId& id, LineList body, const MenuEnd& end = {});

// Banner head of `id`, then the lines.
void headed(const RoutineId& id, LineList ls);
// Information: banner head of `id`, the lines, the menu tail; no pause, so
// that an answer file stays in step whether or not it is printed.
void note(const RoutineId& id, LineList ls);

// A menu entry chosen in a state where it does nothing (`why`: the plot is
// closed, the file already open, ...): the one line "<why> ==> ENTRY
// <entry> DOES NOTHING", and after it `instead` where that is given; no
// pause, so that an answer file stays in step, and the answers meant for
// what the entry would have asked, now read by the menu, are explained.
void nothingDone(int32_t entry, const std::string& why, const std::string& instead = "");

// Warning or error banner of `id`, the lines on the standard output, the
// tail with its pause.
void warning(const RoutineId& id, LineList ls);
// The same in the error banner and tail.
void error(const RoutineId& id, LineList ls);
// A warning closed by the outdated-warning tail.
void warningOutdated(const RoutineId& id, LineList ls);
// The warning for a mode a set-up does not know: "inter =" with the mode in
// `width` columns, then "===> NO ACTION".
void noAction(const RoutineId& id, int32_t inter, int width = 6);

}  // namespace con
