#include "pos/day_totals.h"

#include <string>

#include "inventory/screen_parts.h"
#include "platform/cp437.h"
#include "pos/printing.h"
#include "pos/printouts.h"
#include "screen/box.h"
#include "screen/kit.h"
#include "screen/report_frame.h"
#include "screen/text_utils.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/text.h"

namespace tillora::pos {
namespace {

using shell::App;

// A total of the view: its name padded to 20, " - " and the amount.
std::string TotalLine(std::string_view name, Cents amount) {
  return ui::ADDSPACE(name, 20) + " - " + MoneyText(amount, 12);
}

// A charge or tax line: its name, or that it is not in use when its setting
// is 0.
std::string SettingLine(const std::string& name, double setting, Cents amount,
                        std::string_view unused) {
  if (setting == 0) return std::string(unused);
  return TotalLine(shell::Upper(ui::ALLTRIM(name)), amount);
}

}  // namespace

void ShowDayTotals(App& app, const PosMode& mode) {
  const PosSettings& s = mode.settings;
  const DayTotals& d = mode.day_totals;
  std::string box = ui::MAKEBOX(app.kit, 3, 18, 21, 62, app.kit.v.C_POPCOL);
  auto centred = [&](int row, const std::string& text) {
    app.con.Say(row, (80 - static_cast<int>(text.size())) / 2, text, app.con.enhanced());
  };
  centred(4, app.g.XLOC);
  centred(5, ui::FORMDATE(app.kit) + " at " + HourMinute(app.clock.SecondsOfDay()));
  app.con.Say(6, 20, TotalLine("SALES", d.gross));
  app.con.Say(7, 20, SettingLine(s.charge1_name, s.charge1, d.charge1, "CHARGE 1 NOT IN USE"));
  app.con.Say(8, 20, SettingLine(s.charge2_name, s.charge2, d.charge2, "CHARGE 2 NOT IN USE"));
  app.con.Say(9, 20, SettingLine(s.tax1_name, s.tax1, d.tax1, "TAX 1 NOT IN USE"));
  app.con.Say(10, 20, SettingLine(s.tax2_name, s.tax2, d.tax2, "TAX 2 NOT IN USE"));
  app.con.Say(11, 19, Cp437("────── RECEIPTS BY METHOD OF PAYMENT ──────"));
  int row = 12;
  for (const ReceiptName& r : kReceiptOrder) {
    app.con.Say(row++, 20, TotalLine(r.name, d.received[r.method]));
  }
  app.con.Say(20, 20, TotalLine("TOTAL RECEIPTS", d.receipts()));
  inventory::WaitCommandKey(app);
  ui::UNBOX(app.kit, box);
}

void PrintExitTotals(App& app, const PosMode& mode) {
  const PosSettings& s = mode.settings;
  // The day's totals are lost when the mode ends: a printer not ready is
  // asked to be made ready.
  if (!s.exit_totals || mode.day_totals.gross <= 0 || !ui::PrinterReady(app.kit, app.printer)) {
    return;
  }
  Status printed = PrintLines(
      app,
      ExitTotalsLines(s, mode.day_totals, app.g.XLOC, app.clock.Today(), app.clock.SecondsOfDay()),
      s.page_eject);
  if (!printed.ok()) shell::ShowFailure(app, printed, "The Exit Totals Were Not Printed");
}

}  // namespace tillora::pos
