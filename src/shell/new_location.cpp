#include <algorithm>

#include "data/layouts.h"
#include "data/location_files.h"
#include "data/location_records.h"
#include "data/mkdbf.h"
#include "data/table_scope.h"
#include "platform/cp437.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/one_read.h"
#include "screen/question.h"
#include "screen/text_utils.h"
#include "screen/video.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/location_pick.h"
#include "shell/locations.h"
#include "shell/sort_order.h"
#include "shell/text.h"

namespace tillora::shell {
namespace {

// The codes already in use, in a double-line box at the right edge.
void ShowUsedCodes(App& app, const std::vector<std::string>& codes) {
  int n = static_cast<int>(codes.size());
  ui::BXX(app.con, 5, 68, std::min(n + 9, 24), 74, app.con.standard(), 0, 0, Cp437("╔═╗║╝═╚║ "));
  std::string colour = ui::FullColourText(app.con.colour());
  ui::C3(app.kit);
  app.con.Say(6, 69, "Used");
  app.con.Say(7, 69, "Codes");
  app.con.SetColour(colour);
  for (int i = 0; i < n && 9 + i <= 23; ++i) app.con.Say(9 + i, 70, codes[i]);
}

bool WantsCopy(App& app, const std::string& code) {
  std::string box = ui::MAKEBOX(app.kit, 6, 2, 12, 77, app.kit.v.C_POPCOL, 3);
  const std::string lines[] = {
      "If " + code + " it will be carrying the same product line as a location you",
      "have already set up you do not have to type all the inventory data",
      "again. It can be copied to the new location files. The data copied",
      "includes product name, code, class, size, wholesale cost,",
      "unit price, product notes and sales projections."};
  for (int i = 0; i < 5; ++i) app.con.Say(7 + i, 4, lines[i]);
  bool yes =
      ui::MSG_YN(app.kit, "  Do You Want To Copy The Product Line From Another Location ?", 15, 8);
  ui::UNBOX(app.kit, box);
  return yes;
}

// The number of items in the location's inventory file, 0 when there is none.
// A file of the code can hold items while the list does not name the location
// (a list re-created when it was missing, or restored from an older backup).
Result<uint32_t> ItemsOnDisk(App& app, const data::LocationFiles& files) {
  if (!app.fs.Exists(files.TableFile())) return 0u;
  data::TableScope inv(app.db.Select(1));
  Status s = inv->Use(files.table);
  uint32_t count = s.ok() ? inv->RecCount() : 0;
  TILLORA_RETURN_IF_ERROR(inv.Finish(s));
  return count;
}

}  // namespace

void NEWLOC(App& app) {
  con::Console::RoutineScope scope(app.con, "NEWLOC");
  Globals& g = app.g;
  auto codes = data::LocationCodes(app.db);
  if (!codes.ok()) return ShowFailure(app, codes.status());
  uint32_t n = static_cast<uint32_t>(codes->size());
  if (n > 0) ShowUsedCodes(app, *codes);

  db::Value aloc = db::Value::Char("   ");
  {
    // The list is the current table while the code is typed (what F3 finds there).
    data::TableScope list(app.db.Select(1));
    Status listed = list->Use(data::kLocationListFile);
    if (!listed.ok()) return ShowFailure(app, listed);
    app.con.settings().confirm = true;
    ui::ONE_READ(app.kit, {{"New Location Code (F1 For Help)", "aloc", &aloc, "!!!", false}});
    app.con.settings().confirm = false;
    listed = list.Finish();
    if (!listed.ok()) return ShowFailure(app, listed);
  }
  ui::CURSOFF(app.kit);
  app.con.Clear(0, 0, 0, 79);
  std::string code = ui::ADDSPACE(aloc.text(), 3);
  // Fewer than three characters before the trailing blanks (or Escape): nothing.
  size_t last = code.find_last_not_of(' ');
  if (app.con.LastKey() == con::keys::kEscape || last == std::string::npos || last < 2) return;
  if (!ValidLocationCode(code)) {
    ui::MSG(app.kit, 10, {"Invalid Location Code"});
    return;
  }
  if (std::find(codes->begin(), codes->end(), code) != codes->end()) {
    ui::BEEP(app.kit, 1);
    ui::MSG(app.kit, {code + " ALREADY EXISTS"});
    return;
  }
  if (!ui::MSG_YN(app.kit, "  The New Location Code Is " + code + " - Is This Correct ?")) return;

  auto files = data::LocationFiles::For(code);
  if (!files.ok()) return ShowFailure(app, files.status());
  // Items already on disk under the code are taken over, never overwritten
  // (an unreadable file stops the setup before anything is changed).
  auto kept = ItemsOnDisk(app, *files);
  if (!kept.ok()) return ShowFailure(app, kept.status());
  Status s = data::AddLocationRecord(app.db, code);
  if (!s.ok()) return ShowFailure(app, s);
  if (*kept == 0) {
    s = data::MKDBF(app.db, "INV", files->table);
    if (!s.ok()) return ShowFailure(app, s);
  }
  app.con.Clear(4, 0, 20, 79);

  if (*kept > 0) {
    ui::MSG(app.kit, {"Inventory File " + files->TableFile() + " Already Holds Items",
                      "They Are Kept For The New Location"});
  } else if (n > 0 && WantsCopy(app, code)) {
    auto source = PickLocation(
        app, {18,
              26,
              " COPY FROM LOCATION",
              {" To Select The", " Source Location", " Move The Highlight", " With The UP And",
               " DOWN ARROW Keys", " Then Press ENTER", " Or ESCAPE To Quit"},
              "",
              static_cast<int>(n)});
    if (!source.ok()) return ShowFailure(app, source.status());
    auto source_files = data::LocationFiles::For(*source);
    if (!ValidLocationCode(*source) || !source_files.ok() ||
        !app.fs.Exists(source_files->TableFile())) {
      ui::MSG(app.kit, {"Invalid File Selection", " ", "New Location Setup", "Was Abandoned"});
      s = data::DropLastLocationRecord(app.db);
      if (!s.ok()) ShowFailure(app, s);
      return;
    }
    if (!RunUnderWaitBox(
            app, " Creating New Location",
            [&] { return data::CopyProductLine(app.db, *source, code); },
            "The Product Line Could Not Be Copied")) {
      return;
    }
  }

  SortOrder order = CurrentSortOrder(app);
  const std::string xloc = g.XLOC;
  const std::string listfl = g.LISTFL;
  g.XLOC = code;
  g.LISTFL = files->table;
  if (*kept > 0 && !UpgradeIfOld(app)) {
    g.XLOC = xloc;  // the location in use stays so
    g.LISTFL = listfl;
    return;
  }
  SetIndexNames(app, order);
  g.STARTUP = false;  // the sort order is set up: " Sort " asks from now on
  RE_INDEX(app);
  ui::MSG(app.kit, {g.XLOC + " Is Now The Active Location"});
}

}  // namespace tillora::shell
