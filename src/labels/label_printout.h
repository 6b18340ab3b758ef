// The printer output of one run of labels: while it lasts a wait box says
// Escape cancels, printer output is on and screen echo off; Finish puts them
// back and ends the print job. Labels stop on Escape without a cancel line
// and end a run without a page eject of their own (the laser run ejects its
// sheets itself; continuous dot-matrix stock is never ejected), so they do
// not use the report frame.
#pragma once

#include <optional>
#include <string_view>

#include "labels/dot_matrix_layout.h"
#include "platform/status.h"
#include "screen/console/printer.h"
#include "screen/kit.h"
#include "screen/report_frame.h"

namespace tillora::labels {

// The printer-ready question of the label dialogs.
inline constexpr std::string_view kLabelPrinterNotReady =
    "  Printer Not Ready - Do You Want To Try Again ?";

class LabelPrintout {
 public:
  LabelPrintout(ui::Kit& kit, con::Printer& printer, std::string_view wait_message);
  // Finishes a printout still open; its result is lost (call Finish).
  ~LabelPrintout();
  LabelPrintout(const LabelPrintout&) = delete;
  LabelPrintout& operator=(const LabelPrintout&) = delete;

  // Output to the printer. A failure stops the job: nothing more is sent and
  // Finish returns it.
  void Text(std::string_view bytes);
  void Line(std::string_view text = "");
  void Print(const PrintBlock& block);
  void Eject();

  // Takes the next key, without waiting: true when it is Escape, the request
  // to stop the run.
  bool EscapePressed();

  // Printer output off, screen echo on, the wait box removed and the print job
  // ended; returns the job's first failure.
  Status Finish();

 private:
  ui::Kit& kit_;
  con::Printer& printer_;
  std::optional<ui::PrintedLines> printing_;
  Status failure_;
};

// Prints `block` as one print job without a wait box (the label position
// tests); returns the job's first failure.
Status PrintAlone(con::Printer& printer, const PrintBlock& block);

}  // namespace tillora::labels
