// The plot buffer and the drawing primitives in user units of the current
// subplot (and texts in centimetres on the page).
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t kPltBuffSize = 501;

struct Pltbuff1 {
  float xdevbuff[kPltBuffSize];
  float ydevbuff[kPltBuffSize];
};

extern Pltbuff1 pltbuff1;

// Copies source points is..e (e = min(is + nbuf - 1, nx), counted from 1)
// into the buffer, nout = e - is + 1, then is = e so that the next chunk
// starts on the last point copied. nx < is is reported and copies nothing.
void buffer2(float* xb, float* yb, int32_t nbuf, int32_t& nout, const float* x, const float* y,
             int32_t nx, int32_t& is);

void usline(const float* x, const float* y, int32_t n);
void uspolygon(const float* x, const float* y, int32_t n);
void usplot(float x, float y, int32_t ipen);
void ustext2(float x, float y, const std::string& text);
void cmtext2(float x, float y, const std::string& text);

// Symbols centred on n points in user units.
void ussymbol(const float* x, const float* y, int32_t n);

// Guards of every call into the driver. `plotOpenFor` is true while a plot
// is open; otherwise the first refused call after an opening (or since the
// start) warns, naming `routine`. `reportUndrawable` reports (once per plot)
// a point that cannot be handed to the driver.
bool plotOpenFor(const char* routine);
void reportUndrawable(const char* routine);
// Called when a plot is opened: the warnings above may come again.
void resetDrawWarnings();
