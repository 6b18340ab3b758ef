/*
 * Sets up folders as drives and a file as the printer, over stacked file systems: medium over
 * fault over the one the base fixture made. Settings names these places, Prepared applies them to
 * an app, and Run calls a registered routine on that app.
 */
#include "utilities_fixture.h"

#include <filesystem>

#include "support/temp_dir.h"

namespace tillora::testing {

UtilitiesTest::UtilitiesTest()
    : drive_a_(dir_.file("drive-a")),
      drive_b_(dir_.file("drive-b")),
      printer_file_(dir_.file("printer.prn")) {
  std::filesystem::create_directory(drive_a_);
  std::filesystem::create_directory(drive_b_);
  posix_ = std::move(fs_);
  fault_ = std::make_unique<FaultFileSystem>(*posix_);
  auto medium = std::make_unique<MediumFileSystem>(*fault_);
  medium_ = medium.get();
  fs_ = std::move(medium);
}

// posix_ and fault_ are destroyed before the base's members, yet fs_ works through them, so app_
// and then fs_ must go first.
UtilitiesTest::~UtilitiesTest() {
  app_.reset();  // it closes its tables through the file systems below
  fs_.reset();
}

shell::Settings UtilitiesTest::Settings() const {
  shell::Settings settings = TestSettings();
  settings.drive_a = drive_a_;
  settings.drive_b = drive_b_;
  settings.printer_port = printer_file_;
  return settings;
}

shell::App& UtilitiesTest::Prepared(const std::string& code) {
  shell::App& app = AppAt(code);
  app.settings = Settings();
  EXPECT_TRUE(app.printer.SetPort(printer_file_).ok());
  return app;
}

void UtilitiesTest::Run(const std::string& name, const std::string& code) {
  shell::App& app = Prepared(code);
  const shell::Routine* routine = app.routines.Find(name);
  ASSERT_NE(routine, nullptr) << name << " is not registered";
  (*routine)(app);
}

std::string UtilitiesTest::Printed() const {
  return ReadFileBytes(printer_file_);
}

}  // namespace tillora::testing
