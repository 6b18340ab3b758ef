// A shop of two locations with a handful of items over two classes, known
// sales, costs and stock, and a printer whose port is a file: the printouts
// of the reports are compared byte for byte with expected text files.
#pragma once

#include <string>

#include "support/shop_fixture.h"

namespace tillora::testing {

class ReportTest : public ShopTest {
 protected:
  // The shop: SL1 (current) and SL2, with the fixture's items.
  void MakeReportShop();

  // The second answer of a yes/no question.
  void Second();

  // AppAt(code) with the printer port on the test's printer file.
  shell::App& ReportApp(const std::string& code = "SL1");
  // ReportApp, then the routine registered under `name`.
  void Run(const std::string& name, const std::string& code = "SL1");

  // What the printer port received.
  std::string Printed() const;
  // The printer port received exactly the expected file golden/<name>: the
  // failure shows the first line that differs, and the printout is written
  // to printed/<name> in the build folder for a closer look.
  void ExpectPrinted(const std::string& name) const;

  std::string port_ = dir_.file("printer.prn");
};

// A file's bytes ("" when it is missing).
std::string FileBytes(const std::string& path);

}  // namespace tillora::testing
