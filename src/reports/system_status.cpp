/*
 * Shows a box of facts about the current location's inventory, the disk, the memory and the
 * printer, and waits for a key. ShowStatus collects the inventory facts and the free disk space
 * before it draws, so a failure in either leaves the box undrawn and is reported by STATUS.
 */
#include "reports/system_status.h"

#include <unistd.h>

#include <cstdint>
#include <string>

#include "data/table_scope.h"
#include "reports/item_fields.h"
#include "reports/report_common.h"
#include "screen/box.h"
#include "screen/console/picture.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/globals.h"
#include "shell/sort_order.h"

namespace tillora::reports {
namespace {

struct Facts {
  uint32_t items = 0;
  uint32_t marked = 0;
  Date last_update;
};

// Copies what the box needs out of the table and finishes with it before returning, so the table
// is not kept in use while the user looks at the box.
Result<Facts> InventoryFacts(shell::App& app) {
  data::TableScope inv(app.db.Select(kItemArea));
  TILLORA_RETURN_IF_ERROR(inv->Use(app.g.LISTFL));
  Facts facts;
  facts.items = inv->RecCount();
  facts.last_update = inv->LastUpdate();
  ItemFields item(*inv);
  TILLORA_RETURN_IF_ERROR(EachItem(*inv, [&] {
    if (item.Flag(Field::kPrtFlag)) ++facts.marked;
    return true;
  }));
  TILLORA_RETURN_IF_ERROR(inv.Finish());
  return facts;
}

std::string Sorting(const shell::App& app) {
  // Tested first: without an index file the answer is "Unsorted", whatever sort order is set.
  if (app.g.INDXFL.empty()) return "Unsorted";
  switch (shell::CurrentSortOrder(app)) {
    case shell::SortOrder::kName:
      return "Product Name";
    case shell::SortOrder::kCode:
      return "Numeric Code";
    case shell::SortOrder::kAlpha:
      return "Alpha Code";
  }
  return "Unsorted";
}

std::string PrinterState(shell::App& app) {
  // Output redirected to a file does not depend on the printer, so its readiness is not asked for.
  if (app.printer.redirected()) return "Print To File";
  return app.printer.Ready() ? "Yes" : "No";
}

// The memory the system could give the program now, in kilobytes.
int64_t FreeMemoryKb() {
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long page_size = sysconf(_SC_PAGESIZE);
  // sysconf returns -1 for a value it cannot give; the box then shows 0 KB.
  if (pages < 0 || page_size < 0) return 0;
  // Widened before multiplying, because a 32-bit long would overflow: 1,048,576 pages of 4,096
  // bytes are 4,294,967,296 bytes, shown as 4,194,304 KB.
  return static_cast<int64_t>(pages) * page_size / 1024;
}

Status ShowStatus(shell::App& app) {
  auto facts = InventoryFacts(app);
  if (!facts.ok()) return facts.status();
  auto free_space = app.fs.FreeSpace(".");
  if (!free_space.ok()) return free_space.status();

  app.con.Say(3, 1, shell::BOXLINE2);
  app.con.Clear(4, 0, 21, 79);
  (void)ui::MAKEBOX(app.kit, 5, 20, 18, 61);
  const std::string lines[] = {
      "Current Location: " + app.g.XLOC,
      "Number Of Items.: " + Count(facts->items),
      "Number Marked...: " + Count(facts->marked),
      "Current Sorting.: " + Sorting(app),
      "Last Updated On.: " + con::ShortDate(facts->last_update),
      "Memory Available: " + std::to_string(FreeMemoryKb()) + " KB",
      "Free Disk Space.: " + std::to_string(*free_space) + " Bytes",
      "Printer On......: " + PrinterState(app),
      "Program Version.: 3.0",
  };
  // The 9 must match the number of lines above. They fill rows 7 to 15, so one more would still
  // fit on row 16, but a second would meet the prompt on row 17.
  for (int i = 0; i < 9; ++i) app.con.Say(7 + i, 23, lines[i]);
  app.con.Say(17, 23, "Press Any Key To Continue...");
  app.con.WaitKey();
  // The box is not closed: the whole work area is cleared.
  app.con.Clear(4, 0, 24, 79);
  return Status::OK();
}

}  // namespace

void STATUS(shell::App& app) {
  con::Console::RoutineScope scope(app.con, "STATUS");
  Status s = ShowStatus(app);
  if (!s.ok()) shell::ShowFailure(app, s);
}

}  // namespace tillora::reports
