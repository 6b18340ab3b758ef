// The B-tree against a model: random inserts, removes, key changes and seeks on
// both, then full scans both ways compared. Tiny pages force deep trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "data/engine/ntx_index.h"
#include "data/engine/ntx_pages.h"
#include "index/index_test_util.h"
#include "platform/file_system.h"
#include "support/temp_dir.h"

namespace tillora::db {
namespace {

using testing::Entries;
using testing::ScanBackward;
using testing::ScanForward;
using testing::TempDir;
using Entry = std::pair<std::string, uint32_t>;

// The index's order, spelled out independently.
struct Order {
  bool descending;
  bool operator()(const Entry& a, const Entry& b) const {
    int c = a.first.compare(b.first);
    if (descending) c = -c;
    return c != 0 ? c < 0 : a.second < b.second;
  }
};

// The entries in index order in a sorted vector.
class Model {
 public:
  Model(bool unique, bool descending) : unique_(unique), descending_(descending) {}

  void Insert(const std::string& key, uint32_t recno) {
    auto at =
        std::lower_bound(v_.begin(), v_.end(), Entry{key, unique_ ? 0 : recno}, Order{descending_});
    if (at != v_.end() && at->first == key && (unique_ || at->second == recno)) return;
    v_.insert(at, {key, recno});
  }
  bool Remove(const Entry& e) {
    auto at = std::lower_bound(v_.begin(), v_.end(), e, Order{descending_});
    if (at == v_.end() || *at != e) return false;
    v_.erase(at);
    return true;
  }
  size_t size() const { return v_.size(); }
  const Entry& At(size_t i) const { return v_[i]; }
  const Entries& All() const { return v_; }

  // The first entry whose key begins at or after `prefix` in index order.
  const Entry* SeekPrefix(const std::string& prefix) const {
    auto at = std::partition_point(v_.begin(), v_.end(), [&](const Entry& e) {
      int c = e.first.compare(0, prefix.size(), prefix);
      return (descending_ ? -c : c) < 0;
    });
    return at == v_.end() ? nullptr : &*at;
  }

 private:
  bool unique_;
  bool descending_;
  Entries v_;
};

struct Shape {
  const char* name;
  int page_size;
  int key_size;
  bool unique;
  bool descending;
  int steps;
  bool check_every_step;
  int min_height;
  // The index's page cache (0: the usual size). A cache of a few pages makes
  // nearly every step read pages again and write changed ones back early.
  size_t cache_bytes = 0;
};

// ctest lists each case by its shape's name, so filters and timings find it.
void PrintTo(const Shape& shape, std::ostream* os) {
  *os << shape.name;
}

class ModelTest : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override { fs_ = NewPosixFileSystem(); }

  std::unique_ptr<NtxIndex> CreateIndex(const Shape& s) {
    NtxInfo info;
    info.key_expr = "CODE";
    info.key_size = s.key_size;
    info.unique = s.unique;
    info.descending = s.descending;
    auto created = NtxIndex::Create(*fs_, path_, info, IndexKeys(s.key_size, s.descending),
                                    s.page_size, Pool(s));
    EXPECT_TRUE(created.ok()) << created.status().ToString();
    return created.ok() ? std::move(created).value() : nullptr;
  }

  // Keys from a small alphabet that includes bytes above 0x7F, so that many
  // keys repeat and the comparison must be unsigned.
  std::string RandomKey(std::mt19937& rng, int key_size) {
    static const char kAlphabet[] = {' ', '0', 'A', 'B', 'a', '\x80', '\xC8', '\xFF'};
    std::string k(static_cast<size_t>(key_size), ' ');
    int significant = std::min(key_size, 4);
    for (int i = 0; i < significant; ++i) k[i] = kAlphabet[rng() % sizeof kAlphabet];
    return k;
  }

  int MaxKeysInHeader() { return testing::U16(testing::ReadFileBytes(path_), 18); }

  static std::shared_ptr<PagePool> Pool(const Shape& s) {
    return s.cache_bytes == 0 ? nullptr : std::make_shared<PagePool>(s.cache_bytes);
  }

  TempDir dir_;
  std::string path_ = dir_.file("MODEL.NTX");
  std::unique_ptr<FileSystem> fs_;
};

TEST_P(ModelTest, RandomChangesMatchTheModel) {
  const Shape s = GetParam();
  const uint32_t seed =
      20240601u + static_cast<uint32_t>(s.page_size * 7 + s.unique * 3 + s.descending);
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  auto index = CreateIndex(s);
  ASSERT_NE(index, nullptr);
  Model model(s.unique, s.descending);

  auto compare_scans = [&](int step) {
    SCOPED_TRACE("after step " + std::to_string(step));
    ASSERT_TRUE(index->CheckIntegrity().ok()) << index->CheckIntegrity().ToString();
    const Entries& want = model.All();
    ASSERT_EQ(ScanForward(*index), want);
    ASSERT_EQ(ScanBackward(*index), want);
    ASSERT_EQ(index->Stats().entries, want.size());
  };

  for (int step = 0; step < s.steps; ++step) {
    const unsigned op = rng() % 100;
    if (op < 45 || model.size() == 0) {
      std::string key = RandomKey(rng, s.key_size);
      uint32_t recno = 1 + rng() % 4000;
      ASSERT_TRUE(index->Insert(key, recno).ok());
      model.Insert(key, recno);
    } else if (op < 70) {
      Entry e = model.At(rng() % model.size());
      ASSERT_TRUE(index->Remove(e.first, e.second).ok()) << "step " << step;
      model.Remove(e);
    } else if (op < 75) {
      Entry e{RandomKey(rng, s.key_size), 5000 + rng() % 100};
      EXPECT_TRUE(index->Remove(e.first, e.second).IsNotFound());
    } else if (op < 90) {
      // A key change: the record keeps its number and gets a new key.
      Entry e = model.At(rng() % model.size());
      std::string key = RandomKey(rng, s.key_size);
      ASSERT_TRUE(index->Remove(e.first, e.second).ok());
      ASSERT_TRUE(index->Insert(key, e.second).ok());
      model.Remove(e);
      model.Insert(key, e.second);
    } else {
      std::string prefix = RandomKey(rng, s.key_size).substr(0, 1 + rng() % s.key_size);
      ASSERT_TRUE(index->SeekFirst(prefix).ok());
      const Entry* want = model.SeekPrefix(prefix);
      ASSERT_EQ(index->valid(), want != nullptr) << "seek " << step;
      if (want != nullptr) {
        EXPECT_EQ(std::string(index->key()), want->first);
        EXPECT_EQ(index->recno(), want->second);
      }
      Entry e = model.At(rng() % model.size());
      ASSERT_TRUE(index->Find(e.first, e.second).ok());
      EXPECT_EQ(index->recno(), e.second);
    }
    if (s.check_every_step) {
      Status st = index->CheckIntegrity();
      ASSERT_TRUE(st.ok()) << "step " << step << ": " << st.ToString();
    }
    if (step % (s.steps / 10) == 0) compare_scans(step);
    if (step == s.steps / 2) {
      if (s.cache_bytes > 0) {
        // Pages went to the file to make room before any Flush.
        EXPECT_GT(testing::ReadFileBytes(path_).size(), 1024u + 4u * s.page_size);
      }
      // What was written reads back the same.
      ASSERT_TRUE(index->Flush().ok());
      index.reset();
      auto reopened = NtxIndex::Open(*fs_, path_, s.page_size, Pool(s));
      ASSERT_TRUE(reopened.ok()) << reopened.status().ToString();
      index = std::move(reopened).value();
      compare_scans(step);
    }
  }
  compare_scans(s.steps);
  ASSERT_TRUE(index->CheckIntegrity().ok());
  ASSERT_TRUE(index->Flush().ok());
  NtxStats stats = index->Stats();
  EXPECT_GE(stats.height, s.min_height);
  EXPECT_GE(stats.min_keys, MaxKeysInHeader() / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ModelTest,
    ::testing::Values(Shape{"TinyPages", 64, 6, false, false, 6000, true, 5},
                      Shape{"TinyPagesUnique", 64, 6, true, false, 3000, true, 5},
                      Shape{"TinyPagesDescending", 64, 6, false, true, 4000, true, 5},
                      Shape{"TinyPagesUniqueDescending", 64, 6, true, true, 3000, true, 5},
                      Shape{"RealPages", 1024, 10, false, false, 25000, false, 3},
                      Shape{"RealPagesDescending", 1024, 10, false, true, 20000, false, 2},
                      Shape{"TinyPagesTinyCache", 64, 6, false, false, 4000, true, 5, 6 * 64},
                      Shape{"TinyPagesUniqueTinyCache", 64, 6, true, false, 3000, true, 5, 6 * 64},
                      Shape{"RealPagesTinyCache", 1024, 10, false, false, 20000, false, 3,
                            12 * 1024}),
    [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

// Bulk loading gives a sound, balanced tree for every count near the page
// boundaries, and the tree then takes ordinary changes.
TEST(NtxBuildTest, BuildsBalancedTreesOfAnySize) {
  auto fs = NewPosixFileSystem();
  TempDir dir;
  for (bool unique : {false, true}) {
    for (size_t n : {0u,  1u,  2u,  3u,  4u,  5u,  8u,   9u,   10u,  11u,
                     26u, 27u, 28u, 80u, 81u, 82u, 242u, 243u, 244u, 1000u}) {
      SCOPED_TRACE("n " + std::to_string(n) + (unique ? " unique" : ""));
      NtxInfo info{"CODE", 'C', 4, 0, unique, false};
      auto index = NtxIndex::Create(*fs, dir.file("B.NTX"), info, 64).value();
      std::mt19937 rng(static_cast<uint32_t>(n));
      std::vector<IndexEntry> entries;
      Model model(unique, false);
      for (size_t i = 0; i < n; ++i) {
        std::string key = "K" + std::to_string(rng() % (n / 2 + 1) + 100);
        key.resize(4, ' ');
        entries.push_back({key, static_cast<uint32_t>(n - i)});
      }
      // Each record in the order a table scan would give it, for "first wins".
      std::vector<IndexEntry> by_recno = entries;
      std::sort(by_recno.begin(), by_recno.end(),
                [](const IndexEntry& a, const IndexEntry& b) { return a.recno < b.recno; });
      for (const IndexEntry& e : by_recno) model.Insert(e.key, e.recno);

      ASSERT_TRUE(index->Build(entries).ok());
      ASSERT_TRUE(index->CheckIntegrity().ok()) << index->CheckIntegrity().ToString();
      ASSERT_EQ(ScanForward(*index), model.All());
      NtxStats stats = index->Stats();
      if (stats.pages > 1) {
        EXPECT_GE(stats.min_keys, 1);  // max keys 2: half is 1
      }
      EXPECT_EQ(stats.free_pages, 0u);
      EXPECT_EQ(stats.file_size, 1024u + 64u * stats.pages);
      EXPECT_EQ(testing::ReadFileBytes(dir.file("B.NTX")).size(), stats.file_size);

      for (uint32_t r = 0; r < 30; ++r) {
        std::string key = "K" + std::to_string(rng() % 50 + 100);
        key.resize(4, ' ');
        ASSERT_TRUE(index->Insert(key, 2000 + r).ok());
        model.Insert(key, 2000 + r);
        if (model.size() > 3 && r % 2 == 0) {
          Entry e = model.At(rng() % model.size());
          ASSERT_TRUE(index->Remove(e.first, e.second).ok());
          model.Remove(e);
        }
        ASSERT_TRUE(index->CheckIntegrity().ok());
      }
      ASSERT_EQ(ScanBackward(*index), model.All());
    }
  }
}

TEST(NtxBuildTest, BuiltPagesOfRealSizeAreAtLeastHalfFull) {
  auto fs = NewPosixFileSystem();
  TempDir dir;
  for (size_t n : {46u, 47u, 48u, 93u, 2162u, 2163u, 50000u}) {
    SCOPED_TRACE("n " + std::to_string(n));
    NtxInfo info{"PLU", 'C', 10, 0, false, false};  // 46 keys of 10 bytes a page
    auto index = NtxIndex::Create(*fs, dir.file("R.NTX"), info).value();
    std::vector<IndexEntry> entries;
    for (size_t i = 0; i < n; ++i) {
      std::string key = std::to_string(1000000 + i * 7919 % n);
      key.resize(10, ' ');
      entries.push_back({key, static_cast<uint32_t>(i + 1)});
    }
    ASSERT_TRUE(index->Build(entries).ok());
    ASSERT_TRUE(index->CheckIntegrity().ok());
    NtxStats stats = index->Stats();
    EXPECT_EQ(stats.entries, n);
    if (stats.pages > 1) {
      EXPECT_GE(stats.min_keys, 23);
    }
  }
}

// Insert and Remove keep the cursor's entry: Next and Prev go on from it, also
// when it is the entry that was removed.
TEST(NtxCursorTest, CursorKeepsItsPlaceAcrossChanges) {
  auto fs = NewPosixFileSystem();
  TempDir dir;
  NtxInfo info{"CODE", 'C', 2, 0, false, false};
  auto index = NtxIndex::Create(*fs, dir.file("C.NTX"), info, 64).value();
  std::vector<IndexEntry> entries;
  for (int i = 0; i < 40; ++i) {
    entries.push_back(
        {std::string(1, static_cast<char>('A' + i / 2)) + "x", static_cast<uint32_t>(i + 1)});
  }
  ASSERT_TRUE(index->Build(entries).ok());

  ASSERT_TRUE(index->Find("Cx", 5).ok());
  ASSERT_TRUE(index->Remove("Cx", 5).ok());   // the cursor's own entry
  ASSERT_TRUE(index->Insert("Ax", 99).ok());  // a split somewhere before it
  EXPECT_EQ(index->recno(), 5u);
  ASSERT_TRUE(index->Next().ok());
  EXPECT_EQ(index->key(), "Cx");
  EXPECT_EQ(index->recno(), 6u);

  ASSERT_TRUE(index->Remove("Cx", 6).ok());
  ASSERT_TRUE(index->Prev().ok());
  EXPECT_EQ(index->key(), "Bx");
  EXPECT_EQ(index->recno(), 4u);

  ASSERT_TRUE(index->Last().ok());
  ASSERT_TRUE(index->Remove(std::string(index->key()), index->recno()).ok());
  ASSERT_TRUE(index->Next().ok());
  EXPECT_FALSE(index->valid());
  ASSERT_TRUE(index->Next().ok());  // stays at the end
  EXPECT_FALSE(index->valid());

  ASSERT_TRUE(index->SeekFirst("T").ok());  // last key "Tx" was removed above
  ASSERT_TRUE(index->valid());
  EXPECT_EQ(index->key(), "Tx");
  ASSERT_TRUE(index->Remove("Tx", 39).ok());
  ASSERT_TRUE(index->Prev().ok());
  EXPECT_EQ(index->key(), "Sx");
  EXPECT_EQ(index->recno(), 38u);

  EXPECT_TRUE(index->Find("Cx", 5).IsNotFound());
  EXPECT_FALSE(index->valid());
  ASSERT_TRUE(index->SeekFirst("Zz").ok());
  EXPECT_FALSE(index->valid());
}

TEST(NtxCursorTest, SeekFirstInADescendingIndexFindsTheNextInIndexOrder) {
  auto fs = NewPosixFileSystem();
  TempDir dir;
  NtxInfo info{"CODE", 'C', 3, 0, false, true};
  auto index = NtxIndex::Create(*fs, dir.file("D.NTX"), info, 64).value();
  ASSERT_TRUE(index->Build({{"ABC", 1}, {"ABD", 2}, {"ACA", 3}, {"ABD", 4}, {"B  ", 5}}).ok());
  EXPECT_EQ(ScanForward(*index),
            (Entries{{"B  ", 5}, {"ACA", 3}, {"ABD", 2}, {"ABD", 4}, {"ABC", 1}}));
  ASSERT_TRUE(index->SeekFirst("AB").ok());
  EXPECT_EQ(index->recno(), 2u);  // the first "AB..." in index order
  ASSERT_TRUE(index->SeekFirst("AA").ok());
  EXPECT_FALSE(index->valid());  // nothing at or below "AA"
  ASSERT_TRUE(index->SeekFirst("AZ").ok());
  EXPECT_EQ(index->recno(), 3u);  // "ACA" is the next one down
}

// Pages freed by removals are taken again before the file grows, and the
// free list survives closing the file.
TEST(NtxFreeListTest, FreedPagesAreReused) {
  auto fs = NewPosixFileSystem();
  TempDir dir;
  const std::string path = dir.file("F.NTX");
  NtxInfo info{"CODE", 'C', 6, 0, false, false};
  auto index = NtxIndex::Create(*fs, path, info, 64).value();
  std::vector<IndexEntry> entries;
  for (uint32_t i = 1; i <= 2000; ++i) {
    entries.push_back({std::to_string(100000 + i), i});
  }
  ASSERT_TRUE(index->Build(entries).ok());
  for (uint32_t i = 1; i <= 1500; ++i) {
    ASSERT_TRUE(index->Remove(std::to_string(100000 + i), i).ok());
  }
  ASSERT_TRUE(index->Flush().ok());
  const NtxStats after_removal = index->Stats();
  EXPECT_GT(after_removal.free_pages, 500u);
  index.reset();

  index = NtxIndex::Open(*fs, path, 64).value();
  EXPECT_EQ(index->Stats().free_pages, after_removal.free_pages);
  // 200 more entries need fewer new pages than were freed (a page holds one
  // entry at least).
  for (uint32_t i = 1; i <= 200; ++i) {
    ASSERT_TRUE(index->Insert(std::to_string(200000 + i), 3000 + i).ok());
  }
  ASSERT_TRUE(index->CheckIntegrity().ok());
  ASSERT_TRUE(index->Flush().ok());
  EXPECT_EQ(index->Stats().file_size, after_removal.file_size);
  EXPECT_LT(index->Stats().free_pages, after_removal.free_pages);
  EXPECT_EQ(testing::ReadFileBytes(path).size(), after_removal.file_size);
}

}  // namespace
}  // namespace tillora::db
