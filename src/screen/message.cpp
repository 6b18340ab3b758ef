/*
 * Shows lines of text in a box, waits on the console and takes the box away. Both MSG forms go
 * through ShowMessage, where missing seconds mean an untimed message with a key prompt.
 */
#include "screen/message.h"

#include <algorithm>
#include <optional>

#include "screen/box.h"
#include "screen/text_utils.h"
#include "screen/xbase_int.h"

namespace tillora::ui {
namespace {

constexpr size_t kUntimedLines = 9;
constexpr size_t kTimedLines = 8;

void ShowMessage(Kit& kit, const std::vector<std::string>& lines, std::optional<double> seconds) {
  INITSUP(kit);
  // Lines over the limit are dropped without notice and don't count towards the width.
  std::vector<std::string> shown(
      lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(
                                         lines.size(), seconds ? kTimedLines : kUntimedLines)));
  int n = static_cast<int>(shown.size());
  // The minimum of 16 leaves room for the 14 characters of "Press a key...".
  int w = std::max(BIGELEM(shown) + 1, 16);
  int top = 8;
  // Two untimed lines give bottom 13: text on 9 and 10, a blank row, the prompt on 12. Timed, the
  // frame closes at 11.
  int bottom = top + n + (seconds ? 1 : 3);
  int left = INT((79 - w) / 2.0 - 1);
  int right = left + w + 2;

  std::string box = MAKEBOX(kit, top, left, bottom, right, kit.v.C_POPCOL);
  for (int k = 1; k <= n; ++k) kit.con.Say(top + k, left + 2, shown[k - 1]);
  if (!seconds) kit.con.Say(bottom - 1, left + 2, "Press a key...");
  kit.con.WaitKey(seconds.value_or(0));
  UNBOX(kit, box);
  CURSON(kit);
}

}  // namespace

void MSG(Kit& kit, const std::vector<std::string>& lines) {
  ShowMessage(kit, lines, {});
}

void MSG(Kit& kit, double seconds, const std::vector<std::string>& lines) {
  ShowMessage(kit, lines, seconds);
}

void MSGFREEZE(Kit& kit) {
  MSG(kit, {"You can freeze the display at columns", "two, three or four.", " ",
            "Please move the highlight to the second,", "third, or fourth column to indicate the",
            "one where you want the display frozen,", "then press F6."});
  // MSG leaves the cursor on, so it is switched off again here.
  CURSOFF(kit);
}

}  // namespace tillora::ui
