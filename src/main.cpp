// tillora: runs in the current directory, which holds the shop's tables.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/engine/workspace.h"
#include "data/folder_check.h"
#include "demo/demo_shop.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "program/routines.h"
#include "screen/terminal/ncurses_terminal.h"
#include "shell/app.h"
#include "shell/settings.h"

namespace {

constexpr char kUsage[] =
    "Usage: tillora [--help | --version]\n"
    "       tillora --check [FOLDER]\n"
    "       tillora --demo FOLDER\n"
    "Tillora+ inventory and sales manager. Run it in the folder that holds the\n"
    "shop's tables (an empty folder for a new shop); settings are read from\n"
    "tillora.ini there.\n"
    "\n"
    "  --check [FOLDER]  read every table, memo file and index of the shop folder\n"
    "                    (the current one by default) without changing anything;\n"
    "                    print a line per file and every problem found. Exit\n"
    "                    status 0 when all is sound, 1 otherwise.\n"
    "  --demo FOLDER     make a demo shop (a small hardware store of two locations\n"
    "                    with two years of sales) in FOLDER, created when missing,\n"
    "                    then end; a folder that already holds tables is refused\n"
    "                    and left as it is. Start the program in FOLDER to use it.\n";

// tillora --check [FOLDER]
int CheckShopFolder(const char* folder) {
  // Exit status 1 covers two outcomes: a check that could not be carried out, told on stderr, and
  // a finished report that is not sound, which goes to stdout just as a sound one does.
  auto fs = tillora::NewPosixFileSystem();
  auto report = tillora::data::CheckFolder(*fs, folder);
  if (!report.ok()) {
    std::fprintf(stderr, "tillora: %s\n", report.status().message().c_str());
    return 1;
  }
  std::fputs(tillora::data::FormatFolderReport(*report).c_str(), stdout);
  return report->sound() ? 0 : 1;
}

// tillora --demo FOLDER
int MakeDemoShopIn(const char* folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // An existing folder is no error for create_directories, so `ec` is set only when the folder
  // cannot be had. chdir is tried only when `ec` is clear, which is why the message takes errno in
  // that case alone. The process has to be in the folder before the workspace is made, because the
  // program works on the tables of the current directory.
  if (ec || chdir(folder) != 0) {
    std::fprintf(stderr, "tillora: cannot use the folder %s: %s\n", folder,
                 (ec ? ec.message() : std::string(std::strerror(errno))).c_str());
    return 1;
  }
  auto fs = tillora::NewPosixFileSystem();
  tillora::SystemClock clock;
  tillora::db::Workspace ws(*fs, clock);
  auto shop = tillora::demo::MakeDemoShop(ws);
  // The tables are closed whether or not the shop was made, and before success is announced, so a
  // failure while closing also ends in status 1. When both steps fail, the message is that of
  // making the shop.
  tillora::Status closed = ws.CloseAll();
  if (!shop.ok() || !closed.ok()) {
    std::fprintf(stderr, "tillora: %s: %s\n", folder,
                 (shop.ok() ? closed : shop.status()).message().c_str());
    return 1;
  }
  std::printf(
      "The demo shop is ready in %s: %d locations of %d items each, %d customers,\n"
      "last year closed into %s, today's register report in %s.\n"
      "Start tillora in that folder to use it.\n",
      folder, shop->locations, shop->items, shop->customers, shop->closed_year.c_str(),
      shop->register_file.c_str());
  return 0;
}

// The folder of the running executable, where the help table is installed
// beside it.
std::string ExecutableFolder() {
  // On Linux /proc/self/exe links to the running binary, so the result depends neither on the
  // current directory nor on how the program was called. If the link cannot be read, the current
  // directory stands in.
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : path.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
  // With arguments the program never opens the terminal. An unknown or malformed command line ends
  // with status 2 and the usage on stderr, which keeps it apart from the 1 of a command that
  // failed.
  if (argc > 1) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
      std::puts("Tillora+ version 3.0");
      return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--demo") == 0) return MakeDemoShopIn(argv[2]);
    // argc is 2 or 3 here: `--check` alone reads the current directory, `--check shop` reads shop,
    // and one more argument falls through to the usage.
    if (argc <= 3 && std::strcmp(argv[1], "--check") == 0) {
      return CheckShopFolder(argc == 3 ? argv[2] : ".");
    }
    std::fputs(kUsage, stderr);
    return 2;
  }

  auto fs = tillora::NewPosixFileSystem();
  tillora::SystemClock clock;
  std::string exe = ExecutableFolder();
  std::vector<std::string> problems;
  // The installed settings (beside the program, or in its data folder), then
  // the shop folder's own.
  tillora::shell::Settings settings = tillora::shell::LoadSettings(
      *fs,
      {exe + "/../share/tillora/" + tillora::shell::kSettingsFile,
       exe + "/" + tillora::shell::kSettingsFile, tillora::shell::kSettingsFile},
      &problems);

  // Called only while the terminal does not hold the screen: after it failed to open, or once it
  // has been released at the end.
  auto print_problems = [&] {
    for (const std::string& problem : problems)
      std::fprintf(stderr, "tillora: %s\n", problem.c_str());
  };
  auto terminal = tillora::term::NcursesTerminal::Open(clock);
  if (!terminal.ok()) {
    std::fprintf(stderr, "tillora: %s\n", terminal.status().message().c_str());
    print_problems();
    return 1;
  }
  int status = 0;
  {
    // `app` keeps to this inner block so that it is destroyed before the terminal it was given by
    // reference.
    tillora::shell::App app(*fs, clock, **terminal, settings);
    app.help_folders = {exe, exe + "/../share/tillora"};
    app.settings_problems = problems;
    tillora::AddAllRoutines(app);
    (*terminal)->set_on_terminate([&](int signal) {
      (void)app.printer.EndJob();
      (void)app.db.CloseAll();
      (*terminal)->Restore();
      // The status follows the shell convention for a death by signal: SIGTERM, number 15, gives
      // 143.
      std::_Exit(128 + signal);
    });
    status = app.Run();
    (void)app.printer.EndJob();
    (void)app.db.CloseAll();
  }
  // `terminal` is a result holding a pointer, so this destroys the terminal object itself. It must
  // come before the problems are printed, or they would be written while the full-screen display
  // is still up.
  terminal->reset();
  print_problems();
  return status;
}
