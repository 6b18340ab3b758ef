#include "shell/pull_down.h"

#include "platform/cp437.h"
#include "screen/console/key.h"
#include "screen/console/menu.h"
#include "screen/kit.h"
#include "screen/video.h"
#include "shell/app.h"

namespace tillora::shell {

using con::keys::kEnter;
using con::keys::kEscape;

void PULL_DOWN(App& app, int depth, int width, int left) {
  if (app.kit.v.CM) {
    app.con.SetColour("GR+/B");
  } else {
    ui::C1(app.kit);
  }
  ui::BXX(app.con, 3, left, 4 + depth, left + width + 1, app.con.standard(), 0, 0,
          Cp437("┌─╖║╝═╘│"));
  ui::C1(app.kit);
}

void A_KEYS(App& app) {
  app.con.ClearHotKey(con::keys::kLeft);
  app.con.ClearHotKey(con::keys::kRight);
}

void LEFT_ARROW(App& app) {
  app.con.PushKey(kEscape);
  app.con.PushKey(con::keys::kUp);
  app.con.PushKey(kEnter);
}

void RIGHT_ARRO(App& app) {
  app.con.PushKey(kEscape);
  app.con.PushKey(con::keys::kRight);
  app.con.PushKey(kEnter);
}

void BindBarArrows(App& app) {
  app.con.SetHotKey(con::keys::kLeft, [&app](const con::HotKeyContext&) { LEFT_ARROW(app); });
  app.con.SetHotKey(con::keys::kRight, [&app](const con::HotKeyContext&) { RIGHT_ARRO(app); });
}

int PullDown(App& app, const PullDownFrame& frame, const std::vector<PullDownPrompt>& prompts) {
  std::string rule(frame.rule_width, static_cast<char>(0xC4));  // ─
  uint8_t rule_attr = app.kit.v.CM ? con::ParseColourPair("gr+/b", 0) : app.con.standard();
  for (int row : frame.rule_rows) app.con.Say(row, frame.left + 1, rule, rule_attr);
  PULL_DOWN(app, frame.depth, frame.width, frame.left);

  std::vector<con::MenuPrompt> menu;
  for (const PullDownPrompt& p : prompts) {
    menu.push_back(con::MenuPrompt{p.row, frame.left + 1, p.text, p.message});
  }
  app.g.ANS1 = 1;
  int choice = con::MenuTo(app.con, menu, app.g.ANS1, "ANS1");
  app.g.ANS1 = choice;
  if (choice != 0) {
    A_KEYS(app);
    app.g.TOOK = true;
  }
  return choice;
}

}  // namespace tillora::shell
