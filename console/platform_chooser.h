// The file chooser at the keyboard: the user types the path of the file to
// open or to write on one line of the standard input.
#pragma once

#include <string>

// Reads one line from the keyboard (unit 5) and gives back the absolute path
// it names, after the blanks and tabs that begin the line. An empty line
// (nothing but blanks and tabs) or the end of the keyboard input is a
// cancel: false, `path` unchanged. The chooser opens nothing.
bool platformChoosePath(std::string& path);
