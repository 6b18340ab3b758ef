// Viewing a text file: choosing it, the redirection file, and printing it.
#include "utilities/view_file.h"

#include <gtest/gtest.h>

#include "screen/console/key.h"
#include "support/temp_dir.h"
#include "utilities_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

class ViewFileTest : public UtilitiesTest {
 protected:
  void SetUp() override { MakeShop({"SL1"}); }
  // Runs FLBROWSE with the keys scripted so far.
  shell::App& Browse() {
    shell::App& app = Prepared();
    utilities::FLBROWSE(app);
    return app;
  }
};

TEST_F(ViewFileTest, WithoutFilesOfTheKindItSaysSo) {
  // The folder does hold a file of the other kind, so the message shows that the search goes by
  // the chosen ending.
  WriteFileBytes(dir_.file("NOTES.DOC"), "a document\r\n");
  term_.Key(keys::kEnter).Snap();  // " TXT "
  Browse();
  EXPECT_TRUE(SnapHas(0, "No Files Of That Type Found"));
}

TEST_F(ViewFileTest, TheChosenFileIsShownAndPrintedUnchanged) {
  // A tab, a form feed and a last line without CR LF are what a printing that worked line by line
  // would be likely to change.
  const std::string bytes = "NOTES FOR THE SHOP\r\n\tindented\x0C\r\nlast line";
  WriteFileBytes(dir_.file("A.DOC"), "another\r\n");
  WriteFileBytes(dir_.file("NOTES.DOC"), bytes);
  // Snapshots 0 to 3 are the question about the ending, the file chooser, the viewer and the
  // question about printing. Right moves from TXT to DOC, and Down from A.DOC to NOTES.DOC.
  term_.Snap().Nav(keys::kRight).Key(keys::kEnter);  // " DOC "
  term_.Snap().Nav(keys::kDown).Key(keys::kEnter);   // NOTES.DOC
  term_.Snap().Key(keys::kEscape);                   // the viewer
  term_.Snap().Key(keys::kEnter);                    // " YES ": print it
  Browse();
  EXPECT_TRUE(SnapHas(0, " Look For Files Ending with .TXT  Or .DOC ?"));
  const auto& chooser = term_.snapshots()[1];
  EXPECT_EQ(chooser.TextAt(9, 2, 17), " VIEW A TEXT FILE");
  EXPECT_EQ(chooser.TextAt(14, 2, 11), " To Cancel.");
  EXPECT_EQ(chooser.TextAt(7, 31, 40), "FILE NAME         SIZE    DATE      TIME");
  EXPECT_EQ(chooser.TextAt(9, 31, 9), "A.DOC    ");
  EXPECT_EQ(chooser.TextAt(10, 31, 9), "NOTES.DOC");
  EXPECT_EQ(term_.snapshots()[2].TextAt(0, 0, 18), "NOTES FOR THE SHOP");
  EXPECT_EQ(term_.snapshots()[2].TextAt(1, 0, 10), "○indented♀");
  EXPECT_TRUE(SnapHas(3, " Print The File NOTES.DOC ?"));
  EXPECT_EQ(Printed(), bytes);
}

TEST_F(ViewFileTest, ViewingTheRedirectionFileEndsTheRedirectionFirst) {
  term_.Key(keys::kEnter);                    // " TXT "
  term_.Key(keys::kEnter).Snap();             // REPORTS.TXT
  term_.Key(keys::kEnter).Snap();             // "... Has Been Turned Off."
  term_.Key(keys::kEscape);                   // the viewer
  term_.Nav(keys::kRight).Key(keys::kEnter);  // " NO ": not printed
  shell::App& app = Prepared();
  ASSERT_TRUE(app.printer.RedirectTo("REPORTS.TXT", false).ok());
  app.printer.set_printer_on(true);
  app.printer.set_screen_echo(false);
  // The line may not have reached the file yet. Ending the redirection has to complete the file
  // before the viewer opens it, which snapshot 1 checks.
  ASSERT_TRUE(app.printer.Line("REPORT LINE").ok());  // the job is still open
  utilities::FLBROWSE(app);
  EXPECT_TRUE(SnapHas(0, "Print Re-direction To REPORTS.TXT"));
  EXPECT_TRUE(SnapHas(0, "Has Been Turned Off."));
  EXPECT_EQ(term_.snapshots()[1].TextAt(1, 0, 11), "REPORT LINE") << "the file is complete";
  EXPECT_FALSE(app.printer.redirected());
  EXPECT_EQ(Printed(), "");
  // No key is left over, so each dialog the script answers did come up.
  EXPECT_EQ(term_.pending(), 0u);
}

TEST_F(ViewFileTest, EscapeInTheChooserShowsNothing) {
  WriteFileBytes(dir_.file("A.TXT"), "text\r\n");
  // The snapshot is queued after Escape and is taken if anything still waits for a key, so a count
  // of 0 means that neither the viewer nor the print question appeared.
  term_.Key(keys::kEnter).Key(keys::kEscape).Snap();
  Browse();
  EXPECT_EQ(term_.snapshots().size(), 0u) << "nothing more was shown";
  EXPECT_EQ(Printed(), "");
}

}  // namespace
}  // namespace tillora::testing
