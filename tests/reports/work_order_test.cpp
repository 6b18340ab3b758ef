// The order a report lists its items in: the records as an index on the key
// lists them, and the fields it holds reading as the table stores them.
#include "reports/work_order.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/layouts.h"
#include "platform/clock.h"
#include "reports/item_fields.h"
#include "support/tables.h"
#include "support/temp_dir.h"

namespace tillora::reports {
namespace {

using testing::Num;
using testing::TableRow;
using testing::Text;

class WorkOrderTest : public ::testing::Test {
 protected:
  // An inventory of `n` items whose names share long beginnings, so that
  // keys differ only past their first 16 bytes, and with many equal keys.
  void Inventory(int n) {
    std::mt19937 rng(7);
    const char* classes[] = {"", "A", "HARDWARE", "HARDWARE TOOLS"};
    std::vector<TableRow> rows;
    for (int i = 0; i < n; ++i) {
      std::string name = "SCREWDRIVER SET " + std::string(1, static_cast<char>('A' + rng() % 3)) +
                         (rng() % 2 ? "x" : "");
      rows.push_back({{{"PLU", Text(std::to_string(rng() % 50))},
                       {"PROD", Text(rng() % 9 == 0 ? std::string() : name)},
                       {"CLASS", Text(classes[rng() % 4])},
                       {"ONHAND", Num(static_cast<double>(rng() % 7) - 3)},
                       {"YTDGROSS", Num(static_cast<double>(rng() % 5) / 4)}},
                      i % 13 == 0});
    }
    testing::WriteTable(ws_, "SL1INV.DBF", *data::LayoutFor("INV"), rows);
  }

  // The record numbers in the order of an index on `key`.
  std::vector<uint32_t> IndexOrder(const std::string& key) {
    std::vector<uint32_t> order;
    EXPECT_TRUE(inv_.Use("SL1INV").ok());
    EXPECT_TRUE(inv_.Index("ORDER", key).ok());
    EXPECT_TRUE(inv_.GoTop().ok());
    while (!inv_.Eof()) {
      order.push_back(inv_.RecNo());
      EXPECT_TRUE(inv_.Skip().ok());
    }
    EXPECT_TRUE(inv_.Close().ok());
    return order;
  }

  testing::TempDir dir_;
  testing::ScopedChdir cd_{dir_.path()};
  VirtualClock clock_{Date::FromYmd(2026, 12, 20)};
  std::unique_ptr<FileSystem> fs_ = NewPosixFileSystem();
  db::Workspace ws_{*fs_, clock_};
  db::WorkArea& inv_ = ws_.area(1);
};

TEST_F(WorkOrderTest, ListsTheRecordsAsAnIndexOnTheKeyDoes) {
  Inventory(600);
  for (const char* key : {"CLASS+PROD", "PROD", "PLU", "VAL(PLU)", "DESCEND(YTDGROSS)", "ONHAND",
                          "UPPER(SIZE)", "CLASS+SIZE"}) {
    SCOPED_TRACE(key);
    const std::vector<uint32_t> expected = IndexOrder(key);
    ASSERT_TRUE(inv_.Use("SL1INV").ok());
    int built = 0;
    auto order = WorkOrder::Build(inv_, key, [&] { ++built; });
    ASSERT_TRUE(order.ok()) << order.status().ToString();
    EXPECT_EQ(built, 600) << "every record, in record order, deleted ones too";
    std::vector<uint32_t> visited;
    ASSERT_TRUE(order
                    ->Each(inv_,
                           [&] {
                             visited.push_back(inv_.RecNo());
                             return true;
                           })
                    .ok());
    EXPECT_EQ(visited, expected);
    ASSERT_TRUE(inv_.Close().ok());
  }
}

TEST_F(WorkOrderTest, HeldFieldsReadAsTheTableStoresThem) {
  Inventory(300);
  ASSERT_TRUE(inv_.Use("SL1INV").ok());
  ItemFields item(inv_);
  auto order = WorkOrder::Build(inv_, "CLASS+PROD", nullptr,
                                ItemFields::Names({Field::kProd, Field::kOnHand, Field::kNotes}));
  ASSERT_TRUE(order.ok());
  item.ReadHeldFrom(*order);
  int visits = 0;
  ASSERT_TRUE(order
                  ->Each(inv_,
                         [&] {
                           ++visits;
                           // Held (PROD, ONHAND), not held (CLASS, YTDGROSS) and the
                           // memo field, which is never held.
                           EXPECT_EQ(item.Text(Field::kProd), inv_.Get("PROD").text());
                           EXPECT_EQ(item.Num(Field::kOnHand), inv_.Get("ONHAND").number());
                           EXPECT_EQ(item.Text(Field::kClass), inv_.Get("CLASS").text());
                           EXPECT_EQ(item.Num(Field::kYtdGross), inv_.Get("YTDGROSS").number());
                           EXPECT_EQ(item.Text(Field::kNotes), "");
                           return visits < 200;  // stops when told
                         })
                  .ok());
  EXPECT_EQ(visits, 200);
  // Outside a visit the table is read.
  ASSERT_TRUE(inv_.GoTo(3).ok());
  EXPECT_EQ(item.Text(Field::kProd), inv_.Get("PROD").text());
  EXPECT_FALSE(WorkOrder::Build(inv_, "NOSUCH+").ok());
}

}  // namespace
}  // namespace tillora::reports
