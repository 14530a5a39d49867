// A device that records the polylines handed to it, for the curve tests.
#pragma once

#include <vector>

struct RecordedLine {
  std::vector<float> x, y;
};

// Every deline call since the last clear, in order.
extern std::vector<RecordedLine> recordedLines;
