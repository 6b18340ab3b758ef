// The folder check: a sound shop is reported clean, each kind of damage the
// engine's corruption tests make is found and named at its file, and the
// check changes nothing on disk.
#include "data/folder_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "data/engine/ntx_index.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "data/reindex.h"
#include "data/start_tables.h"
#include "table_fixture.h"

namespace tillora::data {
namespace {

using std::string;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// Reads a four-byte number stored low byte first, working down from the highest byte. The cast to
// unsigned char matters: a plain char of 0x80 or more could be negative, and its sign bits would
// spoil the bytes already gathered. The bytes 00 04 00 00 give 1024.
uint32_t U32(const string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}
// The reverse of U32: overwrites four bytes where they stand, so the string keeps its length and
// must already reach at + 4. 512 is stored as 00 02 00 00.
void PutU32(string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

// Where things are in the files of the shop below.
struct Places {
  // Offsets in the table: the first record starts at header_length, and notes is counted from the
  // start of a record, deletion mark included.
  size_t header_length, record_length, notes;  // SL1INV.DBF
  // SL1ALPHA.NTX: its only page, the root, and the items in it.
  size_t root, item_size;
  // A page opens with a two-byte key count and max_keys + 1 two-byte item offsets, 2 * (max_keys +
  // 2) bytes in all, and the items follow. This gives the i-th slot on the page, which is the i-th
  // key in order only as long as the index is as the rebuild wrote it: slot 0 holds "100", slot 1
  // "25".
  size_t item(int i) const { return root + 2 * (max_keys + 2) + i * item_size; }
  int max_keys;
};

// The fixture builds one sound shop and measures its files, so that tests can damage chosen bytes
// through Patch and then look at what Check reports. The record order and the PLU and PROD values
// are relied on by the expected texts below; changing one means working those out again.
class FolderCheckTest : public TableTest {
 protected:
  // A shop: the location list, the configuration, location SL1 with six items
  // (two with notes, one deleted) and its three indexes, and an index of no
  // known table.
  void SetUp() override {
    ASSERT_TRUE(CreateLocationList(ws_).ok());
    ASSERT_TRUE(CreateConfiguration(ws_, "TILLORA", true).ok());
    WriteTable("SL1INV.DBF", *LayoutFor("INV"),
               {
                   {{{"PROD", Text("Widget")}, {"PLU", Text("100")}}},
                   {{{"PROD", Text("Apple")}, {"PLU", Text("ABC")}}},
                   {{{"PROD", Text("Zebra")}, {"PLU", Text("7")}}},
                   {{{"PROD", Text("Mango")}, {"PLU", Text("25")}}},
                   {{{"PROD", Text("Kiwi")}, {"PLU", Text("XYZ")}}},
                   {{{"PROD", Text("Banana")}, {"PLU", Text("30")}}},
               });
    // The indexes are built before the notes and the deletion are added. Neither changes a key,
    // and a deleted record keeps its entries, so the indexes still have 6 entries each.
    ASSERT_TRUE(RebuildLocationIndexes(ws_, "SL1").ok());
    db::WorkArea& area = ws_.Select(1);
    ASSERT_TRUE(area.Use("SL1INV", {"SL1NAME", "SL1CODE", "SL1ALPHA"}).ok());
    ASSERT_TRUE(area.GoTo(2).ok());
    ASSERT_TRUE(area.Put("NOTES", db::Value::Memo("keep cool")).ok());
    ASSERT_TRUE(area.GoTo(4).ok());
    // 600 characters do not fit one 512-byte memo block, so this note takes two. With one for the
    // short note and one for the file's header, that makes the 4 blocks the sound report expects.
    ASSERT_TRUE(area.Put("NOTES", db::Value::Memo(string(600, 'm'))).ok());
    ASSERT_TRUE(area.Delete().ok());
    ASSERT_TRUE(area.Close().ok());
    // Opened again without the location's indexes, so that SPARE is built on its own. Its name
    // leads to no known table, which is why the report lists it last, with "no table".
    ASSERT_TRUE(area.Use("SL1INV").ok());
    ASSERT_TRUE(area.Index("SPARE", "SIZE").ok());
    ASSERT_TRUE(area.Close().ok());

    const string dbf = ReadFileBytes(dir_.file("SL1INV.DBF"));
    // The DBF header keeps both lengths as two-byte numbers, low byte first: the header's at byte
    // 8, a record's at byte 10.
    p_.header_length = static_cast<unsigned char>(dbf[8]) | static_cast<unsigned char>(dbf[9]) << 8;
    p_.record_length = static_cast<unsigned char>(dbf[10]) | static_cast<unsigned char>(dbf[11])
                                                                 << 8;
    // Starts at 1 because byte 0 of a record is its deletion mark. The loop adds the widths of the
    // 63 fields that come before NOTES, the 64th of the layout; a field put in before it would
    // need another bound here.
    p_.notes = 1;
    for (int pos = 1; pos < 64; ++pos) p_.notes += (*LayoutFor("INV"))[pos - 1].width;
    const string ntx = ReadFileBytes(dir_.file("SL1ALPHA.NTX"));
    p_.root = U32(ntx, 4);
    // Only the low byte of a two-byte number is read, which is enough while a page holds fewer
    // than 256 keys. Items of 18 bytes in a 1024-byte page stay far below that.
    p_.max_keys = static_cast<unsigned char>(ntx[18]);
    // Four bytes for the child page, four for the record number and ten for the PLU key. The
    // damage below therefore finds the record number at item + 4 and the key at item + 8.
    p_.item_size = 18;
  }

  // Offset of a field of a record in SL1INV.DBF.
  size_t At(uint32_t recno, size_t offset_in_record) const {
    // Record numbers start at 1: record 3 lies two record lengths past the header.
    return p_.header_length + (recno - 1) * p_.record_length + offset_in_record;
  }

  // A check that fails outright is noted as a test failure and gives an empty report, so the
  // caller can go on without reading a result that is not there.
  FolderReport Check() {
    Result<FolderReport> report = CheckFolder(fs_, dir_.path());
    EXPECT_TRUE(report.ok()) << report.status().ToString();
    return report.ok() ? *report : FolderReport();
  }

  Places p_;
};

// Changes a file behind the engine's back: the bytes are read, altered in memory and written back
// whole, so a change may also shorten the file.
void Patch(const string& path, const std::function<void(string&)>& change) {
  string bytes = ReadFileBytes(path);
  change(bytes);
  WriteFileBytes(path, bytes);
}

// Deleted records are part of the 6, not additional to them. The text also fixes the order: the
// location's table, memo file and indexes, then the two other tables, then the index without a
// table.
TEST_F(FolderCheckTest, ASoundShopIsReportedFileByFile) {
  FolderReport report = Check();
  EXPECT_TRUE(report.sound());
  EXPECT_EQ(FormatFolderReport(report),
            "SL1INV.DBF: 6 records, 1 deleted\n"
            "SL1INV.DBT: 4 memo blocks\n"
            "SL1ALPHA.NTX: 6 entries, key PLU, table SL1INV.DBF\n"
            "SL1CODE.NTX: 6 entries, key VAL(PLU), table SL1INV.DBF\n"
            "SL1NAME.NTX: 6 entries, key PROD, table SL1INV.DBF\n"
            "tilloc.dbf: 1 record, 0 deleted\n"
            "tillora.cfg: 1 record, 0 deleted\n"
            "SPARE.NTX: 6 entries, key SIZE, no table\n"
            "8 files checked: no problems\n");
}

TEST_F(FolderCheckTest, EachKindOfDamageIsFoundAtItsFile) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* file;     // whose report names the problem
    const char* problem;  // part of the problem's text
    // Left at 0 where one damage may rightly raise several problems; a case that sets it also
    // proves that nothing else is reported.
    uint64_t total = 0;   // problems in all, when that is to be checked
  };
  // These helpers do no damage themselves but return a function that does it later, after the
  // files are restored. The returned function copies the helper's arguments, since they are gone
  // by the time it runs.
  auto bytes = [this](const char* file, std::function<void(string&)> change) {
    return [=, this] { Patch(dir_.file(file), change); };
  };
  // Replaces as many bytes as `value` has, so the file keeps its length. A memo pointer must
  // therefore be given at its full width of ten, blanks included.
  auto record = [this](uint32_t recno, size_t offset, string value) {
    return [=, this] {
      Patch(dir_.file("SL1INV.DBF"),
            [&](string& b) { b.replace(At(recno, offset), value.size(), value); });
    };
  };
  auto alpha_item = [this](int i, std::function<void(string&, size_t)> change) {
    return
        [=, this] { Patch(dir_.file("SL1ALPHA.NTX"), [&](string& b) { change(b, p_.item(i)); }); };
  };
  // A change the indexes do not follow: the table written with none attached.
  auto unindexed = [this](std::function<Status(db::WorkArea&)> change) {
    // With no index named in Use, the engine changes the table and leaves the index files as they
    // were.
    return [=, this] {
      db::WorkArea& area = ws_.Select(1);
      ASSERT_TRUE(area.Use("SL1INV").ok());
      ASSERT_TRUE(change(area).ok());
      ASSERT_TRUE(area.Close().ok());
    };
  };
  // `index` built over the table named `table` on `key`.
  auto built = [this](const char* table, const char* index, const char* key) {
    // Writes over an index of the same name, which lets a case swap a location's index for one on
    // another key.
    return [=, this] {
      db::WorkArea& area = ws_.Select(1);
      ASSERT_TRUE(area.Use(table).ok());
      ASSERT_TRUE(area.Index(index, key).ok());
      ASSERT_TRUE(area.Close().ok());
    };
  };
  // The expected texts follow from the bytes. Setting byte 5 of the table to 1 adds 256 to the
  // count of 6, giving 262; 'F' is 0x46 and 'X' is 0x58; 0x7F as the root's key count reads as
  // 127. In SL1ALPHA, slot 1 is record 4's "25", so pointing it at record 6 sets it against that
  // record's "30".
  const Case cases[] = {
      {"version byte", bytes("SL1INV.DBF", [](string& b) { b[0] = 0x30; }), "SL1INV.DBF",
       "version byte 0x30"},
      {"record count", bytes("SL1INV.DBF", [](string& b) { b[5] = 0x01; }), "SL1INV.DBF",
       "header counts 262 records but the file holds 6"},
      {"header length", bytes("SL1INV.DBF", [](string& b) { b[9] = 0x7F; }), "SL1INV.DBF",
       "header length"},
      {"record length", bytes("SL1INV.DBF", [](string& b) { b[10] ^= 0x01; }), "SL1INV.DBF",
       "does not match the fields"},
      {"field type", bytes("SL1INV.DBF", [](string& b) { b[32 + 11] = 'F'; }), "SL1INV.DBF",
       "unsupported type 0x46"},
      {"truncated table", bytes("SL1INV.DBF", [](string& b) { b.resize(b.size() - 300); }),
       "SL1INV.DBF", "but the file holds 5"},
      {"deletion mark", record(3, 0, "X"), "SL1INV.DBF", "record 3 has the deletion mark 0x58"},
      {"memo pointer past the file", record(2, p_.notes, "       999"), "SL1INV.DBF",
       "record 2: NOTES points at memo block 999, past the end of SL1INV.DBT"},
      {"memo pointer of garbage", record(2, p_.notes, "  1x      "), "SL1INV.DBF",
       "record 2: NOTES holds \"  1x      \", which is not a memo block number"},
      {"missing memo file", [this] { std::filesystem::remove(dir_.file("SL1INV.DBT")); },
       "SL1INV.DBF", "its memo file SL1INV.DBT is missing"},
      {"cut memo file", bytes("SL1INV.DBT", [](string& b) { b.resize(1); }), "SL1INV.DBT",
       "too short for a memo file header"},
      {"configuration cut short", bytes("tillora.cfg", [](string& b) { b.resize(b.size() - 5); }),
       "tillora.cfg", "but the file holds 0"},
      {"index signature", bytes("SL1NAME.NTX", [](string& b) { b[0] ^= 0x80; }), "SL1NAME.NTX",
       "is not that of an .NTX index"},
      {"unfinished index", bytes("SL1NAME.NTX", [](string& b) { b[0] = b[1] = 0; }), "SL1NAME.NTX",
       "an update of the index did not complete"},
      {"root offset", bytes("SL1CODE.NTX", [](string& b) { PutU32(b, 4, 512); }), "SL1CODE.NTX",
       "root page offset 512"},
      {"free page offset", bytes("SL1CODE.NTX", [](string& b) { b[9] ^= 0x80; }), "SL1CODE.NTX",
       "free page offset"},
      {"key size", bytes("SL1CODE.NTX", [](string& b) { b[14] ^= 0x80; }), "SL1CODE.NTX",
       "key size"},
      {"conditional index", bytes("SL1CODE.NTX", [](string& b) { b[282] = 'X'; }), "SL1CODE.NTX",
       "conditional (FOR) index"},
      {"key count of the root",
       [this] { Patch(dir_.file("SL1ALPHA.NTX"), [&](string& b) { b[p_.root] = 0x7F; }); },
       "SL1ALPHA.NTX", "holds 127 keys"},
      {"keys out of order",
       alpha_item(0, [](string& b, size_t item) { b.replace(item + 8, 3, "ZZZ"); }), "SL1ALPHA.NTX",
       "the keys are out of order"},
      {"record number 0", alpha_item(0, [](string& b, size_t item) { PutU32(b, item + 4, 0); }),
       "SL1ALPHA.NTX", "has record number 0"},
      {"entry past the table",
       alpha_item(0, [](string& b, size_t item) { PutU32(b, item + 4, 4000000000u); }),
       "SL1ALPHA.NTX", "points at record 4000000000, past the table's last record (6)"},
      {"entry pointing at the wrong record",
       alpha_item(1, [](string& b, size_t item) { PutU32(b, item + 4, 6); }), "SL1ALPHA.NTX",
       "the entry of record 6 holds the key \"25\", the record's key is \"30\""},
      {"record with no entry", unindexed([](db::WorkArea& a) { return a.AppendBlank(); }),
       "SL1NAME.NTX", "record 7 has no entry"},
      {"key the index did not follow", unindexed([](db::WorkArea& a) {
         // Record 5 is Kiwi in the table and in SL1NAME. Only the table becomes Lime, and the
         // single mismatch must not be reported a second time as a missing entry.
         Status st = a.GoTo(5);
         return st.ok() ? a.Put("PROD", db::Value::Char("Lime")) : st;
       }),
       "SL1NAME.NTX", "the entry of record 5 holds the key \"Kiwi\", the record's key is \"Lime\"",
       1},
      {"record with two entries",
       [this] {
         auto index = db::NtxIndex::Open(fs_, dir_.file("SL1ALPHA.NTX"));
         ASSERT_TRUE(index.ok());
         // Goes straight to the index, past the table: record 3 already has its entry under "7"
         // and now gets another under "QQQ". The key is padded to PLU's width of 10, as the
         // index's own keys are.
         ASSERT_TRUE((*index)->Insert(db::MakeIndexKey(db::Value::Char("QQQ"), 10, 0), 3).ok());
       },
       "SL1ALPHA.NTX", "record 3 has 2 entries"},
      {"another key than the program builds", built("SL1INV", "SL1NAME", "PLU"), "SL1NAME.NTX",
       "the key expression is PLU, where the program builds this index on PROD"},
      {"a key that does not fit the table",
       [this, built] {
         ASSERT_TRUE(
             db::CreateTable(fs_, clock_, "OTHER.DBF", {{"CODE", db::FieldType::kCharacter, 10, 0}})
                 .ok());
         // SL1CODE.NTX is now built on a field that only OTHER.DBF has. The check pairs the index
         // with SL1INV.DBF by its name, and that table has no CODE.
         built("OTHER", "SL1CODE", "CODE")();
       },
       "SL1CODE.NTX", "the key expression CODE does not fit the table"},
      {"a key a unique index lacks",
       [this] {
         ASSERT_TRUE(db::CreateTable(fs_, clock_, "CLIENT.DBF",
                                     {{"LNAME", db::FieldType::kCharacter, 16, 0}})
                         .ok());
         db::WorkArea& area = ws_.Select(1);
         ASSERT_TRUE(area.Use("CLIENT").ok());
         // The unique index takes Berg from record 1 and Adler from record 2, and leaves out
         // record 3. The expected total of 1 shows that record 3 is not held against it.
         for (const char* name : {"Berg", "Adler", "Berg"}) {
           ASSERT_TRUE(area.AppendBlank().ok());
           ASSERT_TRUE(area.Put("LNAME", db::Value::Char(name)).ok());
         }
         ASSERT_TRUE(area.Index("CLIENT", "LNAME", /*unique=*/true).ok());
         ASSERT_TRUE(area.Close().ok());
         // A second record of a key is rightly left out; a new key is not.
         ASSERT_TRUE(area.Use("CLIENT").ok());
         ASSERT_TRUE(area.AppendBlank().ok());
         ASSERT_TRUE(area.Put("LNAME", db::Value::Char("Cole")).ok());
         ASSERT_TRUE(area.Close().ok());
       },
       "CLIENT.NTX", "no entry holds the key \"Cole\" (record 4)", 1},
  };
  const string dir = dir_.path();
  // Taken once, after SetUp, so the cases start from the same bytes and do not depend on their
  // order.
  std::map<string, string> good;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    good[entry.path().filename()] = ReadFileBytes(entry.path());
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Files that an earlier case added, such as OTHER.DBF or CLIENT.NTX, go first; writing back
    // the saved bytes then also restores a file that a case removed, such as the memo file.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (!good.count(entry.path().filename())) std::filesystem::remove(entry.path());
    }
    for (const auto& [name, bytes] : good) WriteFileBytes(dir_.file(name), bytes);
    // An ASSERT that fails inside the damage leaves only that function, so the check below still
    // runs on whatever was done so far.
    c.damage();
    FolderReport report = Check();
    EXPECT_FALSE(report.sound());
    bool found = false;
    for (const FileReport& f : report.files) {
      for (const string& problem : f.problems) {
        // The text must stand in the report of the expected file; the same words under another
        // file do not count.
        found = found || (f.name == c.file && problem.find(c.problem) != string::npos);
      }
    }
    EXPECT_TRUE(found) << FormatFolderReport(report);
    if (c.total != 0) {
      EXPECT_EQ(report.problem_count(), c.total) << FormatFolderReport(report);
    }
  }
}

TEST_F(FolderCheckTest, WritesNothingAndTellsWhatTheNextOpenPutsRight) {
  // A rewrite cut off between its renames (its new table, with the remains
  // of a cut-off append, waits beside the old one), the remains of a rewrite
  // that never got that far, and an unfinished index: a check through a
  // medium that refuses every change reads them all.
  Patch(dir_.file("SL1INV.DBF"), [](string& b) { b[4] = 5; });
  // The good table now exists only under its temporary name, and the old name gets bytes that are
  // no table. The 5 records expected below can only come from the .tmp file.
  std::filesystem::rename(dir_.file("SL1INV.DBF"), dir_.file("SL1INV.DBF.tmp"));
  WriteFileBytes(dir_.file("SL1INV.DBF"), "the old table, which the next open replaces");
  // 40 bytes are the 32-byte header and a piece of the first field description, too little for a
  // whole table.
  WriteFileBytes(dir_.file("tillora.cfg.tmp"),
                 ReadFileBytes(dir_.file("tillora.cfg")).substr(0, 40));
  Patch(dir_.file("SL1NAME.NTX"), [](string& b) { b[0] = b[1] = 0; });
  // Taken after the last of the damage, so a difference found later can only come from the check.
  std::map<string, string> before;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    before[entry.path().filename()] = ReadFileBytes(entry.path());
  }
  const auto modified = std::filesystem::last_write_time(dir_.file("SL1INV.DBF.tmp"));

  // From here to Heal a write through fs_ is refused, so a check that tried to repair something
  // would meet an error.
  fs_.SetReadOnly();
  FolderReport report = Check();
  fs_.Heal();
  const string text = FormatFolderReport(report);
  EXPECT_NE(text.find("SL1INV.DBF: 5 records, 1 deleted\n"
                      "  note: a rewrite was cut off after its memo file was in place: the next "
                      "open puts SL1INV.DBF.tmp in its place, which is what is checked here\n"
                      "  note: bytes past the last counted record: an append was cut off; the "
                      "program leaves them out\n"
                      "SL1INV.DBT: 4 memo blocks\n"),
            string::npos)
      << text;
  EXPECT_NE(text.find("tillora.cfg: 1 record, 0 deleted\n"
                      "  note: a rewrite that never completed left tillora.cfg.tmp behind: the "
                      "next open removes it\n"),
            string::npos)
      << text;
  EXPECT_NE(text.find("SL1NAME.NTX: table SL1INV.DBF\n"
                      "  an update of the index did not complete\n"),
            string::npos)
      << text;
  // The record the count leaves out still has its entries.
  EXPECT_NE(text.find("SL1CODE.NTX: 6 entries, key VAL(PLU), table SL1INV.DBF\n"
                      "  entry 5 points at record 6, past the table's last record (5)\n"),
            string::npos)
      << text;
  // One problem is the unfinished SL1NAME; the others are the entries for record 6 in SL1CODE and
  // SL1ALPHA, now past the last record. SPARE has such an entry too but no table to be compared
  // with, and notes are not counted as problems.
  EXPECT_EQ(report.problem_count(), 3u) << text;

  std::map<string, string> after;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    after[entry.path().filename()] = ReadFileBytes(entry.path());
  }
  // Comparing the maps covers names as well as contents, so a file created or removed would show.
  // The time compared next would also give away a rewrite with the same bytes.
  EXPECT_EQ(after, before);
  EXPECT_EQ(std::filesystem::last_write_time(dir_.file("SL1INV.DBF.tmp")), modified);
}

TEST_F(FolderCheckTest, AMissingFolderIsNotFound) {
  EXPECT_TRUE(CheckFolder(fs_, dir_.file("nowhere")).status().IsNotFound());
  // The path exists here but is a file, which counts as not found just as a missing folder does.
  EXPECT_TRUE(CheckFolder(fs_, dir_.file("tilloc.dbf")).status().IsNotFound());
}

}  // namespace
}  // namespace tillora::data
