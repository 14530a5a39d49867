// Opening, paging and closing a plot, and the plot-parameter reset and
// attribute menu.
#pragma once

#include <cstdint>
#include <string>

#include "console/prompts.h"

// Opens a plot (mode: the set-up mode of the opening; every caller passes
// setupmode::kFetchEdit, which asks for the file). The PostScript driver
// writes the path it opened back into `name`. A plot already open is said
// without a pause and kept.
void plinit(std::string& name, int32_t mode);
// Closes the plot (the driver's close, with its RETURN pause). When the
// keyboard input ends while a plot is open (at any question, the close's
// own pause included), the plot is closed in the same way, the end standing
// for that RETURN, the console says so, and the run ends as at the end of
// the input. With no plot open, says so without a pause.
void plend();
// With a plot open: new page, new plot ("Next_plot") or draw over.
void newpage();
// Its one question: 0 new page (the default), 1 new plot, 2 draw over.
inline constexpr Ranged<int32_t> kNewPageChoice{"your choice", 0, 2};
// Before a figure is drawn: true when a plot is open. Otherwise the figure
// is not drawn, and one console line without a pause says so, with
// `alsoNot` (what else the figure would have written) added when given.
bool plotOpenToDraw(const char* alsoNot = nullptr);

// Resets the plot parameters (kResetEdit, kReset: everything; kNewPlotEdit,
// kNewPlot: all but the subplots' transforms; kResetFramesEdit,
// kResetFrames: all but the attributes) and runs the attribute menu (even
// modes).
void splotparam2(int32_t inter);
