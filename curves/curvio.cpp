// Texts of the curve set-ups.
#include "curves/curvio.h"

#include "console/lengths.h"

namespace curvio {

std::string fit(const std::string& s, size_t len) { return textFit(s, static_cast<int>(len)); }

}  // namespace curvio
