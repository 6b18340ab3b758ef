// On-hand adjustments: the signed quantity, the screen and the audit trail.
#include <gtest/gtest.h>

#include "screen/console/key.h"
#include "stock_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

const Date kToday = Date::FromYmd(2026, 12, 20);

class AdjustmentTest : public StockTest {
 protected:
  void SetUp() override {
    MakeShop(
        {"SL1"},
        {{{"PLU", Text("1234")}, {"PROD", Text("WIDGET")}, {"ONHAND", Num(25)}},
         {{"PLU", Text("2000")}, {"PROD", Text("BOLT")}, {"SIZE", Text("M6")}, {"ONHAND", Num(7)}},
         {{"PLU", Text("3000")}, {"PROD", Text("NUT")}, {"ONHAND", Num(25)}}});
  }
  // This only queues keys. The routine reads them once Run starts, so calls must follow the order
  // of its prompts.
  void Adjust(const std::string& code, const std::string& change) {
    term_.Type(code).Key(keys::kEnter).Type(change).Key(keys::kEnter);
  }
};

// On hand goes from 25 + 10 to 35 for item 1 and from 25 - 30 to -5 for item 3, so a result below
// zero is stored as it is. The lone Enter before Run is an empty code, which ends the entries.
TEST_F(AdjustmentTest, AdjustmentsAddAndSubtractAndTheTrailWarnsBelowZero) {
  term_.Key('Y');
  Adjust("1234", "10");
  // Snap sits between the code and the quantity, so snapshot 0 holds the quantity prompt while
  // item 2000 still has 7 on hand.
  term_.Type("2000").Key(keys::kEnter).Snap().Type("0").Key(keys::kEnter);  // 0: nothing
  Adjust("3000", "-30");
  term_.Key(keys::kEnter);
  Run("INVREAD");

  EXPECT_EQ(SnapRow(0, 18), Centred("  BOLT M6 / On Hand Qty Is 7"));
  EXPECT_EQ(SnapRow(0, 20), Centred("  Use A Minus Sign To Subtract (i.e. -10)"));
  EXPECT_TRUE(SnapHas(0, "Quantity To Add Or Subtract "));
  EXPECT_EQ(Field("SL1", 1, "ONHAND"), 35);
  EXPECT_EQ(Field("SL1", 2, "ONHAND"), 7);
  // The blank date shows that a change of 0 leaves the record alone; a stored 7 + 0 would look the
  // same in ONHAND.
  EXPECT_TRUE(Item("SL1", 2).fields["LASTUPD"].date().IsBlank());
  EXPECT_EQ(Field("SL1", 3, "ONHAND"), -5);
  EXPECT_EQ(Item("SL1", 3).fields["LASTUPD"].date(), kToday);
  // Rows 18 and 20 are cleared once the quantity is given.
  EXPECT_EQ(Row(18), std::string(80, ' '));
  Printout printed = Printed();
  ExpectLines(printed.lines, Golden("adjustment.txt"));
  EXPECT_TRUE(printed.ejected);
}

// The first adjustment is already stored when Escape comes, so item 1 keeps its 35. The typed -5
// is dropped and item 3 stays at 25.
TEST_F(AdjustmentTest, EscapeOnTheQuantityEndsAtOnceWithoutAnEject) {
  term_.Key('Y');
  Adjust("1234", "10");
  term_.Type("3000").Key(keys::kEnter).Type("-5").Key(keys::kEscape);
  term_.Type("2000").Key(keys::kEnter);  // never read
  Run("INVREAD");
  EXPECT_EQ(Field("SL1", 1, "ONHAND"), 35);
  EXPECT_EQ(Field("SL1", 3, "ONHAND"), 25);
  Printout printed = Printed();
  EXPECT_FALSE(printed.ejected);
  std::vector<std::string> golden = Golden("adjustment.txt");
  // The trail breaks off after the first item, so it must equal the first 8 lines of the golden
  // file used for the full run.
  ExpectLines(printed.lines, std::vector<std::string>(golden.begin(), golden.begin() + 8));
  EXPECT_EQ(term_.pending(), 5u);  // "2000" and Enter were left
}

TEST_F(AdjustmentTest, AnUnknownCodeIsSaidAndTheCodeAskedAgain) {
  term_.Key('N');
  term_.Type("77").Key(keys::kEnter).Snap();
  Adjust("2000", "-2");
  term_.Key(keys::kEscape);
  Run("INVREAD");
  EXPECT_EQ(SnapRow(0, 19), Centred("77 Not Found"));
  EXPECT_TRUE(SnapHas(0, "Enter A Product Code (F3 For List)"));
  EXPECT_EQ(Field("SL1", 2, "ONHAND"), 5);
  EXPECT_FALSE(FileExists("printer.prn"));  // no audit trail wanted
}

}  // namespace
}  // namespace tillora::testing
