// The unit numbers of the program: each file the program reads or writes,
// and the console, has one fixed unit (console/unitio.h), named here. Two
// files share a unit only where they are never open at once.
#pragma once

#include <cstdint>

namespace unitno {

// A line file of the map (coastlines and other curves), open while it is
// read and drawn.
constexpr int32_t kLineFile = 2;
// The standard input (the keyboard) and the standard output (the screen).
constexpr int32_t kStandardInput = 5;
constexpr int32_t kStandardOutput = 6;
// The registry's files take the unit of their slot above these bases:
// input file 1 unit 11, output files 1 and 2 units 21 and 22.
constexpr int32_t kInputSlotBase = 10;
constexpr int32_t kOutputSlotBase = 20;
// A column-data file of map points.
constexpr int32_t kPointsFile = 12;
// A command file, the standard input while it is read.
constexpr int32_t kCommandFile = 15;
// A colour table, open while it is read.
constexpr int32_t kColourTable = 20;
// The plot file of the PostScript driver; before it opens, the drivers
// read and rewrite their settings files on the same unit.
constexpr int32_t kPlotFile = 50;
// The extraction polygon, open while it is read.
constexpr int32_t kPolygonFile = 61;

}  // namespace unitno
