/*
 * Drives the pick list SMALL from typed keys to the record it leaves current. SetUp writes two
 * indexed tables to disk and closes them, so a list has to open its source itself unless the test
 * has done so. Tests queue keys and screen checks first, because the checks run only while SMALL
 * waits for keys. After the call they read the returned key, the table's position and the restored
 * screen. Sources that can't be listed return without drawing.
 */
#include "screen/pick_list.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "kit_fixture.h"
#include "platform/cp437.h"

namespace tillora::ui {
namespace {

using con::keys::kEnter;
using con::keys::kEscape;
using db::Value;

// In index order; appended in reverse, so record numbers run the other way
// (MELON is record 1, APPLE record 15).
const char* const kFruit[] = {"APPLE", "APRICOT", "BANANA", "BLUEBERRY", "CHERRY",
                              "DATE",  "ELDER",   "FIG",    "GRAPE",     "GUAVA",
                              "KIWI",  "LEMON",   "LIME",   "MANGO",     "MELON"};
// Must match the number of names in kFruit, since SetUp counts down from it to write one record
// for each.
constexpr int kFruitCount = 15;

// Supplies the tables, the expected row texts and the highlight check. Items are numbered from 1
// in index order, so Row(1) is APPLE and Row(15) is MELON.
class PickListTest : public KitTest {
 protected:
  void SetUp() override {
    db::Layout layout = {{"NAME", db::FieldType::kCharacter, 10, 0},
                         {"CODE", db::FieldType::kCharacter, 3, 0}};
    ASSERT_TRUE(db::CreateTable(*fs_, clock_, "fruit.dbf", layout).ok());
    ASSERT_TRUE(db::CreateTable(*fs_, clock_, "empty.dbf", layout).ok());
    db::WorkArea& area = db_.Select(1);
    ASSERT_TRUE(area.Use("fruit").ok());
    // Counting down gives item n the record number 16 - n: BANANA, item 3, becomes record 13.
    // Index order and record order therefore can't be mistaken for each other.
    for (int i = kFruitCount - 1; i >= 0; --i) {
      ASSERT_TRUE(area.AppendBlank().ok());
      ASSERT_TRUE(area.Put("NAME", Value::Char(kFruit[i])).ok());
      char code[8];
      // The code carries the item number, C01 for APPLE to C15 for MELON, and just fills the
      // 3-character field.
      std::snprintf(code, sizeof code, "C%02d", i + 1);
      ASSERT_TRUE(area.Put("CODE", Value::Char(code)).ok());
    }
    ASSERT_TRUE(area.Index("fruitnam", "NAME").ok());
    ASSERT_TRUE(area.Close().ok());
    ASSERT_TRUE(db_.Select(1).Use("empty").ok());
    ASSERT_TRUE(db_.Select(1).Index("emptynam", "NAME").ok());
    // Nothing stays open, so a source named by file is opened by SMALL and not found already in
    // use.
    ASSERT_TRUE(db_.CloseAll().ok());
    db_.Select(1);
    C1(kit_);  // standard 0x17, enhanced 0x74
  }

  // The list row as shown: name (10), blank, code, and the blank after it.
  static std::string Row(int sorted) {
    char buf[32];
    // 10 for the padded name, 1 blank, 3 for the code and 1 blank make the 15 characters that
    // ListRow reads.
    std::snprintf(buf, sizeof buf, "%-10s C%02d ", kFruit[sorted - 1], sorted);
    return buf;
  }
  std::string ListRow(int row) const { return Shown(row, 33, 15); }
  // The text keeps the field's padding to 10, so expected names end in blanks.
  std::string Picked() { return db_.current().Get("NAME").text(); }
  // The highlight covers the list's 16 cells of one row.
  int HighlightRow() const {
    // Finds the highlight by the first cell of each of the ten list rows, then checks that it
    // reaches column 48 and stops before 49. It relies on the C1 colours and on the frame last
    // shown, so call it from a queued check. The result is -1 if no row is highlighted.
    int found = -1;
    for (int r = 7; r <= 16; ++r) {
      if (ShownAttr(r, 33) == 0x74) {
        EXPECT_EQ(ShownAttr(r, 48), 0x74);
        EXPECT_EQ(ShownAttr(r, 49), 0x17);
        EXPECT_EQ(found, -1) << "two highlighted rows";
        found = r;
      }
    }
    return found;
  }

  // A source that starts with % names a table file and then, if wanted, its index. Default limits
  // leave the list open at both ends.
  Result<int> PickFruit(const PickLimit& first = {}, const PickLimit& last = {}) {
    return SMALL(kit_, "name+' '+code", Cp437("┤ SELECT ├"), std::string("%fruit%fruitnam"), first,
                 last);
  }
};

TEST_F(PickListTest, LayoutAndEnterLeavesTheTableOnThePickedRecord) {
  FillPattern();
  C1(kit_);
  con::ScreenBuffer before = con_.screen();
  term_.Then([&] {
    // w = 15: list at columns 33-48, box from (6, 31) to (17, 50).
    EXPECT_EQ(Shown(6, 31, 20), "╓┤ SELECT ├────────╖");
    EXPECT_EQ(Shown(17, 31, 20), "╙──────────────────╜");
    for (int r = 7; r <= 16; ++r) EXPECT_EQ(ListRow(r), Row(r - 6)) << "row " << r;
    EXPECT_EQ(Shown(7, 31, 2), "║ ");
    EXPECT_EQ(HighlightRow(), 7);
  });
  term_.Nav(con::keys::kDown).Nav(con::keys::kDown);
  term_.Then([&] { EXPECT_EQ(HighlightRow(), 9); });
  term_.Key(kEnter);
  auto key = PickFruit();
  ASSERT_TRUE(key.ok()) << key.status().ToString();
  EXPECT_EQ(*key, kEnter);
  EXPECT_EQ(con_.LastKey(), kEnter);
  EXPECT_EQ(Picked(), "BANANA    ");
  EXPECT_EQ(db_.current().RecNo(), 13u);
  EXPECT_TRUE(db_.current().IsOpen());  // the table stays open
  EXPECT_EQ(con_.screen(), before);
  EXPECT_FALSE(con_.cursor_visible());
}

TEST_F(PickListTest, ScrollingPagingHomeAndEnd) {
  // Nine of the twelve steps take the highlight from row 7 to row 16 and the other three scroll,
  // so item 4 is on top and item 13 at the bottom.
  for (int i = 0; i < 12; ++i) term_.Nav(con::keys::kDown);
  term_.Then([&] {
    EXPECT_EQ(ListRow(7), Row(4));
    EXPECT_EQ(ListRow(16), Row(13));
    EXPECT_EQ(HighlightRow(), 16);
  });
  // A page is ten records, from item 13 to item 3.
  term_.Nav(con::keys::kPgUp);
  term_.Then([&] {
    EXPECT_EQ(ListRow(7), Row(3));  // nine rows up, then one scroll
    EXPECT_EQ(ListRow(16), Row(12));
    EXPECT_EQ(HighlightRow(), 7);
  });
  term_.Nav(con::keys::kHome);
  term_.Then([&] {
    EXPECT_EQ(ListRow(7), Row(1));
    EXPECT_EQ(HighlightRow(), 7);
  });
  term_.Nav(con::keys::kUp);  // the first record: nothing moves
  term_.Then([&] {
    EXPECT_EQ(ListRow(7), Row(1));
    EXPECT_EQ(HighlightRow(), 7);
  });
  // The last item goes to the bottom row, so the ten rows show items 6 to 15.
  term_.Nav(con::keys::kEnd);
  term_.Then([&] {
    EXPECT_EQ(ListRow(7), Row(6));
    EXPECT_EQ(ListRow(16), Row(15));
    EXPECT_EQ(HighlightRow(), 16);
  });
  term_.Nav(con::keys::kPgDn);  // the last record: nothing moves
  term_.Then([&] {
    EXPECT_EQ(ListRow(16), Row(15));
    EXPECT_EQ(HighlightRow(), 16);
  });
  term_.Key(kEscape);
  auto key = PickFruit();
  ASSERT_TRUE(key.ok());
  EXPECT_EQ(*key, kEscape);
  // Escape also leaves the table on the highlighted record, so a caller must look at the returned
  // key to know whether anything was picked.
  EXPECT_EQ(Picked(), "MELON     ");
}

TEST_F(PickListTest, LetterSearchFindsPrefixesAndEmptiesOnAMiss) {
  // Small letters find the names in capitals. The record found goes to the top row: GRAPE is item
  // 9, so items 9 to 15 fill rows 7 to 13 and the rest are blank.
  term_.Type("g");
  term_.Then([&] {
    EXPECT_EQ(ListRow(7), Row(9));  // GRAPE on the top row
    EXPECT_EQ(ListRow(13), Row(15));
    EXPECT_EQ(ListRow(14), std::string(15, ' '));  // the end of the table
    EXPECT_EQ(HighlightRow(), 7);
  });
  term_.Type("u");
  term_.Then([&] { EXPECT_EQ(ListRow(7), Row(10)); });  // "GU": GUAVA
  term_.Type("x");
  term_.Then([&] {
    EXPECT_EQ(ListRow(7), Row(10));  // "GUX": no match, the highlight stays
    EXPECT_EQ(HighlightRow(), 7);
  });
  // The miss on "GUX" emptied the search text, so this "l" starts a new search.
  term_.Type("lm");  // "L" finds LEMON, "LM" nothing
  term_.Then([&] { EXPECT_EQ(ListRow(7), Row(12)); });
  term_.Type("m");  // the search started again: "M"
  term_.Then([&] { EXPECT_EQ(ListRow(7), Row(14)); });
  // Moves from MANGO to MELON. Had the "M" been kept, the next letter would search for "ML", miss,
  // and leave MELON to be picked.
  term_.Nav(con::keys::kDown);
  term_.Type("l");  // another key emptied the search: "L"
  term_.Key(kEnter);
  auto key = PickFruit();
  ASSERT_TRUE(key.ok());
  EXPECT_EQ(Picked(), "LEMON     ");
  // The soft-seek setting belongs to the whole workspace, so it must be off after the call or
  // later seeks would behave differently.
  EXPECT_FALSE(db_.softseek);
}

TEST_F(PickListTest, KeyLimitsAndSearchesOutsideThem) {
  // The limits "B" and "H" admit items 3 to 10, BANANA to GUAVA, which fill rows 7 to 14.
  term_.Then([&] {
    for (int r = 7; r <= 14; ++r) EXPECT_EQ(ListRow(r), Row(r - 4)) << "row " << r;
    EXPECT_EQ(ListRow(15), std::string(15, ' '));  // after the list's last record
    EXPECT_EQ(HighlightRow(), 7);
  });
  term_.Nav(con::keys::kDown);
  term_.Type("a");  // APPLE is before the list: its first record
  term_.Then([&] {
    EXPECT_EQ(ListRow(7), Row(3));
    EXPECT_EQ(HighlightRow(), 7);
  });
  term_.Type("m");  // MANGO is after it: its last record
  term_.Then([&] {
    EXPECT_EQ(ListRow(7), Row(3));
    EXPECT_EQ(ListRow(14), Row(10));
    EXPECT_EQ(HighlightRow(), 14);
  });
  // KIWI follows GUAVA in the index, but the upper limit stops the highlight on GUAVA.
  term_.Nav(con::keys::kDown);
  term_.Key(kEnter);
  // "B": the nearest record at or after it; "H" is missing: the record before.
  auto key = PickFruit(std::string("B"), std::string("H"));
  ASSERT_TRUE(key.ok()) << key.status().ToString();
  EXPECT_EQ(Picked(), "GUAVA     ");

  term_.Then([&] {
    EXPECT_EQ(ListRow(7), Row(11));
    EXPECT_EQ(ListRow(8), Row(12));  // a key that is there: that record
    EXPECT_EQ(ListRow(9), std::string(15, ' '));
  });
  // The list holds only KIWI and LEMON, so the second step down has nowhere to go.
  term_.Nav(con::keys::kDown).Nav(con::keys::kDown).Key(kEnter);
  ASSERT_TRUE(PickFruit(std::string("KI"), std::string("LEMON")).ok());
  EXPECT_EQ(Picked(), "LEMON     ");
}

TEST_F(PickListTest, RecordNumberLimitsInNaturalOrderWithoutSearch) {
  term_.Then([&] {
    EXPECT_EQ(ListRow(7), Row(13));  // record 3: LIME
    EXPECT_EQ(ListRow(9), Row(11));  // record 5: KIWI
    EXPECT_EQ(ListRow(10), std::string(15, ' '));
  });
  term_.Type("a");  // no index: letters are no search
  term_.Then([&] { EXPECT_EQ(HighlightRow(), 7); });
  // Two steps reach the last of the three rows, and the other three must not move past record 5.
  for (int i = 0; i < 5; ++i) term_.Nav(con::keys::kDown);
  term_.Then([&] { EXPECT_EQ(HighlightRow(), 9); });
  term_.Key(kEnter);
  // Without an index the order is by record number and whole-number limits are record numbers: 3
  // to 5 gives LIME, LEMON and KIWI.
  auto key = SMALL(kit_, "name+' '+code", "", std::string("%fruit"), 3, 5);
  ASSERT_TRUE(key.ok()) << key.status().ToString();
  EXPECT_EQ(db_.current().RecNo(), 5u);
}

TEST_F(PickListTest, HelpKeyShowsTheListOrLocationHelp) {
  int hot_key_runs = 0;
  // The list must take F1 for itself while it is open, so this handler may not run, and must bind
  // it again at the end.
  con_.SetHotKey(con::keys::kF1, [&](const con::HotKeyContext&) { ++hot_key_runs; });
  term_.Key(con::keys::kF1);
  term_.Then([&] {
    EXPECT_EQ(Shown(9, 6, 43), "                         SELECT FROM A LIST");
    EXPECT_EQ(Shown(11, 6, 58), "> Move the highlight to the desired item then press ENTER.");
    EXPECT_EQ(Shown(17, 6, 14), "Press a key...");
  });
  term_.Key('x');
  // The help has a key wait of its own, ended by the "x"; back in the list the cursor must be
  // hidden.
  term_.Then([&] { EXPECT_FALSE(term_.cursor().visible); });
  term_.Key(kEscape);
  ASSERT_TRUE(PickFruit().ok());

  // LOCHELP swaps the general help for the text about locations; the list itself is the same.
  kit_.v.LOCHELP = true;
  term_.Key(con::keys::kF1);
  term_.Then([&] {
    EXPECT_EQ(Shown(9, 4, 45), "                            SELECT A LOCATION");
    EXPECT_EQ(Shown(17, 4, 71),
              "time, delete a demo location using the Locations command under Utility.");
    EXPECT_EQ(Shown(19, 4, 14), "Press a key...");
  });
  term_.Key('x').Key(kEscape);
  ASSERT_TRUE(PickFruit().ok());
  EXPECT_EQ(hot_key_runs, 0);
  EXPECT_TRUE(con_.HasHotKey(con::keys::kF1));  // bound again afterwards
}

TEST_F(PickListTest, EmptyTableShowsTenBlankRowsAndEnterLeavesItAtItsEnd) {
  term_.Then([&] {
    for (int r = 7; r <= 16; ++r) EXPECT_EQ(ListRow(r), std::string(15, ' ')) << "row " << r;
    EXPECT_EQ(HighlightRow(), 7);
  });
  // None of these has a record to go to, and each must leave the list waiting until Enter ends it.
  term_.Nav(con::keys::kDown).Type("b").Nav(con::keys::kEnd).Key(kEnter);
  auto key = SMALL(kit_, "name+' '+code", Cp437("┤ SELECT ├"), std::string("%empty%emptynam"));
  ASSERT_TRUE(key.ok()) << key.status().ToString();
  EXPECT_EQ(*key, kEnter);
  EXPECT_TRUE(db_.current().Eof());
}

TEST_F(PickListTest, SourceByAliasOrAreaNumber) {
  // Opened here with its index, so the alias finds it in area 3. SMALL moves from area 1 to that
  // area and stays there.
  ASSERT_TRUE(db_.Select(3).Use("fruit", {"fruitnam"}).ok());
  db_.Select(1);
  term_.Key(kEnter);
  auto key = SMALL(kit_, "name", "", std::string("FRUIT"));
  ASSERT_TRUE(key.ok()) << key.status().ToString();
  EXPECT_EQ(db_.current_number(), 3);
  EXPECT_EQ(Picked(), "APPLE     ");

  FillPattern();
  con::ScreenBuffer before = con_.screen();
  // Having no table to list is not an error: the status is good and the key is 0, which tells it
  // from a real key such as Enter.
  auto none = SMALL(kit_, "name", "", 5);  // no table in area 5
  ASSERT_TRUE(none.ok());
  EXPECT_EQ(*none, 0);
  auto unknown = SMALL(kit_, "name", "", std::string("NOSUCH"));
  ASSERT_TRUE(unknown.ok());
  EXPECT_EQ(*unknown, 0);
  EXPECT_EQ(con_.screen(), before);
  EXPECT_EQ(term_.pending(), 0u);
}

TEST_F(PickListTest, FailuresAreStatusesAndDrawNothing) {
  FillPattern();
  con::ScreenBuffer before = con_.screen();
  EXPECT_TRUE(SMALL(kit_, "name", "", std::string("%missing")).status().IsNotFound());
  EXPECT_FALSE(SMALL(kit_, "nosuchfield+1", "", std::string("%fruit")).ok());
  // A text limit is compared with index keys, and this source names no index, so the call fails.
  EXPECT_FALSE(SMALL(kit_, "name", "", std::string("%fruit"), std::string("B")).ok());
  // Each failure is found before the box is drawn, so a caller has no screen to restore.
  EXPECT_EQ(con_.screen(), before);
}

}  // namespace
}  // namespace tillora::ui
