#include "shell/routines.h"

#include "shell/access.h"
#include "shell/app.h"
#include "shell/help.h"
#include "shell/menus.h"

namespace tillora::shell {

void RunRoutine(App& app, std::string_view name) {
  if (const Routine* routine = app.routines.Find(name)) (*routine)(app);
}

void AddShellRoutines(App& app) {
  app.routines.Add("UTILS", UTILS);
  app.routines.Add("SYSACC", SYSACC);
  app.routines.Add("QUIT", QUIT);
  app.routines.Add("LKUP2", LKUP2);
}

}  // namespace tillora::shell
