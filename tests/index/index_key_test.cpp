// How values become key bytes, and the record orders that key expressions give.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/engine/expression.h"
#include "data/engine/ntx_index.h"
#include "index/index_test_util.h"
#include "platform/file_system.h"
#include "support/temp_dir.h"

namespace tillora::db {
namespace {

using testing::ValueRecord;

// Keys are compared as bytes, so the bytes themselves must give the order. Numbers are zero-filled
// to the key size; for a negative one each character c of that text becomes 92 - c, so '0' turns
// into ',' and '5' into an apostrophe, while '.' stays itself. Those replacements for digits all
// sort below '0', and a larger magnitude gives smaller bytes, which puts -12 before -5.
TEST(MakeIndexKeyTest, EncodesEachType) {
  struct Case {
    const char* what;
    Value value;
    int size;
    int decimals;
    std::string key;
  };
  // The explicit lengths on the strings with \0 matter, as a plain literal would stop at the first
  // NUL. -0.4 rounds to zero and takes the same key as 0, with no negative form, and 1e12 needs 13
  // digits, so a key of 10 is filled with asterisks.
  const Case cases[] = {
      {"short text", Value::Char("AB"), 4, 0, "AB  "},
      {"long text", Value::Char("ABCDEF"), 4, 0, "ABCD"},
      {"memo text", Value::Memo("note"), 6, 0, "note  "},
      {"positive", Value::Number(5), 10, 0, "0000000005"},
      {"zero", Value::Number(0), 4, 0, "0000"},
      {"negative", Value::Number(-5), 10, 0, ",,,,,,,,,'"},
      {"negative rounding to zero", Value::Number(-0.4), 4, 0, "0000"},
      {"rounded half away", Value::Number(1.5), 10, 0, "0000000002"},
      {"decimals", Value::Number(12.5, 8, 2), 8, 2, "00012.50"},
      {"negative decimals", Value::Number(-12.5, 8, 2), 8, 2, ",,,+*.',"},
      {"every digit", Value::Number(-1234567890.0), 11, 0, ",+*)('&%$#,"},
      {"too wide", Value::Number(1e12), 10, 0, "**********"},
      {"date", Value::FromDate(Date::FromYmd(2024, 3, 5)), 8, 0, "20240305"},
      {"blank date", Value::FromDate(Date()), 8, 0, "        "},
      {"date in a longer key", Value::FromDate(Date::FromYmd(1999, 12, 31)), 10, 0,
       std::string("19991231\0\0", 10)},
      {"true", Value::Logical(true), 1, 0, "T"},
      {"false", Value::Logical(false), 2, 0, std::string("F\0", 2)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeIndexKey(c.value, c.size, c.decimals), c.key) << c.what;
  }
}

// Each order is found the whole way: compile the expression, make a key per record, build a real
// index file in the temporary folder and scan it forward.
class KeyOrderTest : public ::testing::Test {
 protected:
  void SetUp() override { fs_ = NewPosixFileSystem(); }

  // Record numbers in the order of an index on `text` over `records`.
  std::vector<uint32_t> Order(const std::string& text, const std::vector<ValueRecord>& records,
                              int expected_width) {
    auto e = Expression::Compile(text, layout_);
    EXPECT_TRUE(e.ok()) << e.status().ToString();
    // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is recorded
    // above and an empty order returned before e is dereferenced.
    if (!e.ok()) return {};
    EXPECT_EQ(e->width(), expected_width) << text;
    // The index gets the same width and decimals as MakeIndexKey below, so the keys have the size
    // the index is created with.
    NtxInfo info{text, 'C', e->width(), e->decimals(), false, false};
    auto index = NtxIndex::Create(*fs_, dir_.file("ORDER.NTX"), info).value();
    std::vector<IndexEntry> entries;
    for (size_t i = 0; i < records.size(); ++i) {
      // Record numbers start at 1, so records[0] is record 1 in the expected lists.
      entries.push_back({MakeIndexKey(e->Evaluate(records[i]), e->width(), e->decimals()),
                         static_cast<uint32_t>(i + 1)});
    }
    // The entries go in by record number, not by key, so the sorting is left to Build.
    EXPECT_TRUE(index->Build(entries).ok());
    std::vector<uint32_t> order;
    for (const auto& entry : testing::ScanForward(*index)) order.push_back(entry.second);
    return order;
  }

  ValueRecord Item(const std::string& plu, const std::string& prod, const std::string& cls = "",
                   double gross = 0, Date sold = Date()) {
    auto pad = [](std::string s, size_t n) {
      s.resize(n, ' ');
      return s;
    };
    // The values must follow the field order of layout_, with text padded to the widths given
    // there.
    return ValueRecord(
        layout_, {Value::Char(pad(plu, 10)), Value::Char(pad(prod, 30)), Value::Char(pad(cls, 13)),
                  Value::Number(gross, 10, 2), Value::FromDate(sold)});
  }

  const Layout layout_ = {{"PLU", FieldType::kCharacter, 10, 0},
                          {"PROD", FieldType::kCharacter, 30, 0},
                          {"CLASS", FieldType::kCharacter, 13, 0},
                          {"YTDGROSS", FieldType::kNumeric, 10, 2},
                          {"LASTSALE", FieldType::kDate, 8, 0}};
  testing::TempDir dir_;
  std::unique_ptr<FileSystem> fs_;
};

// Codes without digits are 0 and come before every positive code, negative
// codes before them, and decimals round to the key's whole numbers.
TEST_F(KeyOrderTest, NumericValueOfTheCode) {
  std::vector<ValueRecord> items;
  for (const char* plu : {"ABC", "", "-5", "12", "3", "1.4", "1.5", "-12", "7X", "0", "2"}) {
    items.push_back(Item(plu, "x"));
  }
  // "1.5" rounds to 2 and ties with record 11, so record 7 comes first by its number; "7X" counts
  // as 7.
  EXPECT_EQ(Order("VAL(PLU)", items, 10),
            (std::vector<uint32_t>{8, 3, 1, 2, 10, 6, 7, 11, 5, 9, 4}));
  // As text, blanks come first, then '-', digits and letters. "1.4" precedes "12" because '.'
  // sorts below '2'.
  EXPECT_EQ(Order("PLU", items, 10), (std::vector<uint32_t>{2, 8, 3, 10, 6, 7, 4, 11, 5, 9, 1}));
}

TEST_F(KeyOrderTest, NamesUpperCaseDescendingAndByClass) {
  std::vector<ValueRecord> items = {Item("1", "apple", "FRUIT"), Item("2", "Banana", "FRUIT"),
                                    Item("3", "APPLE", "BAKERY"), Item("4", "cherry", "BAKERY"),
                                    Item("5", "Banana", "AAA")};
  // Capitals sort before small letters, so "APPLE" and "Banana" come before "apple".
  EXPECT_EQ(Order("PROD", items, 30), (std::vector<uint32_t>{3, 2, 5, 1, 4}));
  EXPECT_EQ(Order("UPPER(PROD)", items, 30), (std::vector<uint32_t>{1, 3, 2, 5, 4}));
  // Reversed, but equal names still in record order.
  EXPECT_EQ(Order("DESCEND(PROD)", items, 30), (std::vector<uint32_t>{4, 1, 2, 5, 3}));
  // The class is padded to 13 characters, so names are compared only within equal classes.
  EXPECT_EQ(Order("CLASS+PROD", items, 43), (std::vector<uint32_t>{5, 3, 4, 2, 1}));
}

// The highest figure first, equal figures in table order; dates with blank
// dates first.
TEST_F(KeyOrderTest, DescendingFiguresAndDates) {
  std::vector<ValueRecord> items = {
      Item("1", "a", "", 10.5, Date::FromYmd(2024, 1, 2)),
      Item("2", "b", "", -3, Date()),
      Item("3", "c", "", 250, Date::FromYmd(2023, 12, 31)),
      Item("4", "d", "", 10.5, Date::FromYmd(2024, 1, 1)),
      Item("5", "e", "", 0, Date()),
  };
  // The figures are negated: 250 becomes -250 and leads, and -3 becomes 3 and ends the list.
  // Records 1 and 4 tie at 10.5 and stay in record order in both directions.
  EXPECT_EQ(Order("DESCEND(YTDGROSS)", items, 13), (std::vector<uint32_t>{3, 1, 4, 5, 2}));
  EXPECT_EQ(Order("YTDGROSS", items, 10), (std::vector<uint32_t>{2, 5, 1, 4, 3}));
  // A blank date gives eight blanks, which sort below any digit.
  EXPECT_EQ(Order("DTOS(LASTSALE)", items, 8), (std::vector<uint32_t>{2, 5, 3, 4, 1}));
}

}  // namespace
}  // namespace tillora::db
