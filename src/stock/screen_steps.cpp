/*
 * Gives the stock movement screens their shared prompts, item look-up and number formats.
 * OpenInventoryByCode has to come before FindItem, which seeks in the controlling index of the
 * area. ReadItemCode and ReadConfirmed each change a shared setting for the length of one read.
 */
#include "stock/screen_steps.h"

#include "data/engine/value.h"
#include "inventory/open_inventory.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/question.h"
#include "screen/text_utils.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/text.h"

namespace tillora::stock {

using shell::App;

void ClearWorkArea(App& app) {
  app.con.Say(3, 1, shell::BOXLINE2);
  app.con.Clear(4, 0, 21, 79);
}

std::optional<bool> AskYesNo(App& app, std::string_view question) {
  bool yes = ui::MSG_YN(app.kit, question);
  // MSG_YN returns only a bool, so Escape is recognised by the last key, before another read
  // replaces it.
  if (app.con.LastKey() == con::keys::kEscape) return std::nullopt;
  return yes;
}

bool OpenInventoryByCode(App& app, db::WorkArea& area) {
  Status s = inventory::OpenInventory(app.g, area, app.g.ALPHAINDX);
  if (!s.ok()) shell::ShowFailure(app, s);
  return s.ok();
}

std::optional<std::string> ReadItemCode(App& app, std::string_view prompt) {
  db::Value code = db::Value::Char(std::string(10, ' '));
  app.g.PASTECODE = true;
  int key = ui::ONE_READ(app.kit, {{std::string(prompt), "XPLU", &code, "@!"}});
  app.g.PASTECODE = false;
  if (key == con::keys::kEscape || ui::ALLTRIM(code.text()).empty()) return std::nullopt;
  return ui::ADDSPACE(code.text(), 10);
}

Result<bool> FindItem(db::WorkArea& area, const std::string& code) {
  // Padded to the whole width of the key, the code matches only itself.
  TILLORA_RETURN_IF_ERROR(area.Seek(db::Value::Char(ui::ADDSPACE(code, 10))));
  return area.Found();
}

int ReadConfirmed(App& app, const std::vector<ui::ReadEntry>& entries) {
  bool& confirm = app.con.settings().confirm;
  // The caller's setting is kept and put back, since it may already have been on.
  const bool before = confirm;
  confirm = true;
  int key = ui::ONE_READ(app.kit, entries);
  confirm = before;
  return key;
}

std::string Whole(double n) {
  // Formatted 20 wide, then trimmed: -5 gives "-5" without its leading blanks.
  return ui::ALLTRIM(db::FormatNumber(n, 20, 0));
}

std::string Money(double n) {
  return ui::ALLTRIM(db::FormatNumber(n, 20, 2));
}

std::string HeadingDate(App& app) {
  return shell::Upper(ui::FORMDATE(app.kit));
}

}  // namespace tillora::stock
