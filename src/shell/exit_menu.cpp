#include "shell/app.h"
#include "shell/configuration.h"
#include "shell/failure_box.h"
#include "shell/menus.h"
#include "shell/pull_down.h"

namespace tillora::shell {

void QUIT(App& app) {
  con::Console::RoutineScope scope(app.con, "QUIT");
  PullDownFrame frame{2, 6, 53, {}, 11};
  int choice = PullDown(
      app, frame,
      {{4, " Yes  ", "   Terminate Tillora+"}, {5, " No   ", "   Do not terminate Tillora+"}});
  if (choice != 1) return;
  app.EndProgram();
  Status s = StoreExitSettings(app);
  if (!s.ok()) ShowFailure(app, s, "The Settings Could Not Be Stored");
}

}  // namespace tillora::shell
