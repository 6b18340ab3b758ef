#include "data/layouts.h"
#include "data/location_files.h"
#include "platform/cp437.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/question.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/location_pick.h"
#include "shell/locations.h"
#include "shell/text.h"

namespace tillora::shell {
namespace {

constexpr int kArea = 1;

// Removes the location's record and its inventory and index files; order files
// and closed-year tables stay.
Status DeleteLocationFiles(App& app, const std::string& code) {
  db::WorkArea& area = app.db.Select(kArea);
  TILLORA_RETURN_IF_ERROR(area.Use(data::kLocationListFile));
  Status s = area.Locate([&](const db::WorkArea& a) { return Upper(a.Get("LOC").text()) == code; });
  if (s.ok() && area.Found()) s = area.Delete();
  if (s.ok()) s = area.Pack();
  (void)area.Close();
  TILLORA_RETURN_IF_ERROR(s);
  TILLORA_RETURN_IF_ERROR(app.db.CloseAll());
  auto files = data::LocationFiles::For(code);
  if (!files.ok()) return files.status();
  for (const std::string& name : {files->CodeIndexFile(), files->NameIndexFile(),
                                  files->AlphaIndexFile(), files->TableFile(), files->MemoFile()}) {
    if (app.fs.Exists(name)) TILLORA_RETURN_IF_ERROR(app.fs.Erase(name));
  }
  return Status::OK();
}

}  // namespace

void DELOC(App& app) {
  con::Console::RoutineScope scope(app.con, "DELOC");
  if (app.g.XPRV < 3) return;
  auto picked =
      PickLocation(app, {18,
                         25,
                         " DELETE LOCATION",
                         {" To Delete Any", " Store Location", " Move The Bar", " With The Up &",
                          " Down Arrow Keys", " And Press ENTER", " Or ESCAPE To Quit"},
                         Cp437("┤ SELECT ├")});
  if (!picked.ok()) return ShowFailure(app, picked.status());
  const std::string& code = *picked;
  if (code.empty()) return;
  if (!ValidLocationCode(code)) {
    ui::MSG(app.kit, 10, {"Invalid Location Code"});
    return;
  }
  ui::BEEP(app.kit, 1);
  bool no =
      ui::MSG_YN(app.kit, "  Files For " + code + " Will Be Deleted - Do You Want To Proceed ?",
                 " No ", " Yes ");
  // Escape must not count as " Yes ", the second answer: nothing is deleted.
  if (no || app.con.LastKey() == con::keys::kEscape) return;

  if (!RunUnderWaitBox(
          app, " Deleting Location " + code, [&] { return DeleteLocationFiles(app, code); },
          "The Location Was Not Completely Deleted")) {
    return;
  }
  if (code == app.g.XLOC) LOCSEL(app);
}

}  // namespace tillora::shell
