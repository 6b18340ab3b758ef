// Closing the year: the questions, the summary table, the inventory rolled
// over into the new year, and every way the routine ends without change.
#include "yearend/year_close.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/layouts.h"
#include "data/reindex.h"
#include "screen/console/key.h"
#include "yearend_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

class YearCloseTest : public YearEndTest {
 protected:
  // The inventory holds `items` again, and nothing else.
  void MakeShopAgain(const std::vector<TableRow>& items) {
    db::Workspace ws(*fs_, clock_);
    WriteTable(ws, "SL1INV.DBF", *data::LayoutFor("INV"), items);
    ASSERT_TRUE(data::RebuildLocationIndexes(ws, "SL1").ok());
  }

  // The inventory and the folder as they were before the routine ran.
  void ExpectNothingChanged(const std::vector<TableRow>& before) {
    EXPECT_EQ(Records("SL1INV").size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(Records("SL1INV")[i].fields, before[i].fields) << "record " << i + 1;
    }
    EXPECT_FALSE(FileExists("SL1-2026.DBF"));
    EXPECT_FALSE(FileExists("SL1NEWINV.DBF"));
    EXPECT_FALSE(FileExists("TILLORA.PLAN"));
  }
};

TEST_F(YearCloseTest, TheClosingWritesTheSummaryAndRollsTheItemsIntoTheNewYear) {
  term_.Key(keys::kEnter);
  term_.Then([&] {
    EXPECT_EQ(At(13, 21, 38), "    Enter The Year To Close..20  :    ");
    EXPECT_EQ(At(14, 21, 38), "    Or ESCAPE To Cancel               ");
  });
  term_.Type("26").Key(keys::kEnter);
  term_.Snap().Key(keys::kEnter);   // 2026 is correct
  term_.Snap().Key(keys::kEscape);  // no final report
  term_.Key(keys::kF10);            // the classes' percentages as they are
  term_.Snap().Key(keys::kEnter);   // proceed
  Run();

  EXPECT_TRUE(SnapHas(0, "  2026 - Is This Correct ?"));
  EXPECT_TRUE(SnapHas(1, "  Do You Want To Print A Final Sales Report First ?"));
  EXPECT_TRUE(SnapHas(2, "  Ready ! - Do You Want To Proceed ?"));

  // The summary: every item, the deleted one still marked.
  std::vector<TableRow> summary = Records("SL1-2026.DBF");
  ASSERT_EQ(summary.size(), 3u);
  EXPECT_EQ(summary[0].fields["PLU"].text(), "101       ");
  EXPECT_EQ(summary[0].fields["PROD"].text().substr(0, 11), "BLUE WIDGET");
  EXPECT_EQ(summary[0].fields["SIZE"].text(), "10MM  ");
  EXPECT_EQ(summary[0].fields["MARACT"].number(), 25);
  EXPECT_EQ(summary[0].fields["YTDTOTAL"].number(), 29);
  EXPECT_EQ(summary[0].fields["YTDGROSS"].number(), 72.5);
  EXPECT_EQ(summary[0].fields["AVPRICE"].number(), 2.5);
  EXPECT_EQ(summary[1].fields["AVPRICE"].number(), 0);  // nothing sold
  EXPECT_FALSE(summary[1].deleted);
  EXPECT_TRUE(summary[2].deleted);
  EXPECT_EQ(summary[2].fields["DECACT"].number(), 3);

  // The inventory: the deleted item gone, the others in the new year.
  std::vector<TableRow> items = Records("SL1INV");
  ASSERT_EQ(items.size(), 2u);
  auto& blue = items[0].fields;
  EXPECT_EQ(blue["MARPRO"].number(), 28);  // 25 grown by the first TOOLS rate, 10 %
  EXPECT_EQ(blue["MARLST"].number(), 25);
  EXPECT_EQ(blue["MARACT"].number(), 0);
  EXPECT_EQ(blue["JANPRO"].number(), 4);
  EXPECT_EQ(blue["JANLST"].number(), 4);
  EXPECT_EQ(blue["FEBPRO"].number(), 0);
  EXPECT_EQ(blue["BKORDER"].number(), 5);
  for (const char* cleared : {"JANACT", "WK52", "WK53", "YTD1", "PRICE1", "YTDTOTAL", "YTDGROSS"}) {
    EXPECT_EQ(blue[cleared].number(), 0) << cleared;
  }
  EXPECT_EQ(blue["ONHAND"].number(), 10);
  EXPECT_EQ(blue["CLASS"].text().substr(0, 5), "TOOLS");
  EXPECT_EQ(blue["NOTES"].text(), "Keep dry");
  auto& red = items[1].fields;
  EXPECT_EQ(red["MARPRO"].number(), 25);  // no class record: no growth
  EXPECT_EQ(red["MARLST"].number(), 25);

  // Its indexes fit it, and nothing of the work is left.
  db::Workspace ws(*fs_, clock_);
  Result<bool> usable = data::LocationIndexesUsable(ws, "SL1");
  ASSERT_TRUE(usable.ok());
  EXPECT_TRUE(*usable);
  for (const char* left : {"SL1NEWINV.DBF", "SL1NEWINV.DBT", "SL1NEWYEAR.DBF", "SL1NEWNAME.NTX",
                           "TILLORA.PLAN", "TILLORA.SWAP"}) {
    EXPECT_FALSE(FileExists(left)) << left;
  }
}

// Before the last question the class table is brought into line with the
// inventory and its percentages can be set; the projections grow by what was
// entered there.
TEST_F(YearCloseTest, TheClassPercentagesSetBeforeTheClosingGrowTheProjections) {
  term_.Key(keys::kEnter).Type("26").Key(keys::kEnter).Key(keys::kEnter);
  term_.Key(keys::kEscape);                                              // no final report
  term_.Nav(keys::kDown).Nav(keys::kDown).Type("20").Key(keys::kEnter);  // TOYS: 20 %
  term_.Idle().Snap().Key(keys::kF10);
  term_.Snap().Key(keys::kEscape);  // not ready yet
  Run();
  EXPECT_TRUE(SnapHas(0, " Only The PERCENT INCREASE Field Can Be Changed (% INC) "));
  EXPECT_TRUE(SnapHas(1, "  Ready ! - Do You Want To Proceed ?"));
  // Nothing but the class table has changed: GARDEN is gone, TOYS added.
  std::vector<TableRow> classes = Records("CLASS.DBF");
  ASSERT_EQ(classes.size(), 3u);
  EXPECT_EQ(classes[2].fields["CLASS"].text().substr(0, 4), "TOYS");
  EXPECT_EQ(classes[2].fields["INC"].number(), 20);
  EXPECT_EQ(Field("SL1INV", 2, "MARACT").number(), 25);

  AnswerAll("26");
  Run();
  EXPECT_EQ(Field("SL1INV", 1, "MARPRO").number(), 28);  // TOOLS, the first of its rows: 10 %
  EXPECT_EQ(Field("SL1INV", 2, "MARPRO").number(), 30);  // TOYS: 25 grown by 20 %
}

TEST_F(YearCloseTest, TheYearNinetyThreeIsClosedIntoItsTableOfTheNineteenHundreds) {
  AnswerAll("93");
  term_.Snap();
  Run();
  EXPECT_EQ(RecordCount("SL1-1993.DBF"), 3u);
  EXPECT_FALSE(FileExists("SL1-2026.DBF"));
}

TEST_F(YearCloseTest, EveryNoAndEveryYearNotTypedInFullEndsWithNothingChanged) {
  struct Case {
    const char* what;
    std::function<void()> keys;
  } cases[] = {
      {"not backed up", [&] { term_.Key(keys::kEscape); }},
      {"escape at the year", [&] { term_.Key(keys::kEnter).Type("2").Key(keys::kEscape); }},
      {"one digit", [&] { term_.Key(keys::kEnter).Type("2").Key(keys::kEnter); }},
      {"a leading blank",
       [&] { term_.Key(keys::kEnter).Nav(keys::kRight).Type("6").Key(keys::kEnter); }},
      {"the year is not correct",
       [&] { term_.Key(keys::kEnter).Type("26").Key(keys::kEnter).Key(keys::kEscape); }},
      {"not ready",
       [&] {
         term_.Key(keys::kEnter).Type("26").Key(keys::kEnter).Key(keys::kEnter);
         term_.Key(keys::kEscape).Key(keys::kF10).Key(keys::kEscape);
       }},
  };
  const std::vector<TableRow> before = Records("SL1INV");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.keys();
    Run();
    EXPECT_EQ(term_.pending(), 0u);
    ExpectNothingChanged(before);
  }
}

// Closing clears the year and removes deleted items for good: a user below
// the highest access level is told so before the first question.
TEST_F(YearCloseTest, ABrowseOnlyUserClosesNoYear) {
  const std::vector<TableRow> before = Records("SL1INV");
  term_.Snap().Key(keys::kEnter);
  shell::App& app = AppAt("SL1");
  app.g.XPRV = 1;
  (*app.routines.Find("YRCLOSE"))(app);
  EXPECT_EQ(term_.pending(), 0u);
  ExpectNothingChanged(before);
  EXPECT_TRUE(SnapHas(0, "Sorry - You Have Browse Priviledges Only"));
  EXPECT_FALSE(SnapHas(0, "Have You Backed Up"));
}

TEST_F(YearCloseTest, AClosedYearIsOverwrittenOnlyAfterItsQuestion) {
  AnswerAll("26");
  Run();
  ASSERT_EQ(RecordCount("SL1-2026.DBF"), 3u);
  const std::string first = ReadFileBytes(dir_.file("SL1-2026.DBF"));
  const std::vector<TableRow> closed = Records("SL1INV");

  // Closed again by mistake: the question, answered No.
  term_.Key(keys::kEnter).Type("26").Key(keys::kEnter).Key(keys::kEnter);
  term_.Snap().Key(keys::kEscape);
  Run();
  EXPECT_TRUE(SnapHas(0, "  SL1-2026.DBF Already Exists - Overwrite This File ?"));
  EXPECT_EQ(ReadFileBytes(dir_.file("SL1-2026.DBF")), first);
  EXPECT_EQ(Records("SL1INV").size(), closed.size());
  EXPECT_EQ(Field("SL1INV", 1, "MARPRO").number(), 28);

  // Answered Yes: the new summary of the closed inventory takes its place.
  AnswerAll("26", false, true);
  Run();
  std::vector<TableRow> summary = Records("SL1-2026.DBF");
  ASSERT_EQ(summary.size(), 2u);
  EXPECT_EQ(summary[0].fields["MARACT"].number(), 0);
  EXPECT_EQ(Field("SL1INV", 1, "MARPRO").number(), 0);
  EXPECT_EQ(Field("SL1INV", 1, "MARLST").number(), 0);
}

// The final report is printed from the year's figures before they are
// cleared, under its year-end title.
TEST_F(YearCloseTest, TheFinalSalesReportIsPrintedBeforeTheClosing) {
  AnswerAll("26", true);
  Run();
  const std::string printed = ReadFileBytes(port_);
  EXPECT_NE(printed.find("YEAR END SALES REPORT FOR LOCATION SL1 ON DECEMBER 20, 2026"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("THIS YEAR       4       0      25"), std::string::npos) << printed;
  EXPECT_EQ(Field("SL1INV", 1, "MARACT").number(), 0);
}

// A figure too large for its field (a projection, an average price) stops
// the closing before anything changes, naming the item.
TEST_F(YearCloseTest, AFigureTooLargeForItsFieldStopsTheClosingUnchanged) {
  struct Case {
    FieldValues item;
    const char* told;  // the message, wrapped in its box after the item
    const char* field;
  } cases[] = {
      {{{"PLU", Text("104")}, {"CLASS", Text("TOOLS")}, {"JULACT", Num(999999)}},
       "item 104: the projected sales of 1099999",
       "too large for JULPRO"},
      {{{"PLU", Text("105")}, {"YTDTOTAL", Num(1)}, {"YTDGROSS", Num(12345)}},
       "item 105: the average price of 12345.00",
       "too large for AVPRICE"},
  };
  const std::vector<TableRow> shop = Records("SL1INV");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    MakeShopAgain(shop);
    db::Workspace ws(*fs_, clock_);
    AppendRecord(ws, "SL1INV", c.item, {"SL1NAME", "SL1CODE", "SL1ALPHA"});
    const std::vector<TableRow> before = Records("SL1INV");
    size_t snap = term_.snapshots().size();
    AnswerAll("26");
    term_.Snap().Key(keys::kEnter);
    Run();
    EXPECT_TRUE(SnapHas(snap, "The Year Was Not Closed - Nothing Was Changed"));
    EXPECT_TRUE(SnapHas(snap, c.told));
    EXPECT_TRUE(SnapHas(snap, c.field));
    ExpectNothingChanged(before);
    EXPECT_FALSE(FileExists("SL1NEWYEAR.DBF"));
  }
}

TEST_F(YearCloseTest, F1AtTheQuestionsAndTheYearShowsTheirHelp) {
  struct Case {
    const char* place;
    std::function<void()> keys;  // from the start of YRCLOSE to the place
    const char* title;
  } cases[] = {
      {"a question", [] {}, "YEAR-END CLOSING"},
      {"the year", [&] { term_.Key(keys::kEnter); }, "THE YEAR TO CLOSE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    c.keys();
    size_t snap = term_.snapshots().size();
    term_.Key(keys::kF1).Snap().Key(keys::kEnter).Key(keys::kEscape);
    Run();
    ASSERT_GT(term_.snapshots().size(), snap);
    EXPECT_TRUE(SnapHas(snap, c.title));
    EXPECT_FALSE(SnapHas(snap, "No More Help Information"));
    EXPECT_EQ(term_.pending(), 0u);
  }
}

}  // namespace
}  // namespace tillora::testing
