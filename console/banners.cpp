// Menu, routine, warning and error banners, with their tails, pauses and
// the stop and resume questions.
#include "console/banners.h"

#include "console/conout.h"
#include "console/fields.h"
#include "console/iocom.h"
#include "console/prompts.h"
#include "console/unitio.h"

namespace {

std::string rule(char c, int n) { return con::rule(c, n).str(); }

// The banners' lines that never change, made once.
const std::string& rule(char c) {
  // The three 50-column rules are made on the first call and shared by every banner after it.
  static const std::string at = rule('@', 50), star = rule('*', 50), slash = rule('/', 50);
  // Any character other than '@' and '*' gives the '/' rule.
  return c == '@' ? at : c == '*' ? star : slash;
}
const std::string kUnderline = " @" + std::string(49, '=');
// The middle, word and name lines are all 51 columns wide, so the borders line up: 4 + 44 + 3
// here, 4 + 19 + 6 + 19 + 3 for ERROR and 4 + 18 + 8 + 18 + 3 for WARNING, which centres the word.
const std::string kErrorMid = " ***" + std::string(44, ' ') + "***";
const std::string kErrorWord = " ***" + std::string(19, ' ') + "ERROR " + std::string(19, ' ') + "***";
const std::string kWarningWord =
    " ///" + std::string(18, ' ') + "WARNING " + std::string(18, ' ') + "///";

using con::record;
// Error and warning banners, tails and questions go to the error output unit iocom.ieo, while menu
// and routine heads go through record.
void err(const std::string& s) { unitWrite(iocom.ieo, s); }

// The name right-aligned in 13 columns, longer names cut to 13.
std::string name13(const std::string& name) { return fld::A(name, 13); }

// The RETURN pause of the tails: repeated while a read fails, but a pause
// that meets the end of its input returns.
void pause() {
  // The prompt's wording follows iocom.lcmdf, and the read is on the error input unit iocom.iei.
  err(iocom.lcmdf ? " ===> HIT RETURN TO RESUME COMMANDS" : " ===> HIT RETURN TO CONTINUE");
  readPause(iocom.iei);
}

}  // namespace

// Only the name is shown, and the version and date are ignored, as in submenuhead.
void mainmenuhead(const std::string& name, const std::string&, const std::string&) {
  record(rule('@'));
  record(Line("@ main program").a(name).str());
  record(kUnderline);
}

void submenuhead(const std::string& name, const std::string&, const std::string&) {
  record(rule('@'));
  record(Line("@ subroutine").a(name).str());
  record(kUnderline);
}

void menutail() { record(rule('@')); }

void subhead(const std::string& name, const std::string& ver, const std::string& date) {
  // Both the detailed head and subtail print nothing unless iocom.lwito[2] is set.
  if (!iocom.lwito[2]) return;
  record(rule('@'));
  record(Line("@ subroutine ").a(name).str());
  record(Line("@ version").a(ver).a("on").a(date).str());
  record(rule('@'));
}

void subtail(const std::string& name, const std::string&, const std::string&) {
  if (!iocom.lwito[2]) return;
  record(rule('@'));
  record(Line("@ exiting").a(name).str());
  record(rule('@'));
}

void errorhead(const std::string& name, const std::string&, const std::string&) {
  err(rule('*'));
  err(rule('*'));
  err(kErrorMid);
  // The name is cut or padded to 13 columns so that 4 + 10 + 11 + 13 + 10 + 3 keeps the line at
  // the banners' 51 columns. The warning's name line does the same.
  err(" ***" + std::string(10, ' ') + "subroutine " + name13(name) + std::string(10, ' ') + "***");
  err(kErrorMid);
  err(kErrorWord);
  err(kErrorMid);
  err(rule('*'));
  err(rule('*'));
}

void warninghead(const std::string& name, const std::string&, const std::string&) {
  err(rule('/'));
  err(" ///" + std::string(10, ' ') + "subroutine " + name13(name) + std::string(10, ' ') + "///");
  err(kWarningWord);
  err(rule('/'));
}

void errortail00() {
  // The pause depends on iocom.lpause, so with pauses off an error's tail is just the rule.
  if (iocom.lpause) pause();
  err(rule('*'));
}

void warningtail00() {
  if (iocom.lpause) pause();
  err(rule('/'));
}

void warningtail0() {
  static const char* const kSign[15] = {
      "@@@@@@@@@@@@@@@@@@@@@@@@", "  @@@@@@@@@@@@@@@@@@@@  ", "    @@@@@@@@@@@@@@@@    ",
      "      @@@@@@@@@@@@      ", "        @@@@@@@@        ", "          @@@@          ",
      "@@@@@@@@@@@@@@@@@@@@@@@@", "OUTDATED    warningtail0", "@@@@@@@@@@@@@@@@@@@@@@@@",
      "          @@@@          ", "        @@@@@@@@        ", "      @@@@@@@@@@@@      ",
      "    @@@@@@@@@@@@@@@@    ", "  @@@@@@@@@@@@@@@@@@@@  ", "@@@@@@@@@@@@@@@@@@@@@@@@"};
  // Each sign line goes through Line before it reaches the error unit, and the warning's tail with
  // its own pause follows.
  for (const char* s : kSign) err(Line(s).str());
  warningtail00();
}

void sorryface() {
  static const char* const kFace[18] = {
      "            &&&&&&&&&&&&            ", "        &&                &&        ",
      "     &&                      &&     ", "   &&                          &&   ",
      "  &&                            &&  ", " &&                              && ",
      " &        &&&          &&&        & ", "&&        &&&          &&&        &&",
      "&&                                &&", "&&                                &&",
      "&&                                &&", " &          &&&&&&&&&&&&          & ",
      " &&      &&&            &&&      && ", "  &&   &&                  &&   &&  ",
      "   &&                          &&   ", "     &&                      &&     ",
      "        &&                &&        ", "            &&&&&&&&&&&&            "};
  record("   ");
  // The face is indented 8 columns and framed by short blank lines, and it goes through record,
  // unlike the error lines around it.
  for (const char* s : kFace) record(std::string(8, ' ') + s);
  record("   ");
}

namespace {
const std::string kRule43 = rule('*', 43);
}

void errortail01(int k) {
  bool stop;
  // Only k 0 counts as recoverable. Any other k draws the face and offers STOP with yes as the
  // default.
  if (k == 0) {
    err(" RECOVERABLE ERROR ====> CAN RESUME EXECUTION");
    stop = false;
  } else {
    sorryface();
    err(" UNRECOVERABLE ERROR =====> QUITTING ADVISED");
    stop = true;
  }
  int ierr = 0;
  // The value of stop is offered as the default, and the answer replaces it.
  inlogicdef2(stop, "STOP", stop, iocom.iei, iocom.ieo, ierr);
  if (stop) {
    err(" EXECUTION STOPPED AFTER ERROR");
    err(kRule43);
    stopRun(2);
  }
  // After a "no", only k 1 prints the twilight warning. k 0 and every other k print RESUMING
  // EXECUTION.
  if (k == 1) {
    err(" ENTERING THE TWILIGHT ZONE OF COMPUTING !");
    err(" THE VALIDITY OF WHAT FOLLOWS IS QUESTIONABLE");
  } else {
    err(" RESUMING EXECUTION");
  }
  // This pause is not conditional on iocom.lpause, unlike errortail00's.
  pause();
  err(kRule43);
}

void errorstop(int k) {
  int ierr = 0;
  // k 0 asks RESUME (default yes) and k 1 asks STOP (default yes). k 2 stops without asking, and
  // any other k falls through all three branches silently.
  if (k == 0) {
    err(" RECOVERABLE ERROR ==> RESUMING EXECUTION ADVISED");
    bool resume = true;
    inlogicdef2(resume, "RESUME", resume, iocom.iei, iocom.ieo, ierr);
    if (resume) {
      err(" RESUMING EXECUTION");
      return;
    }
    err(" EXECUTION STOPPED BY USER");
    err(" AFTER RECOVERABLE ERROR");
    err(rule('*'));
    stopRun(2);
  } else if (k == 1) {
    sorryface();
    err(" UNRECOVERABLE ERROR ==> QUITTING ADVISED");
    bool stop = true;
    inlogicdef2(stop, "STOP", stop, iocom.iei, iocom.ieo, ierr);
    if (stop) {
      err(" EXECUTION STOPPED BY USER");
      err(" AFTER UNRECOVERABLE ERROR");
      err(" Copying the above information");
      err(" and sending it to the program author");
      err(" might be helpful");
      err(rule('*'));
      stopRun(2);
    }
    err(" ENTERING THE TWILIGHT ZONE OF COMPUTING !");
    err(" THE VALIDITY OF WHAT FOLLOWS IS QUESTIONABLE");
    err(" RESUMING EXECUTION");
  } else if (k == 2) {
    sorryface();
    err(" UNRECOVERABLE ERROR");
    err(" EXECUTION STOPPED BY PROGRAM");
    err(" Copying the above information");
    err(" and sending it to the program author");
    err(" might be helpful");
    err(rule('*'));
    stopRun(2);
  }
}
