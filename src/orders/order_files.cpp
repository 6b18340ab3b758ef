/*
 * Lets the user pick one of the location's order files and work with it, or erase such files one
 * after another. WorkWithOrder looks for files, has one chosen, counts its lines and passes the
 * name to Submenu, which runs the chosen job and shows its menu again. DeleteOldOrders repeats
 * looking, choosing and erasing. The search and the chooser use the same OrderFilePattern, so they
 * agree on what an order file is. Jobs get the file's name, not an open table.
 */
#include "orders/order_files.h"

#include <string>

#include "data/table_scope.h"
#include "orders/order_posting.h"
#include "orders/order_printout.h"
#include "orders/order_receiving.h"
#include "orders/order_review.h"
#include "orders/order_summary.h"
#include "orders/work_areas.h"
#include "platform/cp437.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/file_chooser.h"
#include "screen/kit.h"
#include "screen/menu_v.h"
#include "screen/message.h"
#include "screen/wait_box.h"
#include "shell/access.h"
#include "shell/app.h"
#include "shell/failure_box.h"

namespace tillora::orders {
namespace {

using shell::App;
namespace keys = con::keys;

// Whether the location has an order file; a folder that cannot be listed is
// shown as a failure (false then).
Result<bool> AnyOrderFile(App& app) {
  Result<std::vector<DirEntry>> files = app.fs.List(OrderFilePattern(app));
  if (!files.ok()) return files.status();
  return !files->empty();
}

// The submenu's Review: SCAN5 on the order's lines.
void Review(App& app, const std::string& file) {
  con::Console::RoutineScope scope(app.con, "SCAN5");
  data::TableScope order(app.db.Select(kOrderArea));
  Status s = order->Use(file);
  if (s.ok()) ShowOrderLines(app, *order, ReviewMode::kReview);
  // Reached when Use failed as well; the status goes through Finish, so one check covers opening
  // and closing.
  s = order.Finish(s);
  if (!s.ok()) shell::ShowFailure(app, s);
}

// The number of lines of the order file `file`.
Result<uint32_t> CountLines(App& app, const std::string& file) {
  data::TableScope order(app.db.Select(kOrderArea));
  TILLORA_RETURN_IF_ERROR(order->Use(file));
  // Counted while the table is open, since Finish ends its use before the number is returned.
  const uint32_t lines = order->RecCount();
  TILLORA_RETURN_IF_ERROR(order.Finish());
  return lines;
}

// Expects a file that has lines, which WorkWithOrder checks first. Quit and Escape give kMenu;
// kLeave comes from receiving or from app.ending, tested after each job.
MenuNext Submenu(App& app, const std::string& file) {
  con::Console::RoutineScope scope(app.con, "ORWORK");
  for (;;) {
    // Each round starts with no table open, whatever the last job left behind. When closing fails
    // the submenu is given up, so that no job starts on top of it.
    Status closed = app.db.CloseAll();
    if (!closed.ok()) {
      shell::ShowFailure(app, closed);
      return MenuNext::kMenu;
    }
    const int choice =
        ui::MENU_V(app.kit, Cp437("┤ SELECT ├"),
                   {" Review The Order  ", " Display A Summary ", " Print The Order   ",
                    " Update To Records ", " Enter As Shipment ", " Quit              "});
    switch (choice) {
      case 1:
        Review(app, file);
        break;
      case 2:
        ORSTATS(app, file);
        break;
      case 3:
        ORPRINT(app, file);
        break;
      case 4:
        XUPD(app, file);
        break;
      case 5:
        // Receiving is the one job whose result can end the module; with another result the menu
        // comes up again unless app.ending is set.
        if (EnterAsShipment(app, file) == AfterReceiving::kLeave) return MenuNext::kLeave;
        break;
      default:
        return MenuNext::kMenu;
    }
    if (app.ending) return MenuNext::kLeave;
  }
}

}  // namespace

std::string OrderFilePattern(const App& app) {
  return "*." + app.g.XLOC;
}

MenuNext WorkWithOrder(App& app) {
  Result<bool> any = AnyOrderFile(app);
  if (!any.ok()) {
    shell::ShowFailure(app, any.status());
    return MenuNext::kMenu;
  }
  if (!*any) {
    ui::MSG(app.kit, {"No Order Files Found For " + app.g.XLOC});
    return MenuNext::kMenu;
  }
  std::string box = ui::MAKEBOX(app.kit, 8, 3, 12, 20, app.kit.v.C_POPCOL);
  app.con.Say(9, 4, " Select An Order");
  app.con.Say(10, 4, " File Or Press");
  app.con.Say(11, 4, " ESCAPE To Quit");
  app.con.Say(7, 29, "ORDER FILE        SIZE    DATE      TIME");
  Result<std::string> file = ui::CHOOSEFL(app.kit, OrderFilePattern(app), 8, 28, 22);
  ui::UNBOX(app.kit, box);
  // The heading on row 7 lies outside the box on rows 8-12, so it is wiped separately.
  app.con.Clear(7, 29, 7, 79);
  if (!file.ok()) {
    shell::ShowFailure(app, file.status());
    return MenuNext::kMenu;
  }
  // An empty name means no choice was made. After Escape that was intended and passes silently;
  // after another key it is reported.
  if (file->empty()) {
    if (app.con.LastKey() != keys::kEscape) {
      ui::MSG(app.kit, {"File Selection Error - Please Try Again"});
    }
    return MenuNext::kMenu;
  }
  Result<uint32_t> lines = CountLines(app, *file);
  if (!lines.ok()) {
    shell::ShowFailure(app, lines.status());
    return MenuNext::kMenu;
  }
  // Turned away here so that the review, summary, printing and posting start with at least one
  // line.
  if (*lines == 0) {
    ui::MSG(app.kit, {"That Order File Is Empty"});
    return MenuNext::kMenu;
  }
  return Submenu(app, *file);
}

void DeleteOldOrders(App& app) {
  if (!shell::MayChangeData(app)) return;
  // The files are looked up again in each round, so after the last one is erased the next round
  // finds none and ends with the message.
  for (;;) {
    Result<bool> any = AnyOrderFile(app);
    if (!any.ok()) return shell::ShowFailure(app, any.status());
    if (!*any) {
      ui::MSG(app.kit, {"No Orders To Delete At This Time"});
      app.con.Clear(4, 0, 21, 79);
      return;
    }
    // Read afresh each round, so the figure follows the files erased. It is for information: if it
    // cannot be had, the place stays blank and deleting goes on.
    Result<uint64_t> free = app.fs.FreeSpace(".");
    std::string box = ui::MAKEBOX(app.kit, 8, 1, 18, 25, app.kit.v.C_POPCOL);
    app.con.Say(9, 2, " DELETE OLD ORDERS");
    app.con.Say(11, 2, " Disk Space Available");
    app.con.Say(12, 10, free.ok() ? std::to_string(*free) : "");
    app.con.Say(14, 2, " Select A File To");
    app.con.Say(15, 2, " Delete Then Press");
    app.con.Say(16, 2, " ENTER Or ESCAPE");
    app.con.Say(17, 2, " To Cancel.");
    app.con.Say(7, 31, "FILE NAME         SIZE    DATE      TIME");
    Result<std::string> file = ui::CHOOSEFL(app.kit, OrderFilePattern(app), 8, 30, 22);
    ui::UNBOX(app.kit, box);
    app.con.Clear(7, 31, 7, 79);
    if (!file.ok()) return shell::ShowFailure(app, file.status());
    // A name of fewer than three characters, the empty one after Escape included, counts as no
    // choice and ends the loop without a message.
    if (file->size() < 3) return;
    ui::PLSWAIT(app.kit, true, " Deleting " + *file);
    Status erased = app.fs.Erase(*file);
    // Taken down before the result is tested, so that a failure message does not share the screen
    // with it.
    ui::PLSWAIT(app.kit, false);
    if (!erased.ok()) return shell::ShowFailure(app, erased);
  }
}

}  // namespace tillora::orders
