/*
 * Sends lines to the printer and holds the first failure until Finish returns and clears it.
 */
#include "sales/audit_printer.h"

#include "screen/report_frame.h"

namespace tillora::sales {

void AuditPrinter::Lines(const std::vector<std::string>& lines) {
  if (!ok()) return;
  ui::PrintedLines output(printer_);
  for (const std::string& line : lines) Keep(printer_.Line(line));
}

void AuditPrinter::Eject() {
  if (ok()) Keep(printer_.Eject());
}

Status AuditPrinter::Finish() {
  // A failure here is kept only if none came earlier.
  Keep(printer_.EndJob());
  Status failure = failure_;
  failure_ = Status::OK();
  return failure;
}

void AuditPrinter::Keep(Status s) {
  if (failure_.ok()) failure_ = std::move(s);
}

std::string Printable(std::string_view bytes) {
  std::string text(bytes);
  for (char& c : text) {
    // Where char is signed, bytes from 128 up would otherwise compare below 32 and become dots.
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) c = '.';
  }
  return text;
}

}  // namespace tillora::sales
