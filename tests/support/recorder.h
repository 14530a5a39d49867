// The recording device driver of the tests: it draws nothing and logs every
// call of the eleven device operations with its arguments. A fixture installs
// it (installDriver(recorderDriver())) before it draws; a test executable may
// link it beside a real driver and install either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "plot/device.h"

// The recorder's table of device operations.
const DeviceDriver& recorderDriver();

// The names of the operations a driver's table leaves null, in the order of
// the table (none for a complete table).
std::vector<std::string> missingOperations(const DeviceDriver& d);

struct DriverCall {
  std::string op;          // the operation's name
  std::vector<float> x, y; // points (device units), or the one point
  int n = 0;               // count, pen, mode or font as the operation has it
  float v = 0.0f;          // line width or text height
  std::string text;        // plot name or text
  // A text's angle (degrees), alignment code and font as the attribute
  // block holds them when it is drawn.
  float angle = 0.0f;
  int32_t just = 0, font = 0;
  // What recorderStamp gave when the call was made (0 without it).
  size_t at = 0;
};

// Every call since the last clear.
std::vector<DriverCall>& driverLog();
// Names of the logged operations, in order.
std::vector<std::string> driverOps();
// How many logged calls are of operation `op`.
int countOps(const std::string& op);
// A polyline handed to deline.
struct RecordedLine {
  std::vector<float> x, y;
};
// The polylines of the log (its deline calls), in order.
std::vector<RecordedLine> recordedLines();
// Device units per centimetre that scm2de writes (28.35 unless changed).
extern float recorderScale;
// While false, the calls are taken as before, their points and texts copied
// (so that every point handed to the driver is read), but nothing is added
// to the log: for runs that draw much and never look at the log (the fuzz
// targets), the copies then reuse one scratch entry.
extern bool recorderLogs;
// When set, called at every logged call, its answer kept in the call's `at`
// (where the console's output stood, say, to tell the steps of a run apart).
extern size_t (*recorderStamp)();
