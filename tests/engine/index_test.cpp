// Index files attached to a work area: building, order, seeks, and every
// write keeping every attached index current.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/engine/ntx_index.h"
#include "engine_fixture.h"

namespace tillora::db {
namespace {

using std::string;
using std::vector;

// Checks index files by what can be seen from outside: the record numbers met while moving, where
// a seek lands, and the bytes left on disk. Most tests fill a small table through Items, build
// indexes with Index or attach them with SetIndex or Use, then compare the walks of Order and
// OrderBackwards with literal lists of record numbers. Seeks also depend on the settings in ws_
// (softseek, exact, deleted), which the tests switch between steps. CheckIndexFile reopens an
// index without its table, once the work area has let go of it.
class IndexTest : public EngineTest {
 protected:
  // Items with these codes and names, quantity = position.
  WorkArea& Items(const vector<std::pair<string, string>>& items) {
    // No index is attached yet, so the place of an item in the list is also its record number: the
    // first is 1, and its quantity is 1 too. The expected orders below count on this.
    WorkArea& area = Open("ITEMS.DBF", ItemLayout());
    double qty = 1;
    for (const auto& [code, name] : items) EXPECT_OK(AddItem(area, code, name, qty++));
    return area;
  }

  // The record numbers in the controlling order, from GoTop on.
  static vector<uint32_t> Order(WorkArea& area) {
    vector<uint32_t> order;
    // EXPECT_OK rather than ASSERT_OK, because a fatal gtest assertion can only be used in a
    // function that returns void.
    EXPECT_OK(area.GoTop());
    while (!area.Eof()) {
      order.push_back(area.RecNo());
      EXPECT_OK(area.Skip());
    }
    return order;
  }

  // The same walked backwards from GoBottom, reversed again.
  static vector<uint32_t> OrderBackwards(WorkArea& area) {
    vector<uint32_t> order;
    EXPECT_OK(area.GoBottom());
    // Skip(-1) on the first record stays there and only sets Bof. Testing Bof before each push
    // keeps that record from being listed twice, and gives an empty list when nothing passes.
    while (!area.Bof()) {
      order.push_back(area.RecNo());
      EXPECT_OK(area.Skip(-1));
    }
    std::reverse(order.begin(), order.end());
    return order;
  }

  // Opens `file` on its own and checks its tree.
  void CheckIndexFile(const string& file) {
    // Call this only after ClearIndexes or Close. While a changed index is still attached its file
    // carries the unfinished mark, and NtxIndex::Open refuses it as corrupt.
    Result<std::unique_ptr<NtxIndex>> ntx = NtxIndex::Open(fs_, Path(file));
    // A failed ASSERT leaves only this helper; the calling test goes on with its next file.
    ASSERT_TRUE(ntx.ok()) << ntx.status().ToString();
    EXPECT_OK((*ntx)->CheckIntegrity());
  }
};

TEST_F(IndexTest, IndexOrdersRecordsAndSeeks) {
  WorkArea& area = Items({{"30", "pear"},
                          {"4", "apple"},
                          {"100", "fig"},
                          {"AB7", "kiwi"},
                          {"4", "plum"},
                          {"ABC", "lime"}});
  // The keys of records 1 to 6 are 30, 4, 100, 0, 4 and 0, since VAL finds no leading number in
  // AB7 or ABC. Equal keys stay in record order, which gives 4, 6, then 2, 5, then 1 and 3.
  ASSERT_OK(area.Index(Path("NUM"), "VAL(CODE)"));
  EXPECT_EQ(area.IndexCount(), 1);
  ASSERT_NE(area.ControllingKey(), nullptr);
  EXPECT_EQ(area.ControllingKey()->text(), "VAL(CODE)");
  EXPECT_EQ(area.RecNo(), 4u) << "Index goes to the first record: AB7 has the value 0";
  EXPECT_EQ(Order(area), (vector<uint32_t>{4, 6, 2, 5, 1, 3}));
  EXPECT_EQ(OrderBackwards(area), (vector<uint32_t>{4, 6, 2, 5, 1, 3}));
  ASSERT_OK(area.Seek(Value::Number(4)));
  EXPECT_TRUE(area.Found());
  EXPECT_EQ(area.RecNo(), 2u) << "first of equal keys";
  ASSERT_OK(area.Seek(Value::Number(5)));
  EXPECT_FALSE(area.Found());
  EXPECT_TRUE(area.Eof());
  // The same missing key 5 is sought again, so the setting alone decides between end of file and
  // the next higher key. Found stays false either way.
  ws_.softseek = true;
  ASSERT_OK(area.Seek(Value::Number(5)));
  EXPECT_FALSE(area.Found());
  EXPECT_EQ(area.RecNo(), 1u) << "soft seek rests on the next higher key (30)";
  ASSERT_OK(area.Seek(Value::Number(101)));
  EXPECT_TRUE(area.Eof()) << "no higher key";
  ws_.softseek = false;
  // A character value against a numeric key is an error, not merely a key that is not found.
  EXPECT_EQ(area.Seek(Value::Char("4")).code(), Status::Code::kInvalidArgument);

  ASSERT_OK(area.Index(Path("CODE"), "CODE"));
  // Compared as text, "100" comes before "30" and "30" before "4", the reverse of their numeric
  // order. AB7 comes before ABC because digits sort before letters.
  EXPECT_EQ(Order(area), (vector<uint32_t>{3, 1, 2, 5, 4, 6}));
  struct Case {
    string key;
    bool exact;
    bool found;
    uint32_t recno;
  } seeks[] = {
      {"AB", false, true, 4}, {"ABC", false, true, 6}, {"AB", true, false, 7},
      {"ABC", true, true, 6}, {"4", true, true, 2},    {"ABCDEFGH", false, false, 7},
      {"", false, true, 3},   {"Z", false, false, 7},
  };
  // Without exact, a shorter key matches the start of a stored one, so AB finds AB7 in record 4.
  // With exact the same AB misses, yet "4" still finds the blank-padded code. Softseek is off
  // again, so a miss ends on record 7, the phantom record after the six real ones.
  for (const Case& c : seeks) {
    SCOPED_TRACE(c.key + (c.exact ? " exact" : ""));
    ws_.exact = c.exact;
    ASSERT_OK(area.Seek(Value::Char(c.key)));
    EXPECT_EQ(area.Found(), c.found);
    EXPECT_EQ(area.RecNo(), c.recno);
    EXPECT_EQ(area.Eof(), !c.found);
  }
  ws_.exact = false;
  // Without an index there is no key to seek on, so Seek is refused and movement falls back to
  // record number order.
  ASSERT_OK(area.ClearIndexes());
  EXPECT_EQ(area.Seek(Value::Char("4")).code(), Status::Code::kInvalidArgument);
  EXPECT_EQ(Order(area), (vector<uint32_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(IndexTest, SeekAndSkipHonourDeletedSettingAndFilter) {
  WorkArea& area = Items({{"B", "b"}, {"A", "a1"}, {"A", "a2"}, {"C", "c"}});
  ASSERT_OK(area.Index(Path("CODE"), "CODE"));
  ASSERT_OK(area.GoTo(2));
  ASSERT_OK(area.Delete());
  ws_.deleted = true;
  // Record 2 is the first A in the index but is marked deleted, so the seek moves on to record 3,
  // which has the same key and still counts as found.
  ASSERT_OK(area.Seek(Value::Char("A")));
  EXPECT_TRUE(area.Found());
  EXPECT_EQ(area.RecNo(), 3u) << "the deleted A is passed over";
  EXPECT_EQ(Order(area), (vector<uint32_t>{3, 1, 4}));
  area.SetFilter([](const WorkArea& a) { return a.Get("CODE").text()[0] != 'A'; });
  // Both A records are now hidden, one by the deleted setting as well. The first record that
  // passes has key B, which does not match, and without softseek the area goes to end of file
  // instead of resting there.
  ASSERT_OK(area.Seek(Value::Char("A")));
  EXPECT_FALSE(area.Found()) << "the next record that passes is B";
  EXPECT_TRUE(area.Eof());
  EXPECT_EQ(OrderBackwards(area), (vector<uint32_t>{1, 4}));
  // Skipping on from a record reached by GoTo follows the index.
  area.ClearFilter();
  ws_.deleted = false;
  // With both hiding rules off the index order is 2, 3, 1, 4. Skip from record 3 therefore leads
  // to 1, and two steps back from there lead to 2.
  ASSERT_OK(area.GoTo(3));
  ASSERT_OK(area.Skip());
  EXPECT_EQ(area.RecNo(), 1u);
  ASSERT_OK(area.Skip(-2));
  EXPECT_EQ(area.RecNo(), 2u);
}

TEST_F(IndexTest, EveryWriteKeepsEveryAttachedIndexCurrent) {
  WorkArea& area = Items({{"20", "delta"}, {"3", "bravo"}, {"100", "alpha"}});
  ASSERT_OK(area.Index(Path("NAME"), "UPPER(NAME)"));
  ASSERT_OK(area.Index(Path("NUM"), "VAL(CODE)"));
  ASSERT_OK(area.Index(Path("CODE"), "CODE"));
  // Attaches all three at once, so that each write below has to update all of them. A name works
  // with or without its extension.
  ASSERT_OK(area.SetIndex({Path("NAME"), Path("NUM"), Path("CODE.NTX")}));
  EXPECT_EQ(area.IndexCount(), 3);
  // Append, then a key change, a change of a field that is no key, a delete.
  ASSERT_OK(AddItem(area, "7", "Charlie", 4));
  // Record 2 changes from bravo and 3 to echo and 1, so its old entry must leave each index as the
  // new one goes in. A stale entry would show up as an extra record number in one of the walks.
  ASSERT_OK(area.GoTo(2));
  ASSERT_OK(area.Put("NAME", Value::Char("echo")));
  ASSERT_OK(area.Put("CODE", Value::Char("1")));
  ASSERT_OK(area.Put("QTY", Value::Number(99)));
  ASSERT_OK(area.GoTo(3));
  ASSERT_OK(area.Delete());
  // Attaches one index at a time and walks it both ways. Only CODE is left attached afterwards, so
  // the full set must be attached again before the next write.
  auto orders = [&]() {
    vector<vector<uint32_t>> all;
    for (const char* first : {"NAME", "NUM", "CODE"}) {
      EXPECT_OK(area.SetIndex({Path(first)}));
      all.push_back(Order(area));
      EXPECT_EQ(OrderBackwards(area), all.back()) << first;
    }
    return all;
  };
  // By name the order is alpha, Charlie, delta, echo; by number 1, 7, 20, 100; by text "1", "100",
  // "20", "7". Record 3 still appears, as the deleted setting is off.
  EXPECT_EQ(orders(), (vector<vector<uint32_t>>{{3, 4, 1, 2}, {2, 4, 1, 3}, {2, 3, 1, 4}}));

  ASSERT_OK(area.SetIndex({Path("NAME"), Path("NUM"), Path("CODE")}));
  ASSERT_OK(area.Pack());  // record 3 goes; 4 becomes 3
  EXPECT_EQ(area.IndexCount(), 3);
  EXPECT_EQ(orders(), (vector<vector<uint32_t>>{{3, 1, 2}, {2, 3, 1}, {2, 1, 3}}));
  ASSERT_OK(area.ClearIndexes());
  for (const char* file : {"NAME.NTX", "NUM.NTX", "CODE.NTX"}) CheckIndexFile(file);

  ASSERT_OK(area.SetIndex({Path("NAME"), Path("NUM"), Path("CODE")}));
  // Numbering starts over after Zap, so the new item is record 1 and has to be the sole entry in
  // each index.
  ASSERT_OK(area.Zap());
  ASSERT_OK(AddItem(area, "5", "zulu", 1));
  EXPECT_EQ(orders(), (vector<vector<uint32_t>>{{1}, {1}, {1}}));
  ASSERT_OK(area.Close());
  for (const char* file : {"NAME.NTX", "NUM.NTX", "CODE.NTX"}) CheckIndexFile(file);
}

TEST_F(IndexTest, AppendFromAndSetIndexKeepOrderAndPosition) {
  ASSERT_OK(CreateTable(fs_, clock_, Path("MORE.DBF"), ItemLayout()));
  WorkArea& more = ws_.Select(2);
  ASSERT_OK(more.Use(Path("MORE")));
  ASSERT_OK(AddItem(more, "05", "from elsewhere", 1));
  ASSERT_OK(AddItem(more, "01", "first of all", 2));
  ASSERT_OK(more.Close());
  WorkArea& area = Items({{"03", "c"}, {"02", "b"}});
  ASSERT_OK(area.Index(Path("CODE"), "CODE"));
  // The appended rows become records 3 (05) and 4 (01). They must enter the attached index as
  // well, which puts 4 first and 3 last.
  ASSERT_OK(area.AppendFrom(Path("MORE")));
  EXPECT_EQ(Order(area), (vector<uint32_t>{4, 2, 1, 3}));
  ASSERT_OK(area.Seek(Value::Char("05")));
  EXPECT_EQ(area.RecNo(), 3u);
  ASSERT_OK(area.GoTo(2));
  ASSERT_OK(area.SetIndex({Path("CODE")}));
  EXPECT_EQ(area.RecNo(), 2u) << "the pointer stays on its record";
  ASSERT_OK(area.Skip());
  EXPECT_EQ(area.RecNo(), 1u);
}

TEST_F(IndexTest, ForEachChangingTheKeyVisitsEachRecordOnce) {
  WorkArea& area = Items({{"1", "a"}, {"2", "b"}, {"3", "c"}});
  ASSERT_OK(area.Index(Path("NUM"), "VAL(CODE)"));
  int visits = 0;
  // Each change moves the current record within the order being walked: once record 1 goes from 1
  // to 10 it sorts after 2 and 3. Simply skipping on from its new place would reach end of file
  // after one visit instead of three.
  ASSERT_OK(area.ForEach(nullptr, [&](WorkArea& a) {
    ++visits;
    return a.Put("CODE",
                 Value::Char(std::to_string(static_cast<int>(a.Get("CODE").text()[0] - '0') * 10)));
  }));
  EXPECT_EQ(visits, 3);
  ASSERT_OK(area.Seek(Value::Number(30)));
  EXPECT_EQ(area.RecNo(), 3u);
}

TEST_F(IndexTest, UniqueIndexKeepsTheFirstRecordOfEachKey) {
  WorkArea& area = Items({{"B", "x"}, {"A", "x"}, {"B", "y"}, {"C", "z"}, {"A", "w"}});
  // B appears in records 1 and 3 and A in 2 and 5; only the lower number of each pair is kept.
  ASSERT_OK(area.Index(Path("UNIQ"), "CODE", /*unique=*/true));
  EXPECT_EQ(Order(area), (vector<uint32_t>{2, 1, 4}));
  // A record left out of the index still skips on in key order.
  ASSERT_OK(area.GoTo(3));
  ASSERT_OK(area.Skip());
  EXPECT_EQ(area.RecNo(), 4u);
}

TEST_F(IndexTest, AttachingReportsMissingAndInvalidFiles) {
  WorkArea& area = Items({{"A", "a"}});
  ASSERT_OK(area.Index(Path("CODE"), "CODE"));
  ASSERT_OK(area.Close());
  // A missing index makes the whole Use fail, and the table does not stay open without it.
  Status st = area.Use(Path("ITEMS"), {Path("NOPE")});
  EXPECT_TRUE(st.IsNotFound()) << st.ToString();
  EXPECT_FALSE(area.IsOpen());
  SetBytes("JUNK.NTX", string(2048, '\x7F'));
  st = area.Use(Path("ITEMS"), {Path("CODE"), Path("JUNK")});
  EXPECT_TRUE(st.IsCorruption()) << st.ToString();
  EXPECT_NE(st.message().find("JUNK.NTX"), string::npos);
  // An index of another table whose key names a field this one lacks.
  ASSERT_OK(CreateTable(fs_, clock_, Path("OTHER.DBF"), {{"PLU", FieldType::kCharacter, 10, 0}}));
  WorkArea& other = ws_.Select(2);
  ASSERT_OK(other.Use(Path("OTHER")));
  // The index is valid for OTHER. Attached to ITEMS, its key expression names a field that is not
  // there, which is reported as corruption along with the file name.
  ASSERT_OK(other.Index(Path("PLU"), "PLU"));
  ASSERT_OK(other.Close());
  st = area.Use(Path("ITEMS"), {Path("PLU")});
  EXPECT_TRUE(st.IsCorruption()) << st.ToString();
  EXPECT_NE(st.message().find("PLU.NTX"), string::npos);
  ASSERT_OK(area.Use(Path("ITEMS"), {Path("CODE")}));
  EXPECT_EQ(area.IndexCount(), 1);
  EXPECT_EQ(area.Index(Path("BAD"), "NOSUCH").code(), Status::Code::kInvalidArgument);
  EXPECT_EQ(area.IndexCount(), 1) << "a refused key leaves the indexes attached";
}

TEST_F(IndexTest, ReadsTheIndexOfAnotherXbaseProgram) {
  for (const char* file : {"ntx-char.dbf", "ntx-char.ntx"}) {
    ASSERT_TRUE(fs_.Copy(tillora::testing::FixturePath(string("xbase/") + file), Path(file)).ok());
  }
  WorkArea& area = ws_.Select(1);
  ASSERT_OK(area.Use(Path("ntx-char")));
  ASSERT_EQ(area.RecCount(), 68u);
  vector<std::pair<string, uint32_t>> expected;
  for (uint32_t r = 1; r <= 68; ++r) {
    ASSERT_OK(area.GoTo(r));
    // The keys are gathered in natural order, before the index is attached, so the expected list
    // does not depend on it. Sorting the pairs puts equal keys in record number order, as the
    // index must.
    expected.emplace_back(area.Get("V1").text(), r);
  }
  std::sort(expected.begin(), expected.end());
  ASSERT_OK(area.SetIndex({Path("ntx-char")}));
  vector<std::pair<string, uint32_t>> seen;
  ASSERT_OK(area.GoTop());
  while (!area.Eof()) {
    seen.emplace_back(area.Get("V1").text(), area.RecNo());
    ASSERT_OK(area.Skip());
  }
  EXPECT_EQ(seen, expected);
  ASSERT_OK(area.Seek(Value::Char(expected[30].first.substr(0, 3))));
  EXPECT_TRUE(area.Found());
}

TEST_F(IndexTest, AttachedIndexesAreMarkedBeforeTheTableChanges) {
  WorkArea& area = Items({{"A", "a"}, {"B", "b"}});
  ASSERT_OK(area.Index(Path("CODE"), "CODE"));
  ASSERT_OK(area.Close());
  // Reads the file itself while the area may still have it open, so it shows what would be left if
  // the program stopped at that moment.
  auto signature = [&] { return Bytes("CODE.NTX").substr(0, 2); };
  const string complete = signature();
  // The explicit length keeps the zero byte; built from the literal alone, the string would end
  // before it.
  ASSERT_EQ(complete, string("\x06\x00", 2));
  const string unfinished(2, '\0');
  // Each first change of a session, key or not, marks the index first; the
  // close completes it again.
  const std::vector<std::pair<const char*, std::function<Status(WorkArea&)>>> changes = {
      {"a field that is no key", [](WorkArea& a) { return a.Put("QTY", Value::Number(5)); }},
      {"memo text", [](WorkArea& a) { return a.Put("NOTES", Value::Memo("a note")); }},
      {"the deletion mark", [](WorkArea& a) { return a.Delete(); }},
      {"an append", [](WorkArea& a) { return a.AppendBlank(); }},
      {"a pack", [](WorkArea& a) { return a.Pack(); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    // Each change gets a session of its own, because only the first change after opening shows the
    // step from complete to unfinished. The table carries over, so the pack drops the record
    // deleted two entries earlier.
    ASSERT_OK(area.Use(Path("ITEMS"), {Path("CODE")}));
    EXPECT_EQ(signature(), complete) << "opening changes nothing";
    ASSERT_OK(change(area));
    if (string(what) != "a pack") {  // a pack completes its rebuilt index itself
      EXPECT_EQ(signature(), unfinished);
    }
    ASSERT_OK(area.Close());
    EXPECT_EQ(signature(), complete);
    CheckIndexFile("CODE.NTX");
  }
  // A write to the table that fails leaves the index refused, to be rebuilt.
  ASSERT_OK(area.Use(Path("ITEMS"), {Path("CODE")}));
  fs_.FailWritesAfter(2);  // the mark goes through, the record does not
  EXPECT_FALSE(area.Put("CODE", Value::Char("Z")).ok());
  fs_.Heal();
  // Close itself succeeds but must not restore the complete mark, since after the failed write the
  // index can no longer be relied on to match the table.
  ASSERT_OK(area.Close());
  EXPECT_EQ(signature(), unfinished);
  EXPECT_TRUE(NtxIndex::Open(fs_, Path("CODE.NTX")).status().IsCorruption());
}

}  // namespace
}  // namespace tillora::db
