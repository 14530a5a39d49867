// The file opener: a file unit connected to a file named at the keyboard,
// in the command file or by the caller.
#include "console/opener.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "console/conout.h"
#include "console/fields.h"
#include "console/iocom.h"
#include "console/lengths.h"
#include "console/platform_chooser.h"
#include "console/prompts.h"
#include "console/unitio.h"
#include "console/unitnumbers.h"

namespace fs = std::filesystem;

namespace {

const RoutineId kOpef2("opef2", " 3.8", "24-08-2005");

using con::out;

std::string trimRight(const std::string& s) {
  size_t n = s.find_last_not_of(' ');
  return n == std::string::npos ? std::string() : s.substr(0, n + 1);
}

std::string statusWord(const std::string& fstatus) {
  std::string st = textTrim(fstatus);
  std::transform(st.begin(), st.end(), st.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return st;
}

// Connects `unit` to `path` as the status asks. `replace` is the save
// dialog's rule: a file picked with status "new" may exist and is replaced.
// The system's reason for a refusal comes back in `why` (the one the system
// gives for an empty name and for an existing file where a new one is
// asked for, too), or "" when another output has the file open (the note
// of the connect says so).
bool openWithStatus(int unit, const std::string& path, const std::string& fstatus,
                    bool replace, std::string& why) {
  why.clear();
  const std::string p = trimRight(path);
  if (p.empty()) {
    why = std::strerror(ENOENT);
    return false;
  }
  const std::string st = statusWord(fstatus);
  std::error_code ec;
  if (st == "new" && !replace && fs::exists(fs::symlink_status(p, ec))) {
    why = std::strerror(EEXIST);
    return false;
  }
  const bool opened = unitConnect(unit, p, st == "old" ? UnitMode::Read : UnitMode::Write);
  if (!opened) why = unitConnectReason();
  return opened;
}

// The name asked while a command file is the standard input, with the name
// in effect as default.
std::string askName(const std::string& fname, const std::string& question) {
  std::string answer;
  int ierr = 0;
  inchardef(answer, -1, question, fname, ierr);
  return trimRight(answer);
}

}  // namespace

bool opef2(std::string& fname, const std::string& fexpl, int32_t iunit,
           const std::string& fstatus, int32_t inter) {
  const std::string expl = textTrim(fexpl);
  for (int attempt = 1;; ++attempt) {
    con::menuFrame(kOpef2, {Line("OPENING").a(expl).a("FILE")}, con::MenuEnd{{}});
    const std::string question = textFit(expl + " file name", 40);

    std::string tried = fname;
    std::string why;
    bool opened = false;
    // The name in effect, taken again from the command file (RETURN): when
    // it is refused, no other name is in effect to offer.
    bool inEffect = false;
    if (inter == openmode::kAsk && iocom.isi == unitno::kStandardInput) {
      out(Line("Choose").a(textTrim(question)));
      std::string picked;
      if (platformChoosePath(picked)) {
        tried = picked;
        opened = openWithStatus(iunit, picked, fstatus, true, why);
        if (opened) fname = picked;
      }
    } else {
      // A name read takes the place of the name in effect only once it is
      // opened: a refused one is never the default of the next attempt.
      if (inter == openmode::kAsk) {
        tried = askName(fname, question);
        // RETURN where no name is in effect names no file: the command is
        // cancelled, so that the lines after it are not taken for names.
        if (tried.empty() && trimRight(fname).empty()) {
          out(Line("NO FILE NAME GIVEN ===> FILE NOT OPENED"));
          return false;
        }
        inEffect = tried == trimRight(fname);
      }
      opened = openWithStatus(iunit, tried, fstatus, false, why);
      if (opened) fname = tried;
    }
    // Why a file was refused (new lines: no pause).
    con::lines(unitTakeConnectNote());
    if (opened) {
      unitDescribe(iunit, expl);
      return true;
    }

    // The name, and the system's reason when there is one.
    std::vector<Line> failed = {Line("COULD NOT OPEN FILE").a(tried)};
    if (!why.empty()) failed.push_back(reasonLine(why));
    if (inter == openmode::kGiven) {
      failed.push_back(Line("for unit =").i(iunit, 4));
      failed.push_back(Line("===> STOPPING EXECUTION"));
      con::error(kOpef2, failed);
      stopRun(2);
    }
    // No more attempts after the last one, nor once the keyboard, which
    // answers the pause, has no more input, nor after the name in effect
    // is refused: asking again would offer it again, and a command file
    // would go on giving its next lines as names.
    const bool last = attempt >= kOpenAttempts || unitInputEnded(iocom.iei) || inEffect;
    failed.push_back(Line(last ? "===> FILE NOT OPENED" : "===> RETRYING"));
    con::warning(kOpef2, failed);
    if (last) return false;
    if (unitInputEnded(iocom.iei)) {
      out(Line("===> FILE NOT OPENED"));
      return false;
    }
  }
}
