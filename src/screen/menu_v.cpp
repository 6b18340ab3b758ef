/*
 * Runs a numbered choice in a box centred on the screen. The box is sized from the choices,
 * opened, handed to the light bar and closed again before the number is returned.
 */
#include "screen/menu_v.h"

#include <algorithm>

#include "screen/box.h"
#include "screen/light_bar.h"
#include "screen/text_utils.h"
#include "screen/xbase_int.h"

namespace tillora::ui {

int MENU_V(Kit& kit, std::string_view title, const std::vector<std::string>& choices) {
  constexpr size_t kMaxChoices = 15;
  if (choices.size() < 2) return 0;
  INITSUP(kit);
  // Choices past the fifteenth are dropped before measuring, so they don't widen the box.
  std::vector<std::string> shown(
      choices.begin(),
      choices.begin() + static_cast<std::ptrdiff_t>(std::min(choices.size(), kMaxChoices)));
  int n = static_cast<int>(shown.size());
  int longest = BIGELEM(shown);
  // A longest choice of 10 gives left 33 and right 45, so its text fills columns 35 to 44, right
  // up to the frame.
  int left = INT((79 - longest) / 2.0 - 1);
  int right = left + longest + 2;

  std::string box = MAKEBOX(kit, 5, left, 6 + n, right, kit.v.C_POPCOL);
  kit.con.Say(5, left + 1, title);
  std::vector<con::MenuPrompt> prompts;
  for (int k = 1; k <= n; ++k) prompts.push_back({5 + k, left + 2, shown[k - 1], ""});
  int choice = LightBar(kit.con, prompts, "CHOICE");
  UNBOX(kit, box);
  CURSON(kit);
  return choice;
}

}  // namespace tillora::ui
