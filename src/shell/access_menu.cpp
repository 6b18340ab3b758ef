/*
 * Runs the Access pull-down and answers the access-level questions of the editable grids. SYSACC
 * turns the chosen row into an action word for SYSACCES once XACTIVE and XPRV allow it; the
 * functions after it test XPRV and tell a level 1 user why nothing can be changed. The menu table
 * and the action list are tied together by position alone.
 */
#include <array>
#include <string_view>

#include "screen/console/key.h"
#include "screen/message.h"
#include "shell/access.h"
#include "shell/app.h"
#include "shell/menus.h"

namespace tillora::shell {
namespace {

constexpr std::array<MenuChoice, 5> kAccessChoices = {{
    {4, " Add User ", "   Add a new user password"},
    {5, " Del User ", "   Remove a user's password"},
    {7, " Change   ", "   Change your own password"},
    {9, " Protect  ", "   Make passwords mandatory to access this system", "", Guard::kNone,
     ChoiceRule::kNone, Shown::kUnprotected},
    {9, " Unprotect", "   Eliminate the password requirement", "", Guard::kNone, ChoiceRule::kNone,
     Shown::kProtected},
}};
// What SYSACCES does for each choice of the table, in its order.
constexpr std::array<std::string_view, kAccessChoices.size()> kActions = {"ADD", "REMOVE", "CHANGE",
                                                                          "ACTIVATE", "DISABLE"};
// SYSACC also uses this as a limit: the rows up to it need passwords to be in use.
constexpr size_t kChange = 2;

}  // namespace

const PullDownMenu kAccessMenu{"SYSACC", 6, 10, 43, kAccessChoices};

void SYSACC(App& app) {
  con::Console::RoutineScope scope(app.con, "SYSACC");
  const Globals& g = app.g;
  const MenuChoice* choice = PullDown(app, kAccessMenu);
  if (choice == nullptr) return;
  size_t taken = static_cast<size_t>(choice - kAccessChoices.data());

  app.con.settings().confirm = true;
  // With passwords off, rows 0 to 2 stop here, while the two protection rows go on to the level
  // test. With passwords on, level 1 may take row 2 (the user's own password) but is refused row
  // 0.
  if (taken <= kChange && !g.XACTIVE) {
    ui::MSG(app.kit,
            {"That Command Is Not Available", "When The Password Requirement", "Is Not Active"});
  } else if (taken != kChange && g.XPRV < 3) {
    ui::MSG(app.kit, {"Sorry - You Do Not Have The Access", "Level Required To Do That."});
  } else {
    SYSACCES(app, kActions[taken]);
  }
  app.con.settings().confirm = false;
}

namespace {

void SayBrowseOnly(App& app) {
  ui::MSG(app.kit, {"Sorry - You Have Browse Priviledges Only"});
}

}  // namespace

bool MayChangeData(App& app) {
  if (app.g.XPRV >= 2) return true;
  SayBrowseOnly(app);
  return false;
}

bool ISDATA(App& app, int key, bool& noedit) {
  if (app.g.XPRV < 2) {
    if (noedit) {
      noedit = false;
      SayBrowseOnly(app);
    }
    return false;
  }
  return key >= 32 && key <= 248 && key != 219 && key != ';';
}

bool MayEditCell(App& app, int key, bool& noedit) {
  if (key == con::keys::kEnter && app.g.XPRV >= 2) return true;
  // Asked before Enter is ruled out, so that a level 1 user who presses Enter gets the browse-only
  // message too.
  const bool data = ISDATA(app, key, noedit);
  return key != con::keys::kEnter && data;
}

}  // namespace tillora::shell
