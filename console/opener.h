// The file opener: connects a file unit to a file, named by the user at the
// keyboard (the file chooser), by an answer of the command file, or by the
// caller.
#pragma once

#include <cstdint>
#include <string>

// Number of attempts the opener makes before it gives up (all modes but
// openmode::kGiven).
constexpr int kOpenAttempts = 5;

// The opening mode `inter` of the opener (and of the file registry and the
// command files, which hand it on). Calls name it by these constants.
namespace openmode {
constexpr int32_t kAsk = 0;    // the name is asked for (chooser or answer)
constexpr int32_t kGiven = 1;  // the name given; a failed open ends the run
constexpr int32_t kRetry = 2;  // the name given; a failed open is tried again
}  // namespace openmode

// Opens `fname` on `iunit` with the status "old" (an existing file, read),
// "new" (a file that does not exist yet, written) or "unknown" (written; an
// existing file is replaced only once the new one is written whole, see
// unitConnect). Why a file was refused for writing (no temporary can be made
// beside it, or another output has it open) is shown under the "OPENING"
// line, without a pause; the warning (or error) of every other failed open
// gives the system's reason, "  (<reason>)", under the file's name (a
// missing file or directory, an existing file where a new one is asked for,
// a directory, a name too long, a loop of links, a file the user may not
// read or write, ...); a chooser cancelled at the keyboard opened nothing
// and has none.
//   kAsk (0): at the keyboard (standard input unit 5) the file chooser, whose
//             absolute path comes back in `fname`; while a command file is
//             the standard input, the name is read as an answer with `fname`
//             as its default. `fname` takes a name only once it is opened, so
//             that a refused name is never offered as the default; an empty
//             answer where `fname` is blank (no name in effect) opens nothing
//             and returns false at once, said in one line. A file chosen with
//             status "new" may exist: it is replaced.
//   kGiven (1): `fname` as given; a failed open ends the run.
//   kRetry (2) and any other: `fname` as given; a failed open is tried again.
// A failed open is reported and tried again after the RETURN pause, up to
// kOpenAttempts times and while the keyboard has input; then the opener gives
// up and returns false with nothing opened. The full name is kept: it is
// never cut to a field width.
bool opef2(std::string& fname, const std::string& fexpl, int32_t iunit,
           const std::string& fstatus, int32_t inter);
