#include "shell/app.h"

#include "screen/kit.h"
#include "shell/main_menu.h"
#include "shell/startup.h"

namespace tillora::shell {

App::App(FileSystem& fs_, Clock& clock_, con::Terminal& terminal, Settings settings_)
    : fs(fs_),
      clock(clock_),
      settings(std::move(settings_)),
      db(fs_, clock_),
      con(terminal, clock_),
      kit(con, db, fs_),
      printer(con, fs_, settings.printer_port) {}

int App::Run() {
  // The main procedure's name: the help key finds the texts of the menu bar
  // and of the start-up questions under it.
  con::Console::RoutineScope scope(con, "TILLORA");
  if (StartUp(*this)) MainLoop(*this);
  return exit_status;
}

void App::EndProgram() {
  ending = true;
  (void)printer.EndRedirect();
  (void)printer.EndJob();
  (void)db.CloseAll();
  db.Select(1);
  con.SetColour("W");
  con.ClearScreen();
  ui::CURSON(kit);
  con.Refresh();
}

}  // namespace tillora::shell
