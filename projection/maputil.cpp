#include "projection/maputil.h"

#include <cmath>

#include "console/iocom.h"
#include "console/unitio.h"
#include "plot/primitives.h"
#include "projection/projections.h"

namespace mapu {

namespace {
// True when the last point sent by penTo was skipped.
bool gapPending = false;
}  // namespace

void out(const Line& line) { unitWrite(iocom.iso, line); }

void outMore(const Line& line) {
  if (iocom.lwito[1]) out(line);
}

void title(std::initializer_list<std::string> lines) {
  const Line rule(std::string(36, '='));
  out(rule);
  for (const std::string& l : lines) out(Line(l));
  out(rule);
}

bool project(float lon, float lat, float& x, float& y) {
  projlln(&x, &y, &lon, &lat, 1);
  return std::isfinite(x) && std::isfinite(y);
}

void penTo(float lon, float lat, int32_t ipen) {
  float x = 0.0f;
  float y = 0.0f;
  if (!project(lon, lat, x, y)) {
    gapPending = true;
    return;
  }
  usplot(x, y, (ipen == 0 || gapPending) ? 0 : 1);
  gapPending = false;
}

}  // namespace mapu
