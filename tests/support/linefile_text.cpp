// Test support: the text of a line file holding one curve.
#include "tests/support/linefile_text.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "console/fields.h"

std::string curveFile(int type, const std::vector<std::pair<float, float>>& pts) {
  std::ostringstream f;
  const int n = static_cast<int>(pts.size());
  // The type selects the layout. Types 1 and 5 write fixed-width headers and the others write
  // free-form numbers; any other value gets the default header.
  switch (type) {
    case 1:
      // The count written is 2n, followed by the first point with its second value before its
      // first.
      f << fld::I(2 * n, 3) << fld::F(pts[0].second, 6, 1) << fld::F(pts[0].first, 7, 1);
      // Each later point is a two-digit delta code; for example, a step of 0.3 in the second value
      // gives lround(10 * 4.7) = 47.
      for (int i = 1; i < n; ++i)
        f << fld::I(static_cast<int>(std::lround(10 * (5 - (pts[i].second - pts[i - 1].second)))), 2)
          << fld::I(static_cast<int>(std::lround(10 * (5 - (pts[i].first - pts[i - 1].first)))), 2);
      f << "\n";
      break;
    case 2:
      for (const auto& p : pts) f << "10 " << fld::F(p.first, 9, 4) << " " << fld::F(p.second, 9, 4) << "\n";
      break;
    case 3:
      f << "1 " << n << "\n";
      for (const auto& p : pts) f << p.second << " " << p.first << "\n";
      break;
    case 4:
      for (const auto& p : pts) f << p.second << " " << p.first << "\n";
      break;
    case 5: {
      // The start values lie beyond any expected coordinate, so the first point sets all four
      // bounds.
      float w = 1e9f, e = -1e9f, s = 1e9f, no = -1e9f;
      for (const auto& p : pts) {
        w = std::min(w, p.first);
        e = std::max(e, p.first);
        s = std::min(s, p.second);
        no = std::max(no, p.second);
      }
      // The header carries the west, east, south and north bounds found by the loop above.
      f << "  " << fld::I(1, 6) << fld::I(n, 8) << fld::I(1, 2) << "  " << fld::F(0.0, 13, 3)
        << fld::F(w, 10, 5) << fld::F(e, 10, 5) << fld::F(s, 10, 5) << fld::F(no, 10, 5) << "\n";
      for (const auto& p : pts) f << p.first << " " << p.second << "\n";
      break;
    }
    default:
      f << n << " 3 0 10\n";
      for (const auto& p : pts) f << p.first << " " << p.second << "\n";
      break;
  }
  return f.str();
}
