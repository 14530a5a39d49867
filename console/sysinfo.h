// Processor, system, host, user, time and date texts. Each result is a text
// of the caller's length `len`: the composed text cut to it or filled with
// blanks. No operation fails: an unanswered question gives a fixed text.
#pragma once

#include <string>

void hardinfo(std::string& text, int len);   // "i86-2.4GHz", "CPU?-?MHz"
void osversion(std::string& text, int len);  // "Linux6.1.0", "Linux_610", "Linux?"
void hostname(std::string& text, int len);   // host name, "Macintosh" when none
void username(std::string& text, int len);   // login name, blank when none
void c8time(std::string& text);              // hh:mm:ss (8 characters)
void c10date(std::string& text);             // yyyy-mm-dd (10 characters)
