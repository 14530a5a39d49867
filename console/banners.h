// Menu and routine banners, warning and error banners, their tails and
// pauses, and the stop and resume questions.
#pragma once

#include <string>

#include "console/ident.h"

void mainmenuhead(const std::string& name, const std::string& ver, const std::string& date);
void submenuhead(const std::string& name, const std::string& ver, const std::string& date);
void menutail();
void subhead(const std::string& name, const std::string& ver, const std::string& date);
void subtail(const std::string& name, const std::string& ver, const std::string& date);

void errorhead(const std::string& name, const std::string& ver, const std::string& date);
void warninghead(const std::string& name, const std::string& ver, const std::string& date);
void errortail00();
void warningtail00();
void warningtail0();

void errortail01(int k);
void errorstop(int k);
void sorryface();

// Shorthands taking a routine's identity.
inline void mainmenuhead(const RoutineId& id) { mainmenuhead(id.name, id.version, id.date); }
inline void submenuhead(const RoutineId& id) { submenuhead(id.name, id.version, id.date); }
inline void subhead(const RoutineId& id) { subhead(id.name, id.version, id.date); }
inline void subtail(const RoutineId& id) { subtail(id.name, id.version, id.date); }
inline void errorhead(const RoutineId& id) { errorhead(id.name, id.version, id.date); }
inline void warninghead(const RoutineId& id) { warninghead(id.name, id.version, id.date); }
