// The bounds of a coordinate over a cell of the fit's lattice: monotone
// through it, the spacing of a line round it, its steps.
#include "projection/fit/cellbound.h"

#include "projection/fit/fit_tolerances.h"

namespace boxregion {

int monotone(float lo, float hi) {
  if (!(lo <= hi)) return 0;
  if (lo > 0.0f && lo > fittol::kSafety * (hi - lo)) return 1;
  if (hi < 0.0f && -hi > fittol::kSafety * (hi - lo)) return -1;
  return 0;
}

Spacing spacingOf(const int32_t (&pos)[4], int32_t s) {
  Spacing spacing;
  if (pos[1] - pos[0] == s && pos[2] - pos[1] == s && pos[3] - pos[2] == s) {
    // A cell of the level's size with its neighbours on both sides.
    const float inv = 1.0f / static_cast<float>(s), inv2 = 2.0f / static_cast<float>(2 * s);
    spacing.inv[0] = spacing.inv[1] = spacing.inv[2] = inv;
    spacing.inv2[0] = spacing.inv2[1] = inv2;
    return spacing;
  }
  for (int m = 0; m < 3; ++m)
    spacing.inv[m] = pos[m] < pos[m + 1] ? 1.0f / static_cast<float>(pos[m + 1] - pos[m]) : 0.0f;
  for (int m = 0; m < 2; ++m) spacing.inv2[m] = 2.0f / static_cast<float>(pos[m + 2] - pos[m]);
  return spacing;
}

void measureSteps(float& lo, float& hi, float& bend, const float (&v)[4], const bool (&has)[3],
                  const Spacing& spacing) {
  float step[3] = {0.0f, 0.0f, 0.0f};
  for (int m = 0; m < 3; ++m) {
    if (!has[m]) continue;
    step[m] = (v[m + 1] - v[m]) * spacing.inv[m];
    lo = std::min(lo, step[m]);
    hi = std::max(hi, step[m]);
  }
  for (int m = 0; m < 2; ++m) {
    if (has[m] && has[m + 1])
      bend = std::max(bend, std::fabs(step[m + 1] - step[m]) * spacing.inv2[m]);
  }
}

}  // namespace boxregion
