// The .NTX file itself: its bytes, the genuine file written by other xBase
// software, damaged files, and writes that fail half way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/engine/expression.h"
#include "data/engine/ntx_index.h"
#include "data/engine/ntx_pages.h"
#include "index/index_test_util.h"
#include "platform/file_system.h"
#include "support/fault_file_system.h"
#include "support/temp_dir.h"

namespace tillora::db {
namespace {

using testing::Entries;
using testing::FixturePath;
using testing::PutU32;
using testing::ReadFileBytes;
using testing::ScanBackward;
using testing::ScanForward;
using testing::TempDir;
using testing::U16;
using testing::U32;
using testing::WriteFileBytes;

// Zero padding makes byte order agree with numeric order: "0000000009" sorts before "0000000012".
// `n` must not have more digits than `width`, or the unsigned subtraction wraps around.
std::string Code(uint32_t n, int width = 10) {
  std::string s = std::to_string(n);
  s.insert(0, static_cast<size_t>(width) - s.size(), '0');
  return s;
}

// Records 1 to n get the keys 3, 6, 9 and so on, already in index order. The gaps leave keys such
// as Code(1) and Code(4) free for tests that need an absent key.
std::vector<IndexEntry> Codes(uint32_t n, int width = 10) {
  std::vector<IndexEntry> out;
  for (uint32_t i = 1; i <= n; ++i) out.push_back({Code(i * 3, width), i});
  return out;
}

// Pairs sort by key and then by record number, which is the order expected of a scan of an
// ascending index.
Entries AsEntries(const std::vector<IndexEntry>& v) {
  Entries out;
  for (const IndexEntry& e : v) out.emplace_back(e.key, e.recno);
  std::sort(out.begin(), out.end());
  return out;
}

// The leading `::` is needed: inside tillora::db a plain `testing` finds tillora::testing, the
// project's own helpers, and not GoogleTest.
class NtxFileTest : public ::testing::Test {
 protected:
  void SetUp() override { fs_ = NewPosixFileSystem(); }

  // An index of n codes, written and closed.
  void WriteCodes(uint32_t n, int page_size = NtxIndex::kPageSize) {
    NtxInfo info{"PLU", 'C', 10, 0, false, false};
    auto index = NtxIndex::Create(*fs_, path_, info, page_size);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(index.ok()) << index.status().ToString();
    ASSERT_TRUE((*index)->Build(Codes(n)).ok());
  }

  // `path_` is initialised from `dir_`, so `dir_` has to stay declared before it.
  TempDir dir_;
  std::string path_ = dir_.file("SL1ALPHA.NTX");
  std::unique_ptr<FileSystem> fs_;
};

// Create alone writes a 1024-byte header and one empty root page. An item is a 4-byte child
// offset, a 4-byte record number and the key, so a 10-byte key makes 18. Each item also takes a
// 2-byte offset in its page, which gives the 20 in the key limit below.
TEST_F(NtxFileTest, CreateWritesAnEmptyIndexInTheClassicLayout) {
  NtxInfo info{"VAL(PLU)", 'N', 10, 0, false, false};
  ASSERT_TRUE(NtxIndex::Create(*fs_, path_, info).ok());
  const std::string b = ReadFileBytes(path_);
  ASSERT_EQ(b.size(), 2048u);
  EXPECT_EQ(U16(b, 0), 6);      // signature
  EXPECT_EQ(U32(b, 4), 1024u);  // root
  EXPECT_EQ(U32(b, 8), 0u);     // no free page
  EXPECT_EQ(U16(b, 12), 18);    // item size
  EXPECT_EQ(U16(b, 14), 10);    // key size
  EXPECT_EQ(U16(b, 16), 0);     // decimals
  EXPECT_EQ(U16(b, 18), 50);    // (1022 / 20) - 1 keys a page
  EXPECT_EQ(U16(b, 20), 25);    // half of that
  // The explicit length 9 brings the terminating NUL into the comparison.
  EXPECT_EQ(b.substr(22, 9), std::string("VAL(PLU)\0", 9));
  EXPECT_EQ(b[278], 0);              // not unique
  EXPECT_EQ(b[280], 0);              // ascending
  EXPECT_EQ(U16(b, 1024), 0);        // the root holds no keys
  EXPECT_EQ(U16(b, 1024 + 2), 104);  // item 0 after 51 offsets and the count
  // The offsets are laid out in advance, even for items that hold no key yet.
  EXPECT_EQ(U16(b, 1024 + 4), 104 + 18);

  auto read = NtxIndex::ReadInfo(*fs_, path_);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read->key_expr, "VAL(PLU)");
  EXPECT_EQ(read->key_size, 10);
}

// The input is unsorted and repeats a key, so Build has to sort it and drop the duplicate: four
// entries go in, three are stored.
TEST_F(NtxFileTest, PagesHoldCountOffsetsAndItems) {
  NtxInfo info{"CLASS", 'C', 4, 0, true, true};
  auto index = NtxIndex::Create(*fs_, path_, info).value();
  ASSERT_TRUE(index->Build({{"BBBB", 7}, {"AAAA", 9}, {"CCCC", 2}, {"BBBB", 1}}).ok());
  const std::string b = ReadFileBytes(path_);
  EXPECT_EQ(b[278], 1);  // unique
  EXPECT_EQ(b[280], 1);  // descending
  const size_t page = U32(b, 4);
  ASSERT_EQ(page, 1024u);
  EXPECT_EQ(U16(b, page), 3);
  const int max_keys = U16(b, 18);  // (1022 / 14) - 1 = 72
  EXPECT_EQ(max_keys, 72);
  // The count and 73 offsets, one more than the keys, take 2 * 74 = 148 bytes, so item 0 starts at
  // 1024 + 148 = 1172 in the file.
  const size_t items = page + 2 * (max_keys + 2);
  auto item = [&](int i) { return items + static_cast<size_t>(i) * 12; };
  EXPECT_EQ(U16(b, page + 2), item(0) - page);
  // Descending; of the two "BBBB" records the first (record 1) stays.
  EXPECT_EQ(U32(b, item(0)), 0u);  // leaf: no child
  EXPECT_EQ(U32(b, item(0) + 4), 2u);
  EXPECT_EQ(b.substr(item(0) + 8, 4), "CCCC");
  EXPECT_EQ(U32(b, item(1) + 4), 1u);
  EXPECT_EQ(b.substr(item(1) + 8, 4), "BBBB");
  EXPECT_EQ(U32(b, item(2) + 4), 9u);
  EXPECT_EQ(b.substr(item(2) + 8, 4), "AAAA");
}

TEST_F(NtxFileTest, TheFileIsMarkedUnfinishedUntilFlushed) {
  WriteCodes(100);
  auto index = NtxIndex::Open(*fs_, path_).value();
  ASSERT_TRUE(index->Insert(Code(1), 500).ok());
  // Read while the index is still open: the signature is already cleared on disk, so a program
  // that stopped here would leave a file that Open refuses.
  EXPECT_EQ(U16(ReadFileBytes(path_), 0), 0);
  ASSERT_TRUE(index->Flush().ok());
  const std::string b = ReadFileBytes(path_);
  EXPECT_EQ(U16(b, 0), 6);
  EXPECT_EQ(U16(b, 2), 3);  // the version counts header writes: Create, Build, this
  // The first object goes away before the file is opened again, so Find has to work from what was
  // written.
  index.reset();
  index = NtxIndex::Open(*fs_, path_).value();
  ASSERT_TRUE(index->Find(Code(1), 500).ok());
}

TEST_F(NtxFileTest, GenuineFileOpensInIndexOrder) {
  // The test changes the index further down, so it works on a copy and leaves the fixture as it
  // is.
  const std::string copy = dir_.file("ntx-char.ntx");
  WriteFileBytes(copy, ReadFileBytes(FixturePath("xbase/ntx-char.ntx")));
  auto index = NtxIndex::Open(*fs_, copy);
  ASSERT_TRUE(index.ok()) << index.status().ToString();
  const NtxInfo& info = (*index)->info();
  EXPECT_EQ(info.key_expr, "ntx_char->v1");
  EXPECT_EQ(info.key_size, 78);
  EXPECT_FALSE(info.unique);
  EXPECT_FALSE(info.descending);
  Layout layout{{"V1", FieldType::kCharacter, 78, 0}};
  auto key = Expression::Compile(info.key_expr, layout);
  ASSERT_TRUE(key.ok()) << key.status().ToString();
  EXPECT_EQ(key->width(), 78);

  std::vector<std::string> values = testing::ReadFirstFieldOfDbf(FixturePath("xbase/ntx-char.dbf"));
  ASSERT_EQ(values.size(), 68u);
  Entries want;
  // The expected entries come from the table, independently of the index. Records count from 1,
  // hence i + 1, and std::string compares bytes as unsigned values.
  for (size_t i = 0; i < values.size(); ++i) want.emplace_back(values[i], i + 1);
  std::sort(want.begin(), want.end());
  EXPECT_EQ(ScanForward(**index), want);
  EXPECT_EQ(ScanBackward(**index), want);
  EXPECT_TRUE((*index)->CheckIntegrity().ok());
  EXPECT_EQ((*index)->Stats().height, 2);

  // It takes changes and stays readable.
  std::string k = values[4];
  // A key change is a Remove of the old key and an Insert of the new one under the same record
  // number. Element 4 of `values` is record 5.
  ASSERT_TRUE((*index)->Remove(k, 5).ok());
  k[0] = 'Z';
  ASSERT_TRUE((*index)->Insert(k, 5).ok());
  ASSERT_TRUE((*index)->Flush().ok());
  // Empties the unique_ptr inside the result, so the index is gone before the file is opened a
  // second time.
  index->reset();
  values[4] = k;
  want.clear();
  for (size_t i = 0; i < values.size(); ++i) want.emplace_back(values[i], i + 1);
  std::sort(want.begin(), want.end());
  auto again = NtxIndex::Open(*fs_, copy);
  ASSERT_TRUE(again.ok()) << again.status().ToString();
  EXPECT_EQ(ScanForward(**again), want);
}

TEST_F(NtxFileTest, BadArgumentsAreRefused) {
  struct Case {
    const char* what;
    NtxInfo info;
    int page_size;
  };
  // By the layout's arithmetic, a 20-byte key makes a 28-byte item plus a 2-byte offset, which
  // gives a 64-byte page 62 / 30 - 1 = 1 key. In the last case not even one item fits: 6 / 11 is
  // 0.
  const Case cases[] = {
      {"key size 0", {"PLU", 'C', 0, 0, false, false}, 1024},
      {"key size 257", {"PLU", 'C', 257, 0, false, false}, 1024},
      {"key too big for the page", {"PLU", 'C', 20, 0, false, false}, 64},
      {"no expression", {"", 'C', 10, 0, false, false}, 1024},
      {"expression too long", {std::string(256, 'A'), 'C', 10, 0, false, false}, 1024},
      {"decimals as wide as the key", {"N", 'N', 4, 4, false, false}, 1024},
      {"page size too small", {"PLU", 'C', 1, 0, false, false}, 8},
  };
  for (const Case& c : cases) {
    auto r = NtxIndex::Create(*fs_, path_, c.info, c.page_size);
    EXPECT_EQ(r.status().code(), Status::Code::kInvalidArgument) << c.what;
  }
  // A missing file has its own status, distinct from the corruption reported for a damaged one.
  EXPECT_TRUE(NtxIndex::Open(*fs_, dir_.file("NONE.NTX")).status().IsNotFound());
  EXPECT_TRUE(NtxIndex::ReadInfo(*fs_, dir_.file("NONE.NTX")).status().IsNotFound());

  WriteCodes(10);
  auto index = NtxIndex::Open(*fs_, path_).value();
  // A key must have the full key size: "SHORT" has 5 bytes and the index wants 10.
  EXPECT_EQ(index->Insert("SHORT", 1).code(), Status::Code::kInvalidArgument);
  EXPECT_EQ(index->Insert(Code(1), 0).code(), Status::Code::kInvalidArgument);
  EXPECT_EQ(index->Build({{"SHORT", 1}}).code(), Status::Code::kInvalidArgument);
  // Code(1) lies before the first stored key, Code(3), so there is nothing to remove.
  EXPECT_TRUE(index->Remove(Code(1), 1).IsNotFound());
  EXPECT_EQ(ScanForward(*index), AsEntries(Codes(10)));  // nothing changed
  index.reset();
  // Refused calls have to fail before the signature is cleared, or a mere argument error would
  // make the file unusable.
  EXPECT_EQ(U16(ReadFileBytes(path_), 0), 6);  // and nothing was marked
}

// Which record is first depends on the call. Build goes by record number, so "TOY" keeps record 2
// although 4 is listed earlier. Insert goes by arrival: "CAR" already has record 3, so inserting
// record 1 succeeds and changes nothing.
TEST_F(NtxFileTest, UniqueIndexKeepsTheFirstRecordOfAKey) {
  NtxInfo info{"CLASS", 'C', 3, 0, true, false};
  auto index = NtxIndex::Create(*fs_, path_, info).value();
  ASSERT_TRUE(index->Build({{"TOY", 4}, {"CAR", 3}, {"TOY", 2}}).ok());
  ASSERT_TRUE(index->Insert("CAR", 1).ok());
  ASSERT_TRUE(index->Insert("BUS", 9).ok());
  EXPECT_EQ(ScanForward(*index), (Entries{{"BUS", 9}, {"CAR", 3}, {"TOY", 2}}));
}

// ---- Damaged files

// Where the pages of a two-level index of 300 codes are.
struct Layout2 {
  size_t root, first_leaf, second_leaf;
  int max_keys;
  // The items come after the 2-byte count and max_keys + 1 offsets of 2 bytes each: 104 bytes into
  // the page for 50 keys.
  size_t items(size_t page) const { return page + 2 * (max_keys + 2); }
  // The 18 bytes hold only for the 10-byte keys that WriteCodes uses.
  size_t item(size_t page, int i) const { return items(page) + static_cast<size_t>(i) * 18; }
};

// Follows child offsets down from the root of an undamaged file. max_keys must be set first
// because item() computes with it. Items are taken by position, not through the offset table,
// which fits a freshly built file. Item 1 of the root is there even if the root has a single key,
// since a page with k keys has k + 1 children.
Layout2 Locate(const std::string& b) {
  Layout2 l;
  l.max_keys = U16(b, 18);
  l.root = U32(b, 4);
  l.first_leaf = U32(b, l.item(l.root, 0));
  l.second_leaf = U32(b, l.item(l.root, 1));
  return l;
}

// At 50 keys a page, 300 codes cannot fit in one page, so there are a root and leaves to damage.
// Open by itself has to find each kind of damage; no scan or integrity check is run to help it.
TEST_F(NtxFileTest, DamagedFilesAreReportedNotTrusted) {
  WriteCodes(300);
  const std::string good = ReadFileBytes(path_);
  const Layout2 l = Locate(good);
  ASSERT_EQ(U16(good, l.root) > 0, true);
  ASSERT_EQ(U32(good, l.item(l.first_leaf, 0)), 0u);  // a leaf

  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  };
  const Case cases[] = {
      {"signature", [](std::string& b) { b[0] ^= 0x80; }},
      {"unfinished update", [](std::string& b) { b[0] = b[1] = 0; }},
      {"root offset", [](std::string& b) { b[5] ^= 0x80; }},
      {"root offset inside the header", [](std::string& b) { PutU32(b, 4, 512); }},
      {"free page offset", [](std::string& b) { b[9] ^= 0x80; }},
      {"key size", [](std::string& b) { b[14] ^= 0x80; }},
      {"item size", [](std::string& b) { b[12] ^= 0x01; }},
      {"maximum keys", [](std::string& b) { b[18] ^= 0x80; }},
      {"key expression", [](std::string& b) { b[22] = 0; }},
      {"conditional index", [](std::string& b) { b[282] = 'X'; }},
      {"key count of the root", [&](std::string& b) { b[l.root] ^= 0x80; }},
      {"key count of a leaf", [&](std::string& b) { b[l.first_leaf + 1] ^= 0x80; }},
      {"key count of a leaf set to 0", [&](std::string& b) { b[l.second_leaf] = 0; }},
      {"item offset", [&](std::string& b) { b[l.first_leaf + 3] ^= 0x80; }},
      {"overlapping items",
       [&](std::string& b) {
         // Moves item 1 to one byte after item 0, for example to 105 where item 0 is at 104,
         // although an item takes 18 bytes.
         uint16_t o = U16(b, l.first_leaf + 2);
         b[l.first_leaf + 4] = static_cast<char>(o + 1);
         b[l.first_leaf + 5] = static_cast<char>((o + 1) >> 8);
       }},
      {"child pointer", [&](std::string& b) { b[l.item(l.root, 0) + 2] ^= 0x80; }},
      {"child pointer off a page boundary",
       [&](std::string& b) {
         // The offset still lies inside the file, but pages start at multiples of 1024.
         PutU32(b, l.item(l.root, 0), static_cast<uint32_t>(l.first_leaf + 8));
       }},
      {"child pointing back up to the root",
       [&](std::string& b) { PutU32(b, l.item(l.root, 1), static_cast<uint32_t>(l.root)); }},
      {"two children on one page",
       [&](std::string& b) { PutU32(b, l.item(l.root, 1), static_cast<uint32_t>(l.first_leaf)); }},
      {"leaf pointing at the root",
       [&](std::string& b) { PutU32(b, l.item(l.first_leaf, 0), static_cast<uint32_t>(l.root)); }},
      {"key out of order", [&](std::string& b) { b[l.item(l.second_leaf, 0) + 8] ^= 0x80; }},
      {"free list into the tree",
       [&](std::string& b) { PutU32(b, 8, static_cast<uint32_t>(l.root)); }},
      {"free list in a circle",
       [&](std::string& b) {
         // An extra free page whose link leads back to itself.
         const uint32_t extra = static_cast<uint32_t>(b.size());
         // Offset of item 0 within a page, 104 here. A free page keeps the link to the next free
         // page in that item's child field.
         const size_t item0 = l.items(0);
         b.append(1024, '\0');
         // One byte is enough for 104; the high byte is already 0 from the append.
         b[extra + 2] = static_cast<char>(item0);
         PutU32(b, extra + item0, extra);
         PutU32(b, 8, extra);
       }},
      {"truncated to half", [](std::string& b) { b.resize(b.size() / 2); }},
      {"truncated by one page", [](std::string& b) { b.resize(b.size() - 1024); }},
      {"truncated inside the header", [](std::string& b) { b.resize(1000); }},
      {"empty file", [](std::string& b) { b.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the good bytes, so damage does not add up.
    std::string bad = good;
    c.damage(bad);
    WriteFileBytes(path_, bad);
    auto opened = NtxIndex::Open(*fs_, path_);
    ASSERT_FALSE(opened.ok());
    EXPECT_TRUE(opened.status().IsCorruption()) << opened.status().ToString();
    EXPECT_NE(opened.status().message().find("SL1ALPHA.NTX"), std::string::npos)
        << opened.status().ToString();
  }
  // Shows that the refusals came from the damage and not from the rewriting of the file.
  WriteFileBytes(path_, good);
  EXPECT_TRUE(NtxIndex::Open(*fs_, path_).ok());
}

// Any single damaged byte is either reported or leaves a sound index: never a
// crash, never an endless scan.
TEST_F(NtxFileTest, EveryDamagedByteIsCaughtOrHarmless) {
  // Small pages keep the file short, which matters because it is written and opened again once for
  // each of its bytes.
  WriteCodes(60, 64);
  const std::string good = ReadFileBytes(path_);
  int refused = 0;
  for (size_t at = 0; at < good.size(); ++at) {
    std::string bad = good;
    bad[at] ^= 0x80;
    WriteFileBytes(path_, bad);
    // The index was created with 64-byte pages, so Open is given that size instead of the default.
    auto opened = NtxIndex::Open(*fs_, path_, 64);
    if (!opened.ok()) {
      ASSERT_TRUE(opened.status().IsCorruption()) << at << ": " << opened.status().ToString();
      ++refused;
      continue;
    }
    // An index that opens has to be sound throughout: its structure checks out, and the scan ends
    // with as many entries as Stats reports, in order.
    ASSERT_TRUE((*opened)->CheckIntegrity().ok()) << at;
    Entries scan = ScanForward(**opened);
    ASSERT_EQ(scan.size(), (*opened)->Stats().entries) << at;
    ASSERT_TRUE(std::is_sorted(scan.begin(), scan.end())) << at;
  }
  // Keeps the test from passing when Open has refused nothing at all.
  EXPECT_GT(refused, 0);
}

// ---- Failed writes

// For every point at which the disk can fill up during a batch of changes
// (page splits included), the file left behind either opens with exactly the
// old or exactly the new entries, or is refused; also with a cache of a few
// pages, which writes changed pages back in the middle of the changes.
class FailedWriteTest : public NtxFileTest, public ::testing::WithParamInterface<size_t> {};

// First runs the batch without a limit to learn how many bytes it writes. Then it repeats the
// batch from the same starting file with smaller budgets and looks at what each cut leaves behind.
// This depends on the batch writing the same number of bytes each time.
TEST_P(FailedWriteTest, NeverLeavesAWrongIndexThatOpens) {
  const size_t cache_bytes = GetParam();
  WriteCodes(40, 64);
  const std::string before = ReadFileBytes(path_);
  const Entries old_entries = AsEntries(Codes(40));
  Entries new_entries = old_entries;
  // Adds the keys 1, 4, ... 73 as records 100 to 124. With the ten removals below, 40 + 25 - 10 =
  // 55 entries remain.
  for (uint32_t i = 0; i < 25; ++i) new_entries.emplace_back(Code(i * 3 + 1), 100 + i);
  for (uint32_t i = 1; i <= 10; ++i) {
    // The pair must be found, because erasing end() is undefined; records 1 to 10 are all in
    // Codes(40).
    new_entries.erase(
        std::find(new_entries.begin(), new_entries.end(), std::make_pair(Code(i * 3), i)));
  }
  std::sort(new_entries.begin(), new_entries.end());

  // Returns whether every step worked.
  auto run = [&](FileSystem& fs) {
    // `index` is local to the lambda, so it is destroyed before the file is examined, also after a
    // failed step.
    auto index = NtxIndex::Open(
        fs, path_, 64, cache_bytes == 0 ? nullptr : std::make_shared<PagePool>(cache_bytes));
    if (!index.ok()) return false;
    for (uint32_t i = 0; i < 25; ++i) {
      if (!(*index)->Insert(Code(i * 3 + 1), 100 + i).ok()) return false;
    }
    for (uint32_t i = 1; i <= 10; ++i) {
      if (!(*index)->Remove(Code(i * 3), i).ok()) return false;
    }
    return (*index)->Flush().ok();
  };

  auto real = NewPosixFileSystem();
  testing::FaultFileSystem measure(*real);
  ASSERT_TRUE(run(measure));
  const uint64_t needed = measure.bytes_written();
  ASSERT_GT(needed, 1024u);

  // Every cut near the start (the mark) and the end (header and signature),
  // and enough in between to cut every page write in several places.
  std::vector<uint64_t> budgets;
  for (uint64_t b = 0; b <= needed; ++b) {
    // Written as a sum because `needed - 64` could wrap around in unsigned arithmetic.
    if (b < 64 || b + 64 > needed || b % 7 == 0) budgets.push_back(b);
  }
  for (uint64_t budget : budgets) {
    SCOPED_TRACE("write budget " + std::to_string(budget));
    WriteFileBytes(path_, before);
    testing::FaultFileSystem fs(*real);
    fs.FailWritesAfter(budget);
    const bool worked = run(fs);
    // One byte short must already be reported as a failure by one of the steps, Flush at the
    // latest.
    EXPECT_EQ(worked, budget == needed);
    // Opened through the real file system, so the write limit plays no part in the verdict.
    auto opened = NtxIndex::Open(*real, path_, 64);
    if (!opened.ok()) {
      ASSERT_TRUE(opened.status().IsCorruption()) << opened.status().ToString();
      ASSERT_NE(budget, 0u);  // with no write at all nothing was spoilt
      continue;
    }
    // Complete and new once the signature's first byte is back, which is the
    // last byte written; otherwise untouched because nothing was written.
    if (ScanForward(**opened) == new_entries) {
      // The signature is the byte 6 followed by 0, and the mark has already set both to 0. Once
      // the 6 is written the file is complete, so a cut before the very last byte can report
      // failure and still leave the new index.
      EXPECT_GE(budget, needed - 1);
    } else {
      EXPECT_EQ(budget, 0u) << "a half-written index opened";
      EXPECT_EQ(ScanForward(**opened), old_entries);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Caches, FailedWriteTest, ::testing::Values(0, 4 * 64),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return info.param == 0 ? "UsualCache" : "FourPages";
                         });

TEST_F(NtxFileTest, AFailedBuildOrCreateLeavesNoIndexThatOpens) {
  auto real = NewPosixFileSystem();
  // Building 400 codes at 50 a page takes at least 8 pages, more than 8000 bytes, so each of these
  // budgets runs out.
  for (uint64_t budget : {0u, 1u, 2u, 500u, 1024u, 1500u, 2047u, 2048u, 4000u, 6000u}) {
    SCOPED_TRACE("write budget " + std::to_string(budget));
    WriteCodes(20);
    testing::FaultFileSystem fs(*real);
    fs.FailWritesAfter(budget);
    {
      // Only writes are limited, so Open works even with a budget of 0. The inner block destroys
      // the index before the file is opened again.
      auto index = NtxIndex::Open(fs, path_);
      ASSERT_TRUE(index.ok());
      ASSERT_FALSE((*index)->Build(Codes(400)).ok());
    }
    auto opened = NtxIndex::Open(*real, path_);
    if (budget == 0) {
      ASSERT_TRUE(opened.ok());  // not even the mark was written: the old index stands
      EXPECT_EQ(ScanForward(**opened), AsEntries(Codes(20)));
    } else {
      EXPECT_TRUE(opened.status().IsCorruption()) << opened.status().ToString();
    }
  }
  // Create writes 2048 bytes, more than any of these budgets. The file from the last failed Build
  // is still at `path_`, so even with a budget of 0 Open finds a damaged file and not a missing
  // one.
  for (uint64_t budget : {0u, 1u, 1024u, 2000u}) {
    testing::FaultFileSystem fs(*real);
    fs.FailWritesAfter(budget);
    NtxInfo info{"PLU", 'C', 10, 0, false, false};
    EXPECT_FALSE(NtxIndex::Create(fs, path_, info).ok());
    EXPECT_TRUE(NtxIndex::Open(*real, path_).status().IsCorruption()) << budget;
  }
}

}  // namespace
}  // namespace tillora::db
