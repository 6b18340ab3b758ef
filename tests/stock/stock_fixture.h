// A shop whose printer prints to a file, for the stock movement screens: a
// routine run with a location chosen, the printout read back as the lines on
// paper, and the expected audit trails kept as small text files in golden/.
#pragma once

#include <string>
#include <vector>

#include "support/shop_fixture.h"

namespace tillora::testing {

class StockTest : public ShopTest {
 protected:
  // AppAt(code) with printer output going to port_ (or, with `redirect`, to
  // the text file redirect_ as printer redirection does), then the routine.
  void Run(const std::string& routine, const std::string& code = "SL1", bool redirect = false);

  // Takes the keys the last run left unread out of the script, for a run
  // whose keys depend on how far the routine got.
  void DropUnreadKeys();

  // What was printed into `file`: the lines as they stand on paper (the text
  // between CR LF line ends), and whether the page was ejected at the end.
  struct Printout {
    std::vector<std::string> lines;
    bool ejected = false;
  };
  Printout Printed(const std::string& file) const;
  Printout Printed() const { return Printed(port_); }
  // The lines of golden/<name>.
  static std::vector<std::string> Golden(const std::string& name);

  // Record `recno` of a location's inventory.
  TableRow Item(const std::string& code, int recno);
  double Field(const std::string& code, int recno, const std::string& field);

  std::string port_ = dir_.file("printer.prn");
  std::string redirect_ = dir_.file("REPORTS.TXT");
};

// `text` as CENTER writes it on an 80-column row, the rest of the row blank.
std::string Centred(const std::string& text);

// Compares a printout with a golden file line by line, naming the first
// line that differs.
void ExpectLines(const std::vector<std::string>& printed, const std::vector<std::string>& golden);

}  // namespace tillora::testing
