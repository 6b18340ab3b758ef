// Tables many times larger than the caches: a work area whose record cache
// holds two units and whose index cache holds a few pages reads, changes,
// appends, deletes and packs as one holding everything; builds of several
// indexes from one pass (on several threads for tables this large) give what
// the keys of the records say; and a pack with its indexes that fails at any
// write leaves the table whole and no index that opens and is wrong.
#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "data/engine/ntx_index.h"
#include "engine_fixture.h"

namespace tillora::db {
namespace {

using std::string;
using std::vector;
using Entries = vector<std::pair<string, uint32_t>>;

// What the table should hold, record by record.
struct Item {
  string code;
  string name;
  double qty = 0;
  bool deleted = false;
};

class BigTableTest : public EngineTest {
 protected:
  // `n` items: codes with repeats, names from a few words, some notes.
  vector<Item> Fill(WorkArea& area, int n) {
    std::mt19937 rng(42);
    const char* words[] = {"BOLT", "NUT", "HINGE", "WASHER", "PIN", "CLAMP"};
    vector<Item> items;
    for (int i = 0; i < n; ++i) {
      Item item{std::to_string(rng() % 9000), string(words[rng() % 6]) + " " + words[rng() % 6],
                static_cast<double>(i % 97)};
      EXPECT_OK(AddItem(area, item.code, item.name, item.qty, i % 50 == 0 ? "note" : ""));
      items.push_back(item);
    }
    return items;
  }

  // The entries an index on `key` must hold for `items` (deleted ones too),
  // as MakeIndexKey makes keys.
  static Entries Expected(const vector<Item>& items, const string& key, bool unique) {
    Entries out;
    for (size_t i = 0; i < items.size(); ++i) {
      const Item& it = items[i];
      string k = key == "CODE"   ? Padded(it.code, 6)
                 : key == "NAME" ? Padded(it.name, 20)
                                 : MakeIndexKey(Value::Number(it.qty), 6, 0);
      out.emplace_back(k, static_cast<uint32_t>(i + 1));
    }
    std::sort(out.begin(), out.end());
    if (unique) {
      out.erase(std::unique(out.begin(), out.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                out.end());
    }
    return out;
  }
  static string Padded(string s, size_t width) {
    s.resize(width, ' ');
    return s;
  }

  Entries Scan(const string& file) {
    Entries out;
    Result<std::unique_ptr<NtxIndex>> ntx = NtxIndex::Open(fs_, Path(file));
    EXPECT_TRUE(ntx.ok()) << ntx.status().ToString();
    if (!ntx.ok()) return out;
    EXPECT_OK((*ntx)->CheckIntegrity());
    EXPECT_OK((*ntx)->First());
    while ((*ntx)->valid()) {
      out.emplace_back(string((*ntx)->key()), (*ntx)->recno());
      EXPECT_OK((*ntx)->Next());
    }
    return out;
  }

  // The area's records against `items`, in record order.
  static void ExpectRecords(WorkArea& area, const vector<Item>& items) {
    ASSERT_EQ(area.RecCount(), items.size());
    for (uint32_t r = 1; r <= items.size(); ++r) {
      ASSERT_OK(area.GoTo(r));
      const Item& it = items[r - 1];
      ASSERT_EQ(area.Get("CODE").text(), Padded(it.code, 6)) << "record " << r;
      ASSERT_EQ(area.Get("NAME").text(), Padded(it.name, 20)) << "record " << r;
      ASSERT_EQ(area.Get("QTY").number(), it.qty) << "record " << r;
      ASSERT_EQ(area.Deleted(), it.deleted) << "record " << r;
    }
  }

  // The records in the controlling order, forward and back.
  static vector<uint32_t> Walk(WorkArea& area, bool forward) {
    vector<uint32_t> order;
    EXPECT_OK(forward ? area.GoTop() : area.GoBottom());
    while (forward ? !area.Eof() : !area.Bof()) {
      order.push_back(area.RecNo());
      EXPECT_OK(area.Skip(forward ? 1 : -1));
    }
    if (!forward) std::reverse(order.begin(), order.end());
    return order;
  }
  static vector<uint32_t> Records(const Entries& entries) {
    vector<uint32_t> out;
    for (const auto& e : entries) out.push_back(e.second);
    return out;
  }
};

TEST_F(BigTableTest, TablesFarLargerThanTheCachesWorkAsSmallOnes) {
  ws_.record_cache_bytes = 1;        // two units of records
  ws_.index_cache_bytes = 8 * 1024;  // eight pages for all the indexes
  WorkArea& area = Open("ITEMS.DBF", ItemLayout());
  vector<Item> items = Fill(area, 6000);
  ASSERT_OK(area.IndexTogether({{Path("NAME"), "NAME"}, {Path("CODE"), "CODE"}}));
  ExpectRecords(area, items);

  // Changes at random, keys among them, with both indexes attached.
  std::mt19937 rng(7);
  for (int step = 0; step < 3000; ++step) {
    const uint32_t r = 1 + rng() % static_cast<uint32_t>(items.size());
    ASSERT_OK(area.GoTo(r));
    Item& it = items[r - 1];
    switch (rng() % 5) {
      case 0:
        it.name = "RENAMED " + std::to_string(rng() % 300);
        ASSERT_OK(area.Put("NAME", Value::Char(it.name)));
        break;
      case 1:
        it.code = std::to_string(rng() % 9000);
        ASSERT_OK(area.Put("CODE", Value::Char(it.code)));
        break;
      case 2:
        it.qty = rng() % 1000;
        ASSERT_OK(area.Put("QTY", Value::Number(it.qty)));
        break;
      case 3:
        it.deleted = true;
        ASSERT_OK(area.Delete());
        break;
      default:
        items.push_back(Item{std::to_string(rng() % 9000), "APPENDED", 5});
        ASSERT_OK(AddItem(area, items.back().code, items.back().name, 5));
    }
  }
  EXPECT_EQ(Walk(area, true), Records(Expected(items, "NAME", false)));
  EXPECT_EQ(Walk(area, false), Records(Expected(items, "NAME", false)));
  const Item& sought = items[items.size() / 3];
  ASSERT_OK(area.SetIndex({Path("CODE"), Path("NAME")}));
  ASSERT_OK(area.Seek(Value::Char(sought.code)));
  EXPECT_TRUE(area.Found());
  EXPECT_EQ(area.Get("CODE").text(), Padded(sought.code, 6));
  ASSERT_OK(area.Close());
  EXPECT_EQ(Scan("NAME.NTX"), Expected(items, "NAME", false));
  EXPECT_EQ(Scan("CODE.NTX"), Expected(items, "CODE", false));

  // The pack and its rebuilt indexes, read back with the usual caches.
  ASSERT_OK(area.Use(Path("ITEMS"), {Path("CODE"), Path("NAME")}));
  ASSERT_OK(area.Pack());
  ASSERT_OK(area.Close());
  std::erase_if(items, [](const Item& it) { return it.deleted; });
  ws_.record_cache_bytes = RecordCache::kDefaultBytes;
  ws_.index_cache_bytes = PagePool::kDefaultBytes;
  ASSERT_OK(area.Use(Path("ITEMS")));
  ExpectRecords(area, items);
  ASSERT_OK(area.Close());
  EXPECT_EQ(Scan("NAME.NTX"), Expected(items, "NAME", false));
  EXPECT_EQ(Scan("CODE.NTX"), Expected(items, "CODE", false));
}

TEST_F(BigTableTest, IndexesBuiltTogetherHoldTheKeysOfEveryRecord) {
  WorkArea& area = Open("ITEMS.DBF", ItemLayout());
  vector<Item> items = Fill(area, 9000);
  for (uint32_t r = 5; r <= items.size(); r += 7) {
    ASSERT_OK(area.GoTo(r));
    ASSERT_OK(area.Delete());
    items[r - 1].deleted = true;
  }
  ASSERT_OK(area.IndexTogether(
      {{Path("CODE"), "CODE"}, {Path("UNAME"), "NAME", true}, {Path("QTY"), "QTY"}}));
  EXPECT_EQ(area.IndexCount(), 3);
  EXPECT_EQ(area.ControllingKey()->text(), "CODE");
  EXPECT_EQ(Walk(area, true), Records(Expected(items, "CODE", false)));
  ASSERT_OK(area.Close());
  EXPECT_EQ(Scan("CODE.NTX"), Expected(items, "CODE", false));
  EXPECT_EQ(Scan("UNAME.NTX"), Expected(items, "NAME", true));
  EXPECT_EQ(Scan("QTY.NTX"), Expected(items, "QTY", false));

  // Packed and built in one go: the keys carry the records' new numbers.
  ASSERT_OK(area.Use(Path("ITEMS")));
  ASSERT_OK(area.PackAndIndex({{Path("QTY"), "QTY"}, {Path("CODE"), "CODE"}}));
  EXPECT_EQ(area.IndexCount(), 2);
  std::erase_if(items, [](const Item& it) { return it.deleted; });
  ExpectRecords(area, items);
  ASSERT_OK(area.Close());
  EXPECT_EQ(Scan("QTY.NTX"), Expected(items, "QTY", false));
  EXPECT_EQ(Scan("CODE.NTX"), Expected(items, "CODE", false));
}

TEST_F(BigTableTest, AKeyThatDoesNotFitTouchesNoFile) {
  WorkArea& area = Open("ITEMS.DBF", ItemLayout());
  Fill(area, 10);
  ASSERT_OK(area.Index(Path("CODE"), "CODE"));
  const string before = Bytes("CODE.NTX");
  EXPECT_EQ(area.PackAndIndex({{Path("CODE"), "CODE"}, {Path("BAD"), "NOSUCH"}}).code(),
            Status::Code::kInvalidArgument);
  EXPECT_EQ(area.IndexCount(), 1);
  EXPECT_EQ(Bytes("CODE.NTX"), before);
  EXPECT_FALSE(fs_.Exists(Path("BAD.NTX")));
}

// For every point at which the disk fills up during a pack with its indexes,
// the table reads as before or as packed, and each index file is missing,
// refused, or exactly what its keys over the table give: for a small table,
// done on one thread, and for one large enough for several.
class PackCutOffTest : public BigTableTest, public ::testing::WithParamInterface<int> {};

TEST_P(PackCutOffTest, LeavesTheTableWholeAndNoWrongIndex) {
  WorkArea& area = Open("ITEMS.DBF", ItemLayout());
  vector<Item> items = Fill(area, GetParam());
  for (uint32_t r = 1; r <= items.size(); r += 5) {
    ASSERT_OK(area.GoTo(r));
    ASSERT_OK(area.Delete());
    items[r - 1].deleted = true;
  }
  ASSERT_OK(area.Close());
  vector<Item> packed = items;
  std::erase_if(packed, [](const Item& it) { return it.deleted; });
  const string dbf = Bytes("ITEMS.DBF"), dbt = Bytes("ITEMS.DBT");
  auto run = [&] {
    Status st = area.Use(Path("ITEMS"));
    if (st.ok()) st = area.PackAndIndex({{Path("NAME"), "NAME"}, {Path("CODE"), "CODE"}});
    Status closed = area.Close();
    return st.ok() ? closed : st;
  };
  const uint64_t before = fs_.bytes_written();
  ASSERT_OK(run());
  const uint64_t needed = fs_.bytes_written() - before;
  int cut = 0;
  for (uint64_t budget = 0; budget < needed; budget += 1 + budget / 8) {
    SCOPED_TRACE("write budget " + std::to_string(budget));
    fs_.Heal();
    SetBytes("ITEMS.DBF", dbf);
    SetBytes("ITEMS.DBT", dbt);
    for (const char* f : {"NAME.NTX", "CODE.NTX"}) (void)fs_.Erase(Path(f));
    fs_.FailWritesAfter(budget);
    EXPECT_FALSE(run().ok());
    fs_.Heal();
    ++cut;
    ASSERT_OK(area.Use(Path("ITEMS")));
    const bool is_packed = area.RecCount() == packed.size();
    ExpectRecords(area, is_packed ? packed : items);
    ASSERT_OK(area.Close());
    for (const auto& [file, key] : {std::pair{"NAME.NTX", "NAME"}, {"CODE.NTX", "CODE"}}) {
      if (!fs_.Exists(Path(file))) continue;
      Result<std::unique_ptr<NtxIndex>> ntx = NtxIndex::Open(fs_, Path(file));
      if (!ntx.ok()) {
        EXPECT_TRUE(ntx.status().IsCorruption()) << ntx.status().ToString();
        continue;
      }
      ntx->reset();
      ASSERT_TRUE(is_packed) << file << " opens beside the unpacked table";
      EXPECT_EQ(Scan(file), Expected(packed, key, false)) << file;
    }
  }
  EXPECT_GT(cut, 20);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PackCutOffTest, ::testing::Values(120, 5000));

}  // namespace
}  // namespace tillora::db
