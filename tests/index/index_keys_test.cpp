// The entries an index is built from, sorted in place: against std::sort of
// the same entries, for key sizes, repeats, unique and descending indexes,
// and counts on both sides of the small-group limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "data/engine/index_keys.h"

namespace tillora::db {
namespace {

using Entry = std::pair<std::string, uint32_t>;

struct Case {
  const char* name;
  int key_size;
  size_t n;
  int alphabet;  // distinct bytes per key position: few means many equal keys
  bool unique;
  bool descending;
};

// The order of the index, spelled out: keys (reversed when descending), then
// record numbers; repeats dropped as IndexKeys::Sort drops them.
std::vector<Entry> Expected(std::vector<Entry> entries, bool unique, bool descending) {
  std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    if (a.first != b.first) return descending ? a.first > b.first : a.first < b.first;
    return a.second < b.second;
  });
  std::vector<Entry> out;
  for (const Entry& e : entries) {
    if (!out.empty() && out.back().first == e.first && (unique || out.back().second == e.second)) {
      continue;
    }
    out.push_back(e);
  }
  return out;
}

class IndexKeysTest : public ::testing::TestWithParam<Case> {};

TEST_P(IndexKeysTest, SortsAsTheIndexOrdersItsEntries) {
  const Case c = GetParam();
  std::mt19937 rng(static_cast<uint32_t>(c.n * 31 + static_cast<size_t>(c.key_size)));
  // Bytes above 0x7F and NUL among them, so that the order must be unsigned.
  const std::string bytes = std::string("\0 09AZaz\x80\xC8\xFF", 12);
  std::vector<Entry> entries;
  IndexKeys keys(c.key_size, c.descending);
  keys.Resize(c.n);
  for (size_t i = 0; i < c.n; ++i) {
    std::string key(static_cast<size_t>(c.key_size), ' ');
    for (char& b : key) b = bytes[rng() % static_cast<uint32_t>(c.alphabet)];
    // Record numbers in no order, some given twice and some above 2^24.
    const uint32_t recno = rng() % 8 == 0 ? (1u << 25) + rng() % 50 : 1 + rng() % 5000;
    entries.emplace_back(key, recno);
    keys.Set(i, key, recno);
  }
  keys.Sort(c.unique);
  ASSERT_TRUE(keys.sorted());
  std::vector<Entry> got;
  for (size_t i = 0; i < keys.size(); ++i) {
    got.emplace_back(std::string(keys.key(i), static_cast<size_t>(c.key_size)), keys.recno(i));
  }
  EXPECT_EQ(got, Expected(entries, c.unique, c.descending));
}

INSTANTIATE_TEST_SUITE_P(Cases, IndexKeysTest,
                         ::testing::Values(Case{"Empty", 4, 0, 12, false, false},
                                           Case{"One", 4, 1, 12, false, false},
                                           Case{"SmallGroup", 3, 32, 3, false, false},
                                           Case{"JustOverSmallGroup", 3, 33, 3, false, false},
                                           Case{"ManyEqualKeys", 2, 5000, 2, false, false},
                                           Case{"ManyEqualKeysUnique", 2, 5000, 2, true, false},
                                           Case{"Descending", 6, 3000, 5, false, true},
                                           Case{"DescendingUnique", 6, 3000, 3, true, true},
                                           Case{"LongKeys", 40, 4000, 12, false, false},
                                           Case{"OneByteKeys", 1, 3000, 12, false, false},
                                           Case{"Large", 10, 200000, 12, false, false}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

TEST(IndexKeysAddTest, AddedEntriesSortLikeSetOnes) {
  IndexKeys keys(3, false);
  keys.Add("CCC", 2);
  keys.Add("AAA", 9);
  keys.Add("CCC", 1);
  keys.Add("AAA", 9);
  keys.Sort(false);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(std::string(keys.key(0), 3) + std::to_string(keys.recno(0)), "AAA9");
  EXPECT_EQ(std::string(keys.key(1), 3) + std::to_string(keys.recno(1)), "CCC1");
  EXPECT_EQ(std::string(keys.key(2), 3) + std::to_string(keys.recno(2)), "CCC2");
}

}  // namespace
}  // namespace tillora::db
