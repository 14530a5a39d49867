// Value checks on behalf of other routines, and box location of points.
#pragma once

#include <cstdint>
#include <string>

// ierr = 0 when ivmin <= iv <= ivmax, else 1 after an unrecoverable-error
// report (the STOP question). iv is not changed. `subname` is the caller's
// routine name, `vname` the name of the value.
void cinvin(int32_t iv, int32_t ivmin, int32_t ivmax, const std::string& subname,
            const std::string& vname, int32_t& ierr);
// ierr = 0 when iv <= ivmax, else 1 after the same kind of report.
void cinmax(int32_t iv, int32_t ivmax, const std::string& subname, const std::string& vname,
            int32_t& ierr);
// ierr = 0 when rvmin <= rv <= rvmax (a NaN passes), else 1: reported as a
// warning (igrav 0) or an error, rv put on the nearer bound (all gravities
// but 4), then by gravity: 0, 1 a RETURN pause; 2 the RESUME question; 3 the
// STOP question; 4 the run ends; any other counts as 3.
void crevin2(const std::string& vname, float& rv, float rvmin, float rvmax,
             const std::string& subname, int32_t igrav, int32_t& ierr);
// iloc(i) = zone of (x(i), y(i)) with respect to the box: 0 inside (edges
// included), 1..8 clockwise from the upper left; -1 when x and -2 when y
// cannot be compared (each with a warning).
void locate2dbox(int32_t* iloc, float xmin, float xmax, float ymin, float ymax, const float* x,
                 const float* y, int32_t n);
