/*
 * Switches printer output over to a text file. An earlier redirection ends before the first
 * question, so a cancelled name and a refused overwrite both leave output on the printer and can
 * share one message.
 */
#include "utilities/print_to_file.h"

#include <string>

#include "screen/kit.h"
#include "screen/message.h"
#include "screen/question.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/menus.h"
#include "utilities/output_name.h"
#include "utilities/work_screen.h"

namespace tillora::utilities {
namespace {

void NotRedirected(shell::App& app) {
  ui::MSG(app.kit, {"Printer Output Was Not", "Re-Directed To Text File"});
}

}  // namespace

void PRTFILE(shell::App& app) {
  con::Console::RoutineScope scope(app.con, "PRTFILE");
  ClearWorkArea(app);
  shell::EndPrintToFile(app);
  std::string name = ReadOutputName(app, "ADDFL", "REPORTS", ".TXT");
  if (name.empty()) return NotRedirected(app);
  const std::string addfl = name + ".TXT";
  if (app.fs.Exists(addfl)) {
    ui::BEEP(app.kit, 1);
    if (!ui::MSG_YN(app.kit, "  Overwrite Existing " + addfl + " ?")) return NotRedirected(app);
  }
  // Earlier contents are replaced rather than added to, which is why the overwrite question has to
  // come before this call.
  Status s = app.printer.RedirectTo(addfl, /*additive=*/false);
  if (!s.ok()) {
    shell::ShowFailure(app, s, "The Print File Could Not Be Created");
    NotRedirected(app);
  }
}

}  // namespace tillora::utilities
