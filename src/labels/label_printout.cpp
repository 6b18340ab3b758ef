/*
 * Sends text and blocks to the printer and gathers failures into one status per job. A
 * LabelPrintout is open from its constructor to Finish, with printing_ marking that state;
 * PrintAlone does the same for a single block without a wait box.
 */
#include "labels/label_printout.h"

#include "screen/console/key.h"
#include "screen/wait_box.h"

namespace tillora::labels {
namespace {

// The first failure of a job.
void Keep(Status* failure, Status s) {
  // Later failures are dropped, so the status names the one that came first.
  if (failure->ok()) *failure = std::move(s);
}

void PrintBlockOn(con::Printer& printer, const PrintBlock& block, Status* failure) {
  for (size_t i = 0; i < block.lines.size(); ++i) {
    bool new_line = i > 0 || block.new_line_first;
    Keep(failure, new_line ? printer.Line(block.lines[i]) : printer.Text(block.lines[i]));
  }
  for (int n = 0; n < block.line_breaks; ++n) Keep(failure, printer.Line());
}

}  // namespace

LabelPrintout::LabelPrintout(ui::Kit& kit, con::Printer& printer, std::string_view wait_message)
    : kit_(kit), printer_(printer) {
  // The wait box is drawn before PrintedLines turns the screen echo off; Finish undoes the two in
  // reverse order.
  ui::PLSWAIT(kit_, true, wait_message);
  printing_.emplace(printer_);
}

LabelPrintout::~LabelPrintout() {
  if (printing_) (void)Finish();  // the caller did not ask: see the header
}

void LabelPrintout::Text(std::string_view bytes) {
  Keep(&failure_, printer_.Text(bytes));
}

void LabelPrintout::Line(std::string_view text) {
  Keep(&failure_, printer_.Line(text));
}

void LabelPrintout::Print(const PrintBlock& block) {
  PrintBlockOn(printer_, block, &failure_);
}

void LabelPrintout::Eject() {
  Keep(&failure_, printer_.Eject());
}

bool LabelPrintout::EscapePressed() {
  // This consumes the key: one other than Escape is taken and dropped.
  return kit_.con.PollKey().code == con::keys::kEscape;
}

Status LabelPrintout::Finish() {
  // A second call ends nothing again and returns the same status.
  if (!printing_) return failure_;
  printing_.reset();
  ui::PLSWAIT(kit_, false);
  Keep(&failure_, printer_.EndJob());
  return failure_;
}

Status PrintAlone(con::Printer& printer, const PrintBlock& block) {
  Status failure;
  {
    // The inner block ends the printer output before the job is ended below.
    ui::PrintedLines printing(printer);
    PrintBlockOn(printer, block, &failure);
  }
  Keep(&failure, printer.EndJob());
  return failure;
}

}  // namespace tillora::labels
