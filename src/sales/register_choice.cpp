#include "sales/register_choice.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "sales/register_import.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/file_chooser.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/one_read.h"
#include "screen/text_utils.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/globals.h"

namespace tillora::sales {
namespace {

using shell::App;
namespace keys = con::keys;

constexpr int kFolderWidth = 50;
constexpr char kPattern[] = "ZRP*.*";

// The program's folder with a trailing "/", as the folder is first offered.
std::string ProgramFolder() {
  std::error_code ec;
  std::string folder = std::filesystem::current_path(ec).string();
  if (ec) return "";
  return folder.empty() || folder.back() != '/' ? folder + "/" : folder;
}

// The folder typed, trimmed and ending in "/"; "" after Escape or for fewer
// than two characters. The field is 50 columns wide and scrolls when the
// program's folder is longer.
std::string AskFolder(App& app) {
  const std::string offered = ProgramFolder();
  const int width = std::max(kFolderWidth, static_cast<int>(offered.size()) + 1);
  db::Value folder = db::Value::Char(ui::ADDSPACE(offered, width));
  std::string picture = "@S" + std::to_string(kFolderWidth) + " " + std::string(width, 'X');
  app.con.PushKey(keys::kEnd);
  int key = ui::ONE_READ(
      app.kit, {{"Location Of Cash Register Data Files (F1 For Help)", "XPATH", &folder, picture}});
  std::string typed = ui::ALLTRIM(folder.text());
  if (key == keys::kEscape || typed.size() < 2) return "";
  if (typed.back() != '/') typed += '/';
  return typed;
}

}  // namespace

void PLUREAD(App& app) {
  con::Console::RoutineScope scope(app.con, "PLUREAD");
  // The bar's bottom edge over the top of the Sales pull-down, which the
  // cleared rows below it leave standing otherwise.
  app.con.Say(3, 1, shell::BOXLINE2);
  app.con.Clear(4, 0, 24, 79);
  const std::string folder = AskFolder(app);
  if (folder.empty()) return;
  // A folder that does not exist (or is no folder) holds no register files.
  Result<std::vector<DirEntry>> files = app.fs.List(folder + kPattern);
  if (!files.ok() && !files.status().IsNotFound()) {
    return shell::ShowFailure(app, files.status());
  }
  if (!files.ok() || files->empty()) return ui::MSG(app.kit, {"No Data Files Found"});

  std::string box = ui::MAKEBOX(app.kit, 8, 3, 12, 19, app.kit.v.C_POPCOL);
  app.con.Say(9, 4, " Select A Data");
  app.con.Say(10, 4, " File Or Press");
  app.con.Say(11, 4, " ESCAPE To Quit");
  app.con.Say(7, 29, "FILE NAME         SIZE    DATE POLLED");
  Result<std::string> name = ui::CHOOSEFL(app.kit, folder + kPattern, 8, 28, 22);
  ui::UNBOX(app.kit, box);
  app.con.Clear(7, 29, 7, 79);
  if (!name.ok()) return shell::ShowFailure(app, name.status());
  if (name->empty()) return;
  ImportRegisterFile(app, folder, *name);
}

}  // namespace tillora::sales
