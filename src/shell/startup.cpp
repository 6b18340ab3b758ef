#include "shell/startup.h"

#include <algorithm>
#include <optional>

#include "data/change_journal.h"
#include "data/file_swap.h"
#include "data/location_files.h"
#include "data/location_records.h"
#include "data/upgrades.h"
#include "platform/cp437.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/question.h"
#include "screen/text_utils.h"
#include "screen/video.h"
#include "shell/access.h"
#include "shell/app.h"
#include "shell/configuration.h"
#include "shell/failure_box.h"
#include "shell/help.h"
#include "shell/locations.h"
#include "shell/main_menu.h"
#include "shell/sort_order.h"

namespace tillora::shell {
namespace {

constexpr char kProductName[] = "TILLORA+";
constexpr char kVersion[] = "Version  3.0";

// The title box over the "▒" background, for 3 seconds or until a key.
void ShowTitle(App& app) {
  ui::CURSOFF(app.kit);
  ui::CLS(app.kit, 1, Cp437("▒"));
  std::string box = ui::MAKEBOX(app.kit, 6, 17, 17, 62, "GR+/R", 3);
  ui::BXX(app.con, 8, 24, 15, 55, app.con.standard(), 0, 0, Cp437("╔═╗║╝═╚║ "));
  app.con.Say(10, 24 + (32 - 8) / 2, kProductName);
  app.con.Say(13, 24 + (32 - 12) / 2, kVersion);
  app.con.WaitKey(3);
  app.g.LISTFL.clear();
  app.g.NEWMENU = true;
  ui::UNBOX(app.kit, box);
}

// The settings lines that could not be used, in one message box: as many as
// it holds, each cut to the box's width.
void ShowSettingsProblems(App& app) {
  const std::vector<std::string>& problems = app.settings_problems;
  if (problems.empty()) return;
  constexpr size_t kShown = 6;
  constexpr size_t kWidth = 74;
  std::vector<std::string> lines = {"These Lines Of The Settings File Were Not Used:", " "};
  for (size_t i = 0; i < problems.size() && i < kShown; ++i) {
    const std::string& p = problems[i];
    lines.push_back(p.size() <= kWidth ? p : p.substr(0, kWidth - 3) + "...");
  }
  if (problems.size() > kShown) {
    lines.push_back("... and " + std::to_string(problems.size() - kShown) + " more");
  }
  ui::MSG(app.kit, lines);
}

// What the next start says of a change of several records that a stop
// interrupted: made in full now, or not made at all.
void ShowRecovery(App& app, data::Recovery found) {
  if (found == data::Recovery::kNone) return;
  ui::MSG(app.kit, {"Tillora+ Was Stopped While It Was Saving A Change",
                    "Of Several Records, Such As A Sale Or A Transfer.", " ",
                    found == data::Recovery::kFinished ? "The Whole Change Has Now Been Made."
                                                       : "Nothing Of That Change Was Saved."});
}

// A table the program cannot work without is unreadable: say which and why,
// then end without touching it.
bool CannotStart(App& app, const Status& status) {
  ShowFailure(app, status, "Tillora+ Cannot Start - The File Was Left As It Is");
  app.EndProgram();
  app.exit_status = 1;
  return false;
}

using MaybeFiles = std::optional<data::LocationFiles>;

// The files of the configured location when it can be used: its record is in
// the location list and its inventory file exists. nullopt otherwise.
Result<MaybeFiles> UsableLocation(App& app) {
  auto codes = data::LocationCodes(app.db);
  if (!codes.ok()) return codes.status();
  const std::string wanted = ui::ALLTRIM(app.g.XLOC);
  bool listed = std::any_of(codes->begin(), codes->end(),
                            [&](const std::string& code) { return ui::ALLTRIM(code) == wanted; });
  auto files = data::LocationFiles::For(app.g.XLOC);
  if (!listed || !LocationChosen(app) || !files.ok()) return MaybeFiles();
  TILLORA_RETURN_IF_ERROR(data::RecoverInventoryUpgrade(app.db, app.g.XLOC));
  if (!app.fs.Exists(files->TableFile())) return MaybeFiles();
  return MaybeFiles(*files);
}

}  // namespace

void PrepareSession(App& app) {
  con::ConsoleSettings& s = app.con.settings();
  s.confirm = false;
  s.bell = false;
  s.wrap = true;
  s.message_row = 23;
  s.message_centre = false;
  BindHelpKeys(app);
  ui::INITSUP(app.kit);
  app.kit.v.CM = app.con.terminal().IsColour();
}

bool StartUp(App& app) {
  Globals& g = app.g;
  PrepareSession(app);

  // A change a stop interrupted is finished before any table is used.
  data::Recovery recovered;
  Status s = data::RecoverChanges(app.db, &recovered);
  if (s.ok()) s = data::RecoverFileSwap(app.fs);
  if (!s.ok()) return CannotStart(app, s);
  s = CreateMissingStartTables(app);
  if (!s.ok()) return CannotStart(app, s);
  auto start = ReadStartSettings(app);
  if (!start.ok()) return CannotStart(app, start.status());
  s = DigestClearPasswords(app);
  if (!s.ok()) return CannotStart(app, s);
  app.kit.v.CM = app.con.terminal().IsColour() && start->colmonitor;
  g.INDXFL = start->sortby;
  g.XLOC = ui::ADDSPACE(start->loc, 3);

  ShowTitle(app);
  ShowRecovery(app, recovered);
  ShowSettingsProblems(app);
  if (!PASSWORD(app)) return false;
  DrawStartupBar(app);

  auto old_list = data::LocationListNeedsUpgrade(app.db);
  if (!old_list.ok()) return CannotStart(app, old_list.status());
  if (*old_list) {
    s = data::UpgradeLocationList(app.db);
    if (!s.ok()) return CannotStart(app, s);
  }
  auto usable = UsableLocation(app);
  if (!usable.ok()) return CannotStart(app, usable.status());

  if (!*usable) {
    LOCSEL(app);
    if (app.ending) return false;
    if (!LocationChosen(app)) {
      if (ui::MSG_YN(app.kit, "  Invalid Selection - Do you Want To Quit ?")) {
        app.EndProgram();
        return false;
      }
    }
  } else {
    g.LISTFL = (*usable)->table;
    auto needs = data::InventoryNeedsUpgrade(app.db, g.XLOC);
    if (!needs.ok()) ShowFailure(app, needs.status(), "The Inventory Cannot Be Read");
    if (needs.ok() && *needs) {
      g.STARTUP = false;
      LOCSEL(app);
      if (app.ending) return false;
    } else {
      SKEY(app);
    }
  }
  app.con.PushKey(con::keys::kEnter);
  return !app.ending;
}

}  // namespace tillora::shell
