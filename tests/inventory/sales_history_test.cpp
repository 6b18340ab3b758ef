// The sales history forms, the year-to-date check and the item note.
#include "inventory/sales_history.h"

#include <gtest/gtest.h>

#include "data/layouts.h"
#include "inventory/weekly_form.h"
#include "item_screens_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

// The first item disagrees with itself on purpose: twelve months of 10 make 120, while YTDTOTAL is
// 100. Leaving its monthly form therefore brings up the warning, which a test has to allow for in
// its keys.
class SalesHistoryTest : public ItemScreensTest {
 protected:
  void SetUp() override {
    FieldValues item = {{"PLU", Text("101")}, {"PROD", Text("ITEM 1")}, {"SIZE", Text("2 L")},
                        {"YTD1", Num(100)},   {"PRICE1", Num(1)},       {"YTDTOTAL", Num(100)}};
    for (int m = 1; m <= 12; ++m) item.push_back({data::InvMonthField(m), Num(10)});
    MakeShop({"SL1"}, {item, {{"PLU", Text("102")}, {"PROD", Text("ITEM 2")}}});
  }
  // The edit screen on the first item, then F8 and the answer.
  void History(bool weekly) {
    // Only queues keys, so it must be called before Run, which consumes them. The question offers
    // the weekly form first; Right moves on to the monthly one.
    term_.Key(keys::kDown).Key(keys::kDown).Key(keys::kEnter).Key(keys::kF8);
    if (!weekly) term_.Key(keys::kRight);
    term_.Key(keys::kEnter);
  }
};

TEST_F(SalesHistoryTest, MonthsThatDoNotAddUpToTheTotalAreWarnedOfAndKept) {
  History(false);
  term_.Key(keys::kF10).Snap();
  Run("FINDREC");
  const char* lines[] = {"ITEM: ITEM 1   2 L   101",
                         "WARNING - Sum of monthly sales does not agree with the YTD total:",
                         "Sum of monthly sales...: 120",
                         "YTD Total:.............: 100",
                         "Tillora+ will save your data as entered but you should correct",
                         "the monthly sales figures or one of the three YTD Sales figures."};
  for (const char* line : lines) EXPECT_TRUE(SnapHas(0, line)) << line;
  EXPECT_EQ(term_.bells(), 1);
  // The warning corrects nothing: both the month and the total stay as they were.
  EXPECT_EQ(Item(1, "JANACT").number(), 10);
  EXPECT_EQ(Item(1, "YTDTOTAL").number(), 100);
}

TEST_F(SalesHistoryTest, TheMonthlyFormShowsTheRecordsTotalsAndKeepsWhatWasTypedBeforeEscape) {
  History(false);
  // The screen is recorded before anything is typed, so the projection total on it is still 0.
  // Enter leaves January and stores its 7, Escape drops the 8 in February, and the last Enter
  // closes the warning.
  term_.Snap().Type("7").Key(keys::kEnter).Type("8").Key(keys::kEscape).Key(keys::kEnter);
  Run("FINDREC");
  const con::ScreenBuffer& s = term_.snapshots()[0];
  EXPECT_EQ(s.TextAt(4, 22, 37), " MONTH    ║  PROJ  ║ 2026   ║ 2025   ");
  EXPECT_EQ(s.TextAt(6, 22, 37), " January  ║     0  ║    10  ║     0  ");
  EXPECT_EQ(s.TextAt(14, 22, 10), " September");
  EXPECT_EQ(s.TextAt(19, 22, 37), " TOTALS   ║ 0      ║ 120    ║ 0      ");
  EXPECT_EQ(s.at(19, 43).attr, 0x70);  // black on white
  EXPECT_EQ(s.TextAt(21, 23, 34), " Enter Changes - Press F10 To Exit");
  EXPECT_EQ(Item(1, "JANPRO").number(), 7);  // left before Escape
  EXPECT_EQ(Item(1, "FEBPRO").number(), 0);  // being typed at Escape
}

// Week 1 is the week that contains January 1, so its Monday may fall in the December before:
// January 1, 2027 is a Friday, which gives December 28. Week 53 starts 364 days after week 1, so
// 2023 runs from December 26 to December 25.
TEST_F(SalesHistoryTest, WeeksAreLabelledWithTheirMondays) {
  struct Case {
    int year, week;
    std::string label;
  } cases[] = {{2024, 1, "January 1"},   {2024, 53, "December 30"}, {2027, 1, "December 28"},
               {2026, 1, "December 29"}, {2026, 2, "January 5"},    {2023, 1, "December 26"},
               {2023, 53, "December 25"}};
  for (const Case& c : cases) {
    EXPECT_EQ(inventory::WeekLabel(c.year, c.week), c.label) << c.year << " week " << c.week;
  }
}

// 2024 began on a Monday.
TEST_F(SalesHistoryTest, TheWeeklyFormWritesEachWeekAsItIsLeft) {
  // Set before Run, because the form labels its weeks for the clock's current year.
  clock_.SetToday(Date::FromYmd(2024, 6, 1));
  History(true);
  term_.Snap().Type("5").Key(keys::kEnter).Type("7").Key(keys::kEscape);
  Run("FINDREC");
  const con::ScreenBuffer& s = term_.snapshots()[0];
  EXPECT_EQ(s.TextAt(2, 7, 7), "WEEK OF");
  EXPECT_EQ(s.TextAt(2, 68, 5), "SALES");
  EXPECT_EQ(s.TextAt(3, 7, 9), "January 1");
  // Week 19 starts 18 x 7 = 126 days after January 1. Its place at the top of the second column
  // means that the first column holds eighteen weeks.
  EXPECT_EQ(s.TextAt(3, 30, 5), "May 6");  // week 19
  EXPECT_EQ(s.TextAt(19, 55, 11), "December 30");
  EXPECT_EQ(s.TextAt(22, 19, 41), "Enter Changes - F1 For Help - F10 To Exit");
  EXPECT_EQ(Item(1, "WK1").number(), 5);
  EXPECT_EQ(Item(1, "WK2").number(), 0);
  // Weekly entries do not carry over into the monthly figures.
  EXPECT_EQ(Item(1, "JANACT").number(), 10);
}

// Both cases use the same record, so level 1 goes first, while the note is still empty. Each case
// records two screens, the open editor and then the form again, so snapshots 0 and 1 belong to
// level 1 and 2 and 3 to level 2.
TEST_F(SalesHistoryTest, ANoteIsSavedWithF10AtLevelTwoAndDroppedAtLevelOne) {
  struct Case {
    int prv;
    std::string saved;
  } cases[] = {{1, ""}, {2, "FRAGILE"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prv);
    term_.Key(keys::kDown).Key(keys::kDown).Key(keys::kEnter);
    term_.Key(keys::kF9).Snap().Type("FRAGILE").Key(keys::kF10).Snap();
    Run("FINDREC", c.prv);
    EXPECT_EQ(Item(1, "NOTES").text(), c.saved);
  }
  EXPECT_EQ(term_.snapshots()[0].TextAt(24, 0, 80),
            " F1Help   F4Delete Line   F5Reformat   F10Save    ESCAbandon" + std::string(20, ' '));
  // At level 1 the form shows the stored note again, not the one dropped.
  EXPECT_EQ(term_.snapshots()[1].TextAt(17, 2, 7), std::string(7, ' '));
  EXPECT_EQ(term_.snapshots()[3].TextAt(17, 2, 7), "FRAGILE");
}

TEST_F(SalesHistoryTest, EscapeInTheNoteEditorShowsTheStoredNoteAgain) {
  db::Workspace ws(*fs_, clock_);
  ASSERT_TRUE(ws.Select(1).Use("SL1INV").ok());
  ASSERT_TRUE(ws.Select(1).Put("NOTES", db::Value::Memo("KEEP COOL")).ok());
  ASSERT_TRUE(ws.Select(1).Close().ok());
  term_.Key(keys::kDown).Key(keys::kDown).Key(keys::kEnter);
  // Ctrl-Y clears the stored line before GONE is typed, so KEEP COOL on the form afterwards can
  // only have come from the record.
  term_.Key(keys::kF9).Key(keys::kCtrlY).Type("GONE").Key(keys::kEscape).Snap();
  Run("FINDREC");
  EXPECT_EQ(term_.snapshots()[0].TextAt(17, 2, 10), "KEEP COOL ");
  EXPECT_EQ(Item(1, "NOTES").text(), "KEEP COOL");
}

}  // namespace
}  // namespace tillora::testing
