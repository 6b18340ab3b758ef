// A shop for point-of-sale tests: its location's settings as a test wants
// them, POS run with the printer printing to a file, and the keys that ring
// up a sale.
#pragma once

#include <string>
#include <vector>

#include "screen/console/key.h"
#include "support/shop_fixture.h"

namespace tillora::testing {

class PosTest : public ShopTest {
 protected:
  // Two items: 101 BLUE WIDGET (10MM, 1.50, taxable, 10 on hand) and 102 RED
  // WIDGET (2.00, not taxable, 4 on hand); location SL1 with the start values
  // of a first location (invoices, next invoice 1001, page eject).
  void SetUp() override;

  // Writes these fields into location `code`'s record of tilloc.dbf.
  void SetLocation(const FieldValues& fields, const std::string& code = "SL1");
  db::Value LocationField(const std::string& field, const std::string& code = "SL1");

  // POS run at access level `level`, printer output going to port_. Fails
  // the test when keys are left over.
  void RunPos(int level = 3);

  // Keys: Point Of Sale taken from the mode menu and today confirmed as the
  // date of sales.
  void StartSales();
  // F4, then each code with its quantity ("" keeps the offered 1), then
  // Escape out of the adding.
  void AddItems(const std::vector<std::pair<std::string, std::string>>& items);
  // F9 answered by the saving question when `ask`, and the one-second pause.
  void Save(bool ask = true);
  // F10 from an empty sale, then Quit from the mode menu.
  void LeaveAndQuit();

  // What was printed; the lines as on paper (between CR LF line ends).
  std::string PrintedBytes() const;
  // The lines of golden/<name>, joined as printed ("\r\n" before each, "\f"
  // where a line holds only "<FF>").
  static std::string Golden(const std::string& name);

  double ItemField(int recno, const std::string& field, const std::string& code = "SL1");

  std::string port_ = dir_.file("printer.prn");
};

}  // namespace tillora::testing
