// The fixed-parameter set-ups of a curve family: how many are in use, and
// the name, type and value of each.
#include "curves/fixed.h"

#include <cmath>
#include <vector>

#include "console/checks.h"
#include "console/conout.h"
#include "console/lengths.h"
#include "console/numtext.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "curves/curvio.h"

using con::out;
using setupmode::Source;

// The fixed parameters as last stored: nparfix by scparfixnb, each slot by scparfix1.
Pfixblock pfixblock;

namespace {

const RoutineId kScparfixnb("scparfixnb", " 2.1", "2015-11-16");
const RoutineId kScparfix("scparfix", " 6.2", "2015-11-20");

Line intLine(const std::string& label, int64_t v) { return Line(label).i(v, 6); }

// Range check of an integer argument; on a value outside (and the user's
// choice to go on) the value becomes `reset` and the replacement is shown.
void checkRange(int32_t& v, int32_t vmin, int32_t vmax, int32_t reset, const RoutineId& id,
                const std::string& vname) {
  int32_t ierr = 0;
  cinvin(v, vmin, vmax, id.name, vname, ierr);
  if (ierr == 0) return;
  v = reset;
  out(intLine("  ===> reset " + vname + " =", v));
}

// A parameter being set up, with the caller's texts.
struct Param {
  // The first five members refer to the caller's arguments, so complete and menu change them in
  // place; only info is held here, and scparfix1 stores it afterwards.
  std::string& name;
  int32_t& type;
  float& real;
  int32_t& integer;
  std::string& value;
  std::string info;  // 20 characters
};

std::string info20(const std::string& s) { return curvio::fit(s, 20); }

// The integer value of a real parameter, truncated toward zero and held
// within the integer range.
int32_t truncated(float v) {
  // NaN gives 0. 2147483520 is the largest float below 2^31, so values from it up are clamped to
  // the largest int32; 3.7 gives 3 and -3.7 gives -3.
  if (std::isnan(v)) return 0;
  if (v >= 2147483520.0f) return 2147483647;
  if (v <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int32_t>(v);
}

// Completes the parameter by its type: values, value text and info text.
void complete(Param& p) {
  // Value texts keep the caller's length. For example, type 2 with integer 42 and name "alpha"
  // gives value "42" padded with blanks and info "alpha = 42".
  const size_t vlen = p.value.size();
  switch (p.type) {
    case 1: {
      // Real: the integer follows it by truncation, and the text is its 9-character form.
      p.integer = truncated(p.real);
      std::string s(9, ' ');
      real2charfe(s, 9, p.real);
      p.value = curvio::fit(s.substr(0, 9), vlen);
      break;
    }
    case 2: {
      // Integer: the real follows it, and the text is the n characters intg2char reports.
      p.real = static_cast<float>(p.integer);
      std::string s(9, ' ');
      int32_t n = 0;
      intg2char(s, n, 9, p.integer);
      p.value = curvio::fit(s.substr(0, n), vlen);
      break;
    }
    case 3:
      // Text: the value text stays as entered; both numbers are zeroed.
      p.real = 0.0f;
      p.integer = 0;
      break;
    default:
      // Name only, and any other type: the value shows "---" and the info holds the name alone, so
      // the return skips the "name = value" info below.
      p.real = 0.0f;
      p.integer = 0;
      p.value = curvio::fit("---", vlen);
      p.info = info20(textTrim(p.name));
      return;
  }
  p.info = info20(textTrim(p.name) + " = " + textTrim(p.value));
}

void wrongType() {
  con::warningOutdated(kScparfix, {Line("Wrong type of parameter"), Line("=====> NO ACTION")});
}

// The label of a value line: with its choice number for the matching type.
const char* valueLabel(int32_t type, int32_t lineType) {
  static const char* const kActive[3] = {"real      value ...............30",
                                         "integer   value ...............40",
                                         "character value ...............50"};
  static const char* const kPlain[3] = {"real      value .................",
                                        "integer   value .................",
                                        "character value ................."};
  // lineType is 1 to 3; the value line of the parameter's own type shows its choice number and the
  // others show none, so type 0 shows none at all.
  return type == lineType ? kActive[lineType - 1] : kPlain[lineType - 1];
}

void menu(Param& p, int32_t index) {
  for (;;) {
    const int32_t c =
        con::menu(kScparfix, {con::rule(), Line("          CURVES FIXED PARAMETERS    "),
                              con::rule(), intLine("max nb of fixed params .........", kMaxParFix),
                              intLine("current nb of fixed params .....", pfixblock.nparfix),
                              con::rule(), Line("Parameter to modify"), con::rule(),
                              intLine("index  ..........................", index),
                              Line("name ..........................10").a(p.name),
                              intLine("type ..........................20", p.type),
                              Line(valueLabel(p.type, 1)).f(p.real, 8, 3),
                              intLine(valueLabel(p.type, 2), p.integer),
                              Line(valueLabel(p.type, 3)).a(p.value), Line("info:").a(p.info)});
    if (c == 99) return;
    int ierr = 0;
    switch (c) {
      case 10:
        inchardef(p.name, static_cast<int>(p.name.size()), "parameter name", p.name, ierr);
        // Only a type-0 parameter is completed again; for other types the info becomes the trimmed
        // name followed straight by the trimmed value.
        if (p.type == 0) {
          complete(p);
        } else {
          p.info = info20(textTrim(p.name) + textTrim(p.value));
        }
        break;
      case 20: {
        const std::string r28(28, '-');
        for (const char* s : {r28.c_str(), "Parameter type:", r28.c_str(),
                              "name only - no value ......0", "real.......................1",
                              "integer....................2", "character..................3",
                              r28.c_str()})
          con::text(s);
        // A new type does not complete the parameter: its values and info keep their old form
        // until a value is entered.
        inintegvindef(p.type, kFixedRanged.type, p.type, ierr);
        break;
      }
      case 30:
      case 40:
      case 50:
        // (c - 20) / 10 maps 30, 40 and 50 to types 1, 2 and 3; a value choice for another type
        // warns and changes nothing.
        if (p.type != (c - 20) / 10) {
          wrongType();
          break;
        }
        if (c == 30) inrealdef(p.real, p.name, p.real, ierr);
        if (c == 40) inintegdef(p.integer, p.name, p.integer, ierr);
        if (c == 50) inchardef(p.value, static_cast<int>(p.value.size()), p.name, p.value, ierr);
        complete(p);
        break;
      default:
        break;
    }
  }
}

}  // namespace

void scparfixnb(int32_t& nparfixa, int32_t inter) {
  switch (setupmode::source(inter)) {
    case Source::Stored:
      nparfixa = pfixblock.nparfix;
      break;
    case Source::Defaults:
      nparfixa = 0;
      break;
    case Source::Caller:
      break;
  }
  // An out-of-range count from any source is reset to kMaxParFix. The menu then asks within
  // kFixedRanged.count, 1 to 4, and the result is stored whatever inter says.
  checkRange(nparfixa, 0, kMaxParFix, kMaxParFix, kScparfixnb, "nparfixa");
  while (setupmode::showsMenu(inter)) {
    const int32_t c = con::menu(
        kScparfixnb, {con::rule(), Line("          CURVES FIXED PARAMETERS   "), con::rule(),
                      intLine("max nb of fixed params ..........", kMaxParFix),
                      intLine("current nb of fixed params ....10", nparfixa)});
    if (c == 99) break;
    if (c == 10) {
      int ierr = 0;
      inintegvindef(nparfixa, kFixedRanged.count, nparfixa, ierr);
    }
  }
  pfixblock.nparfix = nparfixa;
}

void scparfix1(std::string& pfixnamea, int32_t& ipfixtypea, float& pfixa, int32_t& ipfixa,
               std::string& pfixvaluea, int32_t& ifix1, int32_t inter) {
  // Defaults set the name, type 1 and a zero real, and leave the integer and the value text as the
  // caller passed them.
  switch (setupmode::source(inter)) {
    case Source::Stored:
      // Only an existing slot can be fetched; another index keeps the
      // caller's values and is reported by the index check below.
      if (ifix1 >= 1 && ifix1 <= kMaxParFix) {
        const int32_t k = ifix1 - 1;
        pfixnamea = curvio::fit(pfixblock.pfixname[k], pfixnamea.size());
        ipfixtypea = pfixblock.ipfixtype[k];
        pfixa = pfixblock.pfix[k];
        ipfixa = pfixblock.ipfix[k];
        pfixvaluea = curvio::fit(pfixblock.pfixvalue[k], pfixvaluea.size());
      }
      break;
    case Source::Defaults:
      pfixnamea = curvio::fit("parameter", pfixnamea.size());
      ipfixtypea = 1;
      pfixa = 0.0f;
      break;
    case Source::Caller:
      break;
  }
  // An unknown type becomes 0, name only.
  checkRange(ipfixtypea, 0, 3, 0, kScparfix, "ipfixtypea");
  // With no parameters in use nothing is checked further or stored, and the caller's arguments
  // stay as they are after the type check.
  if (pfixblock.nparfix < 1) {
    con::warningOutdated(
        kScparfix, {intLine("nparfix =", pfixblock.nparfix), Line("need to set nparfix > 1 first"),
                    Line("=====> NO ACTION")});
    return;
  }
  // ifix1 is a reference, so a reset index reaches the caller as well as choosing the slot written
  // below.
  checkRange(ifix1, 1, pfixblock.nparfix, pfixblock.nparfix, kScparfix, "ifix1");
  Param p{pfixnamea, ipfixtypea, pfixa, ipfixa, pfixvaluea, std::string()};
  // Completing before the menu makes the derived values and the info right even when no menu is
  // shown.
  complete(p);
  if (setupmode::showsMenu(inter)) menu(p, ifix1);
  const int32_t k = ifix1 - 1;
  // The block keeps 5, 12 and 17 characters of name, value and info, whatever the caller's
  // lengths; the 20-character info loses its last three.
  pfixblock.pfixname[k] = curvio::fit(pfixnamea, 5);
  pfixblock.ipfixtype[k] = ipfixtypea;
  pfixblock.pfix[k] = pfixa;
  pfixblock.ipfix[k] = ipfixa;
  pfixblock.pfixvalue[k] = curvio::fit(pfixvaluea, 12);
  pfixblock.pfixinfo[k] = curvio::fit(p.info, 17);
}
