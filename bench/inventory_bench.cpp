// The item screens on a 100,000-item location ("INV" layout, three indexes):
// the search of an item by the beginning of its name, a page down in the
// 29-column browse grid, and showing an item on the edit screen. Each step
// reports the time per operation ("per_op"); the table is built once in a
// temporary folder. Opening the inventory (reading its three indexes) is
// measured on its own: the screens open it once per menu choice, and the
// search reorders it when the name index is not the sort order's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/engine/workspace.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "data/reindex.h"
#include "inventory/find_item.h"
#include "inventory/grid_columns.h"
#include "inventory/item_copy.h"
#include "inventory/item_form.h"
#include "inventory/open_inventory.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "screen/console/browse_grid.h"
#include "screen/console/key.h"
#include "screen/terminal/headless_terminal.h"
#include "shell/app.h"
#include "shell/sort_order.h"

namespace tillora {
namespace {

constexpr int kItems = 100000;

void Check(const Status& st) {
  if (st.ok()) return;
  std::fprintf(stderr, "%s\n", st.ToString().c_str());
  std::abort();
}

// The location SL1 with kItems items, and a program over it on the headless
// terminal, kept for all the steps.
struct Shop {
  Shop() {
    char tmpl[] = "/tmp/tillora-inventory-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::current_path(dir);
    fs = NewPosixFileSystem();
    {
      db::Workspace ws(*fs, clock);
      Check(data::MKDBF(ws, "INV", "SL1INV"));
      db::WorkArea& area = ws.Select(1);
      Check(area.Use("SL1INV"));
      std::mt19937 rng(1993);
      const char* words[] = {"WIDGET", "BOLT",  "NUT",   "SCREW", "WASHER", "HINGE",
                             "CLAMP",  "HOOK",  "NAIL",  "RIVET", "SPRING", "GASKET",
                             "VALVE",  "BRASS", "STEEL", "ZINC",  "LARGE",  "SMALL"};
      for (int i = 0; i < kItems; ++i) {
        std::string name = std::string(words[rng() % 18]) + " " + words[rng() % 18] + " " +
                           std::to_string(rng() % 1000);
        names.push_back(name);
        Check(area.AppendBlank());
        Check(area.Put("PROD", db::Value::Char(name)));
        Check(area.Put("PLU", db::Value::Char(std::to_string(100000 + i * 7))));
        Check(area.Put("UNITPRICE", db::Value::Number(1.25 + i % 400, 7, 2)));
        Check(area.Put("ONHAND", db::Value::Number(i % 150, 6, 0)));
      }
      Check(area.Close());
      Check(data::RebuildLocationIndexes(ws, "SL1"));
    }
    app = std::make_unique<shell::App>(*fs, clock, term, shell::Settings{});
    app->g.XLOC = "SL1";
    app->g.LISTFL = "SL1INV";
    shell::SetIndexNames(*app, shell::SortOrder::kCode);
  }
  ~Shop() {
    app.reset();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
  }

  std::string dir;
  VirtualClock clock{Date::FromYmd(2026, 3, 15)};
  std::unique_ptr<FileSystem> fs;
  term::HeadlessTerminal term{clock};
  std::unique_ptr<shell::App> app;
  std::vector<std::string> names;
};

Shop& TheShop() {
  static Shop shop;
  return shop;
}

void PerOp(benchmark::State& state) {
  state.counters["per_op"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Opening the inventory with its three indexes, the sort order's first.
void BM_OpenInventory(benchmark::State& state) {
  shell::App& app = *TheShop().app;
  db::WorkArea& area = app.db.Select(inventory::kInventoryArea);
  for (auto _ : state) Check(inventory::OpenInventory(app.g, area));
  Check(area.Close());
  PerOp(state);
}

// Putting another of the three indexes in front (what a search does when the
// index it searches is not the sort order's, and again afterwards).
void BM_ReorderInventory(benchmark::State& state) {
  shell::App& app = *TheShop().app;
  db::WorkArea& area = app.db.Select(inventory::kInventoryArea);
  Check(inventory::OpenInventory(app.g, area));
  bool by_name = false;
  for (auto _ : state) {
    by_name = !by_name;
    Check(inventory::OrderInventory(app.g, area, by_name ? app.g.NAMEINDX : app.g.INDXFL));
  }
  Check(area.Close());
  PerOp(state);
}

// The search itself: the first item whose name begins with the text typed,
// in the name index, and the pointer put on it.
void BM_NamePrefixSearch(benchmark::State& state) {
  Shop& shop = TheShop();
  shell::App& app = *shop.app;
  db::WorkArea& area = app.db.Select(inventory::kInventoryArea);
  Check(inventory::OpenInventory(app.g, area, app.g.NAMEINDX));
  std::mt19937 rng(7);
  for (auto _ : state) {
    const std::string& name = shop.names[rng() % kItems];
    Check(area.Seek(db::Value::Char(name.substr(0, 1 + rng() % name.size()))));
    if (!area.Found()) std::abort();
    Check(area.GoTo(area.RecNo()));
  }
  Check(area.Close());
  PerOp(state);
}

// GETRECORD as Find Item runs it, the text coming from the type-ahead: the
// dialog, the search and the inventory left in the sort order on the item.
// In name order the name index is in front already; in numeric-code order it
// is put in front for the search and the code index again afterwards.
void BM_FindByName(benchmark::State& state) {
  Shop& shop = TheShop();
  shell::App& app = *shop.app;
  shell::SetIndexNames(app, state.range(0) ? shell::SortOrder::kName : shell::SortOrder::kCode);
  db::WorkArea& area = app.db.Select(inventory::kInventoryArea);
  Check(inventory::OpenInventory(app.g, area));
  std::mt19937 rng(5);
  for (auto _ : state) {
    const std::string& name = shop.names[rng() % kItems];
    app.con.PushText(name.substr(0, 1 + rng() % name.size()));
    app.con.PushKey(con::keys::kEnter);
    Result<inventory::Search> search = inventory::GETRECORD(app, area, inventory::FindBy::kName);
    if (!search.ok() || !search->found) std::abort();
  }
  Check(area.Close());
  shell::SetIndexNames(app, shell::SortOrder::kCode);
  PerOp(state);
}

// PgDn in the grid of the 29 columns, drawn in full, from the first page to
// the last and round again.
void BM_GridPageDown(benchmark::State& state) {
  shell::App& app = *TheShop().app;
  db::WorkArea& area = app.db.Select(inventory::kInventoryArea);
  Check(inventory::OpenInventory(app.g, area));
  con::WorkAreaSource source(area);
  con::BrowseGrid grid(app.con, source, 3, 1, 23, 78);
  for (size_t c = 0; c < inventory::kGridColumns.size(); ++c) {
    con::BrowseColumn column;
    column.heading = inventory::kGridColumns[c].heading;
    column.cell = [&area, c] { return inventory::CellText(area, c); };
    grid.AddColumn(std::move(column));
  }
  grid.SetColPos(2);
  grid.ForceStable();
  for (auto _ : state) {
    grid.PageDown();
    if (grid.hit_bottom()) grid.GoTop();
    grid.ForceStable();
  }
  Check(area.Close());
  PerOp(state);
}

// The edit screen showing an item: its working copy read from the record,
// the item form drawn and its fields and note shown.
void BM_ShowOnEditScreen(benchmark::State& state) {
  shell::App& app = *TheShop().app;
  db::WorkArea& area = app.db.Select(inventory::kInventoryArea);
  Check(inventory::OpenInventory(app.g, area));
  std::mt19937 rng(11);
  for (auto _ : state) {
    Check(area.GoTo(1 + rng() % kItems));
    inventory::ItemCopy copy = inventory::ItemCopy::Retrieve(area);
    inventory::DrawItemForm(app);
    inventory::ShowItemForm(app, area, copy, false);
    benchmark::DoNotOptimize(app.con.screen().at(4, 8));
  }
  Check(area.Close());
  PerOp(state);
}

BENCHMARK(BM_OpenInventory)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReorderInventory)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NamePrefixSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindByName)->Arg(1)->Arg(0)->ArgName("name_order")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridPageDown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowOnEditScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tillora
