// The closing banner of a run and its small console pictures.
#pragma once

#include <string>

// The banner with the program's name and version and the time the run ends,
// and one picture chosen by the last digit of that time's seconds.
void maintail(const std::string& name, const std::string& version, const std::string& date);

void happyface();
void sator();
void carmag33();
void endfun1();
void tetrakis();
void tetratemple1();
void tetratemple2();
void offsetnf();
void offsetrf();
