// The item form's working copy: cleared, read from a record, written back.
#include "inventory/item_copy.h"

#include <set>

#include <gtest/gtest.h>

#include "data/layouts.h"
#include "support/shop_fixture.h"

namespace tillora::testing {
namespace {

using db::Value;
using inventory::ItemCopy;

// A shop whose first item has a value that is not blank in every field, and
// whose second item is blank apart from its code.
class ItemCopyTest : public ShopTest {
 protected:
  // Opens SL1INV for tests that move between two records: record 1 is full, record 2 nearly blank.
  // The numeric fields get different values, since the number grows with the fields added so far,
  // and the text fields carry their own names. A value copied to the wrong field of those kinds
  // therefore shows up, and a field that was skipped stays blank.
  void SetUp() override {
    FieldValues full;
    for (const db::FieldDef& f : *data::LayoutFor("INV")) {
      Value v = f.type == db::FieldType::kCharacter ? Text("X" + f.name)
                : f.type == db::FieldType::kNumeric ? Num(1 + static_cast<int>(full.size()))
                : f.type == db::FieldType::kDate    ? Value::FromDate(Date::FromYmd(2026, 3, 4))
                : f.type == db::FieldType::kLogical ? Value::Logical(true)
                                                    : Value::Memo("a note");
      full.emplace_back(f.name, v);
    }
    MakeShop({"SL1"}, {full, {{"PLU", Text("2")}}});
    ASSERT_TRUE(inv_.Use("SL1INV").ok());
  }
  void TearDown() override { ASSERT_TRUE(inv_.Close().ok()); }

  db::Workspace ws_{*fs_, clock_};
  // A reference into ws_, so ws_ has to be declared before it: members are set up in the order of
  // declaration. No file is open at that point; SetUp creates the shop and then opens it here.
  db::WorkArea& inv_ = ws_.Select(1);
};

// The fields the write-back leaves as they are.
const std::set<std::string> kNotWritten = [] {
  // Working totals, stock and back-order fields and the notes; the loop below adds WK1 to WK53.
  // The copy test expects these to be blank after a write-back, so a field that Replace starts or
  // stops writing has to be changed here too.
  std::set<std::string> names = {"BKORDER", "NOTES", "YTDTOTAL", "YTDGROSS", "STOCKAD"};
  for (int w = 1; w <= 53; ++w) names.insert("WK" + std::to_string(w));
  return names;
}();

TEST_F(ItemCopyTest, AClearedCopyIsBlankToEachFieldsWidth) {
  ItemCopy c;
  EXPECT_EQ(c.XPROD, Value::Char(std::string(30, ' ')));
  EXPECT_EQ(c.XPLU, Value::Char(std::string(10, ' ')));
  EXPECT_EQ(c.XCLASS, Value::Char(std::string(13, ' ')));
  EXPECT_EQ(c.XSIZE, Value::Char(std::string(6, ' ')));
  EXPECT_EQ(c.XSUPPLIER, Value::Char(std::string(22, ' ')));
  EXPECT_EQ(c.XNOTES, Value::Memo(""));
  EXPECT_EQ(c.XPKG, Value::Number(0, 4, 0));
  EXPECT_EQ(c.XUNITCOST, Value::Number(0, 7, 2));
  EXPECT_EQ(c.XYTDGROSS, Value::Number(0, 10, 2));
  EXPECT_EQ(c.XPRO[8], Value::Number(0, 6, 0));
  EXPECT_EQ(c.XPRICE[3], Value::Number(0, 7, 2));
  EXPECT_EQ(c.XLASTUPD, Value::FromDate(Date()));
  EXPECT_EQ(c.XBKRECV, Value::FromDate(Date()));
  EXPECT_EQ(c.XPRTFLAG, Value::Logical(false));
  EXPECT_EQ(c.XTAXABLE, Value::Logical(false));
  // The copy of the phantom record past the end is the cleared copy.
  ASSERT_TRUE(inv_.GoTo(3).ok());
  ItemCopy phantom = ItemCopy::Retrieve(inv_);
  EXPECT_EQ(phantom.XPROD, c.XPROD);
  EXPECT_EQ(phantom.XLST[11], c.XLST[11]);
}

TEST_F(ItemCopyTest, ARecordCopiedAndWrittenBackGivesEveryFieldButTheKeptOnes) {
  ASSERT_TRUE(inv_.GoTo(1).ok());
  ItemCopy c = ItemCopy::Retrieve(inv_);
  EXPECT_EQ(c.XPROD.text().substr(0, 5), "XPROD");
  // The monthly arrays count from 0, so index 8 is September, 0 January and 11 December. The slots
  // shift in the same way: XYTD[3] is YTD4.
  EXPECT_EQ(c.XPRO[8], inv_.Get("SEPRO"));
  EXPECT_EQ(c.XACT[0], inv_.Get("JANACT"));
  EXPECT_EQ(c.XLST[11], inv_.Get("DECLST"));
  EXPECT_EQ(c.XYTD[3], inv_.Get("YTD4"));
  EXPECT_EQ(c.XPRICE[0], inv_.Get("PRICE1"));
  EXPECT_EQ(c.XBKORDER, inv_.Get("BKORDER"));  // read, though never written back
  EXPECT_EQ(c.XYTDTOTAL, inv_.Get("YTDTOTAL"));
  EXPECT_EQ(c.XNOTES.text(), "a note");

  ASSERT_TRUE(inv_.GoTo(2).ok());
  // Replace writes to the record the work area stands on, not the one the copy came from. It also
  // accepts the code of record 1 for record 2: whether a code is already taken is not checked at
  // this level.
  ASSERT_TRUE(c.Replace(inv_).ok());
  for (int pos = 1; pos <= inv_.FieldCount(); ++pos) {
    // Field positions count from 1, the layout from 0.
    const db::FieldDef& f = inv_.layout()[pos - 1];
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(inv_.GoTo(1).ok());
    // Both records are read through one work area, so the source value has to be fetched before
    // moving to record 2.
    Value source = inv_.Get(pos);
    ASSERT_TRUE(inv_.GoTo(2).ok());
    // Record 2 held nothing but its code beforehand, so a field that is not written must still be
    // blank.
    EXPECT_EQ(inv_.Get(pos), kNotWritten.count(f.name) ? Value::BlankOf(f) : source);
  }
}

TEST_F(ItemCopyTest, APackOfNoneIsOneAndNoAdjustedCostIsTheWholesaleCost) {
  struct Case {
    double pkg, unitcost, adjcost;
    double stored_pkg, stored_adjcost;
  } cases[] = {
      {0, 1.25, 0, 1, 1.25},      {0, 1.25, 2.10, 1, 2.10}, {12, 1.25, 0, 12, 1.25},
      {12, 1.25, 1.40, 12, 1.40}, {6, 0, 0, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "pkg " << c.pkg << ", cost " << c.unitcost << ", adjusted " << c.adjcost);
    // A new copy for each case, because Replace changes the pack quantity in the copy it is called
    // on.
    ItemCopy copy;
    copy.XPKG = Value::Number(c.pkg, 4, 0);
    copy.XUNITCOST = Value::Number(c.unitcost, 7, 2);
    copy.XADJCOST = Value::Number(c.adjcost, 7, 2);
    ASSERT_TRUE(inv_.GoTo(2).ok());
    ASSERT_TRUE(copy.Replace(inv_).ok());
    EXPECT_EQ(inv_.Get("PKG").number(), c.stored_pkg);
    EXPECT_EQ(inv_.Get("ADJCOST").number(), c.stored_adjcost);
    EXPECT_EQ(inv_.Get("UNITCOST").number(), c.unitcost);
    // The working pack quantity follows; the working adjusted cost does not.
    EXPECT_EQ(copy.XPKG, Value::Number(c.stored_pkg, 4, 0));
    EXPECT_EQ(copy.XADJCOST.number(), c.adjcost);
  }
}

TEST_F(ItemCopyTest, WritingOntoNoRecordFails) {
  ItemCopy copy = ItemCopy::Retrieve(inv_);
  // The copy itself was read from a real record; it is the position that makes the write fail. The
  // unchanged count shows that Replace does not add a record in that case.
  ASSERT_TRUE(inv_.GoTo(3).ok());  // past the last record
  EXPECT_EQ(copy.Replace(inv_).code(), Status::Code::kInvalidArgument);
  EXPECT_EQ(inv_.RecCount(), 2u);
}

}  // namespace
}  // namespace tillora::testing
