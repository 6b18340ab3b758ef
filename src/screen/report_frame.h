// The frame every printout shares: the printer-ready question, the reminder to
// set compressed print, the wait box that says Escape cancels, output to the
// printer (or the file printer output is redirected to), the Escape test
// between items and the page eject at the end.
//
//   ui::ReportFrame report(kit, printer);
//   if (!report.Open({.compressed = true})) return Status::OK();  // declined
//   report.Line("TITLE");
//   for (...each item...) {
//     if (report.Cancelled()) break;  // the cancel line is printed, all closed
//     report.Line(...);
//   }
//   return report.Close();  // the eject, and the print job's first failure
//
// A report that asks its questions between the printer-ready question and the
// wait box calls PrinterReady (and CompressedPrintReminder) itself, then Open
// with `check_printer` false. Audit trails, which print a line now and then
// between dialogs, use PrinterReady and PrintedLines instead of the whole
// frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"
#include "screen/console/printer.h"
#include "screen/kit.h"

namespace tillora::ui {

inline constexpr std::string_view kPrinterNotReady =
    "  Printer Not Ready - Do You Want To Try Again?";
inline constexpr std::string_view kCreatingReport = " Creating Report - ESCAPE To Cancel ";
inline constexpr std::string_view kPrintoutCancelled = "PRINTOUT CANCELLED BY USER";

// Whether output may go ahead: always while printer output is redirected to a
// file; otherwise the printer is tested and, while it is not ready, `question`
// is asked (yes/no box): Yes tests again, No or Escape gives false.
bool PrinterReady(Kit& kit, con::Printer& printer, std::string_view question = kPrinterNotReady);

// The reminder of wide reports, unless printer output is redirected to a
// file: "Please Set Printer To Compressed Print" / "Or Press ESCAPE To Cancel".
// False when the user pressed Escape.
bool CompressedPrintReminder(Kit& kit, con::Printer& printer);

// Printer output on and screen echo off for the scope, as they were after it.
// Lines printed inside go to the printer or the redirection file only.
class PrintedLines {
 public:
  explicit PrintedLines(con::Printer& printer);
  ~PrintedLines();
  PrintedLines(const PrintedLines&) = delete;
  PrintedLines& operator=(const PrintedLines&) = delete;

 private:
  con::Printer& printer_;
  bool printer_on_;
  bool screen_echo_;
};

class ReportFrame {
 public:
  struct Options {
    // False when the caller has asked PrinterReady itself already.
    bool check_printer = true;
    // Wide reports remind the user to set the printer to compressed print
    // (not when printing to a file).
    bool compressed = false;
    std::string_view wait_message = kCreatingReport;
    // What Escape prints before the page is ejected, one line each.
    std::vector<std::string_view> cancel_lines = {"", kPrintoutCancelled};
  };

  ReportFrame(Kit& kit, con::Printer& printer) : kit_(kit), printer_(printer) {}
  // A frame still open sends what it gathered and is closed without the
  // eject (its job is ended and its failure lost: call Close to learn it).
  ~ReportFrame();
  ReportFrame(const ReportFrame&) = delete;
  ReportFrame& operator=(const ReportFrame&) = delete;

  // The printer-ready question (unless the caller asked it), the
  // compressed-print reminder (Escape there ends the report), the wait box,
  // then screen echo off and printer output on.
  // False when the user declined: nothing was printed and nothing is open.
  bool Open(const Options& options);
  bool open() const { return open_; }

  // Printed lines: each starts on a new line. They are gathered and sent to
  // the printer some thousand lines at a time (a report of many items is one
  // stream of text), and at the end. The first failure of the print job is
  // kept for Close; after one, nothing more reaches the printer. Nothing is
  // printed while the frame is not open.
  void Line(std::string_view text = "");
  // `text` where the last output ended.
  void Text(std::string_view text);

  // A page eject between the parts of a report that each have a page of
  // their own.
  void Eject();

  // The Escape test before an item: when the next key waiting is Escape, the
  // type-ahead is emptied, the cancel lines (a blank line and "PRINTOUT
  // CANCELLED BY USER" unless the options say otherwise) are printed and the
  // report is closed as Close does. True then.
  bool Cancelled();
  bool cancelled() const { return cancelled_; }

  // The end of the report: the page is ejected, printer output switched off
  // and screen echo on, the wait box removed and the print job ended. Returns
  // the job's first failure. After a cancel it only returns what the cancel's
  // output met; never opened, OK.
  Status Close();

 private:
  // Sends the gathered text, keeping the printer's row and column counters
  // as if the lines had been sent one by one.
  void Flush();
  void Restore();

  Kit& kit_;
  con::Printer& printer_;
  bool open_ = false;
  bool cancelled_ = false;
  bool printer_on_ = false;
  bool screen_echo_ = true;
  std::vector<std::string_view> cancel_lines_;
  Status failure_;
  std::string pending_;   // gathered, not yet sent
  int pending_rows_ = 0;  // line ends in pending_
  int pending_col_ = 0;   // characters after the last of them
};

}  // namespace tillora::ui
