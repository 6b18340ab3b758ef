/*
 * Totals the current sale, shows the figures and, where the settings ask for a printed form,
 * prints it. TotalsOf works the figures out once, and the same totals feed the display, the change
 * and PRNTSTAT. A cash sale goes through TakeCash, another one through a message box; both end on
 * a key press, which TotalSale then reads back from the console to decide whether printing goes
 * ahead.
 */
#include "pos/total_sale.h"

#include <string>
#include <vector>

#include "inventory/screen_parts.h"
#include "pos/invoice.h"
#include "screen/box.h"
#include "screen/console/entry_form.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/report_frame.h"
#include "screen/text_utils.h"
#include "screen/wait_box.h"
#include "shell/app.h"

namespace tillora::pos {
namespace {

using shell::App;
namespace keys = con::keys;

std::vector<std::string> TotalTexts(const SaleTotals& t) {
  return {"Entries : " + std::to_string(t.entries), "Subtotal: " + MoneyTrimmed(t.subtotal),
          "Charges.: " + MoneyTrimmed(t.charges()), "Taxes...: " + MoneyTrimmed(t.taxes()),
          "Total...: " + MoneyTrimmed(t.payable())};
}

// The cash box: the amount tendered read, the change shown. The last key is
// Escape when the user cancelled.
void TakeCash(App& app, Sale& sale, const SaleTotals& totals) {
  std::string box = ui::MAKEBOX(app.kit, 8, 25, 21, 54, app.kit.v.C_POPCOL);
  const std::vector<std::string> texts = TotalTexts(totals);
  for (size_t i = 0; i < texts.size(); ++i) app.con.Say(9 + static_cast<int>(i), 27, texts[i]);
  app.con.Say(15, 27, "Tendered:");
  app.con.Say(16, 27, "Change..:");
  ui::CENTER(app.kit, 19, "Press F1 For Help");
  ui::CENTER(app.kit, 20, "Press ESCAPE To Cancel");
  // The field starts at the amount due, so exact payment needs no typing.
  db::Value tendered = db::Value::Number(AsNumber(totals.payable()), 10, 2);
  con::GetField field;
  field.row = 15;
  field.col = 37;
  field.name = "XTENDERED";
  field.value = &tendered;
  field.picture = "@K 9999999.99";
  field.range = {{0, 9999999.99}};
  std::vector<con::GetField> form = {field};
  app.g.INFIELD = true;
  const int key = con::ReadForm(app.con, form).exit_key;
  app.g.INFIELD = false;
  if (key != keys::kEscape) {
    // Both sides are in cents: 2000 tendered for a total of 1850 leaves a change of 150.
    sale.tendered = CentsOf(tendered.number());
    sale.change = sale.tendered - totals.payable();
    app.con.Say(16, 37, ui::ADDSPACE(MoneyTrimmed(sale.change), 9));
    app.con.Clear(19, 26, 20, 53);
    ui::CENTER(app.kit, 19, "Press ESCAPE To Cancel");
    ui::CENTER(app.kit, 20, "Any Other Key To Continue");
    // TotalSale finds this key in LastKey, so Escape pressed here, after the change is shown,
    // still stops the printing.
    inventory::WaitCommandKey(app);
  }
  ui::UNBOX(app.kit, box);
}

}  // namespace

void TotalSale(App& app, PosMode& mode) {
  Sale& sale = mode.sale;
  if (sale.lines.empty()) {
    ui::MSG(app.kit,
            {"F7 Is Used To Total A Sale.", "There Are No Items To Total", "Up At This Time."});
    return;
  }
  ui::PLSWAIT(app.kit, true, "   Calculating...");
  const SaleTotals totals = TotalsOf(sale.lines, mode.settings.Rates());
  ui::PLSWAIT(app.kit, false);
  if (sale.method == kCash) {
    TakeCash(app, sale, totals);
  } else {
    std::vector<std::string> texts = TotalTexts(totals);
    texts.insert(texts.end(), {" ", "Press ESCAPE To Cancel", "Any Other Key To Continue"});
    ui::MSG(app.kit, texts);
  }
  // The last key must be tested before PrinterReady, whose retry question may read another one.
  if (!mode.settings.printed_forms() || app.con.LastKey() == keys::kEscape) return;
  if (!ui::PrinterReady(app.kit, app.printer)) return;
  // When PRNTSTAT returns false the flag keeps its former value.
  if (PRNTSTAT(app, mode, totals)) sale.printed = true;
}

}  // namespace tillora::pos
