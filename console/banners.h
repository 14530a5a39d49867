// Menu and routine banners, warning and error banners, their tails and
// pauses, and the stop and resume questions.
#pragma once

#include <string>

#include "console/ident.h"

// The "@" head of the main menu: rule, "@ main program" and the name, "@=" line.
void mainmenuhead(const std::string& name, const std::string& ver, const std::string& date);
// The "@" head of a routine's menu: rule, "@ subroutine" and the name, "@=" line.
void submenuhead(const std::string& name, const std::string& ver, const std::string& date);
// The "@" rule that closes a menu.
void menutail();
// The detailed head of a routine (name, version, date), at the third output level only.
void subhead(const std::string& name, const std::string& ver, const std::string& date);
// The detailed closing lines ("@ exiting" and the name), at the third output level only.
void subtail(const std::string& name, const std::string& ver, const std::string& date);

// The "*" error banner with the routine's name, on the error output unit.
void errorhead(const std::string& name, const std::string& ver, const std::string& date);
// The "/" warning banner with the routine's name, on the error output unit.
void warninghead(const std::string& name, const std::string& ver, const std::string& date);
// The tail of an error: the RETURN pause (when pauses are on), then a "*" rule.
void errortail00();
// The tail of a warning: the RETURN pause (when pauses are on), then a "/" rule.
void warningtail00();
// The "OUTDATED" sign, then the tail of a warning.
void warningtail0();

// The tail of an error with the STOP question: k 0 recoverable (default
// no), any other unrecoverable (default yes, after the sad face).
void errortail01(int k);
// After an error: k 0 the RESUME question, 1 the STOP question after the sad
// face, 2 the sad face and the end of the run; any other k does nothing.
void errorstop(int k);
// The sad face drawn before an unrecoverable error's question.
void sorryface();

// Shorthands taking a routine's identity.
inline void mainmenuhead(const RoutineId& id) { mainmenuhead(id.name, id.version, id.date); }
inline void submenuhead(const RoutineId& id) { submenuhead(id.name, id.version, id.date); }
inline void subhead(const RoutineId& id) { subhead(id.name, id.version, id.date); }
inline void subtail(const RoutineId& id) { subtail(id.name, id.version, id.date); }
inline void errorhead(const RoutineId& id) { errorhead(id.name, id.version, id.date); }
inline void warninghead(const RoutineId& id) { warninghead(id.name, id.version, id.date); }
