/*
 * Asks how an order is to be printed and prints it, supplier by supplier. ORPRINT collects the
 * choices, opens the order and the report, and hands both to PrintOrder. OrderPrintout then walks
 * the lines in sorted order and compares each with the supplier and class before it; a change
 * closes the old group with its totals and starts the new one. The grouping therefore relies on
 * the sort key, and the totals are reset only when a group starts.
 */
#include "orders/order_printout.h"

#include <optional>

#include "data/engine/record_format.h"
#include "data/table_scope.h"
#include "orders/order_header.h"
#include "orders/work_areas.h"
#include "reports/report_common.h"
#include "reports/work_order.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/console/text_wrap.h"
#include "screen/kit.h"
#include "screen/print_number.h"
#include "screen/question.h"
#include "screen/text_utils.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/sort_order.h"
#include "shell/text.h"

namespace tillora::orders {
namespace {

using shell::App;
namespace keys = con::keys;

// Width of the rules across the page; the header text is wrapped to the narrower kHeaderWidth.
constexpr int kWidth = 89;
constexpr int kHeaderWidth = 78;

std::string PrintKey(const App& app, bool by_class) {
  // Supplier leads both keys because Line starts a new order whenever the supplier changes. Class
  // must come before the product, or one class would be split into several groups with partial
  // totals.
  const std::string order =
      shell::CurrentSortOrder(app) == shell::SortOrder::kName ? "PROD" : "PLU";
  return by_class ? "SUPPLIER+CLASS+" + order : "SUPPLIER+" + order;
}

// The weight a line orders: the number its size starts with, when the size
// is a weight ("5#"), times the pieces ordered.
double LineWeight(const std::string& size, double ordqty, double pkg) {
  // The # marks a size given as a weight; other sizes add nothing. Size "5#" with 3 packages of 12
  // gives 5 x 36 = 180.
  if (size.find('#') == std::string::npos) return 0;
  return db::DecodeNumber(size) * (pkg > 0 ? ordqty * pkg : ordqty);
}

// Holds the running totals of one printout. It keeps references to the file name and the choices,
// so both must outlive it; PrintOrder uses it as a temporary within one call.
class OrderPrintout {
 public:
  OrderPrintout(App& app, db::WorkArea& order, const std::string& file, const PrintChoice& choice,
                ui::ReportFrame& report)
      : app_(app), order_(order), file_(file), choice_(choice), report_(report) {}

  Status Print() {
    // The cost of the whole order is summed while the sort is built, because class percentages are
    // printed before the last line has been reached.
    auto sorted = reports::WorkOrder::Build(order_, PrintKey(app_, choice_.by_class), [&] {
      if (!order_.Deleted()) total_ += order_.Get("ORDERCOST").number();
    });
    if (!sorted.ok()) return sorted.status();
    TILLORA_RETURN_IF_ERROR(sorted->Each(order_, [&] {
      if (report_.Cancelled()) return false;
      if (!order_.Deleted()) Line();
      return true;
    }));
    // started_ is still false when no undeleted line was met, so there is no class or supplier to
    // close. A cancelled printout gets no closing totals either.
    if (report_.cancelled() || !started_) return Status::OK();
    EndClass();
    EndSupplier(/*last=*/true);
    return Status::OK();
  }

 private:
  void Line() {
    const std::string supplier = order_.Get("SUPPLIER").text();
    const std::string cls = order_.Get("CLASS").text();
    if (!started_ || supplier != supplier_) {
      if (started_) {
        // The class is closed before the supplier, since its subtotal belongs above the supplier's
        // totals.
        EndClass();
        EndSupplier(/*last=*/false);
      }
      StartSupplier(supplier);
      StartClass(cls);
    } else if (choice_.by_class && cls != class_) {
      EndClass();
      StartClass(cls);
    }
    const double ordqty = order_.Get("ORDQTY").number();
    // Tested after the group change has been handled, so in a final order a supplier with only
    // zero quantities still gets its head and its totals.
    if (ordqty <= 0 && !choice_.trial) return;
    // Held back until a line is really printed, so that a class with no lines to show gets no
    // column heading.
    if (heading_due_) Heading();
    const double pkg = order_.Get("PKG").number();
    const double cost = order_.Get("ORDERCOST").number();
    const std::string size = order_.Get("SIZE").text();
    report_.Line(order_.Get("PLU").text() + " " + ui::NumberText(ordqty, 4) + "   " +
                 ui::NumberText(pkg, 4) + "   " + order_.Get("PROD").text() + "    " + size +
                 "    " + ui::NumberText(order_.Get("UNITCOST").number(), 7, 2) + "     " +
                 ui::NumberText(cost, 8, 2));
    supplier_total_ += cost;
    class_total_ += cost;
    if (ordqty > 0) ++ordered_;
    weight_ += LineWeight(size, ordqty, pkg);
  }

  void StartSupplier(const std::string& supplier) {
    started_ = true;
    supplier_ = supplier;
    supplier_total_ = 0;
    weight_ = 0;
    ordered_ = 0;
    if (!choice_.header.empty()) {
      for (const std::string& paragraph : con::SplitParagraphs(choice_.header)) {
        // Blank paragraphs are dropped; the others are wrapped one by one, so paragraph breaks in
        // the header survive.
        if (ui::ALLTRIM(paragraph).empty()) continue;
        for (const std::string& line : con::WrapText(paragraph, kHeaderWidth)) report_.Line(line);
      }
      report_.Line();
      report_.Line();
    }
    const std::string name = ui::ALLTRIM(supplier);
    report_.Line((name.empty() ? "" : shell::Upper(name) + " ") + "ORDER FOR LOCATION " +
                 app_.g.XLOC);
    report_.Line("ORDER FILE " + file_ + "    " + reports::ReportDate(app_));
    report_.Line(reports::Rule(kWidth));
  }

  void StartClass(const std::string& cls) {
    class_ = cls;
    class_total_ = 0;
    heading_due_ = true;
  }

  void Heading() {
    heading_due_ = false;
    report_.Line();
    if (choice_.by_class) {
      report_.Line("CLASS - " + class_ +
                   "                                                   UNIT        ORDER");
    } else {
      report_.Line(
          "                                                                        UNIT       "
          "ORDER");
    }
    report_.Line(
        "CODE        QTY    PKG   PRODUCT                                        COST        COST");
    report_.Line(reports::Rule(kWidth));
  }

  void EndClass() {
    if (!choice_.by_class) return;
    // Only a trial order shows class costs. A class of 250.00 in an order of 1000.00 is 25 %;
    // total_ spans all suppliers, not just the current one.
    if (choice_.trial && class_total_ > 0) {
      report_.Line();
      report_.Line("CLASS " + ui::ALLTRIM(class_) + " ITEMS COST " + reports::Money(class_total_) +
                   " WHICH IS " + reports::Money(reports::Percent(class_total_, total_)) +
                   "% OF ALL ORDERS");
    }
    report_.Line();
  }

  void EndSupplier(bool last) {
    report_.Line();
    report_.Line("ITEMS ON ORDER: " + reports::Count(ordered_));
    report_.Line("TOTAL COST    : " + reports::Money(supplier_total_));
    if (weight_ > 0) report_.Line("PROD WEIGHT # : " + reports::Money(weight_));
    report_.Line(reports::Rule(kWidth));
    report_.Line();
    if (!last) report_.Eject();
  }

  App& app_;
  db::WorkArea& order_;
  const std::string& file_;
  const PrintChoice& choice_;
  ui::ReportFrame& report_;
  double total_ = 0;  // TOTAL: the cost of the whole order
  bool started_ = false;
  std::string supplier_, class_;
  double supplier_total_ = 0, class_total_ = 0, weight_ = 0;
  int ordered_ = 0;  // lines of the supplier with a quantity
  bool heading_due_ = false;
};

// Trial or final, and by class or not; nullopt after Escape.
std::optional<PrintChoice> AskChoice(App& app) {
  PrintChoice choice;
  std::string box = ui::MAKEBOX(app.kit, 8, 3, 16, 25, app.kit.v.C_POPCOL);
  int row = 9;
  for (const char* line : {" TRIAL ORDER - Shows", " items with an order", " quantity of zero.",
                           " FINAL ORDER - Omits", " items with an order", " quantity of zero."}) {
    app.con.Say(row++, 4, line);
  }
  choice.trial = ui::MSG_YN(app.kit, "   Select Which Type Of Order To Print", " Trial Order ",
                            " Final Order ", 10, 31);
  ui::UNBOX(app.kit, box);
  // MSG_YN gives false for Escape as well as for the second answer, so the last key has to tell
  // the two apart.
  if (app.con.LastKey() == keys::kEscape) return std::nullopt;
  choice.by_class = ui::MSG_YN(app.kit, "  Do You Want The Order Printed By Product Class ? ");
  if (app.con.LastKey() == keys::kEscape) return std::nullopt;
  std::optional<std::string> header = AskHeader(app);
  if (!header) return std::nullopt;
  choice.header = *header;
  return choice;
}

}  // namespace

Status PrintOrder(App& app, db::WorkArea& order, const std::string& file, const PrintChoice& choice,
                  ui::ReportFrame& report) {
  return OrderPrintout(app, order, file, choice, report).Print();
}

void ORPRINT(App& app, const std::string& file) {
  con::Console::RoutineScope scope(app.con, "ORPRINT");
  std::optional<PrintChoice> choice = AskChoice(app);
  if (!choice) return;
  data::TableScope order(app.db.Select(kOrderArea));
  ui::ReportFrame report(app.kit, app.printer);
  Status s = order->Use(file);
  // When Open returns false, s stays OK and the routine ends without a failure box.
  if (s.ok() && report.Open({.compressed = true,
                             .wait_message = " Printing - Press ESCAPE To Cancel",
                             .cancel_lines = {"", "", "PRINTING CANCELLED BY THE USER"}})) {
    Status printed = PrintOrder(app, *order, file, *choice, report);
    // Closed even after a failed printout; the printing error came first and is the one reported.
    Status closed = report.Close();
    s = printed.ok() ? closed : printed;
  }
  s = order.Finish(s);
  if (!s.ok()) shell::ShowFailure(app, s, "The Order Was Not Printed");
}

}  // namespace tillora::orders
