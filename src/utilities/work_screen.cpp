/*
 * The border line is redrawn first, then columns 0 to 79 below it are blanked.
 */
#include "utilities/work_screen.h"

#include "shell/app.h"
#include "shell/globals.h"

namespace tillora::utilities {

void ClearWorkArea(shell::App& app, int last_row) {
  app.con.Say(3, 1, shell::BOXLINE2);
  app.con.Clear(4, 0, last_row, 79);
}

}  // namespace tillora::utilities
