/*
 * Offers the Exit pull-down and, on Yes, ends the run and stores the sort order, location and
 * protection flag.
 */
#include <array>

#include "shell/app.h"
#include "shell/configuration.h"
#include "shell/failure_box.h"
#include "shell/menus.h"

namespace tillora::shell {
namespace {

constexpr std::array<MenuChoice, 2> kExitChoices = {{
    {4, " Yes  ", "   Terminate Tillora+"},
    {5, " No   ", "   Do not terminate Tillora+"},
}};

}  // namespace

const PullDownMenu kExitMenu{"QUIT", 2, 6, 53, kExitChoices};

void QUIT(App& app) {
  con::Console::RoutineScope scope(app.con, "QUIT");
  // A null result, when nothing was chosen, also differs from the first row and so counts as No.
  if (PullDown(app, kExitMenu) != &kExitChoices[0]) return;
  app.EndProgram();
  Status s = StoreExitSettings(app);
  if (!s.ok()) ShowFailure(app, s, "The Settings Could Not Be Stored");
}

}  // namespace tillora::shell
