// F1 help.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/cp437.h"
#include "screen/console/key.h"
#include "screen/console/text_wrap.h"
#include "screen/file_chooser.h"
#include "screen/text_utils.h"
#include "shell/access.h"
#include "shell/help.h"
#include "shell/help_window.h"
#include "support/shop_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

class HelpTest : public ShopTest {
 protected:
  void SetUp() override { MakeShop({"SL1"}); }
};

TEST_F(HelpTest, EveryPullDownShowsTheInventoryPullDownsHelp) {
  term_.Idle();
  term_.Key(keys::kF1).Snap().Key('x');                         // on the Inventory pull-down
  term_.Nav(keys::kRight).Nav(keys::kRight).Nav(keys::kRight);  // Utility
  term_.Snap().Key(keys::kF1).Snap().Key('x').Snap();
  term_.Key(keys::kEscape);
  QuitFromBar();
  RunProgram();
  ASSERT_EQ(term_.snapshots().size(), 4u);
  for (size_t snap : {0u, 2u}) {
    SCOPED_TRACE(snap);
    EXPECT_EQ(term_.snapshots()[snap].TextAt(5, 6, 1), "╓");
    EXPECT_EQ(term_.snapshots()[snap].TextAt(21, 73, 1), "╜");
    EXPECT_TRUE(SnapHas(snap, "THE PULL-DOWN MENUS"));
  }
  // The help box gives back what it covered.
  EXPECT_EQ(term_.snapshots()[3], term_.snapshots()[1]);
}

// The bar and the start-up quit question are read by the main procedure: F1
// there shows the texts kept under TILLORA.
TEST_F(HelpTest, TheBarAndTheStartUpQuestionHaveTheirHelp) {
  term_.Idle().Key(keys::kEscape).Key(keys::kF1).Snap().Key('x');  // on the bar
  QuitFromBar();
  RunProgram();
  EXPECT_TRUE(SnapHas(0, "THE MENU BAR"));

  SetConfigField("LOC", Text("ZZZ"));                      // not in the list: the chooser comes
  term_.Idle().Key(keys::kEscape);                         // leave it without a choice
  term_.Key(keys::kF1).Snap().Key('x').Key(keys::kEnter);  // " YES ": quit
  RunProgram();
  EXPECT_TRUE(SnapHas(1, "NO STORE LOCATION CHOSEN"));
  EXPECT_TRUE(SnapHas(1, "  Invalid Selection - Do you Want To Quit ?"));
}

// What the texts of the Location menu and of a new user's access level
// promise is what the program does: Quit goes back to the bar, and level 1
// may enter sales but no stock movement.
TEST_F(HelpTest, TheLocationMenuAndAccessLevelTextsSayWhatTheProgramDoes) {
  term_.Key(keys::kF1).Snap().Key('x').Key(keys::kEscape);
  RunRoutine("LOC");
  EXPECT_TRUE(SnapHas(0, "> Quit            - back to the menu bar."));
  EXPECT_TRUE(SnapHas(0, "keeps the location in use."));

  shell::App& app = AppAt("SL1");
  term_.Type("CLERK").Key(keys::kEnter).Key(keys::kF1).Snap().Key('x').Key(keys::kEscape);
  shell::SYSACCES(app, "ADD");
  EXPECT_TRUE(SnapHas(1, "> 1 - look at items, print, mark items for labels and enter sales"));
  EXPECT_TRUE(SnapHas(1, "close the year and save point-of-sale sales."));
  EXPECT_FALSE(SnapHas(1, "no changes to the records"));
}

TEST_F(HelpTest, AContextWithoutTextSaysSo) {
  shell::App& app = NewApp();
  term_.Snap().Key(keys::kEnter);
  shell::HELP(app, "NOSUCH", 0, "FIELD");
  EXPECT_TRUE(SnapHas(0, "No More Help Information"));
  EXPECT_TRUE(SnapHas(0, "For This Item"));
}

// While the file chooser is up the help key says how to choose a file; the
// context help is back once it has closed.
TEST_F(HelpTest, TheFileChooserHasItsOwnHelp) {
  shell::App& app = NewApp();
  shell::BindHelpKeys(app);
  WriteFileBytes(dir_.file("A.TXT"), "x");
  term_.Key(keys::kF1).Snap().Key('x').Key(keys::kEscape);
  auto chosen = ui::CHOOSEFL(app.kit, "*.TXT", 8, 30, 22);
  ASSERT_TRUE(chosen.ok()) << chosen.status().ToString();
  for (const char* line : {"                          CHOOSE A FILE",
                           "> Press the up and down arrow keys to select the file you want",
                           "then press ENTER.", "> Press ESCAPE to cancel."}) {
    EXPECT_TRUE(SnapHas(0, line)) << line;
  }
  term_.Snap().Key(keys::kEnter);
  shell::HELP(app, "NOSUCH", 0, "FIELD");
  EXPECT_TRUE(SnapHas(1, "No More Help Information"));
}

TEST_F(HelpTest, AMissingHelpTableIsReported) {
  shell::App& app = NewApp();
  app.help_folders.clear();
  term_.Snap().Key(keys::kEnter);
  shell::HELP(app, "LIS", 0, "ANS1");
  for (const char* line : {" HELP FILE MISSING", " Copy Them From The", " Distribution Disk.",
                           " You Should Have:", " HELP.DBF", " HELP.DBT"}) {
    EXPECT_TRUE(SnapHas(0, line)) << line;
  }
}

TEST_F(HelpTest, TheHelpTableOfTheProgramsFolderComesFirstAndItsIndexIsBuiltWhenMissing) {
  for (const char* f : {"HELP.DBF", "HELP.DBT"}) {
    std::filesystem::copy_file(std::string(TILLORA_HELP_DIR) + "/" + f, dir_.file(f));
  }
  shell::App& app = NewApp();
  app.help_folders.clear();
  term_.Snap().Key(keys::kEnter);
  shell::HELP(app, "NEWLOC", 0, "ALOC");
  EXPECT_TRUE(SnapHas(0, "NEW LOCATION CODE"));
  EXPECT_TRUE(FileExists("HELP.NTX"));
}

// The help window cannot scroll: every line of every shipped text, as the
// window wraps it, stands on its row inside the frame.
TEST_F(HelpTest, EveryShippedTextIsShownWholeInItsWindow) {
  std::vector<TableRow> texts = Records(InstalledHelpFolder() + "/HELP.DBF");
  ASSERT_GE(texts.size(), 10u);
  shell::App& app = NewApp();
  for (const TableRow& t : texts) {
    std::string routine = ui::ALLTRIM(t.fields.at("H_MOD").text());
    std::string field = ui::ALLTRIM(t.fields.at("H_VAR").text());
    SCOPED_TRACE(routine + " " + field);
    shell::HelpWindow window{static_cast<int>(t.fields.at("HW_T").number()),
                             static_cast<int>(t.fields.at("HW_L").number()),
                             static_cast<int>(t.fields.at("HW_B").number()),
                             static_cast<int>(t.fields.at("HW_R").number())};
    size_t snap = term_.snapshots().size();
    term_.Snap().Key(keys::kEnter);
    shell::HELP(app, routine, 0, field);
    const con::ScreenBuffer& shown = term_.snapshots().at(snap);
    std::vector<std::string> lines =
        con::WrapText(t.fields.at("H_MEMO").text(), window.text_columns());
    for (size_t k = 0; k < lines.size(); ++k) {
      int row = window.text_top() + static_cast<int>(k);
      if (row > window.text_bottom()) {
        ADD_FAILURE() << "line " << k + 1 << " of " << lines.size()
                      << " is below the window: " << lines[k];
        break;
      }
      EXPECT_EQ(shown.TextAt(row, window.text_left(), static_cast<int>(lines[k].size())),
                Utf8(lines[k]));
    }
  }
}

// The build refuses a text with more lines than its window shows, counted as
// the window wraps them, a line wider than the window, and a second text for
// the same routine and field; it writes no table then.
TEST_F(HelpTest, TheHelpBuildRefusesATextLongerThanItsWindow) {
  struct Case {
    const char* source;
    int status;
    const char* complaint;
  } cases[] = {
      {"@ ONE FIELD 2 6 5 20\nline one\nline two\nline three\n", 1,
       "help.txt: line 1: the text of ONE FIELD takes 3 lines; its window shows 2 lines of 13 "
       "columns"},
      {"# wraps into three lines\n@ TWO FIELD 2 6 5 20\n\nmany words that go on and wrap\n\n", 1,
       "help.txt: line 2: the text of TWO FIELD takes 3 lines"},
      {"@ THREE FIELD 2 6 5 20\n\nfits in\ntwo lines\n\n", 0, ""},
      {"@ FOUR FIELD 2 6 5 20\nfirst\n@ FOUR FIELD 2 6 5 20\nsecond\n", 1,
       "help.txt: line 3: FOUR FIELD already has a text at help.txt: line 1"},
      {"@ FIVE FIELD 2 6 5 20\nthis line is too wide\n", 1,
       "help.txt: line 2: 21 characters; the window of FIVE FIELD is 13 wide"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    WriteFileBytes(dir_.file("help.txt"), c.source);
    std::filesystem::remove(dir_.file("HELP.DBF"));
    std::string command = std::string(TILLORA_MAKE_HELP) + " help.txt . 2> complaints";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    std::string complaints = ReadFileBytes(dir_.file("complaints"));
    if (c.status == 0) {
      EXPECT_EQ(complaints, "");
    } else {
      EXPECT_NE(complaints.find(c.complaint), std::string::npos) << complaints;
    }
    EXPECT_EQ(FileExists("HELP.DBF"), c.status == 0);
  }
}

}  // namespace
}  // namespace tillora::testing
