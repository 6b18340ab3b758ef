/*
 * Steers the form or editor being read by queueing the keystrokes a user would have typed; only
 * the insert toggle changes a console setting directly.
 */
#include "shell/key_helpers.h"

#include "screen/console/entry_form.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "shell/app.h"

namespace tillora::shell {

namespace keys = con::keys;

void RDEXIT2(App& app) {
  app.con.PushKey(keys::kCtrlC);
}

void RDEXIT(App& app) {
  int pressed = app.con.LastKey();
  app.con.ClearHotKey(keys::kUp);
  app.con.ClearHotKey(keys::kDown);
  app.con.PushKey(keys::kEnter);
  // A last key other than Up counts as Down.
  app.con.PushKey(con::keys::Nav(pressed == keys::kUp ? keys::kUp : keys::kDown));
}

int TOG_INSERT(App& app) {
  bool& insert = app.con.settings().insert;
  insert = !insert;
  // C1 changes the colour for the insert mark, so the interrupted routine's colour is kept and set
  // again.
  std::string colour = ui::FullColourText(app.con.colour());
  ui::C1(app.kit);
  con::ShowInsertMode(app.con);
  app.con.SetColour(colour);
  return 0;
}

void KEYS1(App& app) {
  app.con.PushKey(keys::kCtrlA);
}
void CTRL_W(App& app) {
  app.con.PushKey(keys::kCtrlW);
}
void CTRL_B(App& app) {
  app.con.PushKey(keys::kCtrlB);
}

void CTRL_Y(App& app) {
  app.con.PushKey(keys::kCtrlY);
  app.con.PushKey(keys::kCtrlA);
}

}  // namespace tillora::shell
