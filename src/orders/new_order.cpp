/*
 * Asks step by step for what a new order needs, then has it created. CreateTrialOrder gathers the
 * answers in an OrderRequest and returns early when a step is given up, so no order is written
 * before ORDERS runs. ORDERS asks once more, opens the inventory and class tables and passes them
 * with the request to CreateOrder. Listing suppliers, picking one and creating the order share the
 * inventory work area, so each opens it in its own TableScope and finishes before the next begins.
 */
#include "orders/new_order.h"

#include <optional>
#include <vector>

#include "data/table_scope.h"
#include "orders/class_increase.h"
#include "orders/class_rates.h"
#include "orders/order_file_name.h"
#include "orders/progress_bar.h"
#include "orders/work_areas.h"
#include "platform/cp437.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/date_utils.h"
#include "screen/kit.h"
#include "screen/menu_v.h"
#include "screen/message.h"
#include "screen/one_read.h"
#include "screen/pick_list.h"
#include "screen/question.h"
#include "screen/text_utils.h"
#include "screen/wait_box.h"
#include "shell/access.h"
#include "shell/app.h"
#include "shell/failure_box.h"

namespace tillora::orders {
namespace {

using db::Value;
using shell::App;
namespace keys = con::keys;

constexpr char kSupplierIndex[] = "supplier";
// ListSuppliers writes the table of this name and PickSupplier shows it, so both go by the one
// constant.
constexpr char kSupplierList[] = "suppl";

// Looks at the last key read, so it has to be asked directly after the prompt it is about, before
// another one reads a key.
bool Escaped(const App& app) {
  return app.con.LastKey() == keys::kEscape;
}

// Lines in a box, from the row below its top, one column in from its left.
std::string TextBox(App& app, int top, int left, int bottom, int right,
                    const std::vector<std::string>& lines) {
  // The caller hands the returned string to UNBOX. The lines are not checked against the box,
  // which must be sized for them: four lines under a top at row 8 take rows 9-12 and need the
  // bottom at 13.
  std::string box = ui::MAKEBOX(app.kit, top, left, bottom, right, app.kit.v.C_POPCOL);
  int row = top + 1;
  for (const std::string& line : lines) app.con.Say(row++, left + 1, line);
  return box;
}

// The work list of the inventory's distinct suppliers, in alphabetical
// order, the blank one left out.
Status ListSuppliers(App& app) {
  data::TableScope inv(app.db.Select(kInventoryArea));
  TILLORA_RETURN_IF_ERROR(inv->Use(app.g.LISTFL));
  // The unique index gives one record for each supplier, in order, and the copy below follows it;
  // without it a supplier would be listed once for every item.
  TILLORA_RETURN_IF_ERROR(inv->Index(kSupplierIndex, "SUPPLIER", /*unique=*/true));
  TILLORA_RETURN_IF_ERROR(inv->CopyTo(kSupplierList, {"SUPPLIER"}, [](const db::WorkArea& item) {
    return !ui::ALLTRIM(item.Get("SUPPLIER").text()).empty();
  }));
  return inv.Finish();
}

// XSPL: the supplier picked from the list; nullopt when none was.
std::optional<std::string> PickSupplier(App& app) {
  ui::PLSWAIT(app.kit, true, " Getting Supplier Names");
  Status s = ListSuppliers(app);
  // The wait box goes before the status is looked at, so that a failure is not shown with it still
  // up.
  ui::PLSWAIT(app.kit, false);
  if (!s.ok()) {
    shell::ShowFailure(app, s);
    return std::nullopt;
  }
  std::string box =
      TextBox(app, 8, 3, 13, 23,
              {" Select A Supplier", " From The List", " Then Press ENTER", " Or ESCAPE To Quit"});
  data::TableScope list(app.db.Select(kInventoryArea));
  Result<int> key =
      ui::SMALL(app.kit, "SUPPLIER", Cp437("┤ SUPPLIER ├"), "%" + std::string(kSupplierList));
  std::optional<std::string> supplier;
  // The record the list stands on after Enter is the choice. The Eof test covers an empty list,
  // where Enter has no record to take, and the text is read before Finish ends the use of the
  // table.
  if (key.ok() && *key == keys::kEnter && !list->Eof()) supplier = list->Get("SUPPLIER").text();
  ui::UNBOX(app.kit, box);
  s = list.Finish(key.status());
  if (!s.ok()) shell::ShowFailure(app, s);
  return supplier;
}

// CALTYPE; nullopt for Escape or Quit.
std::optional<Method> AskMethod(App& app) {
  std::string box = ui::MAKEBOX(app.kit, 15, 20, 19, 60, app.kit.v.C_POPCOL);
  ui::CENTER(app.kit, 16, " Which method do you want to use to");
  ui::CENTER(app.kit, 17, " calculate the order quantities?");
  ui::CENTER(app.kit, 18, "Press F1 For Help");
  // Set just while this menu reads keys, so that the help key explains the methods here and not at
  // a later prompt.
  app.g.ORHELP2 = true;
  const int choice =
      ui::MENU_V(app.kit, Cp437("┤ ORDER BASED ON ├"),
                 {" 1 Week Of Stock    ", " 2 Weeks Of Stock   ", " Monthly Sales      ",
                  " Just-In-Time (EOQ) ", " Re-Order Points    ", " Quit               "});
  app.g.ORHELP2 = false;
  ui::UNBOX(app.kit, box);
  // The menu number is cast straight to Method, so the first five lines must stay in the order of
  // its values. Quit, as 6, falls outside the range.
  if (choice < 1 || choice > 5) return std::nullopt;
  return static_cast<Method>(choice);
}

// OM: the month a monthly order is for; 0 after Escape.
int AskMonth(App& app) {
  con::Console::RoutineScope scope(app.con, "ORMONTH");
  std::string box = TextBox(
      app, 8, 1, 18, 25,
      {" MONTHLY SALES", "", " Please indicate the", " month for which you", " are ordering stock.",
       " Select A Month Then", " Press ENTER Or", " Press ESCAPE To Quit"});
  std::vector<std::string> months;
  // The menu number is returned as the month, so the list must start with January and skip none.
  // Padding to 11 gives the entries one width.
  for (int m = 1; m <= 12; ++m) months.push_back(ui::ADDSPACE(" " + ui::CMONTHN(m), 11));
  const int month = ui::MENU_V(app.kit, Cp437("┤ SELECT ├"), months);
  ui::UNBOX(app.kit, box);
  return month;
}

// The Just-In-Time costs, starting with those last entered. False when
// Escape was pressed with both costs above 0.
bool AskCosts(App& app, OrderSession& session) {
  std::string box = TextBox(
      app, 8, 1, 19, 23,
      {" JUST-IN-TIME", "", " 1 - The cost of ", " placing an order. ", "", " 2 - The percent of",
       " your inventory cost", " usually spent on", " inventory overhead", " (financing/storage)"});
  // Width 8 with 2 decimals fits the picture 99999.99, and 6 with 2 fits 999.99; change size and
  // picture together.
  Value placing = Value::Number(session.placing_cost, 8, 2);
  Value overhead = Value::Number(session.overhead, 6, 2);
  const int key =
      ui::ONE_READ(app.kit, {{"1 - Cost Of Ordering", "PLCOST", &placing, "99999.99"},
                             {"2 - Cost % For Overhead", "INVOVERHEA", &overhead, "999.99"}});
  ui::UNBOX(app.kit, box);
  // Stored after Escape too, so the next Just-In-Time order starts with these figures.
  session.placing_cost = placing.number();
  session.overhead = overhead.number();
  // Escape with 25.00 and 18.00 gives false and the caller returns to the menu. Escape with 25.00
  // and 0 gives true, and the caller goes on to its zero-cost message and leaves the module.
  return key != keys::kEscape || session.placing_cost == 0 || session.overhead == 0;
}

// Whether the order file `file` holds lines that creating an order would
// replace: an existing file that cannot be read counts as holding them.
bool HoldsOrder(App& app, const std::string& file) {
  if (!app.fs.Exists(file)) return false;
  data::TableScope order(app.db.Select(kOrderArea));
  if (!order->Use(file).ok()) return true;
  // A file without records counts as holding nothing, so it is replaced without the overwrite
  // question.
  const bool lines = order->RecCount() > 0;
  (void)order.Finish();  // only read
  return lines;
}

}  // namespace

MenuNext CreateTrialOrder(App& app, OrderSession& session) {
  // An order writes the month's projections into the inventory.
  if (!shell::MayChangeData(app)) return MenuNext::kMenu;
  OrderRequest request;
  const bool all = ui::MSG_YN(app.kit, "        Do You Want To Create An Order For...    ",
                              " All Suppliers ", " Selected Supplier ");
  // MSG_YN returns just a bool, so Escape has to be told from the last key before `all` is used.
  if (Escaped(app)) return MenuNext::kMenu;
  if (!all) {
    std::optional<std::string> supplier = PickSupplier(app);
    if (!supplier) {
      app.con.Clear(4, 0, 24, 79);
      return MenuNext::kMenu;
    }
    request.supplier = *supplier;
  }

  std::optional<Method> method = AskMethod(app);
  if (!method) return MenuNext::kMenu;
  request.method = *method;
  if (request.method == Method::kMonthly) {
    request.month = AskMonth(app);
    if (request.month == 0) return MenuNext::kMenu;
    P_INC(app);
    // Whether to stop after the percentages is read from app.ending, before anything further is
    // asked.
    if (app.ending) return MenuNext::kLeave;
  }
  if (request.method == Method::kJustInTime) {
    if (!AskCosts(app, session)) return MenuNext::kMenu;
    if (session.placing_cost == 0 || session.overhead == 0) {
      ui::MSG(app.kit,
              {"Cannot Use This Formula If A Zero", "Cost Is Entered In The Last Window."});
      return MenuNext::kLeave;
    }
    request.placing_cost = session.placing_cost;
    request.overhead = session.overhead;
  }

  // The method is not part of the name: a one-week and a two-week order for the same supplier on
  // the same day get the same file, and the second meets the overwrite question if the first has
  // lines.
  const std::string file =
      OrderFileName(request.supplier, request.month, app.clock.Today(), app.g.XLOC);
  if (HoldsOrder(app, file) &&
      !ui::MSG_YN(app.kit, "  " + file + " Already Exists - Overwrite This File ?")) {
    return MenuNext::kMenu;
  }
  ORDERS(app, request, file);
  return app.ending ? MenuNext::kLeave : MenuNext::kMenu;
}

void ORDERS(App& app, const OrderRequest& request, const std::string& file) {
  con::Console::RoutineScope scope(app.con, "ORDERS");
  if (!ui::MSG_YN(app.kit, "  Ready To Create New Stock Order - Do You Want To Proceed ?")) return;
  data::TableScope inv(app.db.Select(kInventoryArea));
  data::TableScope classes(app.db.area(kClassArea));
  Status s = inv->Use(app.g.LISTFL);
  if (s.ok()) s = UseClassTable(*classes);
  // A failure to open either table is carried into `rates`, so the one test below covers opening
  // and reading, and CreateOrder runs when both went well.
  Result<ClassRates> rates = s.ok() ? ClassRates::Read(*classes) : Result<ClassRates>(s);
  if (rates.ok()) {
    ProgressBox progress(app, " Creating A New Order File Named " + file + " ", inv->RecCount(),
                         ProgressBox::Steps::kOneOrTwo);
    s = CreateOrder(app.db, *inv, *rates, file, request, app.clock.Today(),
                    [&] { progress.Step(); });
  } else {
    s = rates.status();
  }
  // Both tables are finished whatever happened before, the class table first. The status passes
  // through both calls, so one message serves for creating and closing.
  s = inv.Finish(classes.Finish(s));
  if (!s.ok()) shell::ShowFailure(app, s, "The Order Was Not Created");
}

}  // namespace tillora::orders
