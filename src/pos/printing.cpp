/*
 * Uses one AuditPrinter per call, so the lines, the optional form feed and the final status all
 * belong to the same job.
 */
#include "pos/printing.h"

#include "sales/audit_printer.h"
#include "shell/app.h"

namespace tillora::pos {

bool PrinterAvailable(shell::App& app) {
  // The printer is not asked whether it is ready when output is redirected.
  return app.printer.redirected() || app.printer.Ready();
}

Status PrintLines(shell::App& app, const std::vector<std::string>& lines, bool eject) {
  sales::AuditPrinter printer(app.printer);
  printer.Lines(lines);
  if (eject) printer.Eject();
  return printer.Finish();
}

}  // namespace tillora::pos
