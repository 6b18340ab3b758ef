// The running program: the platform services, the table workspace, the
// console with its dialog kit and printer, the program-wide values and the
// table of routines. One App exists per run; every routine receives it.
#pragma once

#include <string>
#include <vector>

#include "data/engine/workspace.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "screen/console/console.h"
#include "screen/console/printer.h"
#include "screen/kit.h"
#include "shell/globals.h"
#include "shell/routine_table.h"
#include "shell/settings.h"

namespace tillora::shell {

class App {
 public:
  App(FileSystem& fs, Clock& clock, con::Terminal& terminal, Settings settings);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The main procedure: start-up, then the menu bar until the user leaves.
  // Returns the process exit status (0 normally, 1 when the program could not
  // start because a table it needs is unreadable).
  int Run();

  // Ends the run: the printer file is closed, all tables are closed, the
  // screen is cleared in colour "W" and the cursor switched on. Every routine
  // returns promptly once `ending` is set.
  void EndProgram();

  FileSystem& fs;
  Clock& clock;
  Settings settings;
  db::Workspace db;
  con::Console con;
  ui::Kit kit;
  con::Printer printer;
  Globals g;
  RoutineTable routines;
  // Folders searched for the help table after the program's directory: the
  // executable's folder and the installed data folder.
  std::vector<std::string> help_folders;
  // Lines of the settings files that could not be used (LoadSettings), shown
  // once at start-up after the title box.
  std::vector<std::string> settings_problems;
  bool ending = false;
  int exit_status = 0;
};

}  // namespace tillora::shell
