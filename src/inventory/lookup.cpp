#include "inventory/lookup.h"

#include "data/layouts.h"
#include "inventory/open_inventory.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/pick_list.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/hot_key_restore.h"

namespace tillora::inventory {
namespace {

using shell::App;

// Runs the pick list over the inventory in name order, then re-opens it in
// `area` for the field being read, on SAVEREC. The chosen item's code or name,
// "" when the list was left without a pick.
Result<std::string> PickItem(App& app, db::WorkArea& area) {
  const shell::Globals& g = app.g;
  TILLORA_RETURN_IF_ERROR(OpenInventory(g, area, g.NAMEINDX));
  Result<int> key = ui::SMALL(app.kit, "prod+' '+size+'   '+plu", "", area.number());
  if (!key.ok()) return key.status();
  std::string paste;
  if (*key == con::keys::kEnter && !area.Eof()) {
    paste = (g.PASTECODE ? area.Get("PLU") : area.Get("PROD")).text();
  }
  TILLORA_RETURN_IF_ERROR(OpenInventory(g, area, g.PASTECODE ? g.ALPHAINDX : g.NAMEINDX));
  TILLORA_RETURN_IF_ERROR(area.GoTo(static_cast<uint32_t>(g.SAVEREC)));
  return paste;
}

}  // namespace

void LOOKUP(App& app) {
  shell::HotKeyRestore restore(app);
  const shell::Globals& g = app.g;
  db::WorkArea& area = app.db.current();
  if (!area.IsOpen() || area.RecCount() == 0) {
    ui::MSG(app.kit, {"F3 Was Pressed", " ", "No Items To Look Up", "At This Time"});
    Status closed = area.Close();
    if (!closed.ok()) shell::ShowFailure(app, closed);
    return;
  }
  if (!g.PASTECODE && !g.PASTENAME) {
    ui::MSG(app.kit, {"Item Name Or Code Lookup Is Available", "Only When Searching Records"});
    return;
  }
  if (area.FieldName(data::kInvLastUpdPos) != "LASTUPD") {
    ui::MSG(app.kit, {"Not A Valid Inventory File", "No Lookup Available"});
    return;
  }
  ui::CURSOFF(app.kit);
  Result<std::string> paste = PickItem(app, area);
  if (!paste.ok()) return shell::ShowFailure(app, paste.status());
  if (paste->empty()) return;
  // The pick takes the place of what the field held: typed after the first
  // characters of a code it would make another code (and its last
  // characters would spill into the next field).
  app.con.PushKey(con::keys::kHome);
  app.con.PushKey(con::keys::kCtrlY);
  app.con.PushText(*paste);
}

}  // namespace tillora::inventory
