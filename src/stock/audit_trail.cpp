/*
 * Prints an audit trail entry by entry, holding the heading back until the first one. Line and
 * Text ask Started before printing and pass the result to Note, whose failed_ flag stops later
 * entries. Finish ends the print job, and the destructor does so when Finish was not reached.
 */
#include "stock/audit_trail.h"

#include "screen/report_frame.h"
#include "shell/app.h"
#include "shell/failure_box.h"

namespace tillora::stock {
namespace {

constexpr std::string_view kNotPrinted = "The Audit Trail Could Not Be Printed";

}  // namespace

AuditTrail::AuditTrail(shell::App& app, bool wanted, std::vector<std::string> heading)
    : app_(app), wanted_(wanted), heading_(std::move(heading)) {}

AuditTrail::~AuditTrail() {
  if (!finished_ && wanted_) (void)app_.printer.EndJob();  // Finish reports; see the header
}

bool AuditTrail::Started() {
  if (!wanted_ || failed_) return false;
  if (!printed_) {
    printed_ = true;
    ui::PrintedLines on(app_.printer);
    for (const std::string& line : heading_) Note(app_.printer.Line(line));
  }
  // A heading that failed to print also holds back the entry that called for it.
  return !failed_;
}

void AuditTrail::Line(std::string_view text) {
  if (!Started()) return;
  ui::PrintedLines on(app_.printer);
  Note(app_.printer.Line(text));
}

void AuditTrail::Text(std::string_view text) {
  if (!Started()) return;
  ui::PrintedLines on(app_.printer);
  Note(app_.printer.Text(text));
}

void AuditTrail::Finish(bool eject) {
  if (finished_ || !wanted_) return;
  finished_ = true;
  if (app_.ending) return;  // the program has ended the print job
  if (eject && printed_ && !failed_ && !app_.printer.redirected() && app_.printer.Ready()) {
    Note(app_.printer.Eject());
  }
  // The job is ended even after a failed entry, but only a first failure is shown.
  Status ended = app_.printer.EndJob();
  if (!failed_) Note(ended);
}

void AuditTrail::Note(const Status& status) {
  if (status.ok() || failed_) return;
  failed_ = true;
  shell::ShowFailure(app_, status, kNotPrinted);
}

}  // namespace tillora::stock
