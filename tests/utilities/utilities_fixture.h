// A shop whose drives A: and B: are folders beside its data folder, whose
// printer prints into a file, and whose file system can fail on purpose.
#pragma once

#include <memory>
#include <string>

#include "medium_file_system.h"
#include "shell/app.h"
#include "support/fault_file_system.h"
#include "support/shop_fixture.h"

namespace tillora::testing {

class UtilitiesTest : public ShopTest {
 protected:
  UtilitiesTest();
  ~UtilitiesTest() override;

  // The test settings with the drives and the printer file below.
  shell::Settings Settings() const;
  // AppAt(code) with those settings.
  shell::App& Prepared(const std::string& code = "SL1");
  // Prepared(code), then the routine registered under `name`.
  void Run(const std::string& name, const std::string& code = "SL1");

  std::string OnA(const std::string& name) const { return drive_a_ + "/" + name; }
  // The bytes printed so far.
  std::string Printed() const;

  std::unique_ptr<FileSystem> posix_;
  std::unique_ptr<FaultFileSystem> fault_;
  MediumFileSystem* medium_ = nullptr;  // what fs_ holds
  std::string drive_a_;
  std::string drive_b_;
  std::string printer_file_;
};

}  // namespace tillora::testing
