#include "screen/message.h"
#include "shell/access.h"
#include "shell/app.h"
#include "shell/pull_down.h"

namespace tillora::shell {

void SYSACC(App& app) {
  con::Console::RoutineScope scope(app.con, "SYSACC");
  Globals& g = app.g;
  PullDownFrame frame{6, 10, 43, {6, 8}, 10};
  std::vector<PullDownPrompt> prompts = {
      {4, " Add User ", "   Add a new user password"},
      {5, " Del User ", "   Remove a user's password"},
      {7, " Change   ", "   Change your own password"},
      g.XACTIVE
          ? PullDownPrompt{9, " Unprotect", "   Eliminate the password requirement"}
          : PullDownPrompt{9, " Protect  ", "   Make passwords mandatory to access this system"},
  };
  int choice = PullDown(app, frame, prompts);
  if (choice == 0) return;

  app.con.settings().confirm = true;
  if (choice <= 3 && !g.XACTIVE) {
    ui::MSG(app.kit,
            {"That Command Is Not Available", "When The Password Requirement", "Is Not Active"});
  } else if (choice != 3 && g.XPRV < 3) {
    ui::MSG(app.kit, {"Sorry - You Do Not Have The Access", "Level Required To Do That."});
  } else {
    static const char* const kActions[] = {"ADD", "REMOVE", "CHANGE"};
    g.ACTIONFL = choice <= 3 ? kActions[choice - 1] : g.XACTIVE ? "DISABLE" : "ACTIVATE";
    SYSACCES(app);
  }
  app.con.settings().confirm = false;
}

bool ISDATA(App& app, int key) {
  if (app.g.XPRV < 2) {
    if (app.g.NOEDIT) {
      app.g.NOEDIT = false;
      ui::MSG(app.kit, {"Sorry - You Have Browse Priviledges Only"});
    }
    return false;
  }
  return key >= 32 && key <= 248 && key != 219 && key != ';';
}

}  // namespace tillora::shell
