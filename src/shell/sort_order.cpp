#include "shell/sort_order.h"

#include "data/location_files.h"
#include "data/reindex.h"
#include "platform/cp437.h"
#include "screen/menu_v.h"
#include "shell/app.h"
#include "shell/failure_box.h"

namespace tillora::shell {

SortOrder CurrentSortOrder(const App& app) {
  const Globals& g = app.g;
  if (!g.INDXFL.empty()) {
    if (g.INDXFL == g.ALPHAINDX) return SortOrder::kAlpha;
    if (g.INDXFL == g.CODEINDX) return SortOrder::kCode;
    if (g.INDXFL == g.NAMEINDX) return SortOrder::kName;
  }
  // Not yet an index name: the configuration's SORTBY as start-up read it.
  if (g.INDXFL.rfind("ALPHA", 0) == 0) return SortOrder::kAlpha;
  if (g.INDXFL.rfind("CODE", 0) == 0) return SortOrder::kCode;
  return SortOrder::kName;
}

void SetIndexNames(App& app, SortOrder order) {
  Globals& g = app.g;
  // Every caller has a location that names files (chosen, created or checked
  // at start-up); one that could not would get no index names, so that
  // nothing is opened under them.
  auto files = data::LocationFiles::For(g.XLOC);
  g.NAMEINDX = files.ok() ? files->name_index : "";
  g.CODEINDX = files.ok() ? files->code_index : "";
  g.ALPHAINDX = files.ok() ? files->alpha_index : "";
  g.INDXFL = order == SortOrder::kAlpha  ? g.ALPHAINDX
             : order == SortOrder::kCode ? g.CODEINDX
                                         : g.NAMEINDX;
}

void SKEY(App& app) {
  con::Console::RoutineScope scope(app.con, "SKEY");
  Globals& g = app.g;
  app.con.Say(3, 1, BOXLINE2);
  app.con.Clear(4, 0, 24, 79);

  SortOrder order = CurrentSortOrder(app);
  if (!g.STARTUP) {
    int choice = 0;
    while (choice == 0) {
      choice = ui::MENU_V(app.kit, Cp437("┤ SORT BY ├"),
                          {" Product Name  ", " Alpha Code    ", " Numeric Code  "});
    }
    order = choice == 2 ? SortOrder::kAlpha : choice == 3 ? SortOrder::kCode : SortOrder::kName;
  }
  SetIndexNames(app, order);
  // An inventory that cannot be read is reported where it is opened.
  Result<bool> usable = data::LocationIndexesUsable(app.db, g.XLOC);
  if (usable.ok() && !*usable) RE_INDEX(app);
  g.STARTUP = false;
}

bool RE_INDEX(App& app) {
  return RunUnderWaitBox(
      app, " Setting Up Indexes", [&] { return data::RebuildLocationIndexes(app.db, app.g.XLOC); },
      "The Indexes Could Not Be Rebuilt");
}

}  // namespace tillora::shell
