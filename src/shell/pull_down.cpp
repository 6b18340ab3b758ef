/*
 * Draws a pull-down menu, lets the user pick among the choices that apply now, and runs the
 * routine behind the one taken. PullDown filters the menu's table through IsShown and returns the
 * taken entry, which RunChoice then checks and runs. The arrow hot keys do not move anything
 * themselves: they push keys to be read afterwards, the first of them an Escape that ends the open
 * menu.
 */
#include "shell/pull_down.h"

#include <string>
#include <vector>

#include "data/location_records.h"
#include "platform/cp437.h"
#include "screen/console/key.h"
#include "screen/console/menu.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/video.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/locations.h"
#include "shell/routines.h"

namespace tillora::shell {
namespace {

using con::keys::kEnter;
using con::keys::kEscape;

bool IsShown(const App& app, Shown shown) {
  switch (shown) {
    case Shown::kAlways:
      return true;
    case Shown::kPrinterOutput:
      return !app.printer.redirected();
    case Shown::kFileOutput:
      return app.printer.redirected();
    case Shown::kColourSet:
      return app.kit.v.CM;
    case Shown::kMonoSet:
      return !app.kit.v.CM;
    case Shown::kUnprotected:
      return !app.g.XACTIVE;
    case Shown::kProtected:
      return app.g.XACTIVE;
  }
  return true;
}

// The message with "&xloc" replaced by the location code.
std::string MessageText(const App& app, std::string_view message) {
  constexpr std::string_view kXloc = "&xloc";
  std::string text(message);
  // Only the first "&xloc" is replaced; a message without one passes through unchanged.
  if (size_t at = text.find(kXloc); at != std::string::npos) {
    text.replace(at, kXloc.size(), app.g.XLOC);
  }
  return text;
}

void DrawRules(App& app, const PullDownMenu& menu) {
  std::string rule(menu.width, static_cast<char>(0xC4));  // ─
  uint8_t attr = app.kit.v.CM ? con::ParseColourPair("gr+/b", 0) : app.con.standard();
  // These are the rows inside the frame: with depth 5, rows 4 to 8, while PULL_DOWN puts the
  // bottom edge on row 9. The rule likewise fills columns left + 1 to left + width, between the
  // two sides.
  for (int row = 4; row <= 3 + menu.depth; ++row) {
    bool used = false;
    // A choice that is hidden at the moment still counts as using its row, because IsShown is not
    // asked here.
    for (const MenuChoice& choice : menu.choices) used = used || choice.row == row;
    if (!used) app.con.Say(row, menu.left + 1, rule, attr);
  }
}

// Transfers need a second location to send stock to.
bool TwoLocations(App& app) {
  // A count that cannot be read stops the choice just as too few locations do, but with the
  // failure shown instead.
  Result<uint32_t> count = data::CountLocations(app.db);
  if (!count.ok()) {
    ShowFailure(app, count.status());
    return false;
  }
  if (*count < 2) {
    ui::BEEP(app.kit, 1);
    ui::MSG(app.kit,
            {"You Only Have One Active Location", "At Least Two Are Needed For Transfers"});
    return false;
  }
  return true;
}

}  // namespace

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

const MenuChoice* PullDown(App& app, const PullDownMenu& menu) {
  DrawRules(app, menu);
  PULL_DOWN(app, menu.depth, menu.width, menu.left);

  // Both lists grow together, so a position in the prompts is the same position in this list. If
  // the table's first choice is hidden, answer 1 means the table's second entry, which
  // menu.choices[0] would get wrong.
  std::vector<const MenuChoice*> shown;
  std::vector<con::MenuPrompt> prompts;
  for (const MenuChoice& choice : menu.choices) {
    if (!IsShown(app, choice.shown)) continue;
    shown.push_back(&choice);
    prompts.push_back(con::MenuPrompt{choice.row, menu.left + 1, std::string(choice.prompt),
                                      MessageText(app, choice.message)});
  }
  int taken = con::MenuTo(app.con, prompts, 1, "ANS1");
  if (taken == 0) return nullptr;
  // Reached only when a choice was taken; on Escape the hot keys stay bound and TOOK keeps its
  // value.
  A_KEYS(app);
  app.g.TOOK = true;
  // Points into the caller's table, which must outlive the use of the result.
  return shown[taken - 1];
}

void RunChoice(App& app, const MenuChoice& choice) {
  const Routine* routine = AvailableRoutine(app, choice.routine);
  if (routine == nullptr) return;
  if (choice.rule == ChoiceRule::kTwoLocations && !TwoLocations(app)) return;
  if (choice.guard == Guard::kInventory) {
    // The guard is given the name, not the routine found above; that lookup still keeps an
    // unregistered name from getting this far.
    CHKPROC(app, choice.routine);
  } else {
    (*routine)(app);
  }
}

}  // namespace tillora::shell
