// Our index files read by an independent reader: Perl's XBase::Index (Debian's
// libdbd-xbase-perl), run through tests/index/ntx_dump.pl.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/engine/ntx_index.h"
#include "data/engine/ntx_pages.h"
#include "index/index_test_util.h"
#include "platform/file_system.h"
#include "support/temp_dir.h"

namespace tillora::db {
namespace {

using testing::Entries;
using testing::FixturePath;
using testing::ScanForward;
using testing::TempDir;

// The reader's lines "key<TAB>recno", in its order.
Entries ReadWithPerl(const std::string& file, char type) {
  // Error output is merged into the normal output, so a complaint from Perl appears in the message
  // of the exit status check.
  const std::string command =
      "perl '" + FixturePath("../index/ntx_dump.pl") + "' '" + file + "' " + type + " 2>&1";
  Entries out;
  FILE* pipe = popen(command.c_str(), "r");
  // The empty result makes the caller's comparison fail.
  if (pipe == nullptr) return out;
  std::string all;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) all.append(buf, n);
  // The output has been read to its end by now. Any status but 0 means that the script did not
  // finish normally.
  const int rc = pclose(pipe);
  EXPECT_EQ(rc, 0) << all;
  size_t at = 0;
  while (at < all.size()) {
    size_t end = all.find('\n', at);
    if (end == std::string::npos) end = all.size();
    const std::string line = all.substr(at, end - at);
    // The last tab is the separator, so a key may itself contain tabs.
    const size_t tab = line.rfind('\t');
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_NE(tab, std::string::npos) << line;
    if (tab != std::string::npos) {
      out.emplace_back(line.substr(0, tab),
                       static_cast<uint32_t>(std::stoul(line.substr(tab + 1))));
    }
    // After a last line without a newline this goes one past the end, which the loop condition
    // allows for.
    at = end + 1;
  }
  return out;
}

// Brings a key to the exact key size, which Insert insists on; a longer string would be cut.
std::string Pad(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

class InteropTest : public ::testing::Test {
 protected:
  void SetUp() override { fs_ = NewPosixFileSystem(); }
  TempDir dir_;
  std::unique_ptr<FileSystem> fs_;
  // The fixed seed gives each test the same data on every run.
  std::mt19937 rng_{7};
};

// A character index of item codes after a build and then inserts, key changes
// and deletions, as a table's life would bring them.
TEST_F(InteropTest, ReaderSeesOurCharacterIndexInOurOrder) {
  const std::string path = dir_.file("SL1ALPHA.NTX");
  NtxInfo info{"PLU", 'C', 10, 0, false, false};
  auto index = NtxIndex::Create(*fs_, path, info).value();
  std::map<uint32_t, std::string> codes;
  std::vector<IndexEntry> entries;
  for (uint32_t r = 1; r <= 250; ++r) {
    // 250 draws from 400 codes can repeat a key, so the order of equal keys is compared too.
    codes[r] = Pad("C" + std::to_string(rng_() % 400), 10);
    entries.push_back({codes[r], r});
  }
  ASSERT_TRUE(index->Build(entries).ok());
  for (uint32_t r = 251; r <= 300; ++r) {
    codes[r] = Pad("N" + std::to_string(rng_() % 90), 10);
    ASSERT_TRUE(index->Insert(codes[r], r).ok());
  }
  for (int i = 0; i < 30; ++i) {
    // No record has been deleted yet, so each number from 1 to 300 has an entry in `codes`.
    uint32_t r = 1 + rng_() % 300;
    ASSERT_TRUE(index->Remove(codes[r], r).ok());
    codes[r] = Pad("U" + std::to_string(rng_() % 50), 10);
    ASSERT_TRUE(index->Insert(codes[r], r).ok());
  }
  for (int i = 0; i < 20; ++i) {
    auto it = std::next(codes.begin(), static_cast<long>(rng_() % codes.size()));
    // The index entry goes first, because erasing `it` destroys the key that Remove needs.
    ASSERT_TRUE(index->Remove(it->second, it->first).ok());
    codes.erase(it);
  }
  ASSERT_TRUE(index->Flush().ok());
  const Entries ours = ScanForward(*index);
  ASSERT_EQ(ours.size(), codes.size());
  // The changes were flushed and the index is released before the other program reads the file.
  index.reset();
  EXPECT_EQ(ReadWithPerl(path, 'C'), ours);
}

// A numeric index (a price field N 8.2) with negative, zero and fractional
// values: the reader decodes our keys to the same numbers, in the same order.
TEST_F(InteropTest, ReaderDecodesOurNumericKeys) {
  const std::string path = dir_.file("PRICES.NTX");
  NtxInfo info{"PRICE", 'N', 8, 2, false, false};
  auto index = NtxIndex::Create(*fs_, path, info).value();
  std::map<uint32_t, double> prices;
  std::vector<IndexEntry> entries;
  // Gives -2500.00 to 2500.00 in steps of 0.25, which fit N 8.2 and are exact in binary. The cast
  // comes before the subtraction because the generator's result is unsigned and would wrap below
  // zero.
  auto price = [&] { return (static_cast<int>(rng_() % 20001) - 10000) / 4.0; };
  for (uint32_t r = 1; r <= 200; ++r) {
    // Records 25, 50, ... 200 share the price 0, so equal numeric keys occur.
    prices[r] = r % 25 == 0 ? 0 : price();
    entries.push_back({MakeIndexKey(Value::Number(prices[r], 8, 2), 8, 2), r});
  }
  ASSERT_TRUE(index->Build(entries).ok());
  for (uint32_t r = 201; r <= 260; ++r) {
    prices[r] = price();
    ASSERT_TRUE(index->Insert(MakeIndexKey(Value::Number(prices[r], 8, 2), 8, 2), r).ok());
  }
  for (uint32_t r = 1; r <= 40; r += 2) {
    ASSERT_TRUE(index->Remove(MakeIndexKey(Value::Number(prices[r], 8, 2), 8, 2), r).ok());
    prices.erase(r);
  }
  ASSERT_TRUE(index->Flush().ok());
  const Entries ours = ScanForward(*index);
  index.reset();

  const Entries theirs = ReadWithPerl(path, 'N');
  ASSERT_EQ(theirs.size(), ours.size());
  // Lower than any price, so the first comparison passes.
  double last = -1e9;
  for (size_t i = 0; i < theirs.size(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    EXPECT_EQ(theirs[i].second, ours[i].second);
    // The reader returns decoded numbers and not our key bytes, so values are compared instead of
    // strings.
    const double value = std::stod(theirs[i].first);
    EXPECT_DOUBLE_EQ(value, prices.at(theirs[i].second));
    EXPECT_GE(value, last);
    last = value;
  }
}

// The genuine file, changed by us, still reads the same in both programs.
TEST_F(InteropTest, ReaderReadsTheGenuineFileAfterOurChanges) {
  const std::string path = dir_.file("ntx-char.ntx");
  testing::WriteFileBytes(path, testing::ReadFileBytes(FixturePath("xbase/ntx-char.ntx")));
  // Reading the untouched copy first shows that a later mismatch comes from our changes.
  EXPECT_EQ(ReadWithPerl(path, 'C').size(), 68u);
  auto index = NtxIndex::Open(*fs_, path).value();
  for (uint32_t r = 69; r <= 160; ++r) {
    // The keys are scattered and not rising: record 69 gets 2553 % 101 = 28.
    ASSERT_TRUE(index->Insert(Pad(std::to_string(r * 37 % 101), 78), r).ok());
  }
  ASSERT_TRUE(index->First().ok());
  ASSERT_TRUE(index->Remove(std::string(index->key()), index->recno()).ok());
  ASSERT_TRUE(index->Flush().ok());
  const Entries ours = ScanForward(*index);
  ASSERT_EQ(ours.size(), 68u + 92u - 1u);
  index.reset();
  EXPECT_EQ(ReadWithPerl(path, 'C'), ours);
}

// A large index built in one go, then changed through a cache of a few pages,
// so that changed pages reach the file before the flush: the reader sees
// what we see.
TEST_F(InteropTest, ReaderReadsALargeIndexChangedThroughASmallCache) {
  const std::string path = dir_.file("SL1NAME.NTX");
  NtxInfo info{"PROD", 'C', 30, 0, false, false};
  std::map<uint32_t, std::string> names;
  // Collects the keys before the file exists; Create takes them over and builds the tree from
  // them.
  IndexKeys keys(30, false);
  for (uint32_t r = 1; r <= 20000; ++r) {
    names[r] = Pad("ITEM " + std::to_string(rng_() % 15000), 30);
    keys.Add(names[r], r);
  }
  auto index = NtxIndex::Create(*fs_, path, info, std::move(keys), NtxIndex::kPageSize,
                                std::make_shared<PagePool>(8 * 1024))
                   .value();
  for (int i = 0; i < 3000; ++i) {
    const uint32_t r = 1 + rng_() % 20000;
    // Each round replaces one entry, so the number of entries stays at 20000.
    ASSERT_TRUE(index->Remove(names[r], r).ok());
    names[r] = Pad("RENAMED " + std::to_string(rng_() % 900), 30);
    ASSERT_TRUE(index->Insert(names[r], r).ok());
  }
  ASSERT_TRUE(index->Flush().ok());
  const Entries ours = ScanForward(*index);
  ASSERT_EQ(ours.size(), names.size());
  // A 30-byte key makes a 38-byte item, so a page holds 1022 / 40 - 1 = 24 keys. Two levels hold
  // at most 25 * 25 - 1 = 624 keys, far fewer than 20000.
  EXPECT_GE(index->Stats().height, 3);
  index.reset();
  EXPECT_EQ(ReadWithPerl(path, 'C'), ours);
}

}  // namespace
}  // namespace tillora::db
