/*
 * Finds routines by name in app.routines, runs them, and registers the shell's own. RunRoutine
 * leaves the message for an unknown name to AvailableRoutine and then does nothing more.
 * AddShellRoutines has to run before these names are looked up, or they count as not available.
 */
#include "shell/routines.h"

#include "screen/message.h"
#include "shell/access.h"
#include "shell/app.h"
#include "shell/help.h"
#include "shell/locations.h"
#include "shell/menus.h"
#include "shell/sort_order.h"

namespace tillora::shell {

const Routine* AvailableRoutine(App& app, std::string_view name) {
  const Routine* routine = app.routines.Find(name);
  if (routine == nullptr) ui::MSG(app.kit, {"This Choice Is Not Available Yet"});
  return routine;
}

void RunRoutine(App& app, std::string_view name) {
  if (const Routine* routine = AvailableRoutine(app, name)) (*routine)(app);
}

// The table compares names exactly, so each spelling here must equal the one a menu or caller
// uses.
void AddShellRoutines(App& app) {
  app.routines.Add("UTILS", UTILS);
  app.routines.Add("SYSACC", SYSACC);
  app.routines.Add("QUIT", QUIT);
  app.routines.Add("SKEY", SKEY);
  app.routines.Add("RE_INDEX", [](App& a) { RE_INDEX(a); });  // it reports its own failure
  app.routines.Add("ENDPRTFILE", ENDPRTFILE);
  app.routines.Add("LOC", LOC);
  app.routines.Add("SETCOL", SETCOL);
  app.routines.Add("SETMONO", SETMONO);
  app.routines.Add("LKUP2", LKUP2);
}

}  // namespace tillora::shell
