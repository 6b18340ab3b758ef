/*
 * Draws a window onto a list and loops on keys until a line is chosen or given up. The lambdas
 * share two zero-based values, the highlighted item and the item on the top row; the key cases
 * change them and the next draw repaints the whole window from them.
 */
#include "screen/console/list_pick.h"

#include <algorithm>

#include "screen/console/menu.h"

namespace tillora::con {

int ListPick(Console& con, int top, int left, int bottom, int right,
             const std::vector<std::string>& items, int start) {
  const int height = std::max(bottom - top + 1, 1);
  const int width = std::max(right - left + 1, 1);
  const int n = static_cast<int>(items.size());
  int current = n == 0 ? 0 : std::clamp(start, 1, n) - 1;
  // With 20 items, 5 rows and start 10, current is 9 and first is 5, so the start item opens on
  // the bottom row.
  int first = std::clamp(current - height + 1, 0, std::max(n - height, 0));

  auto draw = [&] {
    for (int r = 0; r < height; ++r) {
      int i = first + r;
      std::string line = i < n ? items[i].substr(0, width) : std::string();
      line.resize(width, ' ');
      con.screen().Text(top + r, left, line,
                        i == current && i < n ? con.enhanced() : con.standard());
    }
    con.MoveCursor(top + current - first, left);
  };
  auto go = [&](int i) {
    current = std::clamp(i, 0, std::max(n - 1, 0));
    if (current < first) first = current;
    if (current >= first + height) first = current - height + 1;
  };

  for (;;) {
    draw();
    Key key = con.WaitKey();
    if (n == 0 || key.code == keys::kEscape) return 0;
    switch (key.code) {
      case keys::kEnter:
        return current + 1;
      case keys::kUp:
        go(current - 1);
        break;
      case keys::kDown:
        go(current + 1);
        break;
      case keys::kPgUp:
        // The window moves before the highlight, so away from the ends the highlight keeps its
        // row.
        first = std::max(first - height, 0);
        go(current - height);
        break;
      case keys::kPgDn:
        first = std::clamp(first + height, 0, std::max(n - height, 0));
        go(current + height);
        break;
      case keys::kHome:
      case keys::kCtrlPgUp:
        go(0);
        break;
      case keys::kEnd:
      case keys::kCtrlPgDn:
        go(n - 1);
        break;
      default:
        // Counting k up to n tries the current item last, so a repeated key steps through all
        // matches and a sole match stays put.
        for (int k = 1; k <= n; ++k) {
          int i = (current + k) % n;
          if (IsFirstLetter(key, items[i])) {
            go(i);
            break;
          }
        }
        break;
    }
  }
}

}  // namespace tillora::con
