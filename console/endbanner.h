// The closing banner of a run and its small console pictures.
#pragma once

#include <string>

// The banner with the program's name and version and the time the run ends,
// and one picture chosen by the last digit of that time's seconds.
void maintail(const std::string& name, const std::string& version, const std::string& date);

// The pictures, each between two blank lines:
void happyface();     // a smiling face
void sator();         // the SATOR square of letters
void carmag33();      // the 3 x 3 magic square
void endfun1();       // "THAT'S ALL FOLKS !" under three faces
void tetrakis();      // ten balls stacked in a triangle
void tetratemple1();  // the triangle of balls on a temple front
void tetratemple2();  // the same temple seen in perspective
void offsetnf();      // layers offset by normal faults
void offsetrf();      // layers offset by reverse faults
