// Numeric, text and yes/no prompts. Each returns only with a valid answer;
// `ierr` is always 0 on return. The value and its default may be one
// variable (most callers pass one): the question asked again after a
// refused answer offers the default in effect when it was first asked, and
// the refused answer is not left in the value.
#pragma once

#include <cstdint>
#include <string>

// An integer without a default (blank lines are passed over).
void ininteg1(int32_t& iv, const std::string& text, int& ierr);
// An integer; an empty answer takes `ivdef`.
void inintegdef(int32_t& iv, const std::string& text, const int32_t& ivdef, int& ierr);
// An integer in [ivmin, ivmax], without a default.
void inintegvin1(int32_t& iv, const std::string& text, int32_t ivmin, int32_t ivmax, int& ierr);
// An integer in [ivmin, ivmax]; an empty answer takes `ivdef`, or keeps the
// value in effect when `ivdef` lies outside the range.
void inintegvindef(int32_t& iv, const std::string& text, const int32_t& ivdef, int32_t ivmin,
                   int32_t ivmax, int& ierr);
// A real; an empty answer takes `rvdef`. Where `item` is given, it receives
// the item the answer was read from as typed (freeReadRealShifted moves it
// exactly), and is left as it was where RETURN took the default.
void inrealdef(float& rv, const std::string& text, const float& rvdef, int& ierr,
               std::string* item = nullptr);
// A real in [rvmin, rvmax]; an empty answer takes `rvdef`, or keeps the value
// in effect when `rvdef` lies outside the range.
void inrealvindef(float& rv, const std::string& text, const float& rvdef, float rvmin, float rvmax,
                  int& ierr);

// A question whose answer must lie in a fixed range: its text and its
// bounds. A menu keeps the ranged questions it asks in a table of such
// constants (one per menu, beside the menu's declarations) and asks from it,
// so that each range is written once and can be held to its design.
template <class T>
struct Ranged {
  const char* text;
  T low, high;
};
// A question whose range ends at a value in effect (a colour index up to the
// number of colours): its text and its fixed low bound in the menu's table,
// the high bound given where it is asked (`upTo`).
template <class T>
struct RangedUpTo {
  const char* text;
  T low;
  constexpr Ranged<T> upTo(T high) const { return {text, low, high}; }
};

// inintegvin1, inintegvindef and inrealvindef on the question `q`.
void inintegvin1(int32_t& iv, const Ranged<int32_t>& q, int& ierr);
void inintegvindef(int32_t& iv, const Ranged<int32_t>& q, const int32_t& ivdef, int& ierr);
void inrealvindef(float& rv, const Ranged<float>& q, const float& rvdef, int& ierr);
// A count with the value in effect as its default (`inintegdef`), within
// the range of `q`: an answer outside it is refused with a message (no
// RETURN pause) and `n` keeps the value in effect; RETURN keeps it without a
// word, even where it lies outside (stored another way). For counts that
// size the output (points per drawn line, from 1): a count past any real
// need would write gigabytes, and one below 1 draws nothing.
void incountdef(int32_t& n, const Ranged<int32_t>& q);
// An integer with the value in effect as its default (`inintegdef`), asked
// again until it lies within the range of `q`: an answer outside is refused
// without a RETURN pause (refuseAnswer, "OUTSIDE [low,high]", the answer
// named `said`) and the question asked again offering the value in effect.
// RETURN keeps the value in effect without a word, even where it lies
// outside (stored another way).
void inintegkeep(int32_t& iv, const Ranged<int32_t>& q, const std::string& said);
// A real with the value in effect as its default (`inrealdef`), within the
// range of `q`: an answer outside it (or not a number) is refused without a
// RETURN pause (refuseAnswer, "OUTSIDE [low,high]", the answer named by the
// question's text) and `rv` keeps the value in effect; RETURN keeps it
// without a word, even where it lies outside (stored another way).
void inrealkeep(float& rv, const Ranged<int32_t>& q);

// An answer refused without a RETURN pause, the value in effect kept: the
// lines "<said> =" with the answer (I12, a real G12.6) and "==> <why>
// REFUSED, KEEPING THE VALUE IN EFFECT" ("THE VALUES" with `values`).
void refuseAnswer(const std::string& said, int32_t answer, const std::string& why,
                  bool values = false);
void refuseAnswer(const std::string& said, float answer, const std::string& why,
                  bool values = false);
// "OUTSIDE [low,high]" of an integer range, as the refusals say it.
std::string outsideRange(int32_t low, int32_t high);

// The members with a default read the whole answer line after its leading
// blanks and tabs (a line that holds nothing else is RETURN, and takes the
// default), so that a value is never cut before it is read: a number too
// long for its type is refused as unreadable, and a file name is opened as
// typed.
// `cvlen` is the caller's fixed length of `cv`: the answer is cut or padded
// with blanks to it. A negative `cvlen` gives `cv` no fixed length: it takes
// the answer (or the default) without its trailing blanks.
// A text without a default: the whole answer line.
void inchar1(std::string& cv, int cvlen, const std::string& text, int& ierr);
constexpr int kAnswerBufferLen = 80;  // the length of a text that has none of its own
// A text; an empty answer takes `cvdef`.
void inchardef(std::string& cv, int cvlen, const std::string& text, const std::string& cvdef,
               int& ierr);
// A yes/no answer (y, Y, 1 / n, N, 0, h for help); an empty answer takes `lvdef`.
void inlogicdef(bool& lv, const std::string& text, const bool& lvdef, int& ierr);
// The same on the units given (the stop questions), every line at every output level.
void inlogicdef2(bool& lv, const std::string& text, const bool& lvdef, int iuin, int iuout, int& ierr);

// Free-format (list-directed) reading of one value from a text: items are
// separated by blanks, tabs or commas, a slash ends the input. Returns
// Read when a value was read, Absent when the item is missing (the text
// begins with a comma or slash, or is empty: the value is left as it was),
// and Bad when the item cannot be read as the type.
enum class FreeRead { Read, Absent, Bad };
// The first item of `text` as an integer.
FreeRead freeReadInt(const std::string& text, int32_t& v);
// The first item of `text` as a real.
FreeRead freeReadReal(const std::string& text, float& v);
// The first item of `text` as a real less the whole number `shift`, taken
// exactly from the item's decimal digits as typed and rounded once to
// single precision: the value that the item written `shift` lower would be
// read as (a longitude typed a few turns out read as its meridian typed
// near Greenwich), where freeReadReal and a subtraction would round twice.
// An item of more digits than 128-bit integers hold (over 36, or an
// exponent beyond 30 either way) is moved in double precision instead.
FreeRead freeReadRealShifted(const std::string& text, int64_t shift, float& v);
// The same for several values of one line (data lines of files); `n` values
// are wanted, `got` says how many were read before the end or a slash.
// Where `items` is given, items[k] receives the item value k was read from
// (left as it was for a null item).
FreeRead freeReadReals(const std::string& text, float* v, int n, int& got,
                       std::string* items = nullptr);
