// Start-up in an empty or existing folder, and what it does with bad tables.
#include <gtest/gtest.h>

#include "data/engine/workspace.h"
#include "data/layouts.h"
#include "screen/console/key.h"
#include "shell/password_digest.h"
#include "shell/settings.h"
#include "support/shop_fixture.h"
#include "support/temp_dir.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

constexpr char kStartupBar[] =
    "█     Inventory   Sales   Reports   Utility   Access   Exit       TILLORA+     █";

class StartupTest : public ShopTest {};

TEST_F(StartupTest, FirstStartCreatesBothTablesShowsTitleAndOffersTheLocation) {
  term_.Snap().Idle();                               // the title box, left to time out
  term_.Snap();                                      // the chooser over the bar
  term_.Key(keys::kEnter).Snap().Key(keys::kEnter);  // SL1: its inventory is missing
  term_.Snap().Key(keys::kEscape);                   // no new location: the Exit pull-down
  term_.Snap().Key(keys::kEnter);                    // " Yes  "
  EXPECT_EQ(RunProgram(), 0);

  // The title over the background.
  EXPECT_EQ(SnapRow(0, 0), Repeat("▒", 80));
  EXPECT_EQ(term_.snapshots()[0].TextAt(6, 17, 1), "╓");
  EXPECT_EQ(term_.snapshots()[0].TextAt(17, 62, 1), "╜");
  EXPECT_TRUE(SnapHas(0, "TILLORA+"));
  EXPECT_TRUE(SnapHas(0, "Version  3.0"));
  EXPECT_EQ(term_.snapshots()[0].at(10, 40).attr, 0x4E);  // GR+/R

  // The bar of start-up, character for character, and the chooser with SL1.
  EXPECT_EQ(SnapRow(1, 2), kStartupBar);
  EXPECT_EQ(SnapRow(1, 1), "█" + Repeat("▀", 78) + "█");
  EXPECT_EQ(term_.snapshots()[1].TextAt(7, 34, 3), "SL1");
  EXPECT_TRUE(SnapHas(1, " SELECT LOCATION"));
  EXPECT_TRUE(SnapHas(2, "Inventory File SL1INV.DBF Is Missing"));
  EXPECT_TRUE(SnapHas(2, "Cannot Use SL1 Store Location"));
  EXPECT_TRUE(SnapHas(3, "Do You Want To Set Up A New Location ?"));
  EXPECT_EQ(term_.snapshots()[4].TextAt(4, 54, 6), " Yes  ");

  // Both tables, with their layouts and start values.
  db::Workspace ws(*fs_, clock_);
  auto tilloc = db::ReadLayout(*fs_, "tilloc.dbf");
  ASSERT_TRUE(tilloc.ok());
  EXPECT_EQ(*tilloc, *data::LayoutFor("TILLOC"));
  auto cfg = db::ReadLayout(*fs_, "tillora.cfg");
  ASSERT_TRUE(cfg.ok());
  EXPECT_EQ(*cfg, *data::LayoutFor("CFG"));
  db::WorkArea& area = ws.Select(1);
  ASSERT_TRUE(area.Use("tilloc.dbf").ok());
  ASSERT_EQ(area.RecCount(), 1u);
  EXPECT_EQ(area.Get("LOC").text(), "SL1");
  EXPECT_TRUE(area.Get("LOCLINEPOS").logical());
  EXPECT_TRUE(area.Get("PE").logical());
  EXPECT_FALSE(area.Get("EXITOT").logical());
  EXPECT_EQ(area.Get("STARTLINE").number(), 1);
  EXPECT_EQ(area.Get("PRTYPE").number(), 1);
  EXPECT_EQ(area.Get("INVOICE").number(), 1001);
  EXPECT_EQ(area.Get("COPIES").number(), 1);
  ASSERT_TRUE(area.Close().ok());

  EXPECT_EQ(RecordCount("tillora.cfg"), 1u);
  EXPECT_EQ(ConfigField(1, "USERNAM").text(), "TILLORA   ");
  std::string stored = ConfigField(1, "P_WORD").text();
  EXPECT_TRUE(shell::IsPasswordDigest(stored)) << stored;
  EXPECT_TRUE(shell::PasswordMatches(stored, "TILLORA", "TILLORA"));
  EXPECT_EQ(ConfigField(1, "PRV").number(), 3);
  EXPECT_FALSE(ConfigField(1, "ACTIVE").logical());
  EXPECT_TRUE(ConfigField(1, "COLMONITOR").logical());
  EXPECT_EQ(ConfigField(1, "SORTBY").text().substr(0, 4), "CODE");
}

TEST_F(StartupTest, TheDefaultLogInComesFromTheSettings) {
  shell::Settings settings = TestSettings();
  settings.default_login = "OWNER";
  term_.Idle().Key(keys::kEscape).Key(keys::kEnter);  // no location: quit
  RunProgram(settings);
  EXPECT_EQ(ConfigField(1, "USERNAM").text(), "OWNER     ");
  EXPECT_TRUE(shell::PasswordMatches(ConfigField(1, "P_WORD").text(), "OWNER", "OWNER"));
}

TEST_F(StartupTest, WithoutADefaultLogInNoConfigurationIsCreated) {
  shell::Settings settings = TestSettings();
  settings.default_login.clear();
  term_.Snap().Key(keys::kEnter);
  EXPECT_EQ(RunProgram(settings), 1);
  EXPECT_TRUE(SnapHas(0, "default_login"));
  EXPECT_TRUE(SnapHas(0, "Tillora+ Cannot Start"));
  EXPECT_FALSE(FileExists("tillora.cfg"));
}

TEST_F(StartupTest, DecliningToChooseALocationAsksToQuitAndStoresNothing) {
  MakeShop({"SL1"});
  SetConfigField("LOC", db::Value::Char("ZZZ"));  // not in the list
  SetConfigField("SORTBY", db::Value::Char("NAME"));
  term_.Idle().Key(keys::kEscape);  // leave the chooser without a choice
  term_.Snap().Key(keys::kEnter);   // " YES ": quit
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(SnapHas(0, "  Invalid Selection - Do you Want To Quit ?"));
  EXPECT_TRUE(app_->ending);
  EXPECT_EQ(ConfigField(1, "LOC").text(), "ZZZ");
  EXPECT_EQ(ConfigField(1, "SORTBY").text().substr(0, 4), "NAME");
}

// A table the program needs but cannot read: the message names the file, the
// program ends, and the file is left exactly as it was.
TEST_F(StartupTest, AnUnreadableTableIsReportedAndLeftAlone) {
  struct Case {
    const char* file;
    std::string bytes;
  } cases[] = {
      {"tillora.cfg", "this is not a table at all"},
      {"tilloc.dbf", std::string("\x03\x7a\x0c\x14\xff\xff\xff\x7f\x61\x00", 10)},
      {"tillora.cfg", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    MakeShop({"SL1"});
    WriteFileBytes(dir_.file(c.file), c.bytes);
    term_.Snap().Key(keys::kEnter);
    EXPECT_EQ(RunProgram(), 1);
    EXPECT_TRUE(SnapHas(term_.snapshots().size() - 1, c.file));
    EXPECT_TRUE(SnapHas(term_.snapshots().size() - 1, "Tillora+ Cannot Start"));
    EXPECT_EQ(ReadFileBytes(dir_.file(c.file)), c.bytes);
    EXPECT_TRUE(term_.cursor().visible);
  }
}

// A location list in the older layout passes the start-up check and is
// upgraded after sign-in, every record kept with its invoice number.
TEST_F(StartupTest, ALocationListInTheOlderLayoutIsUpgraded) {
  MakeShop({"SL1"});
  const db::Layout old = {{"LOC", db::FieldType::kCharacter, 3, 0},
                          {"TAX1NAME", db::FieldType::kCharacter, 20, 0},
                          {"TAX1", db::FieldType::kNumeric, 6, 3},
                          {"INVOICE", db::FieldType::kNumeric, 10, 0}};
  {
    db::Workspace ws(*fs_, clock_);
    WriteTable(ws, "tilloc.dbf", old,
               {{{{"LOC", Text("SL1")}, {"TAX1NAME", Text("State tax")}, {"INVOICE", Num(2207)}}},
                {{{"LOC", Text("WHS")}, {"TAX1", Num(7.125)}}}});
  }
  term_.Idle().Snap().Key(keys::kEscape);  // the Inventory pull-down of SL1
  QuitFromBar();
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(term_.snapshots()[0].TextAt(4, 3, 11), " Find Item ");
  auto layout = db::ReadLayout(*fs_, "tilloc.dbf");
  ASSERT_TRUE(layout.ok());
  EXPECT_EQ(*layout, *data::LayoutFor("TILLOC"));
  std::vector<TableRow> rows = Records("tilloc.dbf");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].fields["LOC"].text(), "SL1");
  EXPECT_EQ(rows[0].fields["TAX1NAME"].text().substr(0, 9), "State tax");
  EXPECT_EQ(rows[0].fields["INVOICE"].number(), 2207);
  EXPECT_EQ(rows[1].fields["LOC"].text(), "WHS");
  EXPECT_EQ(rows[1].fields["TAX1"].number(), 7.125);
  EXPECT_EQ(rows[1].fields["INVOICE"].number(), 1001);
  EXPECT_TRUE(rows[1].fields["PE"].logical());
}

// An older location list whose shared field has another type would lose its
// values in the upgrade: it is refused and left as it is.
TEST_F(StartupTest, AnOlderLocationListWithAFieldOfAnotherTypeIsRefused) {
  MakeShop({"SL1"});
  {
    db::Workspace ws(*fs_, clock_);
    WriteTable(
        ws, "tilloc.dbf",
        {{"LOC", db::FieldType::kCharacter, 3, 0}, {"TAX1", db::FieldType::kCharacter, 6, 0}},
        {{{{"LOC", Text("SL1")}, {"TAX1", Text("6.5")}}}});
  }
  std::string bytes = ReadFileBytes(dir_.file("tilloc.dbf"));
  term_.Snap().Key(keys::kEnter);
  EXPECT_EQ(RunProgram(), 1);
  EXPECT_TRUE(SnapHas(0, "Corruption: tilloc.dbf: field TAX1 is missing or of another"));
  EXPECT_EQ(ReadFileBytes(dir_.file("tilloc.dbf")), bytes);
}

TEST_F(StartupTest, ADamagedInventoryIsReportedAndTheBarStillComes) {
  MakeShop({"SL1"});
  std::string bytes = ReadFileBytes(dir_.file("SL1INV.DBF"));
  bytes[10] ^= 0x7F;  // header length
  WriteFileBytes(dir_.file("SL1INV.DBF"), bytes);
  term_.Idle().Snap().Key(keys::kEnter);  // the failure box
  term_.Snap().Key(keys::kEscape);        // the bar
  term_.Key(keys::kEscape).Key(keys::kEnter);
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(SnapHas(0, "SL1INV.DBF"));
  EXPECT_EQ(term_.snapshots()[1].TextAt(4, 3, 11), " Find Item ");
  EXPECT_EQ(ReadFileBytes(dir_.file("SL1INV.DBF")), bytes);
}

TEST_F(StartupTest, AValidLocationGoesStraightToTheInventoryPullDown) {
  MakeShop({"SL1"});
  term_.Idle().Snap().Key(keys::kEscape).Key(keys::kEscape).Key(keys::kEnter);
  RunProgram();
  EXPECT_EQ(term_.snapshots()[0].TextAt(4, 3, 11), " Find Item ");
  EXPECT_EQ(term_.snapshots()[0].TextAt(22, 73, 5), " SL1 ");
  EXPECT_EQ(app_->g.INDXFL, "SL1CODE");  // SORTBY "CODE"
}

TEST_F(StartupTest, SettingsLinesThatCannotBeUsedAreShownAfterTheTitle) {
  MakeShop({"SL1"});
  WriteFileBytes(dir_.file("tillora.ini"),
                 "printer_port = |lp\n"
                 "colour \x1B[31m\n"
                 "a_very_long_key_that_goes_on_and_on_and_on_and_on_and_on = 1\n");
  std::vector<std::string> problems;
  shell::Settings settings = shell::LoadSettings(*fs_, {"tillora.ini"}, &problems);
  term_.Idle().Snap().Key(keys::kEnter);  // the box, after the title
  term_.Idle().Key(keys::kEscape).Key(keys::kEscape).Key(keys::kEnter);
  shell::App& app = NewApp(settings);
  app.settings_problems = problems;
  app.Run();
  // Control bytes escaped, a long key cut with "...".
  EXPECT_TRUE(SnapHas(0, "These Lines Of The Settings File Were Not Used:"));
  EXPECT_TRUE(SnapHas(0, "tillora.ini line 2: no '=' in \"colour \\x1B[31m\""));
  EXPECT_TRUE(SnapHas(0,
                      "tillora.ini line 3: unknown key "
                      "\"a_very_long_key_that_goes_on_a...\""));
  EXPECT_EQ(term_.snapshots()[0].TextAt(8, 4, 1), "╓");
}

}  // namespace
}  // namespace tillora::testing
