// The three identity texts of a routine that talks to the user: its name
// (padded with blanks to 11 characters), version (4) and date (10).
#pragma once

#include <string>

// A routine's identity, as its banners show it.
struct RoutineId {
  std::string name, version, date;  // name padded to 11 characters
  // The name is padded with blanks to 11 characters, never cut.
  RoutineId(const std::string& n, const std::string& v, const std::string& d)
      : name(n.size() < 11 ? n + std::string(11 - n.size(), ' ') : n), version(v), date(d) {}
};
