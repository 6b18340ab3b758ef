// Damaged files and failed writes: every case is a clear error naming the
// file or a documented tolerant read, never a crash, and what was on disk
// before a failed write stays readable.
#include <filesystem>
#include <string>
#include <vector>

#include "data/engine/record_format.h"
#include "engine_fixture.h"
#include "support/child_process.h"

namespace tillora::db {
namespace {

using std::string;

// The file header is 32 bytes, then come seven field descriptors of 32 bytes and one terminator
// byte: 257 in all. The offsets that the tests damage are derived from this, so a change to
// ItemLayout must be carried over here.
constexpr size_t kItemHeader = 32 + 7 * 32 + 1;
// One byte for the delete mark plus the field widths 6 + 20 + 6 + 7 + 8 + 1 + 10 = 58.
constexpr size_t kItemRecord = 59;

class DamageTest : public EngineTest {
 protected:
  // ITEMS with three items, the second with a note.
  void ThreeItems() {
    WorkArea& area = Open("ITEMS.DBF", ItemLayout());
    EXPECT_OK(AddItem(area, "A", "one", 1));
    EXPECT_OK(AddItem(area, "B", "two", 2, "note of B"));
    EXPECT_OK(AddItem(area, "C", "three", 3));
    EXPECT_OK(area.Close());
  }

  // Opens ITEMS and reads every field of every record.
  Status OpenAndReadAll(string* codes = nullptr) {
    // Records are visited in file order because no index is attached, and deleted ones are
    // included. Each record adds the first character of its CODE to `codes`, so the three items
    // give "ABC" and a blank record gives a space. The string is appended to, so callers clear it
    // before using it again.
    WorkArea& area = ws_.Select(1);
    TILLORA_RETURN_IF_ERROR(area.Use(Path("ITEMS")));
    while (!area.Eof()) {
      for (int pos = 1; pos <= area.FieldCount(); ++pos) (void)area.Get(pos);
      if (codes != nullptr) *codes += area.Get("CODE").text()[0];
      TILLORA_RETURN_IF_ERROR(area.Skip());
    }
    // The table stays open in area 1 on success. Callers either go on working with it or close it
    // before they replace the files.
    return Status::OK();
  }
};

// Each case changes a single byte of a good file. Numbers in the header are stored low byte first,
// so setting byte 5 to 1 turns the count 3 into 3 + 256 = 259, and clearing byte 9 turns the
// header length 257 into 1. A CODE width of 7 instead of 6 makes the fields add up to 60 against a
// stored record length of 59.
TEST_F(DamageTest, DamagedHeaderFieldsAreCorruptionNamingTheFile) {
  ThreeItems();
  const string good = Bytes("ITEMS.DBF");
  struct Case {
    const char* what;
    size_t offset;
    char value;
    const char* message;  // part of the error
  } cases[] = {
      {"version byte", 0, 0x30, "version byte 0x30"},
      {"record count", 5, 0x01, "header counts 259 records but the file holds 3"},
      {"header length", 9, 0x00, "header length 1 does not fit"},
      {"header length past the file", 9, 0x7F, "header length"},
      {"record length", 10, 60, "record length 60 does not match the fields (59)"},
      {"field type", 32 + 11, 'F', "unsupported type 0x46"},
      {"field width", 32 + 16, 7, "record length 59 does not match the fields (60)"},
      {"date field width", 32 + 4 * 32 + 16, 6, "width 6.0 does not fit type D"},
      {"empty field name", 32, 0, "field 1 has no name"},
      {"terminator", kItemHeader - 1, 0x20, "field descriptors run past"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    string bad = good;
    bad[c.offset] = c.value;
    SetBytes("ITEMS.DBF", bad);
    Status st = ws_.Select(1).Use(Path("ITEMS"));
    EXPECT_TRUE(st.IsCorruption()) << st.ToString();
    // The full path must appear in the message as well as the reason, so that a user with many
    // tables knows which one is damaged.
    EXPECT_NE(st.message().find(Path("ITEMS.DBF")), string::npos) << st.ToString();
    EXPECT_NE(st.message().find(c.message), string::npos) << st.ToString();
  }
}

TEST_F(DamageTest, NoFlippedHeaderByteCrashes) {
  ThreeItems();
  const string good = Bytes("ITEMS.DBF");
  // Covers the 257 header bytes and the first two records, 375 bytes in all. Damage in a record
  // may still read as a tolerated value, while damage in the header may be refused, so both
  // outcomes are accepted and no other error is.
  for (size_t i = 0; i < kItemHeader + 2 * kItemRecord; ++i) {
    string bad = good;
    bad[i] = static_cast<char>(bad[i] ^ 0x80);
    SetBytes("ITEMS.DBF", bad);
    Status st = OpenAndReadAll();
    EXPECT_TRUE(st.ok() || st.IsCorruption()) << "byte " << i << ": " << st.ToString();
    // A variant that opened is still open here, and it has to be closed before the next one is
    // written over the file.
    ASSERT_OK(ws_.CloseAll());
  }
}

TEST_F(DamageTest, TruncatedTables) {
  ThreeItems();
  const string good = Bytes("ITEMS.DBF");
  // The intact file has 257 + 3 * 59 + 1 = 435 bytes. The sizes stop inside the fixed header, just
  // before the terminator, right after the header, inside the second record (321), and one byte
  // short of the end of the third record (433).
  for (size_t size : {size_t{0}, size_t{10}, size_t{31}, kItemHeader - 1, kItemHeader,
                      kItemHeader + kItemRecord + 5, good.size() - 2}) {
    SCOPED_TRACE(size);
    SetBytes("ITEMS.DBF", good.substr(0, size));
    Status st = OpenAndReadAll();
    EXPECT_TRUE(st.IsCorruption()) << st.ToString();
    EXPECT_NE(st.message().find("ITEMS.DBF"), string::npos);
  }
  // Without the end mark, as some writers leave it, the table is whole.
  SetBytes("ITEMS.DBF", good.substr(0, good.size() - 1));
  string codes;
  ASSERT_OK(OpenAndReadAll(&codes));
  EXPECT_EQ(codes, "ABC");
}

// The header's record count decides what belongs to the table, not the file size. Bytes after the
// counted records are ignored on reading and reused by the next append.
TEST_F(DamageTest, RecordsPastTheCountAreTheRemainsOfACutOffAppend) {
  ThreeItems();
  string bytes = Bytes("ITEMS.DBF");
  bytes[4] = 2;  // the count of before the third append
  SetBytes("ITEMS.DBF", bytes);
  string codes;
  ASSERT_OK(OpenAndReadAll(&codes));
  EXPECT_EQ(codes, "AB");
  WorkArea& area = ws_.Select(1);
  ASSERT_OK(AddItem(area, "D", "four", 4));
  ASSERT_OK(area.Close());
  // The size is again 435 bytes: D took the place of the uncounted C instead of being added behind
  // it.
  EXPECT_EQ(Bytes("ITEMS.DBF").size(), kItemHeader + 3 * kItemRecord + 1);
  codes.clear();
  ASSERT_OK(OpenAndReadAll(&codes));
  EXPECT_EQ(codes, "ABD");
}

// Decoding never reports an error. A number is read as far as it makes sense, so " 12X45" gives 12
// and "1.2.3 " gives 1.2, and text with no leading number gives 0. A date that does not exist,
// such as 30 February, is blank.
TEST_F(DamageTest, GarbageInFieldsReadsTolerantly) {
  struct Case {
    string bytes;
    double number;
  } numbers[] = {{"    12", 12},  {"  -1.5", -1.5}, {" 12X45", 12},  {"******", 0},
                 {"      ", 0},   {"abc   ", 0},    {"1.2.3 ", 1.2}, {"  +7  ", 7},
                 {" 0.10 ", 0.1}, {"-     ", 0},    {"\x01\xFF", 0}};
  for (const Case& c : numbers) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(DecodeNumber(c.bytes), c.number);
  }
  EXPECT_TRUE(DecodeDate("2026XX01").IsBlank());
  EXPECT_TRUE(DecodeDate("00000000").IsBlank());
  EXPECT_TRUE(DecodeDate("20260230").IsBlank());
  EXPECT_EQ(DecodeDate("20260228"), Date::FromYmd(2026, 2, 28));
  for (char c : string("TtYy")) EXPECT_TRUE(DecodeLogical(c)) << c;
  for (char c : string("FfNn? x")) EXPECT_FALSE(DecodeLogical(c)) << c;
  // Block numbers are read more strictly than numeric fields: a stray character makes the whole
  // pointer 0 instead of keeping the digits before it. So does 99999999999, which does not fit in
  // 32 bits.
  EXPECT_EQ(DecodeMemoBlock("      12  "), 12u);
  EXPECT_EQ(DecodeMemoBlock("0000000012"), 12u);
  EXPECT_EQ(DecodeMemoBlock("        1x"), 0u);
  EXPECT_EQ(DecodeMemoBlock("99999999999"), 0u);
  EXPECT_EQ(DecodeMemoBlock("          "), 0u);
}

TEST_F(DamageTest, BrokenMemoPointersAndCutMemoFiles) {
  ThreeItems();
  string dbf = Bytes("ITEMS.DBF");
  // NOTES starts at byte 49 of a record, after the delete mark and 48 bytes of other fields. One
  // record is skipped to reach B.
  const size_t notes_of_b = kItemHeader + kItemRecord + 49;
  ASSERT_EQ(dbf.substr(notes_of_b, 10), "         1");
  // Each pointer is exactly ten characters, so the replacement leaves the file size and the later
  // records in place. 999 lies far past the end of the two-block memo file, and 4294967295 is the
  // largest 32-bit value, whose byte offset needs 64-bit arithmetic. A bad pointer costs only the
  // note; the table still opens.
  for (const char* pointer : {"       999", "  1x      ", "4294967295", "-1        "}) {
    SCOPED_TRACE(pointer);
    string bad = dbf;
    bad.replace(notes_of_b, 10, pointer);
    SetBytes("ITEMS.DBF", bad);
    WorkArea& area = ws_.Select(1);
    ASSERT_OK(area.Use(Path("ITEMS")));
    ASSERT_OK(area.GoTo(2));
    EXPECT_EQ(area.Get("NOTES").text(), "");
    ASSERT_OK(area.Close());
  }
  SetBytes("ITEMS.DBF", dbf);
  const string dbt = Bytes("ITEMS.DBT");
  SetBytes("ITEMS.DBT", dbt.substr(0, 512 + 4));  // cut mid-text, no end mark
  WorkArea& area = ws_.Select(1);
  ASSERT_OK(area.Use(Path("ITEMS")));
  ASSERT_OK(area.GoTo(2));
  EXPECT_EQ(area.Get("NOTES").text(), "note");
  ASSERT_OK(area.GoTo(1));
  // The cut text ends at byte 516, inside block 1. This write has to close it with end marks and
  // then start the new text on the next 512-byte boundary, at 1024. Without the marks, reading B's
  // note would run on into "new note".
  ASSERT_OK(area.Put("NOTES", Value::Memo("new note")));
  ASSERT_OK(area.Close());
  EXPECT_EQ(Bytes("ITEMS.DBT").substr(512, 6), "note\x1A\x1A") << "the cut text is ended";
  EXPECT_EQ(Bytes("ITEMS.DBT").substr(1024, 10), "new note\x1A\x1A") << "written past the cut";
  ASSERT_OK(area.Use(Path("ITEMS")));
  ASSERT_OK(area.GoTo(2));
  EXPECT_EQ(area.Get("NOTES").text(), "note") << "the cut text runs on into the new one";
  ASSERT_OK(area.Close());

  // One byte is too short for a memo header, which is corruption; the missing file below is a
  // different error, not found. Both must name the memo file rather than the table.
  SetBytes("ITEMS.DBT", "\x01");
  Status st = area.Use(Path("ITEMS"));
  EXPECT_TRUE(st.IsCorruption()) << st.ToString();
  EXPECT_NE(st.message().find("ITEMS.DBT"), string::npos);
  ASSERT_TRUE(fs_.Erase(Path("ITEMS.DBT")).ok());
  st = area.Use(Path("ITEMS"));
  EXPECT_TRUE(st.IsNotFound()) << st.ToString();
  EXPECT_NE(st.message().find("ITEMS.DBT"), string::npos);
}

// The first four bytes of the memo file hold the next free block, low byte first. Trusting 0 or 1
// would overwrite the header or B's note, and a huge value would leave a gap. The file is two
// blocks long, so the new text belongs in block 2, at byte 1024, and the file grows to 1536.
TEST_F(DamageTest, NewMemoTextsGoRightAfterTheDataWhateverTheHeaderSays) {
  ThreeItems();
  const string dbt = Bytes("ITEMS.DBT");
  ASSERT_EQ(dbt.size(), 1024u);
  for (uint32_t next_free : {0u, 1u, 4000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(next_free);
    string bad = dbt;
    for (int i = 0; i < 4; ++i) bad[i] = static_cast<char>((next_free >> (8 * i)) & 0xFF);
    SetBytes("ITEMS.DBT", bad);
    WorkArea& area = ws_.Select(1);
    ASSERT_OK(area.Use(Path("ITEMS")));
    ASSERT_OK(area.GoTo(3));
    ASSERT_OK(area.Put("NOTES", Value::Memo("note of C")));
    ASSERT_OK(area.Close());
    const string after = Bytes("ITEMS.DBT");
    EXPECT_EQ(after.size(), 1536u);
    EXPECT_EQ(after.substr(1024, 11), "note of C\x1A\x1A");
    EXPECT_EQ(after.substr(512, 9), "note of B");
  }
}

TEST_F(DamageTest, DiskFullMidAppendKeepsThePreviousRecords) {
  ThreeItems();
  const string before = Bytes("ITEMS.DBF");
  // Steps of 3 bytes let the failure fall at many points of the append, from the first byte
  // written to beyond the 59 bytes of the new record.
  for (uint64_t budget = 0; budget < 80; budget += 3) {
    SCOPED_TRACE(budget);
    SetBytes("ITEMS.DBF", before);
    WorkArea& area = ws_.Select(1);
    ASSERT_OK(area.Use(Path("ITEMS")));
    fs_.FailWritesAfter(budget);
    Status st = area.AppendBlank();
    fs_.Heal();
    ASSERT_OK(area.Close());
    string codes;
    ASSERT_OK(OpenAndReadAll(&codes));
    if (st.ok()) {
      EXPECT_EQ(codes, "ABC ");
    } else {
      EXPECT_EQ(st.code(), Status::Code::kNoSpace) << st.ToString();
      // The error can come after the new record already counts, so a fourth, blank record is
      // allowed. What may not happen is that one of the first three is lost or that the table
      // fails to open.
      EXPECT_TRUE(codes == "ABC" || codes == "ABC ") << codes;
    }
    ASSERT_OK(ws_.CloseAll());
  }
}

// The new text needs several 512-byte blocks and the write stops at 700 bytes. The record must
// keep its old pointer until the text is complete, which is why "note of B" can still be read, and
// a later Put must work on the same open area.
TEST_F(DamageTest, DiskFullMidMemoWriteKeepsTheOldText) {
  ThreeItems();
  WorkArea& area = ws_.Select(1);
  ASSERT_OK(area.Use(Path("ITEMS")));
  ASSERT_OK(area.GoTo(2));
  fs_.FailWritesAfter(700);  // in the second block of the new text
  Status st = area.Put("NOTES", Value::Memo(string(2000, 'n')));
  EXPECT_EQ(st.code(), Status::Code::kNoSpace) << st.ToString();
  fs_.Heal();
  EXPECT_EQ(area.Get("NOTES").text(), "note of B");
  ASSERT_OK(area.Put("NOTES", Value::Memo("after the fault")));
  ASSERT_OK(area.Close());
  ASSERT_OK(area.Use(Path("ITEMS")));
  ASSERT_OK(area.GoTo(2));
  EXPECT_EQ(area.Get("NOTES").text(), "after the fault");
}

// The delete mark is set while the disk can still be written, so Pack has a record to remove. A
// deleted record still counts and is still read, hence three records and "ABC" at the end.
TEST_F(DamageTest, ReadOnlyMediumRefusesRewritesAndKeepsData) {
  ThreeItems();
  WorkArea& area = ws_.Select(1);
  ASSERT_OK(area.Use(Path("ITEMS")));
  ASSERT_OK(area.GoTo(1));
  ASSERT_OK(area.Delete());
  fs_.SetReadOnly();
  EXPECT_FALSE(area.Pack().ok());
  EXPECT_FALSE(area.Zap().ok());
  EXPECT_FALSE(area.CopyTo(Path("COPY")).ok());
  EXPECT_FALSE(area.CopyToSdf(Path("COPY.TXT")).ok());
  EXPECT_EQ(area.RecCount(), 3u);
  ASSERT_OK(area.Close());
  Status st = area.Use(Path("ITEMS"));
  EXPECT_FALSE(st.ok());
  EXPECT_NE(st.message().find("ITEMS.DBF"), string::npos) << st.ToString();
  fs_.Heal();
  string codes;
  ASSERT_OK(OpenAndReadAll(&codes));
  EXPECT_EQ(codes, "ABC");
  EXPECT_FALSE(fs_.Exists(Path("COPY.DBF")));
}

TEST_F(DamageTest, FailedPackLeavesTheOldTable) {
  ThreeItems();
  WorkArea& area = ws_.Select(1);
  ASSERT_OK(area.Use(Path("ITEMS")));
  ASSERT_OK(area.GoTo(1));
  ASSERT_OK(area.Delete());
  // Copied after the delete, so the comparison expects the delete mark to survive each failed
  // Pack.
  const string dbf = Bytes("ITEMS.DBF");
  const string dbt = Bytes("ITEMS.DBT");
  // The packed table alone takes 257 + 2 * 59 + 1 = 376 bytes, more than the first two budgets,
  // and the larger ones let the failure come later. The area is not reopened between rounds, so
  // each failure must leave it fit for another Pack.
  for (uint64_t budget : {0, 100, 600, 900}) {
    SCOPED_TRACE(budget);
    fs_.FailWritesAfter(budget);
    EXPECT_FALSE(area.Pack().ok());
    fs_.Heal();
    EXPECT_EQ(area.RecCount(), 3u) << "the old table stays open";
    EXPECT_EQ(Bytes("ITEMS.DBF"), dbf);
    EXPECT_EQ(Bytes("ITEMS.DBT"), dbt);
    EXPECT_FALSE(fs_.Exists(Path("ITEMS.DBF.tmp")));
    EXPECT_FALSE(fs_.Exists(Path("ITEMS.DBT.tmp")));
  }
  fs_.FailRenames(0, 1);  // the memo file's rename, before the commit point
  EXPECT_FALSE(area.Pack().ok());
  EXPECT_EQ(area.RecCount(), 3u);
  EXPECT_EQ(Bytes("ITEMS.DBF"), dbf);
  EXPECT_EQ(Bytes("ITEMS.DBT"), dbt);
}

// Pack renames the memo file first and the table second. Once the memo file is replaced, the old
// table may no longer match it, so the area is closed and the temporary table is kept. The next
// open finishes the second rename, and A is gone.
TEST_F(DamageTest, PackCutOffBetweenItsRenamesIsFinishedOnTheNextOpen) {
  ThreeItems();
  WorkArea& area = ws_.Select(1);
  ASSERT_OK(area.Use(Path("ITEMS")));
  ASSERT_OK(area.GoTo(1));
  ASSERT_OK(area.Delete());
  fs_.FailRenames(1, 1);  // the memo file is in place, the table is not
  EXPECT_FALSE(area.Pack().ok());
  fs_.Heal();
  EXPECT_FALSE(area.IsOpen());
  EXPECT_TRUE(fs_.Exists(Path("ITEMS.DBF.tmp")));
  string codes;
  ASSERT_OK(OpenAndReadAll(&codes));
  EXPECT_EQ(codes, "BC");
  // OpenAndReadAll left the table open in area 1, the same one `area` refers to. With A removed, B
  // is now record 1, and its note shows that the table and the memo file belong together.
  ASSERT_OK(area.GoTo(1));
  EXPECT_EQ(area.Get("NOTES").text(), "note of B");
  EXPECT_FALSE(fs_.Exists(Path("ITEMS.DBF.tmp")));
}

TEST_F(DamageTest, LeftoversOfARewriteThatNeverCommittedAreDiscarded) {
  ThreeItems();
  const string dbf = Bytes("ITEMS.DBF");
  // Both temporary files: cut off before the commit point.
  SetBytes("ITEMS.DBF.tmp", dbf);
  SetBytes("ITEMS.DBT.tmp", Bytes("ITEMS.DBT"));
  string codes;
  ASSERT_OK(OpenAndReadAll(&codes));
  EXPECT_EQ(codes, "ABC");
  EXPECT_FALSE(fs_.Exists(Path("ITEMS.DBF.tmp")));
  EXPECT_FALSE(fs_.Exists(Path("ITEMS.DBT.tmp")));
  ASSERT_OK(ws_.CloseAll());
  // A half-written table without a memo file beside it.
  SetBytes("ITEMS.DBF.tmp", dbf.substr(0, 100));
  codes.clear();
  ASSERT_OK(OpenAndReadAll(&codes));
  EXPECT_EQ(codes, "ABC");
  EXPECT_FALSE(fs_.Exists(Path("ITEMS.DBF.tmp")));
}

TEST_F(DamageTest, AnIndexEntryPointingAtNoRecordIsCorruptionNotALoop) {
  WorkArea& area = Open("CODES.DBF", {{"PLU", FieldType::kCharacter, 10, 0}});
  for (const char* plu : {"100", "200", "300"}) {
    ASSERT_OK(area.AppendBlank());
    ASSERT_OK(area.Put("PLU", Value::Char(plu)));
  }
  ASSERT_OK(area.Index(Path("PLU"), "PLU"));
  ASSERT_OK(area.Close());
  const string good = Bytes("PLU.NTX");
  // Reads four bytes with the low one first. The cast to unsigned char keeps bytes of 0x80 and
  // above from being sign-extended into the higher ones.
  auto u32 = [](const string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
  };
  // The root page is the only page; its offset table locates its first item,
  // whose record number follows the child offset.
  const size_t root = u32(good, 4);
  // The page starts with a two-byte count, followed by two-byte item offsets. Reading four bytes
  // and shifting right by 16 drops the count and leaves the first offset.
  const size_t first_item = root + (u32(good, root) >> 16);
  // Confirms the computed position before anything is damaged: the key comes after a four-byte
  // child offset and a four-byte record number.
  ASSERT_EQ(good.substr(first_item + 8, 3), "100");
  // The table has three records, so 4 is just past the end, 0 is below the first record, and
  // 4000000000 is far out of range and also negative if taken as a signed 32-bit number.
  for (uint32_t recno : {4000000000u, 4u, 0u}) {
    SCOPED_TRACE(recno);
    string bad = good;
    for (int i = 0; i < 4; ++i) bad[first_item + 4 + i] = static_cast<char>(recno >> (8 * i));
    SetBytes("PLU.NTX", bad);
    // A walk that went round for ever would end the child on its alarm.
    const tillora::testing::ChildOutcome outcome = tillora::testing::RunInChild(
        [&] {
          Status st = ws_.Select(1).Use(Path("CODES"), {Path("PLU")});
          std::fprintf(stderr, "Use: %s\n", st.ToString().c_str());
          return st.IsCorruption() && st.message().find("PLU.NTX") != string::npos ? 0 : 1;
        },
        10);
    // The child must end by itself with code 0, which it returns only for a corruption error
    // naming PLU.NTX. A crash or a timeout fails this check without stopping the test program.
    EXPECT_TRUE(outcome.exited && outcome.code == 0) << outcome.ToString();
  }
}

// Creating a table needs both paths, so a folder at either one must stop it. The message has to
// start with the path the user knows, not with the name of a temporary file.
TEST_F(DamageTest, ATablePathThatIsAFolderIsNamedInTheMessage) {
  for (const char* folder : {"ITEMS.DBF", "ITEMS.DBT"}) {
    SCOPED_TRACE(folder);
    std::filesystem::create_directory(Path(folder));
    Status st = CreateTable(fs_, clock_, Path("ITEMS.DBF"), ItemLayout());
    EXPECT_EQ(st.code(), Status::Code::kIOError) << st.ToString();
    EXPECT_EQ(st.message().rfind(Path(folder) + ": ", 0), 0u) << st.ToString();
    EXPECT_EQ(st.message().find(".tmp"), string::npos) << st.ToString();
    std::filesystem::remove(Path(folder));
    // Checked after the folder itself is removed, so anything still there was left by the failed
    // CreateTable, such as a temporary file or one half of the table and memo pair.
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path())) << "nothing is left behind";
  }
  std::filesystem::create_directory(Path("ITEMS.DBF"));
  Status st = ws_.Select(1).Use(Path("ITEMS"));
  EXPECT_FALSE(st.ok());
  EXPECT_EQ(st.message().rfind(Path("ITEMS.DBF") + ": ", 0), 0u) << st.ToString();
}

}  // namespace
}  // namespace tillora::db
