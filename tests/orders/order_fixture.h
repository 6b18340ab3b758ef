// A shop for the order module: routines run with a location chosen and the
// printer printing into a file, order files written and read back, and the
// expected printouts kept as small text files in golden/.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/shop_fixture.h"

namespace tillora::testing {

class OrderTest : public ShopTest {
 protected:
  // AppAt("SL1") with printer output going to port_ (or, with `redirect`, to
  // the text file redirect_), then the routine registered under `routine`.
  void Run(const std::string& routine = "ORMENU", bool redirect = false);
  // The same with `work` in place of a routine.
  void RunWith(const std::function<void(shell::App&)>& work, bool redirect = false);

  // An order file written directly, one line per entry (the ORDER layout).
  void WriteOrder(const std::string& file, const std::vector<FieldValues>& lines);
  void AppendLinesTo(const std::string& file, const std::vector<FieldValues>& lines);

  // Record `recno` of SL1's inventory, and one field of it as a number.
  TableRow Item(int recno);
  double ItemNumber(int recno, const std::string& field);

  // What was printed into `file`: the lines between CR LF line ends, and
  // the page ejects (form feeds), each ending a line and listed as a line
  // "<FF>" of its own.
  struct Printout {
    std::vector<std::string> lines;
    int ejects = 0;
  };
  Printout Printed(const std::string& file) const;
  Printout Printed() const { return Printed(port_); }
  // The lines of golden/<name>, where "<FF>" on a line of its own stands for
  // a page eject.
  static std::vector<std::string> Golden(const std::string& name);

  std::string port_ = dir_.file("printer.prn");
  std::string redirect_ = dir_.file("ORDERS.TXT");
};

// Compares a printout with the lines of a golden file, naming the first line
// that differs. With ORDERS_DUMP set to a file name, the printout's lines are
// written there, for a closer look at what was printed.
void ExpectLines(const std::vector<std::string>& printed, const std::vector<std::string>& golden);

// `text` as CENTER writes it on an 80-column row, the rest of the row blank.
std::string Centred(const std::string& text);

}  // namespace tillora::testing
