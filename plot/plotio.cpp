// Helpers shared by the plot library's set-ups.
#include "plot/plotio.h"

#include <cmath>
#include <vector>

#include "console/conout.h"

namespace plotio {

void editBox(const RoutineId& id, const std::string& header, std::initializer_list<Line> lines) {
  std::vector<Line> body = {con::rule(), Line(header), con::rule()};
  body.insert(body.end(), lines);
  con::menuFrame(id, body, con::MenuEnd{{}});
}

}  // namespace plotio
