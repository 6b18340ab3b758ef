/*
 * Wraps a printout in its dialogs and printer settings, gathering text in pending_ and sending it
 * in large blocks. Open asks its questions before it changes any setting, so declining needs no
 * undoing. Close, Cancelled and the destructor all flush first and then go through Restore, which
 * clears open_ and so turns later output calls into no-ops.
 */
#include "screen/report_frame.h"

#include "screen/console/key.h"
#include "screen/message.h"
#include "screen/question.h"
#include "screen/wait_box.h"

namespace tillora::ui {
namespace {

// How much text is gathered before it is sent on.
constexpr size_t kSendBytes = 64 * 1024;

}  // namespace

bool PrinterReady(Kit& kit, con::Printer& printer, std::string_view question) {
  if (printer.redirected()) return true;
  while (!printer.Ready()) {
    if (!MSG_YN(kit, question)) return false;
  }
  return true;
}

bool CompressedPrintReminder(Kit& kit, con::Printer& printer) {
  if (printer.redirected()) return true;
  MSG(kit, {"Please Set Printer To Compressed Print", "Or Press ESCAPE To Cancel"});
  return kit.con.LastKey() != con::keys::kEscape;
}

// The initialisers save both settings before the body changes them.
PrintedLines::PrintedLines(con::Printer& printer)
    : printer_(printer), printer_on_(printer.printer_on()), screen_echo_(printer.screen_echo()) {
  printer_.set_screen_echo(false);
  printer_.set_printer_on(true);
}

PrintedLines::~PrintedLines() {
  printer_.set_printer_on(printer_on_);
  printer_.set_screen_echo(screen_echo_);
}

ReportFrame::~ReportFrame() {
  if (!open_) return;
  Flush();
  Restore();
  (void)printer_.EndJob();  // the caller did not ask: see the header
}

bool ReportFrame::Open(const Options& options) {
  if (open_) return true;
  if (options.check_printer && !PrinterReady(kit_, printer_)) return false;
  if (options.compressed && !CompressedPrintReminder(kit_, printer_)) return false;
  PLSWAIT(kit_, true, options.wait_message);
  printer_on_ = printer_.printer_on();
  screen_echo_ = printer_.screen_echo();
  printer_.set_screen_echo(false);
  printer_.set_printer_on(true);
  // These are views, so the text behind them must live until the report is closed.
  cancel_lines_ = options.cancel_lines;
  open_ = true;
  cancelled_ = false;
  failure_ = Status::OK();
  return true;
}

void ReportFrame::Line(std::string_view text) {
  if (!open_) return;
  pending_ += "\r\n";
  pending_ += text;
  ++pending_rows_;
  pending_col_ = static_cast<int>(text.size());
  if (pending_.size() >= kSendBytes) Flush();
}

void ReportFrame::Text(std::string_view text) {
  if (!open_) return;
  pending_ += text;
  pending_col_ += static_cast<int>(text.size());
  if (pending_.size() >= kSendBytes) Flush();
}

void ReportFrame::Flush() {
  if (pending_.empty()) return;
  // The counters are read before sending and set explicitly afterwards. From row 10, column 30,
  // the lines "AB" and "CDE" lead to row 12, column 3, while a plain Text of "XY" leads to row 10,
  // column 32.
  int row = printer_.prow() + pending_rows_;
  int col = (pending_rows_ > 0 ? 0 : printer_.pcol()) + pending_col_;
  Status s = printer_.Text(pending_);
  printer_.SetPrc(row, col);
  if (failure_.ok()) failure_ = s;
  pending_.clear();
  pending_rows_ = 0;
  pending_col_ = 0;
}

void ReportFrame::Eject() {
  if (!open_) return;
  Flush();
  Status s = printer_.Eject();
  if (failure_.ok()) failure_ = s;
}

bool ReportFrame::Cancelled() {
  if (!open_ || kit_.con.PeekKey().code != con::keys::kEscape) return false;
  kit_.con.ClearTypeAhead();
  // Empties the console's own key queue as well, so no leftover key answers the next dialog.
  while (kit_.con.PollKey().code != 0) {
  }
  // Must come before Close, since Line ignores text once the frame is closed.
  for (std::string_view line : cancel_lines_) Line(line);
  cancelled_ = true;
  (void)Close();
  return true;
}

Status ReportFrame::Close() {
  if (!open_) return failure_;
  Flush();
  Status s = printer_.Eject();
  // Later steps run even after a failure, but only the first failed status is kept.
  if (failure_.ok()) failure_ = s;
  Restore();
  s = printer_.EndJob();
  if (failure_.ok()) failure_ = s;
  return failure_;
}

void ReportFrame::Restore() {
  printer_.set_printer_on(printer_on_);
  printer_.set_screen_echo(screen_echo_);
  PLSWAIT(kit_, false);
  open_ = false;
}

}  // namespace tillora::ui
