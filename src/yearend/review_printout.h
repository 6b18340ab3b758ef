// F4 of the review of a closed year: one item's figures printed, under a
// heading that names the location and the year once per review.
#pragma once

#include <string>
#include <utility>

#include "data/engine/work_area.h"

namespace tillora::shell {
class App;
}

namespace tillora::yearend {

class ReviewPrintout {
 public:
  // The review of the summary table `file` ("SL1-2026.DBF").
  ReviewPrintout(shell::App& app, std::string file) : app_(app), file_(std::move(file)) {}
  // Ends the print job if Finish did not.
  ~ReviewPrintout();
  ReviewPrintout(const ReviewPrintout&) = delete;
  ReviewPrintout& operator=(const ReviewPrintout&) = delete;

  // Prints the current record of `summary`, if it has one (an empty table
  // has none). Unless printer output goes to a text file, "  Printer Not On
  // Line - Do You Want To Try Again ?" is asked while the printer is not
  // ready; No or Escape prints nothing. Under the wait box " Printing...",
  // the first item of the review is preceded by
  // "Location: " + the file name's first 3 characters + "   Year: " + its
  // characters 5-8; then the item: an empty line, its name and size, code,
  // total sold, gross and average price, an empty line, "Monthly Sales
  // History:", an empty line, the months January to June and July to
  // December under their names ("ACTUAL     " and each month 6 wide, two
  // blanks apart), and two empty lines. No page is ejected: the items of
  // one review are one print job, ended by Finish, so they follow one
  // another on the same page. A failure of the printer is shown and ends
  // the job.
  void Print(const db::WorkArea& summary);

  // Ends the print job, showing its failure.
  void Finish();

 private:
  shell::App& app_;
  std::string file_;
  bool printing_ = false;  // the job is open
  bool heading_printed_ = false;
};

}  // namespace tillora::yearend
