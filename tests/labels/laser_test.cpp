// Price tags, bin labels and bar-code labels on a laser printer: the dialog,
// and where the printer puts what it gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "labels_fixture.h"
#include "pcl_pages.h"

namespace tillora::labels::testing {
namespace {

using con::keys::kEnter;
using con::keys::kEscape;

const std::string kEsc = "\x1B";
const std::string kSetUp =
    kEsc + "E" + kEsc + "&l0O" + kEsc + "(8U" + kEsc + "(s3T" + kEsc + "(s10H" + kEsc + "(s0P";
const std::string kEnd = "\f" + kEsc + "(s10H" + kEsc + "E";

// Dots of a text row and of a column at 10 and 15 characters per inch.
int Line(int row) {
  return row * 50;
}
int Col10(int col) {
  return col * 30;
}
int Col15(int col) {
  return col * 20;
}

const PlacedText* TextAt(const Page& page, int x, int y) {
  for (const PlacedText& t : page.texts) {
    if (t.x == x && t.y == y) return &t;
  }
  return nullptr;
}

class LaserTest : public LabelsTest {
 protected:
  // The keys of one laser choice: the menu letter, then for bar codes the
  // size letter, the copies and the paper tray; then Quit.
  void Choose(char choice, const std::string& copies, char size = 0) {
    Laser();
    term_.Key(choice);
    if (size != 0) term_.Key(size);
    Copies(copies);
    term_.Key('T').Idle().Key('Q');
  }
};

TEST_F(LaserTest, APrintoutSetsThePrinterUpAndResetsItAfterTheLastSheet) {
  MakeShop({"SL1"}, {Marked("101", "OAK SHELF")});
  Laser();
  term_.Key('P');
  Copies("1");
  term_.Key('M').Idle();  // manual feed
  term_.Then([&] { EXPECT_EQ(At(5, 30, 10), "┤ SELECT ├"); });
  term_.Key('Q');
  RunLab();
  std::string printed = Printed();
  EXPECT_EQ(printed.substr(0, kSetUp.size() + 5), kSetUp + kEsc + "&l2H");
  EXPECT_EQ(printed.substr(kSetUp.size() + 5, 6), kEsc + "(s15H");
  EXPECT_EQ(printed.substr(printed.size() - kEnd.size()), kEnd);
  EXPECT_EQ(term_.fallback_keys(), 0);
}

// 81 tags: 20 rows of four on the first sheet, the 81st at the top of the
// second. 80 tags fill one sheet, which is ejected once.
TEST_F(LaserTest, PriceTagsGoFourAcrossAndTheTwentyFirstRowStartsANewSheet) {
  MakeShop({"SL1"}, {Marked("7001", "ACME CHROME FAUCET HANDLES X", {{"UNITPRICE", Num(12.5)}})});
  for (int copies : {81, 80}) {
    SCOPED_TRACE(copies);
    std::filesystem::remove(port_);
    Choose('P', std::to_string(copies));
    RunLab();
    std::vector<Page> pages = ReadPcl(Printed());
    ASSERT_EQ(pages.size(), copies == 81 ? 2u : 1u);
    EXPECT_EQ(pages[0].texts.size(), 160u);
    const PlacedText* last = TextAt(pages[0], Col15(106), Line(57));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text, "ACME CHROME FAUCET HANDLES");
    const PlacedText* price = TextAt(pages[0], Col15(106), Line(58));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->text, "7001                12.50");
    if (copies == 81) {
      ASSERT_EQ(pages[1].texts.size(), 2u);
      EXPECT_NE(TextAt(pages[1], Col15(4), Line(0)), nullptr);
    }
  }
}

TEST_F(LaserTest, BinLabelsGoTwoAcrossTenToASheet) {
  MakeShop({"SL1"},
           {Marked("101", "OAK SHELF", {{"BASTOCK", Num(12)}, {"SUPPLIER", Text("MILL")}})});
  Choose('B', "11");
  RunLab();
  std::vector<Page> pages = ReadPcl(Printed());
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_NE(TextAt(pages[0], Col10(43), Line(49)), nullptr);
  EXPECT_EQ(TextAt(pages[0], Col10(43), Line(49))->text, "CODE : 101       ");
  EXPECT_EQ(TextAt(pages[0], Col10(2), Line(6))->text, "BASE : 12");
  EXPECT_EQ(TextAt(pages[0], Col10(2), Line(3)), nullptr) << "no size: its row stays empty";
  ASSERT_NE(TextAt(pages[1], Col10(2), Line(1)), nullptr);
  EXPECT_EQ(TextAt(pages[1], Col10(2), Line(10))->text, "SUPPL: MILL" + std::string(18, ' '));
}

// Small labels: 10 rows of 3, the 31st at row 1 of the next sheet. Large: 7
// rows of 2, the 15th at row 3. The code and price line is two or four rows
// under the bar code's row.
TEST_F(LaserTest, BarCodeLabelsFillTheirSheetsAndStartTheNextAtTheirFirstRow) {
  MakeShop({"SL1"}, {Marked("A1", "OAK SHELF", {{"SIZE", Text("2 FT")}})});
  struct Case {
    char size;
    int per_sheet;
    int first_row;
    int text_rows;  // from the bar code to the code and price
    int last_col;
  } cases[] = {{'S', 30, 1, 2, 57}, {'L', 14, 3, 4, 43}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::filesystem::remove(port_);
    Choose('C', std::to_string(c.per_sheet + 1), c.size);
    RunLab();
    std::vector<Page> pages = ReadPcl(Printed());
    ASSERT_EQ(pages.size(), 2u);
    int last_row = c.first_row + (c.size == 'S' ? 9 * 6 : 6 * 8);
    EXPECT_NE(TextAt(pages[0], Col10(c.last_col), Line(last_row + c.text_rows)), nullptr);
    const PlacedText* next = TextAt(pages[1], Col10(2), Line(c.first_row + c.text_rows));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->text.substr(0, 12), "A1          ");
    // The bars stand from one line above the label's row.
    ASSERT_FALSE(pages[1].rects.empty());
    EXPECT_EQ(pages[1].rects[0].y, Line(c.first_row - 1));
    EXPECT_EQ(pages[1].rects[0].x, Col10(2));
  }
}

TEST_F(LaserTest, BarCodesAreRefusedWhileOutputGoesToATextFile) {
  MakeShop({"SL1"}, {Marked("A1", "OAK SHELF")});
  std::string file = dir_.file("LABELS.TXT");
  Laser();
  term_.Key('C').Then([&] { EXPECT_TRUE(ScreenHas("Cannot Print Bar Codes To A Disk File")); });
  term_.Key(kEnter).Then([&] { EXPECT_EQ(At(5, 30, 10), "┤ SELECT ├"); });
  term_.Key('Q');
  RunLab([&](shell::App& app) { ASSERT_TRUE(app.printer.RedirectTo(file, false).ok()); });
  EXPECT_EQ(tillora::testing::ReadFileBytes(file), "");
  EXPECT_EQ(term_.fallback_keys(), 0);
}

TEST_F(LaserTest, EscapeStopsTheRunAfterTheCurrentLabelAndTheSheetIsEjected) {
  MakeShop({"SL1"}, {Marked("A1", "OAK SHELF")});
  Laser();
  term_.Key('C').Key('S');
  Copies("5");
  term_.Key('T').Key('x').Key(kEscape).Idle().Key('Q');
  RunLab();
  std::vector<Page> pages = ReadPcl(Printed());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].texts.size(), 2u * 2) << "two labels: code and price, name and size";
  EXPECT_EQ(Printed().substr(Printed().size() - kEnd.size()), kEnd);
  EXPECT_EQ(term_.fallback_keys(), 0);
}

TEST_F(LaserTest, WithoutMarkedItemsAnEmptySheetIsEjected) {
  MakeShop({"SL1"}, {{{"PLU", Text("101")}, {"PROD", Text("NOT MARKED")}}});
  Choose('B', "1");
  RunLab();
  EXPECT_EQ(Printed(), kSetUp + kEnd);
}

// Escape at the questions after the printer check goes back to the menu;
// at the size question and the printer check it ends LAB.
TEST_F(LaserTest, DeclinedQuestionsPrintNothing) {
  MakeShop({"SL1"}, {Marked("A1", "OAK SHELF")});
  struct Case {
    const char* name;
    std::function<void()> keys;
    bool back_to_menu;
  } cases[] = {
      {"Escape at the size", [&] { term_.Key('C').Key(kEscape); }, false},
      {"Escape at the last shipment", [&] { term_.Key('P').Key(kEscape); }, true},
      {"no copies",
       [&] {
         term_.Key('P');
         Copies("0");
       },
       true},
      {"Escape at the paper feed",
       [&] {
         term_.Key('B');
         Copies("2");
         term_.Key(kEscape);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Laser();
    c.keys();
    if (c.back_to_menu) term_.Then([&] { EXPECT_EQ(At(5, 30, 10), "┤ SELECT ├"); }).Key('Q');
    RunLab();
    EXPECT_FALSE(FileExists("printer.prn"));
    EXPECT_EQ(term_.fallback_keys(), 0);
  }
}

}  // namespace
}  // namespace tillora::labels::testing
