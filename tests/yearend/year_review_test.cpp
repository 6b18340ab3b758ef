// Reviewing closed years: choosing the table, its order, the grid's lock,
// the printed item and corrections, which change the summary table only.
#include "yearend/year_review.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "data/layouts.h"
#include "screen/console/key.h"
#include "yearend_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;
using db::Value;

constexpr int kFirstRow = 5;  // the first record's row, under the headings and their rule

std::string Padded(const std::string& s, size_t width) {
  return s + std::string(width - s.size(), ' ');
}

class YearReviewTest : public YearEndTest {
 protected:
  void SetUp() override {
    YearEndTest::SetUp();
    db::Workspace ws(*fs_, clock_);
    const db::Layout& layout = *data::LayoutFor("YRSTRUC");
    WriteTable(ws, "SL1-2025.DBF", layout,
               {Item("10", "BOLT ZINC", 12, 30.0, 2.5), Item("9", "ANCHOR PLUG", 4, 6.0, 1.5),
                Item("A1", "CLIP", 0, 0, 0)});
    WriteTable(ws, "SL1-1993.DBF", layout, {Item("1", "OLD CLOCK", 1, 9.99, 9.99)});
    WriteTable(ws, "SL2-2024.DBF", layout, {Item("5", "ELSEWHERE", 2, 4, 2)});
  }

  static TableRow Item(const std::string& code, const std::string& name, double total, double gross,
                       double average) {
    return {{{"PLU", Text(code)},
             {"PROD", Text(name)},
             {"SIZE", Text("S")},
             {"JANACT", Num(total)},
             {"DECACT", Num(1)},
             {"YTDTOTAL", Num(total + 1)},
             {"YTDGROSS", Num(gross)},
             {"AVPRICE", Num(average)}}};
  }

  // YREV with `prepare` applied to the program's values first.
  void Review(const std::function<void(shell::App&)>& prepare = [](shell::App&) {}) {
    shell::App& app = AppAt("SL1");
    ASSERT_TRUE(app.printer.SetPort(port_).ok());
    prepare(app);
    (*app.routines.Find("YREV"))(app);
  }

  // The keys that pick the n-th table of the chooser (from 1: SL1-1993,
  // SL1-2025, SL2-2024).
  void Pick(int n) {
    for (int i = 1; i < n; ++i) term_.Nav(keys::kDown);
    term_.Key(keys::kEnter);
  }

  // The grid as drawn once no key waits.
  void Look() { term_.Idle().Snap(); }

  std::string SnapAt(size_t snap, int row, int col, int width) const {
    return term_.snapshots().at(snap).TextAt(row, col, width);
  }
};

TEST_F(YearReviewTest, WithoutASummaryTableThereIsNothingToReview) {
  for (const char* table : {"SL1-2025.DBF", "SL1-1993.DBF", "SL2-2024.DBF"}) {
    std::filesystem::remove(dir_.file(table));
  }
  term_.Snap().Key(keys::kEnter);
  Review();
  EXPECT_TRUE(SnapHas(0, "Sorry - No Files Found To Review"));
}

// Every location's tables are offered, those of the nineteen hundreds too.
TEST_F(YearReviewTest, TheChooserOffersEveryClosedYearAndOpensThePickedOne) {
  term_.Snap();
  Pick(1);
  Look();
  term_.Key(keys::kEscape);
  Review();
  EXPECT_EQ(SnapAt(0, 7, 31, 40), "FILE NAME         SIZE    DATE      TIME");
  EXPECT_EQ(SnapAt(0, 9, 2, 18), " REVIEW SALES FROM");
  EXPECT_EQ(SnapAt(0, 12, 2, 17), " Select A File To");
  EXPECT_EQ(SnapAt(0, 15, 2, 11), " To Cancel.");
  EXPECT_EQ(SnapAt(0, 9, 31, 12), "SL1-1993.DBF");
  EXPECT_EQ(SnapAt(0, 10, 31, 12), "SL1-2025.DBF");
  EXPECT_EQ(SnapAt(0, 11, 31, 12), "SL2-2024.DBF");

  EXPECT_EQ(SnapRow(1, 0), Repeat(" ", 28) + "Review File SL1-1993.DBF" + Repeat(" ", 28));
  EXPECT_EQ(SnapAt(1, 1, 0, 80),
            "┌" + Repeat("─", 31) + "    TILLORA+    " + Repeat("─", 31) + "┐");
  EXPECT_EQ(SnapAt(1, 3, 1, 30), "CODE       │ ITEM             ");
  EXPECT_EQ(SnapAt(1, kFirstRow, 1, 10), "1         ");
  EXPECT_EQ(SnapAt(1, 24, 1, 35), "F1Help   F4Print   F6Lock   F10Exit");
  EXPECT_EQ(SnapAt(1, 24, 39, 4), "←↓↑→");
}

TEST_F(YearReviewTest, TheGridFollowsTheSortOrderInUse) {
  struct Case {
    const char* order;
    std::string shell::Globals::*index;
    std::vector<std::string> codes;
  } cases[] = {
      {"numeric code", &shell::Globals::CODEINDX, {"A1", "9", "10"}},  // no digits: 0
      {"code text", &shell::Globals::ALPHAINDX, {"10", "9", "A1"}},
      {"product name", &shell::Globals::NAMEINDX, {"9", "10", "A1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    size_t snap = term_.snapshots().size();
    Pick(2);
    Look();
    term_.Key(keys::kEscape);
    Review([&](shell::App& app) { app.g.INDXFL = app.g.*c.index; });
    for (size_t i = 0; i < c.codes.size(); ++i) {
      EXPECT_EQ(SnapAt(snap, kFirstRow + static_cast<int>(i), 1, 10), Padded(c.codes[i], 10));
    }
  }
}

// Locked at column 4, the code, name, size and sales stay at the left while
// the months scroll past; F6 again lets them go.
TEST_F(YearReviewTest, LockingAtColumnFourKeepsTheFirstFourColumnsInPlace) {
  Pick(2);
  term_.Nav(keys::kRight).Nav(keys::kRight).Nav(keys::kRight).Key(keys::kF6);
  term_.Nav(keys::kCtrlEnd);
  Look();
  term_.Key(keys::kF6);
  Look();
  term_.Key(keys::kEscape);
  Review();
  EXPECT_EQ(SnapAt(0, 0, 0, 49), Repeat(" ", 30) + "Columns Frozen At 4");
  EXPECT_EQ(SnapAt(0, 3, 1, 4), "CODE");
  EXPECT_EQ(SnapAt(0, 3, 14, 4), "ITEM");
  EXPECT_EQ(SnapAt(0, 3, 47, 4), "SIZE");
  EXPECT_EQ(SnapAt(0, 3, 56, 6), " SALES");
  EXPECT_EQ(SnapAt(0, 3, 66, 4), " DEC");
  EXPECT_EQ(SnapAt(0, kFirstRow, 66, 6), "     1");
  // Unlocked: the title is back and the first column shown again.
  EXPECT_EQ(SnapRow(1, 0), Repeat(" ", 28) + "Review File SL1-2025.DBF" + Repeat(" ", 28));
  EXPECT_EQ(SnapAt(1, 3, 1, 4), "CODE");
  EXPECT_EQ(SnapAt(1, 3, 66, 6), " GROSS");
}

TEST_F(YearReviewTest, F6BeyondTheFourthColumnExplainsTheLockAndLocksNothing) {
  Pick(2);
  for (int i = 0; i < 4; ++i) term_.Nav(keys::kRight);  // GROSS
  term_.Key(keys::kF6).Snap().Key(keys::kEnter);
  term_.Nav(keys::kCtrlEnd);
  Look();
  term_.Key(keys::kEscape);
  Review();
  EXPECT_TRUE(SnapHas(0, "You can freeze the display at columns"));
  EXPECT_TRUE(SnapHas(0, "two, three or four."));
  EXPECT_NE(SnapAt(1, 3, 1, 4), "CODE");  // everything scrolled
  EXPECT_FALSE(SnapHas(1, "Columns Frozen At"));
}

// F4 prints the highlighted item; the heading comes once per review, and no
// page is ejected.
TEST_F(YearReviewTest, PrintingThreeItemsPrintsTheLocationAndYearOnce) {
  Pick(2);  // in numeric code order: A1, 9, 10
  term_.Nav(keys::kDown).Key(keys::kF4).Nav(keys::kDown).Key(keys::kF4);
  term_.Nav(keys::kUp).Nav(keys::kUp).Key(keys::kF4);
  term_.Key(keys::kEscape);
  Review();
  const std::string printed = ReadFileBytes(port_);
  const std::string first =
      "\r\nLocation: SL1   Year: 2025"
      "\r\n"
      "\r\nItem Name.: " +
      Padded("ANCHOR PLUG", 30) + "  S     " +
      "\r\nItem Code.: 9         "
      "\r\nTotal Sold: 5"
      "\r\nGross.....: 6.00"
      "\r\nAvg Price.: 1.50"
      "\r\n"
      "\r\nMonthly Sales History:"
      "\r\n"
      "\r\nMONTH         JAN     FEB     MAR     APR     MAY     JUN"
      "\r\nACTUAL          4       0       0       0       0       0"
      "\r\nMONTH         JUL     AUG     SEP     OCT     NOV     DEC"
      "\r\nACTUAL          0       0       0       0       0       1"
      "\r\n"
      "\r\n";
  EXPECT_EQ(printed.substr(0, first.size()), first);
  size_t headings = 0;
  for (size_t at = printed.find("Location:"); at != std::string::npos;
       at = printed.find("Location:", at + 1)) {
    ++headings;
  }
  EXPECT_EQ(headings, 1u);
  EXPECT_NE(printed.find("Item Code.: 10 "), std::string::npos);
  EXPECT_NE(printed.find("Item Code.: A1 "), std::string::npos);
  EXPECT_EQ(printed.find('\f'), std::string::npos);
}

// A month corrected in place is written into the summary table, never into
// the inventory; a new code puts the item where its code belongs.
TEST_F(YearReviewTest, ACorrectionChangesOnlyTheSummaryTable) {
  const std::string inventory = ReadFileBytes(dir_.file("SL1INV.DBF"));
  Pick(2);  // in numeric code order: A1, 9, 10
  term_.Nav(keys::kDown);
  for (int i = 0; i < 6; ++i) term_.Nav(keys::kRight);  // JAN
  term_.Type("7").Key(keys::kEnter);
  Look();
  term_.Nav(keys::kCtrlHome).Type("11").Key(keys::kEnter);
  Look();
  term_.Key(keys::kEscape);
  Review();
  EXPECT_EQ(ReadFileBytes(dir_.file("SL1INV.DBF")), inventory);
  std::vector<TableRow> summary = Records("SL1-2025.DBF");
  ASSERT_EQ(summary.size(), 3u);
  EXPECT_EQ(summary[1].fields["JANACT"].number(), 7);
  EXPECT_EQ(summary[1].fields["PLU"].text(), "11        ");
  EXPECT_EQ(summary[0].fields["JANACT"].number(), 12);
  EXPECT_EQ(SnapAt(0, 3, 45, 4), " JAN");  // panned to it
  EXPECT_EQ(SnapAt(0, kFirstRow + 1, 45, 6), "     7");
  // Code 11 now comes after 10, with the items before it above it.
  EXPECT_EQ(SnapAt(1, kFirstRow, 1, 10), "A1        ");
  EXPECT_EQ(SnapAt(1, kFirstRow + 1, 1, 10), "10        ");
  EXPECT_EQ(SnapAt(1, kFirstRow + 2, 1, 10), "11        ");
}

// A summary table without items shows an empty grid: there is nothing to
// print and no cell to correct.
TEST_F(YearReviewTest, AnEmptyTableHasNothingToPrintOrCorrect) {
  {
    db::Workspace ws(*fs_, clock_);
    WriteTable(ws, "SL1-1999.DBF", *data::LayoutFor("YRSTRUC"), {});
  }
  Pick(2);  // SL1-1993, SL1-1999, ...
  term_.Key(keys::kF4);
  term_.Type("5").Key(keys::kEnter);
  term_.Key(keys::kEnter).Type("6").Key(keys::kEnter);
  Look();
  term_.Key(keys::kEscape);
  Review();
  EXPECT_EQ(term_.pending(), 0u);
  ASSERT_EQ(term_.snapshots().size(), 1u);
  EXPECT_TRUE(SnapHas(0, "Review File SL1-1999.DBF"));
  EXPECT_FALSE(SnapHas(0, "Cancelled"));
  EXPECT_FALSE(std::filesystem::exists(port_));
  EXPECT_EQ(Records("SL1-1999.DBF").size(), 0u);
}

TEST_F(YearReviewTest, AUserWhoMayOnlyBrowseIsToldOnceAndChangesNothing) {
  const std::string before = ReadFileBytes(dir_.file("SL1-2025.DBF"));
  Pick(2);
  term_.Type("5").Snap().Key(keys::kEnter);
  term_.Key(keys::kEnter).Type("6").Snap().Key(keys::kEscape);
  Review([](shell::App& app) { app.g.XPRV = 1; });
  EXPECT_TRUE(SnapHas(0, "Sorry - You Have Browse Priviledges Only"));
  EXPECT_FALSE(SnapHas(1, "Sorry - You Have Browse Priviledges Only"));
  EXPECT_EQ(ReadFileBytes(dir_.file("SL1-2025.DBF")), before);
}

TEST_F(YearReviewTest, F1ShowsTheKeysOfTheReview) {
  Pick(2);
  term_.Key(keys::kF1).Snap().Key(keys::kEnter);
  Look();
  term_.Key(keys::kEscape);
  Review();
  EXPECT_EQ(SnapAt(0, 3, 3, 53), "                     REVIEW SALES FROM PREVIOUS YEARS");
  EXPECT_EQ(SnapAt(0, 13, 3, 70),
            "> Press F6 to lock the current column in place as you scroll the rest.");
  EXPECT_EQ(SnapAt(0, 17, 3, 14), "Press a key...");
  EXPECT_EQ(SnapAt(1, 3, 1, 4), "CODE");  // the box gives the grid back
}

// The printer question and a correction have help texts of their own; the
// chooser shows how to pick a file.
TEST_F(YearReviewTest, F1AtTheChooserThePrinterQuestionAndACellShowsTheirHelp) {
  term_.Key(keys::kF1).Snap().Key(keys::kEnter);
  Pick(2);
  term_.Key(keys::kF4).Key(keys::kF1).Snap().Key(keys::kEnter).Key(keys::kEscape);
  term_.Key(keys::kEnter).Key(keys::kF1).Snap().Key(keys::kEnter).Key(keys::kEscape);
  term_.Key(keys::kEscape);
  Review([&](shell::App& app) {
    ASSERT_TRUE(app.printer.SetPort(dir_.file("no-such-folder/printer.prn")).ok());
  });
  ASSERT_EQ(term_.snapshots().size(), 3u);
  EXPECT_TRUE(SnapHas(0, "CHOOSE A FILE"));
  EXPECT_TRUE(SnapHas(1, "  Printer Not On Line - Do You Want To Try Again ?"));
  EXPECT_TRUE(SnapHas(1, "Switch the printer on and answer YES to print the item"));
  EXPECT_TRUE(SnapHas(2, "CORRECTING A CLOSED YEAR"));
  EXPECT_FALSE(FileExists("no-such-folder/printer.prn"));
}

}  // namespace
}  // namespace tillora::testing
