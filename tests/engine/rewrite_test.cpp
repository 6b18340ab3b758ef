// Whole-table rewrites and copies: pack, zap, copies to tables and text files,
// appending from another table, memo files.
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace tillora::db {
namespace {

using std::string;

// Runs the operations that rewrite or copy a whole table and checks each result twice: through a
// work area, and as raw bytes in the test file system. Tests close or flush the area before they
// compare exact file contents, and often reopen the table to show that disk alone holds the
// result. Codes sums up a table as the first letter of CODE in each record it visits; it leaves
// the area at end of file, so callers move again before reading fields. The workspace's deleted
// flag decides whether marked records take part in a copy or append.
string Codes(WorkArea& area) {
  string codes;
  EXPECT_OK(area.GoTop());
  while (!area.Eof()) {
    codes += area.Get("CODE").text()[0];
    EXPECT_OK(area.Skip());
  }
  return codes;
}

TEST_F(EngineTest, PackRemovesMarkedRecordsRenumbersAndKeepsMemos) {
  WorkArea& area = Open("ITEMS.DBF", ItemLayout());
  ASSERT_OK(AddItem(area, "A", "one", 1, "note A"));
  // 1500 characters and two end marks make 1502 bytes, which fill three 512-byte blocks, so
  // dropping this record must free memo space as well as a record.
  ASSERT_OK(AddItem(area, "B", "two", 2, string(1500, 'b')));
  ASSERT_OK(area.Delete());
  ASSERT_OK(AddItem(area, "C", "three", 3));
  ASSERT_OK(AddItem(area, "D", "four", 4, "note D, first"));
  ASSERT_OK(area.Put("NOTES", Value::Memo("note D")));  // leaves unused blocks behind
  const size_t memo_before = Bytes("ITEMS.DBT").size();
  ASSERT_OK(area.Pack());
  EXPECT_EQ(area.RecCount(), 3u);
  EXPECT_EQ(area.RecNo(), 1u);
  EXPECT_EQ(Codes(area), "ACD");
  // D was record 4 and moves up to 3 once B is gone; its memo pointer has to follow the text to
  // its new block.
  ASSERT_OK(area.GoTo(3));
  EXPECT_EQ(area.Get("NOTES").text(), "note D");
  // C never had a note, so its blank memo pointer must stay blank and not pick up a neighbour's
  // text.
  ASSERT_OK(area.GoTo(2));
  EXPECT_EQ(area.Get("NOTES").text(), "");
  ASSERT_OK(area.Close());
  // Header, two one-block memos: the deleted text and the old note are gone.
  EXPECT_EQ(Bytes("ITEMS.DBT").size(), 3u * 512);
  EXPECT_LT(Bytes("ITEMS.DBT").size(), memo_before);
  // 257 bytes of header (32, seven descriptors of 32 and a terminator), three records of 59 bytes
  // (58 of fields and a deletion flag) and the end mark: 435 in all.
  EXPECT_EQ(Bytes("ITEMS.DBF").size(), 32u + 7 * 32 + 1 + 3 * 59 + 1);
  EXPECT_FALSE(fs_.Exists(Path("ITEMS.DBF.tmp")));
  EXPECT_FALSE(fs_.Exists(Path("ITEMS.DBT.tmp")));
  ASSERT_OK(area.Use(Path("ITEMS")));
  ASSERT_OK(area.GoTo(1));
  EXPECT_EQ(area.Get("NOTES").text(), "note A");
}

TEST_F(EngineTest, PackRewritesOnlyWhenThereIsSomethingToRemove) {
  WorkArea& area = Open("ITEMS.DBF", ItemLayout());
  ASSERT_OK(AddItem(area, "A", "one", 1, "first note"));
  ASSERT_OK(AddItem(area, "B", "two", 2, string(600, 'b')));
  ASSERT_OK(area.Put("NOTES", Value::Memo("second note")));  // two blocks left unused
  ASSERT_OK(area.Pack());
  // Brings the files up to date, so that the bytes saved below are a fair baseline for the second
  // pack.
  ASSERT_OK(area.Flush());
  EXPECT_EQ(Bytes("ITEMS.DBT").size(), 3u * 512) << "unused memo blocks alone call for a pack";
  const string dbf = Bytes("ITEMS.DBF");
  const string dbt = Bytes("ITEMS.DBT");
  // Leaves the first record on purpose: a pack with nothing to remove must still end on record 1.
  ASSERT_OK(area.GoTo(2));
  ASSERT_OK(area.Pack());
  EXPECT_EQ(area.RecNo(), 1u);
  ASSERT_OK(area.Close());
  EXPECT_EQ(Bytes("ITEMS.DBF"), dbf);
  EXPECT_EQ(Bytes("ITEMS.DBT"), dbt);
  ASSERT_OK(area.Use(Path("ITEMS")));
  ASSERT_OK(area.GoTo(2));
  EXPECT_EQ(area.Get("NOTES").text(), "second note");
}

TEST_F(EngineTest, ZapEmptiesTableAndMemoFile) {
  WorkArea& area = Open("ITEMS.DBF", ItemLayout());
  ASSERT_OK(AddItem(area, "A", "one", 1, "note"));
  ASSERT_OK(area.Zap());
  EXPECT_EQ(area.RecCount(), 0u);
  EXPECT_TRUE(area.Eof());
  ASSERT_OK(AddItem(area, "B", "two", 2));
  ASSERT_OK(area.Close());
  // Only the header block is left: zap dropped the old note, and the record added since has none.
  EXPECT_EQ(Bytes("ITEMS.DBT").size(), 512u);
  ASSERT_OK(area.Use(Path("ITEMS")));
  EXPECT_EQ(Codes(area), "B");
}

TEST_F(EngineTest, MemoFileBytesAndRewrites) {
  WorkArea& area = Open("ITEMS.DBF", ItemLayout());
  ASSERT_OK(AddItem(area, "A", "one", 1, "hello"));
  ASSERT_OK(AddItem(area, "B", "two", 2, string(511, 'x')));  // 511 + 2 marks: two blocks
  ASSERT_OK(area.GoTo(1));
  ASSERT_OK(area.Put("NOTES", Value::Memo("hello")));  // unchanged: nothing written
  ASSERT_OK(area.Put("NOTES", Value::Memo("")));
  ASSERT_OK(area.Close());
  string dbt = Bytes("ITEMS.DBT");
  // Block 0 is the header, block 1 holds "hello" and blocks 2 and 3 the long text. Writing the
  // same "hello" again must not add a fifth block, and emptying the memo does not shrink the file.
  ASSERT_EQ(dbt.size(), 4u * 512);
  // The next free block number, 4, stored with its low byte first.
  EXPECT_EQ(dbt.substr(0, 4), string("\x04\0\0\0", 4));
  EXPECT_EQ(dbt[16], '\x03');
  // The emptied memo's text is still in block 1: only the pointer in the record was cleared, and
  // the space waits for a pack.
  EXPECT_EQ(dbt.substr(512, 8), string("hello\x1A\x1A\0", 8));
  // Block 2 covers bytes 1024 to 1535, so the first end mark is its last byte and the second
  // spills over into block 3.
  EXPECT_EQ(dbt.substr(1024 + 511, 2), "\x1A\x1A");
  string dbf = Bytes("ITEMS.DBF");
  // Offset of NOTES in record 1: 257 bytes of header, the deletion flag and 48 bytes of fields
  // before it, which gives 306. The same field of record 2 lies 59 bytes further on.
  const size_t notes = 32 + 7 * 32 + 1 + 1 + 6 + 20 + 6 + 7 + 8 + 1;
  EXPECT_EQ(dbf.substr(notes, 10), string(10, ' ')) << "emptied memo";
  EXPECT_EQ(dbf.substr(notes + 59, 10), "         2");
}

TEST_F(EngineTest, CopyToChosenFieldsInOrderWithFilterAndMemo) {
  WorkArea& area = Open("ITEMS.DBF", ItemLayout());
  ASSERT_OK(AddItem(area, "A", "one", 1, "note A"));
  ASSERT_OK(AddItem(area, "B", "two", 2));
  ASSERT_OK(area.Delete());
  ASSERT_OK(AddItem(area, "C", "three", 3));
  ASSERT_OK(area.CopyTo(Path("PART"), {"qty", "NOTES", "CODE"}));
  EXPECT_TRUE(area.Eof());
  // An unknown field name is refused before the target is created, so no partial table appears.
  EXPECT_EQ(area.CopyTo(Path("BAD"), {"NOPE"}).code(), Status::Code::kInvalidArgument);
  EXPECT_FALSE(fs_.Exists(Path("BAD.DBF")));

  WorkArea& copy = ws_.Select(2);
  ASSERT_OK(copy.Use(Path("PART")));
  ASSERT_EQ(copy.FieldCount(), 3);
  EXPECT_EQ(copy.FieldName(1), "QTY");
  EXPECT_EQ(copy.FieldName(3), "CODE");
  EXPECT_EQ(Codes(copy), "ABC");
  ASSERT_OK(copy.GoTo(2));
  EXPECT_TRUE(copy.Deleted()) << "deletion marks are copied";
  ASSERT_OK(copy.GoTo(1));
  EXPECT_EQ(copy.Get("NOTES").text(), "note A");
  // The next CopyTo replaces this same table, and tables are held exclusively while open.
  ASSERT_OK(copy.Close());

  ws_.deleted = true;
  // Two conditions apply: A fails the filter with QTY 1, and B is marked while the deleted flag is
  // on. The filter sees the source record, so it may test QTY although only CODE is copied.
  ASSERT_OK(area.CopyTo(Path("PART"), {"CODE"},
                        [](const WorkArea& a) { return a.Get("QTY").number() > 1; }));
  ASSERT_OK(copy.Use(Path("PART")));
  EXPECT_EQ(Codes(copy), "C");
}

TEST_F(EngineTest, SdfAndDelimitedTextBytes) {
  Layout layout = {{"PROD", FieldType::kCharacter, 8, 0}, {"PLU", FieldType::kCharacter, 4, 0},
                   {"QTY", FieldType::kNumeric, 5, 0},    {"GROSS", FieldType::kNumeric, 8, 2},
                   {"DAY", FieldType::kDate, 8, 0},       {"OK", FieldType::kLogical, 1, 0},
                   {"NOTES", FieldType::kMemo, 10, 0}};
  WorkArea& area = Open("INV.DBF", layout);
  ASSERT_OK(area.AppendBlank());
  ASSERT_OK(area.Put("PROD", Value::Char("5\" NAIL")));
  ASSERT_OK(area.Put("PLU", Value::Char("12")));
  ASSERT_OK(area.Put("QTY", Value::Number(-7)));
  ASSERT_OK(area.Put("GROSS", Value::Number(1234.5)));
  ASSERT_OK(area.Put("DAY", Value::FromDate(Date::FromYmd(2026, 1, 2))));
  ASSERT_OK(area.Put("OK", Value::Logical(true)));
  ASSERT_OK(area.Put("NOTES", Value::Memo("not exported")));
  ASSERT_OK(area.AppendBlank());  // never assigned: blanks on disk
  ASSERT_OK(area.Delete());

  ASSERT_OK(area.CopyToSdf(Path("OUT.DTA")));
  // SDF pads each field to its width with no separators: 8 + 4 + 5 + 8 + 8 + 1 = 34 characters,
  // then CR LF. The memo field is left out, and the blank record's numbers come out as formatted
  // zeros, its logical as F.
  EXPECT_EQ(Bytes("OUT.DTA"), "5\" NAIL 12     -7 1234.5020260102T\r\n" + string(8 + 4 + 4, ' ') +
                                  "0" + "    0.00" + string(8, ' ') + "F\r\n");
  ASSERT_OK(area.CopyToDelimited(Path("OUT.DTA")));
  // Delimited output trims the padding, quotes character fields and doubles a quote inside them. A
  // blank date leaves nothing between its commas.
  EXPECT_EQ(Bytes("OUT.DTA"),
            "\"5\"\" NAIL\",\"12\",-7,1234.50,20260102,T\r\n"
            "\"\",\"\",0,0.00,,F\r\n");
  ws_.deleted = true;
  ASSERT_OK(area.CopyToDelimited(Path("OUT.DTA"), {"PLU", "GROSS"}));
  EXPECT_EQ(Bytes("OUT.DTA"), "\"12\",1234.50\r\n");
  // With no field list a memo field is skipped, but asking for one by name is an error.
  EXPECT_EQ(area.CopyToSdf(Path("OUT.DTA"), {"NOTES"}).code(), Status::Code::kInvalidArgument);
  EXPECT_EQ(Bytes("OUT.DTA"), "\"12\",1234.50\r\n") << "a refused copy leaves the file";
  EXPECT_FALSE(fs_.Exists(Path("OUT.DTA.tmp")));
  // Never onto the open table itself, whatever the case of the name.
  const string table = Bytes("INV.DBF");
  EXPECT_EQ(area.CopyToSdf(Path("inv.dbf")).code(), Status::Code::kInvalidArgument);
  // The memo file belongs to the open table too, so it is protected like the .DBF.
  EXPECT_EQ(area.CopyToDelimited(Path("INV.DBT")).code(), Status::Code::kInvalidArgument);
  EXPECT_EQ(area.CopyTo(Path("INV")).code(), Status::Code::kBusy);
  EXPECT_EQ(Bytes("INV.DBF"), table);
}

TEST_F(EngineTest, AppendFromMatchesFieldsByName) {
  Layout old_layout = {{"PLU", FieldType::kCharacter, 4, 0},
                       {"PROD", FieldType::kCharacter, 30, 0},
                       {"PRICE", FieldType::kNumeric, 8, 3},
                       {"QTY", FieldType::kCharacter, 3, 0},  // same name, other type
                       {"NOTES", FieldType::kMemo, 10, 0},
                       {"GONE", FieldType::kLogical, 1, 0}};
  WorkArea& old = Open("OLD.DBF", old_layout);
  ASSERT_OK(old.AppendBlank());
  ASSERT_OK(old.Put("PLU", Value::Char("77")));
  ASSERT_OK(old.Put("PROD", Value::Char("A name longer than twenty chars")));
  ASSERT_OK(old.Put("PRICE", Value::Number(1.235)));
  ASSERT_OK(old.Put("QTY", Value::Char("12")));
  ASSERT_OK(old.Put("NOTES", Value::Memo("kept note")));
  ASSERT_OK(old.AppendBlank());
  ASSERT_OK(old.Put("PLU", Value::Char("88")));
  ASSERT_OK(old.Delete());
  // AppendFrom reads OLD from disk by its path, and tables are opened exclusively, so it is closed
  // first.
  ASSERT_OK(old.Close());

  Layout layout = {{"PROD", FieldType::kCharacter, 20, 0}, {"PLU", FieldType::kCharacter, 6, 0},
                   {"PRICE", FieldType::kNumeric, 7, 2},   {"QTY", FieldType::kNumeric, 6, 0},
                   {"NOTES", FieldType::kMemo, 10, 0},     {"NEW", FieldType::kNumeric, 4, 0}};
  WorkArea& area = Open("NEW.DBF", layout);
  ASSERT_OK(area.AppendFrom(Path("OLD")));
  ASSERT_EQ(area.RecCount(), 2u);
  EXPECT_EQ(area.RecNo(), 2u) << "ends on the last record appended";
  ASSERT_OK(area.GoTo(1));
  // The 30-character source field is cut to the 20 characters that fit here.
  EXPECT_EQ(area.Get("PROD").text(), "A name longer than t");
  EXPECT_EQ(area.Get("PLU").text(), "77    ");
  // The source keeps three decimals, 1.235, and the target two, so the value is rounded again on
  // the way in.
  EXPECT_DOUBLE_EQ(area.Get("PRICE").number(), 1.24);
  // The source QTY is a character field holding "12"; a field of another type is not converted, so
  // the target stays blank and reads as 0.
  EXPECT_EQ(area.Get("QTY").number(), 0);
  EXPECT_EQ(area.Get("NOTES").text(), "kept note");
  EXPECT_EQ(area.Get("NEW").number(), 0);
  ASSERT_OK(area.GoTo(2));
  EXPECT_TRUE(area.Deleted());

  ws_.deleted = true;
  ASSERT_OK(area.AppendFrom(Path("OLD")));
  // The earlier append brought in both records, the marked one included; this one adds only PLU
  // 77, so 2 + 1 = 3.
  EXPECT_EQ(area.RecCount(), 3u) << "deleted source records stay out while SET DELETED is on";
  EXPECT_TRUE(area.AppendFrom(Path("MISSING")).IsNotFound());

  // Values every appended record gets, over what the source holds.
  const size_t writes = fs_.write_sizes().size();
  // The deleted flag is still on, so one record is added. Fill names ignore case, and the PLU
  // given here wins over the source's "77".
  ASSERT_OK(area.AppendFrom(Path("OLD"), {{"new", Value::Number(42)}, {"PLU", Value::Char("X")}}));
  ASSERT_EQ(area.RecCount(), 4u);
  EXPECT_EQ(area.Get("NEW").number(), 42);
  EXPECT_EQ(area.Get("PLU").text(), "X     ");
  EXPECT_EQ(area.Get("PROD").text(), "A name longer than t");
  EXPECT_EQ(area.Get("NOTES").text(), "kept note");
  // The record has six fields, so a count below six rules out writing it once for each field.
  EXPECT_LT(fs_.write_sizes().size() - writes, 6u) << "the record, its memo text and headers";
  // Refused before anything is appended.
  for (const std::vector<WorkArea::FieldWrite>& fill :
       {std::vector<WorkArea::FieldWrite>{{"NOSUCH", Value::Number(1)}},
        {{"NEW", Value::Char("1")}},
        {{"NOTES", Value::Memo("x")}}}) {
    // The three fills fail for an unknown name, a value of the wrong type, and a memo field, which
    // is refused even with a memo value.
    EXPECT_EQ(area.AppendFrom(Path("OLD"), fill).code(), Status::Code::kInvalidArgument);
    EXPECT_EQ(area.RecCount(), 4u);
  }
}

}  // namespace
}  // namespace tillora::db
