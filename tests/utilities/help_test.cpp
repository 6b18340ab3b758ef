// F1 finds a help text at every question of the utilities.
#include <gtest/gtest.h>

#include <filesystem>

#include "screen/console/key.h"
#include "support/temp_dir.h"
#include "utilities_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

// The help table is read from the shop's own folder: the one the build makes
// is opened exclusively, and other tests running at the same time read it.
class UtilitiesHelpTest : public UtilitiesTest {
 protected:
  void SetUp() override {
    for (const char* name : {"HELP.DBF", "HELP.DBT", "HELP.NTX"}) {
      std::filesystem::copy_file(std::string(TILLORA_HELP_DIR) + "/" + name, dir_.file(name));
    }
  }
};

TEST_F(UtilitiesHelpTest, EveryQuestionHasItsHelpText) {
  MakeShop({"SL1"});
  WriteFileBytes(dir_.file("A.TXT"), "text\r\n");
  WriteFileBytes(dir_.file("REPORTS.TXT"), "earlier printout\r\n");
  medium_->SetCapacity(drive_a_, 100);  // no backup fits
  struct Case {
    const char* routine;
    std::vector<int> keys;  // to the question
    const char* title;
  } cases[] = {
      {"EXPORT", {}, "EXPORT FILE NAME"},
      {"EXPORT", {keys::kEnter}, "EXPORT QUESTIONS"},
      {"EXPORT", {keys::kEnter, keys::kEnter, -keys::kRight, keys::kEnter}, "EXPORT FILE TYPE"},
      {"PRTFILE", {}, "PRINT TO A TEXT FILE"},
      {"PRTFILE", {keys::kEnter}, "REPLACE THE TEXT FILE?"},
      {"BU", {}, "BACKUP DRIVE"},
      {"BU", {keys::kEnter, keys::kEnter, keys::kEnter}, "NOT ENOUGH ROOM ON THE DISK"},
      {"RESTORE", {}, "RESTORE DRIVE"},
      {"RESTORE", {keys::kEnter}, "LOCATION TO RESTORE"},
      {"FLBROWSE", {}, "VIEW A TEXT FILE"},
      {"FLBROWSE", {keys::kEnter, keys::kEnter}, "VIEWING A TEXT FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.routine) + " " + c.title);
    for (int k : c.keys) {
      if (k < 0) {
        term_.Nav(-k);
      } else {
        term_.Key(k);
      }
    }
    term_.Key(keys::kF1).Snap().Key(keys::kEnter);
    Run(c.routine);
    const size_t snap = term_.snapshots().size() - 1;
    EXPECT_TRUE(SnapHas(snap, c.title));
    // Every line of the text fits the window: none runs on into the row
    // below, which would begin with its last word.
    const auto& shown = term_.snapshots()[snap];
    for (int row = 1; row < 24; ++row) {
      if (shown.TextAt(row, 6, 1) != "║") continue;
      const std::string first = shown.TextAt(row, 7, 1);
      EXPECT_TRUE(first == " " || first == ">") << "row " << row << ": " << SnapRow(snap, row);
    }
  }
}

}  // namespace
}  // namespace tillora::testing
