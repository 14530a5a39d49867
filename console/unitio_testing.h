// What tests and fuzz targets do to the file units (console/unitio.h): the
// console on streams of their own, files held in memory, writes that fail
// as on a full disk, and the run's closing and failed outputs looked at
// without ending the process. Only tests and fuzz targets include this
// header.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

#include "console/unitio.h"

// Console streams (units 5 and 6). Tests replace them with string streams;
// nullptr restores the process's standard streams. (console/unitconsole.cpp)
void consoleSetStreams(std::istream* in, std::ostream* out);

// Files held in memory. While `name` is set here, a unit connected to
// `name` for reading reads the `size` bytes at `data` (not copied: they must
// stay valid until the name is cleared or set again) through the same line
// reading as a file, and the file opener takes the name as an existing file.
// Writing to the name still goes to the file system. For running the
// readers on many inputs without the file system (the fuzz targets).
// (console/unitread.cpp)
void unitSetMemoryFile(const std::string& name, const char* data, size_t size);
void unitClearMemoryFile(const std::string& name);
bool unitIsMemoryFile(const std::string& name);

// After `bytes` more bytes, writes to files fail as on a full disk; a
// negative number lifts the limit. (console/unitwrite.cpp)
void unitFailWritesAfter(long long bytes);

// Closes every connected file, as the end of the run does; each file that
// could not be written is named on the console. (console/unitend.cpp)
void unitCloseAll();
// True once an output file of the run could not be written (a failed close
// or a discarded unit). (console/unitend.cpp)
bool unitAnyOutputFailed();
// Forgets the failed outputs (a new run). (console/unitend.cpp)
void unitResetOutputFailed();
