#include "screen/wait_box.h"

#include <string>

#include "screen/box.h"

namespace tillora::ui {

void PLSWAIT(Kit& kit, bool on, std::string_view message) {
  PLSWAIT(kit, on, message, 10, 20, 12, 60);
}

void PLSWAIT(Kit& kit, bool on, std::string_view message, int top, int left, int bottom,
             int right) {
  if (!kit.v.wait_box.empty()) {
    UNBOX(kit, kit.v.wait_box);
    kit.v.wait_box.clear();
  }
  if (!on) return;
  INITSUP(kit);
  std::string caller = FullColourText(kit.con.colour());
  kit.v.wait_box = MAKEBOX(kit, top, left, bottom, right, kit.v.C_POPCOL);
  kit.con.Say(top + 1, left + 1, message);
  kit.con.SetColour(caller);
  // Shown now: the task it stands for waits for no key, and only a key wait
  // would otherwise bring the screen up to date.
  kit.con.Refresh();
}

}  // namespace tillora::ui
