/*
 * Runs the laser dialog and its printing. LASERLABEL collects the answers of one round in a
 * LaserRun and hands it to PrintLaserLabels, which sets up the printer, opens the inventory and
 * lets AL_LABEL or BCODE print the labels. The run carries the copies and the current place on the
 * sheet from label to label. The printer is reset at the end of each printing, also when the table
 * could not be opened.
 */
#include "labels/laser_labels.h"

#include <optional>
#include <string>

#include "data/table_scope.h"
#include "inventory/open_inventory.h"
#include "labels/bar_codes.h"
#include "labels/copies_question.h"
#include "labels/pcl.h"
#include "platform/cp437.h"
#include "screen/console/key.h"
#include "screen/menu_v.h"
#include "screen/message.h"
#include "screen/question.h"
#include "screen/report_frame.h"
#include "shell/app.h"
#include "shell/failure_box.h"

namespace tillora::labels {
namespace {

constexpr int kArea = 1;
// The values number the lines of the menu in LASERLABEL, whose result is cast to Choice; keep both
// in the same order.
enum Choice { kPriceTags = 1, kBinLabels = 2, kBarCodes = 3, kQuit = 4 };

bool Escaped(shell::App& app) {
  return app.con.LastKey() == con::keys::kEscape;
}

// The printer set up for labels: reset, portrait, Roman-8, Courier, 10
// characters per inch, fixed spacing, and the manual feed when asked for.
std::string PrinterSetUp(bool manual_feed) {
  std::string out;
  for (std::string_view s : {pcl::kReset, pcl::kPortrait, pcl::kRoman8, pcl::kCourier, pcl::PITCH10,
                             pcl::kFixedSpacing}) {
    out += s;
  }
  if (manual_feed) out += pcl::kManualFeed;
  return out;
}

// The printing of one choice of the dialog, with the printer reset at the end.
Status PrintLaserLabels(shell::App& app, Choice choice, LaserRun run, bool manual_feed) {
  LabelPrintout out(app.kit, app.printer, " Printing - Press ESCAPE To Cancel ");
  out.Text(PrinterSetUp(manual_feed));
  // Bar codes start at the first place of their sheet: row 1 for small, row 3 for large, column 2
  // for both. SMALLCODE stays false for bin labels, so these start at row 3 on the first sheet.
  run.place = {run.SMALLCODE ? 1 : 3, 2};
  data::TableScope inv(app.db.Select(kArea));
  Status s = inventory::OpenInventory(app.g, *inv);
  if (s.ok()) {
    switch (choice) {
      case kPriceTags:
        // The columns of kTagSheet count characters at this pitch, so it has to be sent before the
        // first tag; (0, 4) is the first place of that sheet.
        out.Text(pcl::PITCH15);
        run.place = {0, 4};
        s = AL_LABEL(out, *inv, run, LaserLabel::kPriceTag);
        break;
      case kBinLabels:
        s = AL_LABEL(out, *inv, run, LaserLabel::kBinLabel);
        break;
      default:
        s = BCODE(out, *inv, run);
        break;
    }
  }
  // Sent before out.Finish, while the job is still open.
  out.Text(std::string(pcl::PITCH10) + std::string(pcl::kReset));
  s = inv.Finish(s);
  Status printed = out.Finish();
  // A table failure takes precedence over a printer failure.
  return s.ok() ? printed : s;
}

}  // namespace

void LASERLABEL(shell::App& app) {
  con::Console::RoutineScope scope(app.con, "LASERLABEL");
  for (;;) {
    // A new run each round, so a SMALLCODE answer or a place from an earlier round does not carry
    // over.
    LaserRun run;
    int choice = ui::MENU_V(
        app.kit, Cp437("┤ SELECT ├"),
        {" Price Tags       ", " Bin Labels       ", " Code39 Bar Codes ", " Quit             "});
    if (choice == 0 || choice == kQuit) return;
    if (choice == kBarCodes) {
      if (app.printer.redirected()) {
        ui::MSG(app.kit, {"Cannot Print Bar Codes To A Disk File"});
        continue;
      }
      run.SMALLCODE = ui::MSG_YN(app.kit, " Do You Want Small Or Large Bar Code Labels ?",
                                 " SMALL ", " LARGE ");
      if (Escaped(app)) return;
    }
    // Declining here leaves the dialog, while backing out of the copies or feed questions below
    // returns to the menu.
    if (!ui::PrinterReady(app.kit, app.printer, kLabelPrinterNotReady)) return;
    std::optional<Copies> copies = AskCopies(app.kit, "LCOUNT");
    if (!copies) continue;
    run.copies = *copies;
    bool manual_feed =
        ui::MSG_YN(app.kit, " Do You Want To Feed Labels Manually Of From The Paper Tray ?",
                   " MANUAL ", " TRAY ");
    if (Escaped(app)) continue;
    Status printed = PrintLaserLabels(app, static_cast<Choice>(choice), run, manual_feed);
    if (!printed.ok()) shell::ShowFailure(app, printed);
  }
}

Status AL_LABEL(LabelPrintout& out, db::WorkArea& inv, LaserRun& run, LaserLabel ltype) {
  const SheetLayout& sheet = ltype == LaserLabel::kPriceTag ? kTagSheet : kBinSheet;
  Status s = ForEachLabel(inv, run.copies, [&](const LabelItem& item) {
    // The text is built by a callback because it depends on the place, which is taken from the run
    // and not known here.
    PutLabel(out, run, sheet, [&](SheetPlace at) {
      return ltype == LaserLabel::kPriceTag ? LaserPriceTag(item, at) : LaserBinLabel(item, at);
    });
    // False from GoOn ends ForEachLabel with an OK status.
    return GoOn(out, run);
  });
  // Done after a full, stopped or failed run alike, so a partly filled sheet leaves the printer.
  out.Eject();
  return s;
}

}  // namespace tillora::labels
