// The eleven device operations: polylines are recorded, the rest is ignored.
#include "tests/curves/recorder.h"

#include "plot/device.h"

std::vector<RecordedLine> recordedLines;

bool intplinit(std::string&, int32_t) { return true; }
void intplend() {}
void intnewpage() {}
void scm2de() {}
void intslinewidth(float) {}
void intstextsize(float) {}
void stextfont(int32_t& ifont, int32_t) { ifont = 1; }
void deline(const float* x, const float* y, int32_t n) {
  RecordedLine l;
  l.x.assign(x, x + n);
  l.y.assign(y, y + n);
  recordedLines.push_back(l);
}
void deplot(float, float, int32_t) {}
void depolygon(const float*, const float*, int32_t) {}
void detext2(float, float, const std::string&) {}
