// Several fields of a record assigned with one write (WorkArea::Put of a list
// of fields): the bytes on disk, what is refused before anything is written,
// attached indexes kept current and marked first, and failed writes.
#include <algorithm>
#include <string>
#include <vector>

#include "data/engine/ntx_index.h"
#include "engine_fixture.h"

namespace tillora::db {
namespace {

using std::string;
using std::vector;

constexpr size_t kItemHeader = 32 + 7 * 32 + 1;
constexpr size_t kItemRecord = 59;

class FieldWritesTest : public EngineTest {
 protected:
  // ITEMS with three items (codes 20, 3, 100), the second with a note; the
  // header already dated, so that a change writes only what it changes.
  WorkArea& Items() {
    WorkArea& area = Open("ITEMS.DBF", ItemLayout());
    EXPECT_OK(AddItem(area, "20", "delta", 1));
    EXPECT_OK(AddItem(area, "3", "bravo", 2, "note of bravo"));
    EXPECT_OK(AddItem(area, "100", "alpha", 3));
    EXPECT_OK(area.GoTo(2));
    return area;
  }

  // The bytes of record `recno` in the file on disk.
  string RecordOnDisk(uint32_t recno) const {
    return Bytes("ITEMS.DBF").substr(kItemHeader + (recno - 1) * kItemRecord, kItemRecord);
  }

  // The record numbers in the controlling order.
  static vector<uint32_t> Order(WorkArea& area) {
    vector<uint32_t> order;
    EXPECT_OK(area.GoTop());
    while (!area.Eof()) {
      order.push_back(area.RecNo());
      EXPECT_OK(area.Skip());
    }
    return order;
  }

  // The three indexes over ITEMS, built and attached.
  void IndexItems(WorkArea& area) {
    ASSERT_OK(area.IndexTogether(
        {{Path("NAME"), "UPPER(NAME)"}, {Path("NUM"), "VAL(CODE)"}, {Path("CODE"), "CODE"}}));
  }

  // The order each index gives when attached alone.
  vector<vector<uint32_t>> Orders(WorkArea& area) {
    vector<vector<uint32_t>> all;
    for (const char* file : {"NAME", "NUM", "CODE"}) {
      EXPECT_OK(area.SetIndex({Path(file)}));
      all.push_back(Order(area));
    }
    return all;
  }

  size_t WritesSoFar() const { return fs_.write_sizes().size(); }
};

TEST_F(FieldWritesTest, TheFieldsGoToTheFileInOneWrite) {
  WorkArea& area = Items();
  const size_t before = WritesSoFar();
  ASSERT_OK(area.Put({{"code", Value::Char("B-2")},
                      {"QTY", Value::Number(7)},
                      {"SOLD", Value::FromDate(Date::FromYmd(2026, 3, 1))},
                      {"TAXABLE", Value::Logical(true)},
                      {"QTY", Value::Number(8.5)}}));  // named twice: the later value stands
  ASSERT_EQ(WritesSoFar(), before + 1);
  // From CODE to TAXABLE: the name and the price between them as they were.
  EXPECT_EQ(fs_.write_sizes().back(), 6u + 20 + 6 + 7 + 8 + 1);
  EXPECT_EQ(RecordOnDisk(2),
            " B-2   bravo" + string(15, ' ') + "     9" + string(7, ' ') + "20260301T         1");
  EXPECT_EQ(area.Get("QTY").number(), 9);
  EXPECT_EQ(area.Get("NOTES").text(), "note of bravo");
  EXPECT_EQ(RecordOnDisk(1).substr(0, 12), " 20    delta") << "the record before stays as it was";

  // Only the bytes that change: "   1.50" over seven blanks.
  ASSERT_OK(area.Put({{"PRICE", Value::Number(1.5)}}));
  EXPECT_EQ(fs_.write_sizes().back(), 4u);
  // What the record holds already costs no write.
  const size_t unchanged = WritesSoFar();
  ASSERT_OK(area.Put({{"CODE", Value::Char("B-2")}, {"NOTES", Value::Memo("note of bravo")}}));
  ASSERT_OK(area.Put({}));
  EXPECT_EQ(WritesSoFar(), unchanged);

  ASSERT_OK(area.Close());
  ASSERT_OK(area.Use(Path("ITEMS")));
  ASSERT_OK(area.GoTo(2));
  EXPECT_EQ(area.Get("CODE").text(), "B-2   ");
  EXPECT_EQ(area.Get("PRICE").number(), 1.5);
  EXPECT_TRUE(area.Get("TAXABLE").logical());
}

TEST_F(FieldWritesTest, ChangedMemoTextsAreAppendedBeforeTheRecordIsWritten) {
  WorkArea& area = Items();
  const string memo_before = Bytes("ITEMS.DBT");
  const size_t before = WritesSoFar();
  ASSERT_OK(area.Put({{"NOTES", Value::Memo("a first new note")},
                      {"NAME", Value::Char("bravo two")},
                      {"NOTES", Value::Memo("the note that stands")}}));
  // The later text only; then the record, pointing at it.
  ASSERT_EQ(WritesSoFar(), before + 3);  // the text, the memo header, the record
  EXPECT_EQ(Bytes("ITEMS.DBT").size(), memo_before.size() + 512);
  EXPECT_EQ(Bytes("ITEMS.DBT").substr(memo_before.size(), 20), "the note that stands");
  EXPECT_EQ(RecordOnDisk(2).substr(7, 9), "bravo two");
  EXPECT_EQ(RecordOnDisk(2).substr(49), "         2");
  EXPECT_EQ(area.Get("NOTES").text(), "the note that stands");
  // Memo text on a record without any: its first block.
  ASSERT_OK(area.GoTo(3));
  ASSERT_OK(area.Put({{"NOTES", Value::Memo("note of alpha")}}));
  EXPECT_EQ(area.Get("NOTES").text(), "note of alpha");
  EXPECT_EQ(area.Get("NAME").text().substr(0, 5), "alpha");
}

TEST_F(FieldWritesTest, WhatCannotBeAssignedIsRefusedBeforeAnythingIsWritten) {
  WorkArea& area = Items();
  IndexItems(area);
  ASSERT_OK(area.Close());
  const string table = Bytes("ITEMS.DBF");
  const string memo = Bytes("ITEMS.DBT");
  const string index = Bytes("CODE.NTX");
  struct Case {
    const char* what;
    vector<WorkArea::FieldWrite> fields;
    uint32_t recno;
  };
  const vector<Case> cases = {
      {"an unknown field after good ones",
       {{"CODE", Value::Char("X")}, {"NOTES", Value::Memo("x")}, {"NOSUCH", Value::Number(1)}},
       2},
      {"text for a number",
       {{"NOTES", Value::Memo("x")}, {"CODE", Value::Char("X")}, {"QTY", Value::Char("12")}},
       2},
      {"a number for a memo", {{"CODE", Value::Char("X")}, {"NOTES", Value::Number(1)}}, 2},
      {"a date for text", {{"QTY", Value::Number(5)}, {"NAME", Value::FromDate(Date())}}, 1},
      {"the phantom record", {{"CODE", Value::Char("X")}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_OK(area.Use(Path("ITEMS"), {Path("CODE"), Path("NAME"), Path("NUM")}));
    ASSERT_OK(area.GoTo(c.recno));
    EXPECT_EQ(area.Put(c.fields).code(), Status::Code::kInvalidArgument);
    EXPECT_EQ(Bytes("CODE.NTX"), index) << "the index is not even marked";
    ASSERT_OK(area.Close());
    EXPECT_EQ(Bytes("ITEMS.DBF"), table);
    EXPECT_EQ(Bytes("ITEMS.DBT"), memo);
  }
  EXPECT_EQ(area.Put({{"CODE", Value::Char("X")}}).code(), Status::Code::kInvalidArgument)
      << "no table open";
}

TEST_F(FieldWritesTest, EveryAttachedIndexFollowsItsKeys) {
  WorkArea& area = Items();
  IndexItems(area);
  ASSERT_OK(area.Close());
  const string complete = Bytes("CODE.NTX").substr(0, 2);
  ASSERT_OK(area.Use(Path("ITEMS"), {Path("NAME"), Path("NUM"), Path("CODE")}));
  ASSERT_OK(area.GoTo(2));
  // Two key fields and one that is no key, in one call; the indexes are
  // marked on disk by the time the record has changed.
  ASSERT_OK(area.Put(
      {{"NAME", Value::Char("echo")}, {"QTY", Value::Number(99)}, {"CODE", Value::Char("1")}}));
  for (const char* file : {"NAME.NTX", "NUM.NTX", "CODE.NTX"}) {
    EXPECT_EQ(Bytes(file).substr(0, 2), string(2, '\0')) << file;
  }
  // The controlling order right away, from the changed record on.
  ASSERT_OK(area.Skip());
  EXPECT_TRUE(area.Eof()) << "echo comes last by name";
  // A change of a field that is no key leaves the keys where they were.
  ASSERT_OK(area.GoTo(1));
  ASSERT_OK(area.Put({{"QTY", Value::Number(5)}, {"PRICE", Value::Number(2)}}));
  EXPECT_EQ(Orders(area), (vector<vector<uint32_t>>{{3, 1, 2}, {2, 1, 3}, {2, 3, 1}}));
  ASSERT_OK(area.Close());
  for (const char* file : {"NAME.NTX", "NUM.NTX", "CODE.NTX"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(Bytes(file).substr(0, 2), complete);
    Result<std::unique_ptr<NtxIndex>> ntx = NtxIndex::Open(fs_, Path(file));
    ASSERT_TRUE(ntx.ok()) << ntx.status().ToString();
    EXPECT_OK((*ntx)->CheckIntegrity());
  }
}

// Each write point of a change of key fields and memo text failed in turn:
// the table reads afterwards, and each index either is refused, to be
// rebuilt, or lists the records as a fresh build over the table does.
TEST_F(FieldWritesTest, AFailedWriteLeavesTheTableReadableAndTheIndexesRefused) {
  WorkArea& area = Items();
  IndexItems(area);
  ASSERT_OK(area.Close());
  const vector<string> files = {"ITEMS.DBF", "ITEMS.DBT", "NAME.NTX", "NUM.NTX", "CODE.NTX"};
  vector<string> before;
  for (const string& file : files) before.push_back(Bytes(file));
  int failures = 0;
  for (uint64_t budget = 0;; budget += 7) {
    SCOPED_TRACE(budget);
    for (size_t i = 0; i < files.size(); ++i) SetBytes(files[i], before[i]);
    ASSERT_OK(area.Use(Path("ITEMS"), {Path("NAME"), Path("NUM"), Path("CODE")}));
    ASSERT_OK(area.GoTo(2));
    fs_.FailWritesAfter(budget);
    Status st = area.Put({{"NOTES", Value::Memo(string(600, 'n'))},
                          {"CODE", Value::Char("1")},
                          {"NAME", Value::Char("echo")}});
    fs_.Heal();
    ASSERT_OK(area.Close());
    ASSERT_OK(area.Use(Path("ITEMS")));
    for (uint32_t r = 1; r <= area.RecCount(); ++r) {
      ASSERT_OK(area.GoTo(r));
      for (int pos = 1; pos <= area.FieldCount(); ++pos) (void)area.Get(pos);
    }
    ASSERT_OK(area.GoTo(2));
    if (st.ok()) {
      EXPECT_EQ(area.Get("CODE").text(), "1     ");
      EXPECT_EQ(area.Get("NOTES").text(), string(600, 'n'));
    }
    ASSERT_OK(area.IndexTogether(
        {{Path("FNAME"), "UPPER(NAME)"}, {Path("FNUM"), "VAL(CODE)"}, {Path("FCODE"), "CODE"}}));
    const vector<vector<uint32_t>> fresh = [&] {
      vector<vector<uint32_t>> all;
      for (const char* file : {"FNAME", "FNUM", "FCODE"}) {
        EXPECT_OK(area.SetIndex({Path(file)}));
        all.push_back(Order(area));
      }
      return all;
    }();
    int refused = 0;
    const char* attached[] = {"NAME", "NUM", "CODE"};
    for (size_t i = 0; i < 3; ++i) {
      Status open = area.SetIndex({Path(attached[i])});
      if (open.IsCorruption()) {
        ++refused;
        continue;
      }
      ASSERT_OK(open);
      EXPECT_EQ(Order(area), fresh[i]) << attached[i];
    }
    ASSERT_OK(area.Close());
    if (st.ok()) {
      EXPECT_EQ(refused, 0);
      break;
    }
    ++failures;
    EXPECT_EQ(st.code(), Status::Code::kNoSpace) << st.ToString();
  }
  EXPECT_GT(failures, 3);
}

}  // namespace
}  // namespace tillora::db
