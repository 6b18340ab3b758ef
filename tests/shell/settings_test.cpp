// The settings files.
#include "shell/settings.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tillora::testing {
namespace {

// Files are read in the order given and a later one wins for the keys it sets; the empty
// default_login does not count as set and is reported. The missing file adds no problem, and
// drive_b, which neither file names, keeps its default. Key names ignore case.
TEST(SettingsTest, TheShopsFileOverridesTheInstalledOneKeyByKey) {
  TempDir dir;
  WriteFileBytes(dir.file("installed.ini"),
                 "; installed\nprinter_port = |lp\ndefault_login = tillora\ndrive_a = /mnt/a\n");
  WriteFileBytes(
      dir.file("shop.ini"),
      "[shop]\r\nPrinter_Port = /dev/usb/lp0\r\n# no login here\r\nbogus = 1\r\nnonsense\r\n"
      "default_login =   \r\n");
  auto fs = NewPosixFileSystem();
  std::vector<std::string> problems;
  shell::Settings s = shell::LoadSettings(
      *fs, {dir.file("installed.ini"), dir.file("missing.ini"), dir.file("shop.ini")}, &problems);
  EXPECT_EQ(s.printer_port, "/dev/usb/lp0");
  EXPECT_EQ(s.default_login, "TILLORA");
  EXPECT_EQ(s.drive_a, "/mnt/a");
  EXPECT_EQ(s.drive_b, "/media/floppy1");
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[0].find("shop.ini line 4: unknown key \"bogus\""), std::string::npos);
  EXPECT_NE(problems[1].find("line 5: no '='"), std::string::npos);
  EXPECT_NE(problems[2].find("default_login is empty"), std::string::npos);
}

TEST(SettingsTest, TheDefaultLogInIsUpperCaseAndAtMostTenCharacters) {
  EXPECT_EQ(shell::NormalisedLogin("  owner  "), "OWNER");
  EXPECT_EQ(shell::NormalisedLogin("averylongname"), "AVERYLONGN");
  // The first ten characters are "owner" and five blanks; the x is cut off, so trimming is needed
  // after the cut as well as before it.
  EXPECT_EQ(shell::NormalisedLogin("owner     x"), "OWNER") << "no blanks left by the cut";
}

}  // namespace
}  // namespace tillora::testing
