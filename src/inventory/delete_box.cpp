/*
 * Turns an item's deletion mark over after a choice in a box, and shows the mark on row 0.
 * DeleteKey tests the access level, calls RECDELETE and redraws the marker either way; RECDELETE
 * itself tests no level.
 */
#include "inventory/delete_box.h"

#include <string>
#include <vector>

#include "inventory/screen_parts.h"
#include "screen/box.h"
#include "screen/console/menu.h"
#include "screen/kit.h"
#include "screen/light_bar.h"
#include "screen/message.h"
#include "shell/app.h"
#include "shell/failure_box.h"

namespace tillora::inventory {
namespace {

constexpr char kMarker[] = "-TO BE DELETED-";
constexpr int kMarkerCol = 32;  // centred: (80 - 15) / 2

}  // namespace

void RECDELETE(shell::App& app, db::WorkArea& inv) {
  con::Console::RoutineScope scope(app.con, "RECDELETE");
  // Read once, so that the label offered and the action taken below agree.
  const bool deleted = inv.Deleted();
  std::string box = ui::MAKEBOX(app.kit, 12, 28, 14, 52);
  std::vector<con::MenuPrompt> prompts = {{13, 30, deleted ? " UN-DELETE " : " DELETE ", ""},
                                          {13, 42, " CANCEL ", ""}};
  int choice = ui::LightBar(app.con, prompts, "DELETE");
  ui::UNBOX(app.kit, box);
  if (choice != 1) return;
  Status s = deleted ? inv.Recall() : inv.Delete();
  if (!s.ok()) shell::ShowFailure(app, s);
}

void DeleteKey(shell::App& app, db::WorkArea& inv) {
  if (app.g.XPRV >= 3) {
    RECDELETE(app, inv);
  } else {
    ui::MSG(app.kit, {"Sorry - You Do Not Have The Access", "Level Required To Do That."});
  }
  ShowDeletedMarker(app, inv);
}

void ShowDeletedMarker(shell::App& app, const db::WorkArea& inv) {
  KeptColour kept(app.con);
  if (inv.Deleted()) {
    ui::C2(app.kit);
    app.con.Say(0, kMarkerCol, kMarker);
  } else {
    ui::C1(app.kit);
    // sizeof counts the closing zero too: 16 - 1 gives the 15 blanks that cover the marker.
    app.con.Say(0, kMarkerCol, std::string(sizeof kMarker - 1, ' '));
  }
}

}  // namespace tillora::inventory
