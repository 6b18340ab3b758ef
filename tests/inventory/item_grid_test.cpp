// The browse grid: its frame and columns, the movement and function keys, and
// cell editing with what a change sets off.
#include "inventory/item_grid.h"

#include <gtest/gtest.h>

#include "item_screens_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;
using db::Value;

// Columns on the screen when the grid is panned home: MARK at 1, CODE at 8,
// ITEM at 21.
constexpr int kMarkCol = 1, kCodeCol = 8, kItemCol = 21;
constexpr int kFirstRow = 5;

class ItemGridTest : public ItemScreensTest {
 protected:
  void SetUp() override {
    FieldValues apple = {{"PLU", Text("101")}, {"PROD", Text("APPLE")}, {"ONHAND", Num(10)}};
    FieldValues banana = {{"PLU", Text("102")}, {"PROD", Text("BANANA")}};
    FieldValues cherry = {{"PLU", Text("103")}, {"PROD", Text("CHERRY")}, {"PRICE1", Num(2)}};
    for (int m = 1; m <= 12; ++m) cherry.push_back({data_month(m), Num(10)});
    cherry.push_back({"YTDTOTAL", Num(50)});
    MakeShop({"SL1"}, {apple, banana, cherry});
  }
  static std::string data_month(int m) {
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    return std::string(kMonths[m - 1]) + "ACT";
  }
  // n Rights from CODE: the highlight on column 2 + n.
  void ToColumn(int col) {
    for (int i = 2; i < col; ++i) term_.Nav(keys::kRight);
  }
  // Lets the grid draw itself fully, then records the screen.
  void Look() { term_.Idle().Snap(); }
  const con::ScreenBuffer& Snap(size_t n) { return term_.snapshots().at(n); }
};

TEST_F(ItemGridTest, TheGridIsFramedTitledAndStartsOnTheCode) {
  Look();
  term_.Nav(keys::kLeft).Nav(keys::kHome).Key(keys::kCtrlHome);
  Look();
  Run("BRWS");
  const con::ScreenBuffer& s = Snap(0);
  EXPECT_EQ(s.TextAt(1, 0, 80),
            "┌" + Repeat("─", 30) + " APPLE   Code:101 " + Repeat("─", 30) + "┐");
  EXPECT_EQ(s.TextAt(2, 0, 80), "╞" + Repeat("═", 78) + "╡");
  EXPECT_EQ(s.TextAt(3, 0, 25), "│MARK │ CODE       │ ITEM");
  EXPECT_EQ(s.TextAt(4, 0, 22), "╞═════╤════════════╤══");
  EXPECT_EQ(s.TextAt(kFirstRow, 0, 26), "│N    │ 101        │ APPLE");
  EXPECT_EQ(s.TextAt(23, 0, 8), "╘═════╧═");
  EXPECT_EQ(s.TextAt(24, 0, 80),
            " F1Help F2View F3Find F4Print F5Dele F6Lock F7Mark F8Hist F9Text F10Exit  ←↓↑→  ");
  // The highlight is on the code, never on the mark, whatever the keys.
  for (size_t n : {0, 1}) {
    EXPECT_EQ(Snap(n).at(kFirstRow, kCodeCol).attr, 0x71) << n;  // B/W
    EXPECT_EQ(Snap(n).at(kFirstRow, kMarkCol).attr, 0x31) << n;  // B/BG
  }
}

TEST_F(ItemGridTest, F6FreezesOnlyTheSecondToFourthColumns) {
  ToColumn(5);
  term_.Key(keys::kF6).Snap().Key(keys::kEnter);
  term_.Nav(keys::kLeft).Nav(keys::kLeft).Key(keys::kF6);
  Look();
  term_.Key(keys::kF6);
  Look();
  Run("BRWS");
  EXPECT_TRUE(SnapHas(0, "You can freeze the display at columns"));
  EXPECT_EQ(Snap(1).TextAt(0, 0, 19), "Columns Frozen At 3");
  EXPECT_EQ(Snap(2).TextAt(0, 0, 19), std::string(19, ' '));
  EXPECT_EQ(Snap(2).at(kFirstRow, kCodeCol).attr, 0x71);  // released and panned home
}

TEST_F(ItemGridTest, ANameChangeInNameOrderMovesTheRowToItsPlace) {
  ToColumn(3);
  term_.Type("ZUCCHINI").Key(keys::kEnter);
  Look();
  Run("BRWS", 3, shell::SortOrder::kName);
  const con::ScreenBuffer& s = Snap(0);
  EXPECT_EQ(s.TextAt(kFirstRow, kItemCol, 8), "BANANA  ");
  EXPECT_EQ(s.TextAt(kFirstRow + 1, kItemCol, 8), "CHERRY  ");
  EXPECT_EQ(s.TextAt(kFirstRow + 2, kItemCol, 8), "ZUCCHINI");
  EXPECT_EQ(s.at(kFirstRow + 2, kItemCol).attr, 0x71);
  EXPECT_TRUE(s.TextAt(1, 0, 80).find(" ZUCCHINI   Code:101 ") != std::string::npos);
  EXPECT_EQ(ItemText(1, "PROD"), "ZUCCHINI");
}

// An entry ended with PgDn moves down a row only when its record stayed in
// its place; one that moved is drawn around where it went, and stays lit.
TEST_F(ItemGridTest, PgDnAfterAChangeThatMovedTheRowStaysOnIt) {
  term_.Nav(keys::kDown).Nav(keys::kDown);
  ToColumn(3);
  term_.Key(keys::kCtrlY).Type("AARDVARK").Key(keys::kPgDn);
  Look();
  Run("BRWS", 3, shell::SortOrder::kName);
  const con::ScreenBuffer& s = Snap(0);
  EXPECT_EQ(s.TextAt(kFirstRow, kItemCol, 8), "AARDVARK");
  EXPECT_EQ(s.at(kFirstRow, kItemCol).attr, 0x71);
  EXPECT_TRUE(s.TextAt(1, 0, 80).find(" AARDVARK   Code:103 ") != std::string::npos);
}

// CHERRY sold 10 a month (120) and has a total of 50.
TEST_F(ItemGridTest, ATotalTypedInTheGridIsKeptWithTheMonthlySalesWarning) {
  term_.Nav(keys::kDown).Nav(keys::kDown);
  ToColumn(27);
  term_.Type("100").Nav(keys::kDown).Snap().Key(keys::kEnter);
  Look();
  Run("BRWS");
  EXPECT_TRUE(SnapHas(0, "WARNING - Sum of monthly sales does not agree with the YTD total:"));
  EXPECT_TRUE(SnapHas(0, "Sum of monthly sales...: 120"));
  EXPECT_TRUE(SnapHas(0, "YTD Total:.............: 100"));
  EXPECT_TRUE(SnapHas(0, "ITEM: CHERRY      103"));
  EXPECT_EQ(Item(3, "YTDTOTAL").number(), 100);
  // The Down that ended the entry was dropped: the highlight stays on CHERRY.
  const con::ScreenBuffer& s = Snap(1);
  EXPECT_TRUE(s.TextAt(1, 0, 80).find(" CHERRY   Code:103 ") != std::string::npos);
}

TEST_F(ItemGridTest, ASoldQuantityOrAPriceRecomputesTheYearToDateFigures) {
  term_.Nav(keys::kDown).Nav(keys::kDown);
  ToColumn(19);
  term_.Type("5").Key(keys::kEnter).Key(keys::kEnter);  // Enter also closes the warning
  term_.Nav(keys::kRight).Type("3").Key(keys::kEnter);
  Run("BRWS");
  EXPECT_EQ(Item(3, "YTD1").number(), 5);
  EXPECT_EQ(Item(3, "PRICE1").number(), 3);
  EXPECT_EQ(Item(3, "YTDTOTAL").number(), 5);
  EXPECT_EQ(Item(3, "YTDGROSS").number(), 15);
}

TEST_F(ItemGridTest, TheReceivedQuestionComesOnceAndYesAddsEveryEntryToTheStock) {
  ToColumn(18);
  term_.Type("4").Nav(keys::kDown).Snap().Key(keys::kEnter);
  term_.Type("6").Key(keys::kEnter);
  Look();
  Run("BRWS");
  EXPECT_TRUE(SnapHas(0, "Add Entries In This Column To The On Hand Figures ?"));
  EXPECT_FALSE(SnapHas(1, "Add Entries"));
  EXPECT_EQ(Item(1, "RECVD").number(), 4);
  EXPECT_EQ(Item(1, "ONHAND").number(), 14);
  EXPECT_EQ(Item(1, "LASTSHIP").date(), clock_.Today());
  EXPECT_EQ(Item(2, "ONHAND").number(), 6);
}

TEST_F(ItemGridTest, NoToTheReceivedQuestionOnlyRecordsTheQuantity) {
  ToColumn(18);
  term_.Type("4").Key(keys::kEnter).Key(keys::kRight).Key(keys::kEnter);
  Run("BRWS");
  EXPECT_EQ(Item(1, "RECVD").number(), 4);
  EXPECT_EQ(Item(1, "ONHAND").number(), 10);
  EXPECT_TRUE(Item(1, "LASTSHIP").date().IsBlank());
}

TEST_F(ItemGridTest, ACodeAnotherItemHasIsRefusedInTheGridToo) {
  term_.Type("102").Key(keys::kEnter).Snap().Key(keys::kEnter);
  Look();
  Run("BRWS");
  EXPECT_TRUE(SnapHas(0, "102 Already Exists"));
  EXPECT_EQ(ItemText(1, "PLU"), "101");
  EXPECT_EQ(Snap(1).TextAt(kFirstRow, kCodeCol, 10), "101       ");
}

// As in Browse, a cell typed full waits for Enter also in the grid the edit
// screen starts: the Enter does not open the cell again and swallow the F7.
TEST_F(ItemGridTest, AFullCellWaitsForEnterAlsoInTheGridOfTheEditScreen) {
  term_.Key(keys::kDown).Key(keys::kDown).Key(keys::kEnter).Key(keys::kF2);  // First Item
  ToColumn(10);
  term_.Type("4.25").Key(keys::kEnter).Key(keys::kF7).Key(keys::kF10);
  Run("FINDREC");
  EXPECT_EQ(Item(1, "UNITPRICE").number(), 4.25);
  EXPECT_TRUE(Item(1, "PRTFLAG").logical());
  EXPECT_EQ(term_.fallback_keys(), 0);
}

// The edit screen moved on to CHERRY: back in the grid, CHERRY is
// highlighted with the items before it above, no page row left blank.
TEST_F(ItemGridTest, BackFromTheEditScreenTheGridStandsOnItsRecord) {
  term_.Key(keys::kF2).Key(keys::kDown).Key(keys::kDown).Key(keys::kF2);
  Look();
  Run("BRWS");
  const con::ScreenBuffer& s = Snap(0);
  EXPECT_EQ(s.TextAt(kFirstRow, kItemCol, 6), "APPLE ");
  EXPECT_EQ(s.TextAt(kFirstRow + 1, kItemCol, 6), "BANANA");
  EXPECT_EQ(s.TextAt(kFirstRow + 2, kItemCol, 6), "CHERRY");
  EXPECT_EQ(s.at(kFirstRow + 2, kCodeCol).attr, 0x71);
  EXPECT_TRUE(s.TextAt(1, 0, 80).find(" CHERRY   Code:103 ") != std::string::npos);
}

TEST_F(ItemGridTest, EscapeLeavesTheCellAsItWas) {
  const std::string before = InventoryBytes();
  term_.Type("999").Key(keys::kEscape);
  ToColumn(11);
  term_.Type("5").Key(keys::kEscape).Key(keys::kCtrlHome);
  Look();
  Run("BRWS");
  EXPECT_EQ(InventoryBytes(), before);
  EXPECT_EQ(Snap(0).TextAt(kFirstRow, kCodeCol, 10), "101       ");
}

TEST_F(ItemGridTest, ABrowseOnlyUserIsToldOncePerRunAndEditsNothing) {
  const std::string before = InventoryBytes();
  term_.Type("9").Snap().Key(keys::kEnter).Key(keys::kEnter).Snap();
  Run("BRWS", 1);
  EXPECT_TRUE(SnapHas(0, "Sorry - You Have Browse Priviledges Only"));
  EXPECT_FALSE(SnapHas(1, "Sorry"));
  EXPECT_EQ(InventoryBytes(), before);
}

TEST_F(ItemGridTest, F7TogglesTheMarkOfTheHighlightedItem) {
  term_.Nav(keys::kDown).Key(keys::kF7);
  Look();
  Run("BRWS", 1);
  EXPECT_EQ(Snap(0).TextAt(kFirstRow + 1, kMarkCol, 1), "Y");
  EXPECT_FALSE(Item(1, "PRTFLAG").logical());
  EXPECT_TRUE(Item(2, "PRTFLAG").logical());
}

TEST_F(ItemGridTest, F3MovesTheGridToTheItemFound) {
  term_.Key(keys::kF3).Key(keys::kEnter).Type("103").Key(keys::kEnter);
  Look();
  term_.Key(keys::kF3).Key(keys::kEnter).Type("999").Key(keys::kEnter).Key(keys::kEnter);
  Look();
  Run("BRWS");
  EXPECT_TRUE(Snap(0).TextAt(1, 0, 80).find(" CHERRY   Code:103 ") != std::string::npos);
  EXPECT_EQ(Snap(0).at(kFirstRow + 2, kCodeCol).attr, 0x71);
  // Not found: the grid stays on the item it showed.
  EXPECT_EQ(Snap(1).at(kFirstRow + 2, kCodeCol).attr, 0x71);
}

TEST_F(ItemGridTest, F4PrintsTheItemRecordOfTheItemUnderTheHighlight) {
  term_.Nav(keys::kDown).Key(keys::kF4);  // BANANA, in code order
  shell::App& app = AppAt("SL1");
  ASSERT_TRUE(app.printer.SetPort(dir_.file("lpt1.prn")).ok());
  (*app.routines.Find("BRWS"))(app);
  std::string printed = ReadFileBytes(dir_.file("lpt1.prn"));
  EXPECT_NE(printed.find("Item Name....: BANANA"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Item Code....: 102"), std::string::npos) << printed;
}

}  // namespace
}  // namespace tillora::testing
