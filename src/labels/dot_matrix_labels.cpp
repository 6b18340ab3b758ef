#include "labels/dot_matrix_labels.h"

#include <array>
#include <functional>

#include "data/table_scope.h"
#include "inventory/open_inventory.h"
#include "labels/dot_matrix_layout.h"
#include "labels/label_printout.h"
#include "shell/app.h"
#include "shell/sort_order.h"

namespace tillora::labels {
namespace {

constexpr int kArea = 1;
constexpr std::string_view kPrinting = " Printing - Press ESC To Cancel";

// One run over the marked items: `label` prints each label and says whether
// the run goes on; `finish` prints what is left once every label was given.
// The run ends with a line break when anything was given.
Result<RunEnd> RunLabels(shell::App& app, const Copies& copies,
                         const std::function<bool(LabelPrintout&, const LabelItem&)>& label,
                         const std::function<void(LabelPrintout&)>& finish) {
  LabelPrintout out(app.kit, app.printer, kPrinting);
  data::TableScope inv(app.db.Select(kArea));
  Status s = inventory::OpenInventory(app.g, *inv);
  if (!s.ok()) {
    (void)out.Finish();  // the table's failure is the one to report
    return s;
  }
  bool any = false;
  bool stopped = false;
  s = ForEachLabel(*inv, copies, [&](const LabelItem& item) {
    any = true;
    stopped = !label(out, item);
    return !stopped;
  });
  if (s.ok() && any && !stopped) finish(out);
  if (any) out.Line();
  s = inv.Finish(s);
  Status printed = out.Finish();
  if (!s.ok()) return s;
  if (!printed.ok()) return printed;
  return !any ? RunEnd::kNothingMarked : stopped ? RunEnd::kStopped : RunEnd::kPrinted;
}

}  // namespace

Result<RunEnd> PrintBinLabels(shell::App& app, const Copies& copies) {
  bool by_name = shell::CurrentSortOrder(app) == shell::SortOrder::kName;
  return RunLabels(
      app, copies,
      [&](LabelPrintout& out, const LabelItem& item) {
        out.Print(BinLabelBlock(item, by_name));
        return !out.EscapePressed();
      },
      [](LabelPrintout&) {});
}

Result<RunEnd> PrintPriceTags(shell::App& app, const Copies& copies) {
  std::array<PriceTag, 3> row = {BlankTag(), BlankTag(), BlankTag()};
  size_t filled = 0;
  return RunLabels(
      app, copies,
      [&](LabelPrintout& out, const LabelItem& item) {
        row[filled++] = PriceTagOf(item);
        if (out.EscapePressed()) return false;
        if (filled < row.size()) return true;
        out.Print(TagRowBlock(row));
        row = {BlankTag(), BlankTag(), BlankTag()};
        filled = 0;
        return !out.EscapePressed();
      },
      [&](LabelPrintout& out) {
        if (filled > 0) out.Print(TagRowBlock(row));
      });
}

}  // namespace tillora::labels
