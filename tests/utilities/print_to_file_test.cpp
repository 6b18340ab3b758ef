// Printing to a text file: the name dialog, an existing file, a cancel, and
// the Utility pull-down switching between the file and the printer.
#include "utilities/print_to_file.h"

#include <gtest/gtest.h>

#include "screen/console/key.h"
#include "support/temp_dir.h"
#include "utilities_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

class PrintToFileTest : public UtilitiesTest {
 protected:
  void SetUp() override { MakeShop({"SL1"}); }
};

// The keys are queued before PRTFILE runs. The snapshot is taken when the dialog first waits for a
// key, and Enter then accepts the offered name as it stands.
TEST_F(PrintToFileTest, TheOfferedNameStartsTheRedirectionToAnEmptyFile) {
  term_.Snap().Key(keys::kEnter);
  shell::App& app = Prepared();
  utilities::PRTFILE(app);
  EXPECT_EQ(term_.snapshots()[0].TextAt(12, 20, 1), "╓");
  EXPECT_EQ(term_.snapshots()[0].TextAt(13, 25, 31), " Output Filename :REPORTS .TXT ");
  EXPECT_TRUE(app.printer.redirected());
  EXPECT_EQ(app.printer.redirect_file(), "REPORTS.TXT");
  EXPECT_TRUE(FileExists("REPORTS.TXT"));
  EXPECT_EQ(ReadFileBytes(dir_.file("REPORTS.TXT")), "");
}

TEST_F(PrintToFileTest, AnExistingFileIsEmptiedOnlyAfterAYes) {
  WriteFileBytes(dir_.file("SALES.TXT"), "kept");
  struct Case {
    const char* what;
    int answer;  // 1 YES, 2 NO, 0 Escape
    bool redirected;
  } cases[] = {{"NO", 2, false}, {"Escape", 0, false}, {"YES", 1, true}};
  // YES comes last because it empties the file; NO and Escape must each leave "kept" in place for
  // the case after them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    term_.Type("sales").Key(keys::kEnter).Snap();
    if (c.answer == 0) {
      term_.Key(keys::kEscape);
    } else {
      // The question opens on YES, so a plain Enter confirms and one step right is needed to reach
      // NO.
      if (c.answer == 2) term_.Nav(keys::kRight);
      term_.Key(keys::kEnter);
    }
    // A refusal brings up a message that needs a key of its own. A YES shows none, so nothing more
    // is queued for it.
    if (!c.redirected) term_.Snap().Key(keys::kEnter);
    shell::App& app = Prepared();
    utilities::PRTFILE(app);
    const size_t snaps = term_.snapshots().size();
    // Snapshots add up over the cases. NO leaves two (question 0, message 1), Escape two more (2
    // and 3) and YES one (4), so the question is last after a YES and last but one otherwise.
    EXPECT_TRUE(SnapHas(snaps - (c.redirected ? 1 : 2), "  Overwrite Existing SALES.TXT ?"));
    EXPECT_EQ(app.printer.redirected(), c.redirected);
    if (!c.redirected) {
      EXPECT_TRUE(SnapHas(snaps - 1, "Printer Output Was Not"));
      EXPECT_TRUE(SnapHas(snaps - 1, "Re-Directed To Text File"));
    }
    EXPECT_EQ(ReadFileBytes(dir_.file("SALES.TXT")), c.redirected ? "" : "kept");
  }
}

TEST_F(PrintToFileTest, EscapeLeavesOutputGoingToThePrinter) {
  // Escape comes before the snapshot here, so snapshot 0 is the message that follows the dialog
  // and not the dialog itself.
  term_.Key(keys::kEscape).Snap();
  shell::App& app = Prepared();
  utilities::PRTFILE(app);
  EXPECT_TRUE(SnapHas(0, "Printer Output Was Not"));
  EXPECT_FALSE(app.printer.redirected());
  EXPECT_FALSE(FileExists("REPORTS.TXT"));
}

// " Text File " turns into " Printer   " while the redirection is on, the bar
// names the file, and " Printer   " ends it.
TEST_F(PrintToFileTest, TheUtilityPullDownSwitchesBetweenTheFileAndThePrinter) {
  term_.Idle();
  // The bar starts on the Inventory pull-down, and three steps right reach the Utility one.
  for (int i = 0; i < 3; ++i) term_.Nav(keys::kRight);
  term_.Key('T').Key(keys::kEnter);  // " Text File ", REPORTS.TXT
  term_.Key(keys::kEnter).Snap();    // the Utility pull-down again
  // Snapshot 0 was taken with the redirection on. This line picks the printer, takes the message
  // as snapshot 1 and dismisses it; the next line reopens the pull-down for snapshot 2.
  term_.Key('P').Snap().Key(keys::kEnter);
  term_.Key(keys::kEnter).Snap().Key(keys::kEscape);
  QuitFromBar();
  RunProgram(Settings());
  EXPECT_EQ(term_.snapshots()[0].TextAt(8, 34, 11), " Printer   ");
  EXPECT_EQ(term_.snapshots()[0].TextAt(24, 51, 27), " Print To File REPORTS.TXT ");
  EXPECT_TRUE(SnapHas(1, "Output Re-Directed To Printer"));
  EXPECT_EQ(term_.snapshots()[2].TextAt(8, 34, 11), " Text File ");
  EXPECT_FALSE(SnapHas(2, "Print To File"));
}

}  // namespace
}  // namespace tillora::testing
