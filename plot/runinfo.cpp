// Run information: the running program and command, the run-information
// code and the system texts, with the program header and figure stamps.
#include "plot/runinfo.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/banners.h"
#include "console/conout.h"
#include "console/iocom.h"
#include "console/lengths.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "console/sysinfo.h"
#include "console/unitio.h"
#include "plot/attributes.h"
#include "plot/fontmetrics.h"
#include "plot/primitives.h"
#include "plot/setup.h"

using con::out;
using con::text;

Runinfo2com runinfo2com;

namespace {

const RoutineId kSwpinfo("swpinfo", " 1.0", "2012-04-24");
const RoutineId kStamp("cmplotrunin", " 2.3", "2012-04-24");

std::string fit(const std::string& s, size_t n) { return textFit(s, static_cast<int>(n)); }

void record(int32_t level, const std::string& name, const std::string& version,
            const std::string& date) {
  runinfo2com.routname[level - 1] = fit(name, 11);
  runinfo2com.routvers[level - 1] = fit(version, 4);
  runinfo2com.routdate[level - 1] = fit(date, 10);
}

Line levelLine(const char* text, int32_t v) { return Line(text).i(v, 4); }

const ValueSetup<int32_t> kRunInfoCode{
    kSwpinfo,
    runinfo2com.iruninfo,
    0,
    setupmode::checksCallers,
    [](int32_t& c) {
      const Ranged<int32_t>& q = kRunInfoChoice;
      if (c >= q.low && c <= q.high) return;
      const int32_t old = c;
      c = 0;
      con::warning(kSwpinfo,
                   {Line("RUN INFO CODE OUT OF RANGE:"), Line(" run info code =").i(old, 5),
                    Line(" min =").i(q.low, 5), Line(" max =").i(q.high, 5),
                    Line("==> RESET run info code =").i(c, 5)});
    },
    [](int32_t) { text("INITIALISING RUN INFO"); },
    nullptr,
    [](int32_t& c) {
      int ierr = 0;
      con::menuFrame(kSwpinfo,
                     {con::rule(), Line("   RUN INFORMATION TO WRITE AND PLOT"), con::rule(),
                      Line("run info code current value =").i(c, 5),
                      Line("date+user+host+os+hardw+main+subr+cmnd...0"),
                      Line("date+user+host+os+hardw+main+subr     ...1"),
                      Line("date          +os+hardw+main+subr+cmnd...2"),
                      Line("date          +os+hardw+main+subr     ...3")},
                     con::MenuEnd{{}});
      inintegvindef(c, kRunInfoChoice, c, ierr);
    },
    nullptr,
    5};

bool showsUser(int32_t code) { return code == 0 || code == 1; }
bool showsCommand(int32_t code) { return code == 0 || code == 2; }

}  // namespace

void swpinfo(int32_t& icode, int32_t inter) { runSetup(kRunInfoCode, icode, inter); }

void smaininfo2(const std::string& name, const std::string& version, const std::string& date) {
  runinfo2com.ilevel = 1;
  record(1, name, version, date);
  runinfo2com.icmnd = 0;
  int32_t code = 0;
  swpinfo(code, setupmode::kReset);
  username(runinfo2com.usernm, 10);
  hostname(runinfo2com.hostnm, 35);
  osversion(runinfo2com.osname, 13);
  hardinfo(runinfo2com.hardw, 15);
}

void ssubinfo2(const std::string& name, const std::string& version, const std::string& date) {
  const int32_t level = ++runinfo2com.ilevel;
  if (level >= 1 && level <= 3) {
    record(level, name, version, date);
    return;
  }
  con::warning(RoutineId(name, version, date), {levelLine("Current routine level =", level),
                                                levelLine("Can store up to level =", 3),
                                                Line("=> Subroutine information not registered")});
}

void ssubexitinfo(const std::string& name, const std::string& version, const std::string& date) {
  if (runinfo2com.ilevel >= 2) {
    --runinfo2com.ilevel;
    return;
  }
  errorhead(name, version, date);
  out(levelLine("Current routine level =", runinfo2com.ilevel));
  text("Cannot decrease subroutine level");
  errortail00();
}

void scmndinfo(int32_t icmnd) { runinfo2com.icmnd = icmnd; }

void progheadbc2() {
  Runinfo2com& r = runinfo2com;
  c10date(r.rundate);
  c8time(r.runtime);
  const std::string atRule(50, '@');
  const std::string dashRule = "@" + std::string(49, '-');
  text(atRule);
  text("@");
  out(Line("@          MAIN PROGRAM:").a(textTrim(r.routname[0])));
  out(Line("@               Version:").a(textTrim(r.routvers[0])));
  out(Line("@                  Date:").a(r.routdate[0]));
  text("@");
  text(dashRule);
  out(Line("@       Starting on").a(r.rundate).a("at").a(r.runtime));
  if (showsUser(r.iruninfo)) {
    out(Line("@      User:").a(textTrim(r.usernm)));
    out(Line("@      Host:").a(textTrim(r.hostnm)));
  }
  out(Line("@    System:").a(textTrim(r.osname)));
  out(Line("@       CPU:").a(textTrim(r.hardw)));
  text(dashRule);
  text("@      Report of any problem is appreciated");
  text(dashRule);
  text("@             HIT RETURN TO CONTINUE");
  text(atRule);
  readPause(iocom.isi);
}

namespace {

// Draws lines of 60 characters at (x, y), stepping down by `step`; `last`
// is the baseline of the line drawn last.
struct StampWriter {
  float x, y, step;
  float last = y;
  void draw(const std::string& text) {
    cmtext2(x, y, fit(text, 60));
    last = y;
    y -= step;
  }
};

// How far a descender reaches below the baseline, in text heights.
constexpr float kDescender = 0.25f;

// The half height of a stamp or text line for a text height h: never below
// the least height the text height takes.
float halfHeight(float h) { return std::max(0.5f * h, kAttributeRanged.textHeight.low); }

// Half the current text height for the duration of a stamp or text line.
struct HalfHeight {
  float h = 0.0f;
  float hs = 0.0f;
  HalfHeight() {
    stextsize(h, setupmode::kFetch);
    hs = halfHeight(h);
    stextsize(hs, setupmode::kStore);
  }
  ~HalfHeight() { stextsize(h, setupmode::kStore); }
};

// The stamp's lines for the block as it stands, its date and time those
// given: the date line, the user line (codes 0 and 1), the system line and
// the routine chain, whose entries join a line while it keeps within 60
// characters (the command the last, codes 0 and 2); where the level is
// below 1, the error line in place of the chain.
std::vector<std::string> stampLines(const Runinfo2com& r, const std::string& date,
                                    const std::string& time) {
  std::vector<std::string> lines{"Run on " + date + " at " + time};
  if (showsUser(r.iruninfo))
    lines.push_back("by " + textTrim(r.usernm) + " on " + textTrim(r.hostnm));
  lines.push_back("System : " + textTrim(r.osname) + " " + textTrim(r.hardw));
  if (r.ilevel < 1) {
    lines.push_back("*** program information ERROR : routine level < 1 ***");
    return lines;
  }
  std::string cur = textTrim(r.routname[0]) + "_" + textTrim(r.routvers[0]);
  auto add = [&](const std::string& entry) {
    const std::string t = textTrim(cur);
    if (t.size() + entry.size() <= 60) {
      cur = t + entry;
    } else {
      lines.push_back(cur);
      cur = entry;
    }
  };
  auto entry = [&](int32_t level) {
    return " -> " + textTrim(r.routname[level - 1]) + "_" + textTrim(r.routvers[level - 1]);
  };
  if (r.ilevel <= 3) {
    for (int32_t level = 2; level <= r.ilevel; ++level) add(entry(level));
  } else {
    add(entry(2));
    add(entry(3) + " -> x");
  }
  if (showsCommand(r.iruninfo)) add(" Command = " + textTrim(fld::I(r.icmnd, 4)));
  lines.push_back(cur);
  return lines;
}

}  // namespace

float cmplotruninfo2(float xcm, float ycm) {
  Runinfo2com& r = runinfo2com;
  HalfHeight half;
  c10date(r.rundate);
  c8time(r.runtime);
  StampWriter w{xcm, ycm, 1.5f * half.hs};
  const std::vector<std::string> lines = stampLines(r, r.rundate, r.runtime);
  if (r.ilevel < 1) {
    con::error(kStamp,
               {levelLine("Current routine level =", r.ilevel),
                levelLine("Can store up to level =", 3), Line("=> No program information")});
  } else if (r.ilevel > 3) {
    con::warning(kStamp, {levelLine("Current subroutine level     =", r.ilevel - 1),
                          levelLine("Information only up to level =", 2)});
  }
  for (const std::string& line : lines) w.draw(line);
  return w.last - kDescender * half.hs;
}

std::vector<std::string> runInfoLines() {
  std::string date, time;
  c10date(date);
  c8time(time);
  return stampLines(runinfo2com, date, time);
}

void cmplotcharinfo2(const std::string& text, int32_t n, float xcm, float ycm, int32_t) {
  HalfHeight half;
  cmtext2(xcm, ycm - 1.5f * half.hs * static_cast<float>(n - 1), text);
}

HeaderPlace placeHeader(const std::vector<std::string>& stamp,
                        const std::vector<std::string>& texts, const HeaderFrame& frame) {
  float h = 0.0f;
  stextsize(h, setupmode::kFetch);
  const int32_t font = plt2blk.ifont;
  HeaderPlace at{h, frame.y, frame.y};
  // The widths in half heights, blanks trimmed as the aligned texts are
  // drawn (a stamp's line cut to its 60 characters).
  auto widthOf = [font](const std::string& t) { return textWidthEm(textTrim(t), font); };
  std::vector<float> stampWidths;
  for (const std::string& t : stamp) stampWidths.push_back(widthOf(fit(t, 60)));
  // A line wider than the page brings the whole header down to the height
  // at which it fits: a stamp's line centred on xStamp, a text line from
  // xText.
  float hs = halfHeight(h);
  const float half = std::min(frame.xStamp, frame.width - frame.xStamp);
  for (const float w : stampWidths)
    if (w * hs > 2.0f * half) hs = 2.0f * half / w;
  for (const std::string& t : texts) {
    const float w = widthOf(t);
    if (w * hs > frame.width - frame.xText) hs = (frame.width - frame.xText) / w;
  }
  if (hs < halfHeight(h)) at.height = 2.0f * hs;
  // The text lines stand beside the stamp's where each ends a blank before
  // the stamp's line of its row begins; else the stamp goes below them.
  const float blank = textWidthEm(" ", font);
  bool beside = true;
  for (size_t i = 0; i < texts.size() && i < stamp.size(); ++i) {
    const float end = frame.xText + hs * (widthOf(texts[i]) + blank);
    beside = beside && end <= frame.xStamp - 0.5f * hs * stampWidths[i];
  }
  // The first line's characters keep below the page's top.
  const float top = std::min(frame.y, frame.height - glyphTopEm(font) * hs);
  at.textY = top;
  at.stampY = beside ? top : top - 1.5f * hs * static_cast<float>(texts.size());
  return at;
}
