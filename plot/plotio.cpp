// Helpers shared by the plot library's set-ups.
#include "plot/plotio.h"

#include <cmath>
#include <vector>

#include "console/conout.h"

namespace plotio {

namespace {
// Device coordinates beyond this magnitude (some 3.5 km of paper) only come
// from a broken transform or a point far outside any figure.
constexpr float kMaxDevice = 1.0e7f;
}  // namespace

void editBox(const RoutineId& id, const std::string& header, std::initializer_list<Line> lines) {
  std::vector<Line> body = {con::rule(), Line(header), con::rule()};
  body.insert(body.end(), lines);
  con::menuFrame(id, body, con::MenuEnd{{}});
}

bool drawable(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxDevice; }

}  // namespace plotio
