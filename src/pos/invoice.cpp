/*
 * Checks that a printed form is selected and the printer available, then prints the invoice or
 * sales slip copy by copy and tells the caller whether all came through.
 */
#include "pos/invoice.h"

#include <string>
#include <vector>

#include "pos/printing.h"
#include "pos/printouts.h"
#include "screen/message.h"
#include "shell/app.h"
#include "shell/failure_box.h"

namespace tillora::pos {

bool PRNTSTAT(shell::App& app, const PosMode& mode, const SaleTotals& totals) {
  const PosSettings& s = mode.settings;
  if (!s.printed_forms()) {
    ui::MSG(app.kit, {"Statement Printing Has Not Been Selected.",
                      "Please Use The Setup Screen To Turn It On."});
    return false;
  }
  if (!PrinterAvailable(app)) {
    ui::MSG(app.kit, {"Printer Not Ready"});
    return false;
  }
  // Built once outside the loop, so that the copies share one time of day.
  const PrintedSale printed{s, mode.sale, totals, mode.day.date, app.clock.SecondsOfDay()};
  for (int copy = 1; copy <= s.CopiesToPrint(); ++copy) {
    Status done = PrintLines(app, s.invoices() ? InvoiceLines(printed, copy) : SlipLines(printed),
                             s.page_eject);
    // A failure ends the run; earlier copies stay printed, so false does not mean that nothing was
    // printed.
    if (!done.ok()) {
      shell::ShowFailure(
          app, done,
          s.invoices() ? "The Invoice Was Not Printed" : "The Sales Slip Was Not Printed");
      return false;
    }
  }
  return true;
}

}  // namespace tillora::pos
