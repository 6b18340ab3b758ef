// The year end over a 100,000-item location: the closing as the Sales
// pull-down runs it (its questions answered by scripted keys, no final
// report), on a fresh copy of the location each time, and the review of the
// summary table it wrote up to its grid. Time per run ("Time") and the
// process's peak memory so far ("max_rss_MiB").
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/engine/workspace.h"
#include "data/layouts.h"
#include "data/reindex.h"
#include "data/start_tables.h"
#include "orders/class_rates.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "program/routines.h"
#include "screen/console/key.h"
#include "screen/terminal/headless_terminal.h"
#include "shell/app.h"
#include "shell/sort_order.h"
#include "shell/startup.h"

namespace tillora {
namespace {

using con::keys::kEnter;
using con::keys::kEscape;
using db::Value;

constexpr int kItems = 100000;
const char* const kLocationFiles[] = {"SL1INV.DBF", "SL1INV.DBT", "SL1NAME.NTX", "SL1CODE.NTX",
                                      "SL1ALPHA.NTX"};

void Check(const Status& st) {
  if (!st.ok()) {
    std::fprintf(stderr, "%s\n", st.ToString().c_str());
    std::abort();
  }
}

// A shop in a temporary folder: location SL1 with kItems items over 20
// classes (each with a growth rate), sales in every month and the last two
// weeks, one item in ten with a note and one in a hundred marked for
// deletion; the location's files kept aside as "ORIG" copies.
struct Shop {
  Shop() {
    char tmpl[] = "/tmp/tillora-yearend-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::current_path(dir);
    fs = NewPosixFileSystem();
    {
      db::Workspace ws(*fs, clock);
      Check(data::CreateLocationList(ws));
      Check(data::CreateConfiguration(ws, "TILLORA", true));
      FillClasses(ws);
      FillInventory(ws);
      Check(data::RebuildLocationIndexes(ws, "SL1"));
    }
    for (const char* file : kLocationFiles) Check(fs->Copy(file, std::string("ORIG") + file));
    app = std::make_unique<shell::App>(*fs, clock, term, shell::Settings{});
    AddAllRoutines(*app);
    shell::PrepareSession(*app);
    app->g.XLOC = "SL1";
    app->g.LISTFL = "SL1INV";
    shell::SetIndexNames(*app, shell::SortOrder::kCode);
    app->g.STARTUP = false;
  }
  ~Shop() {
    app.reset();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
  }

  void FillClasses(db::Workspace& ws) {
    Check(db::CreateTable(*fs, clock, std::string(orders::kClassTable), *data::LayoutFor("CLASS")));
    db::WorkArea& classes = ws.Select(1);
    Check(classes.Use(orders::kClassTable));
    for (int c = 0; c < 20; ++c) {
      Check(classes.AppendBlank());
      Check(classes.Put("CLASS", Value::Char("CLASS " + std::to_string(c))));
      Check(classes.Put("INC", Value::Number(c * 5 % 30)));
    }
    Check(classes.Close());
  }

  void FillInventory(db::Workspace& ws) {
    Check(db::CreateTable(*fs, clock, "SL1INV.DBF", *data::LayoutFor("INV")));
    db::WorkArea& inv = ws.Select(1);
    Check(inv.Use("SL1INV"));
    std::mt19937 rng(2026);
    for (int i = 0; i < kItems; ++i) {
      Check(inv.AppendBlank());
      Check(inv.Put("PROD",
                    Value::Char("ITEM " + std::to_string(rng() % 5000) + " " + std::to_string(i))));
      Check(inv.Put("PLU", Value::Char(std::to_string(100000 + (i * 7919) % kItems))));
      Check(inv.Put("CLASS", Value::Char("CLASS " + std::to_string(rng() % 20))));
      double price = 1 + rng() % 5000 / 100.0;
      int sold = 0;
      for (int m = 1; m <= 12; ++m) {
        int units = static_cast<int>(rng() % 30);
        sold += units;
        Check(inv.Put(data::InvMonthField(m), Value::Number(units)));
      }
      for (int week = 50; week <= 53; ++week) {
        Check(inv.Put(data::InvWeekField(week), Value::Number(rng() % 8)));
      }
      Check(inv.Put("YTD1", Value::Number(sold)));
      Check(inv.Put("PRICE1", Value::Number(price)));
      Check(inv.Put("YTDTOTAL", Value::Number(sold)));
      Check(inv.Put("YTDGROSS", Value::Number(sold * price)));
      if (i % 10 == 0) Check(inv.Put("NOTES", Value::Memo("Sold by the piece or by the box.")));
      if (i % 100 == 0) Check(inv.Delete());
    }
    Check(inv.Close());
  }

  void RestoreLocation() {
    for (const char* file : kLocationFiles) Check(fs->Copy(std::string("ORIG") + file, file));
  }

  std::string dir;
  VirtualClock clock{Date::FromYmd(2026, 12, 20)};
  std::unique_ptr<FileSystem> fs;
  term::HeadlessTerminal term{clock};
  std::unique_ptr<shell::App> app;
};

Shop& TheShop() {
  static Shop shop;
  return shop;
}

void PeakMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["max_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

void Run(Shop& shop, const char* name, const std::vector<int>& keys) {
  for (int key : keys) shop.term.Key(key);
  const shell::Routine* routine = shop.app->routines.Find(name);
  if (routine == nullptr) std::abort();
  (*routine)(*shop.app);
  Check(shop.app->db.CloseAll());
  if (shop.term.pending() != 0) {
    std::fprintf(stderr, "%s did not run as scripted\n", name);
    std::abort();
  }
}

// Backed up, 26, correct, (overwrite), no final report, the classes' rates
// as they are, proceed.
std::vector<int> CloseKeys(Shop& shop) {
  std::vector<int> keys = {kEnter, '2', '6', kEnter, kEnter};
  if (shop.fs->Exists("SL1-2026.DBF")) keys.push_back(kEnter);
  keys.push_back(kEscape);
  keys.push_back(con::keys::kF10);
  keys.push_back(kEnter);
  return keys;
}

void BM_CloseYear(benchmark::State& state) {
  Shop& shop = TheShop();
  for (auto _ : state) {
    state.PauseTiming();
    shop.RestoreLocation();
    std::vector<int> keys = CloseKeys(shop);
    state.ResumeTiming();
    Run(shop, "YRCLOSE", keys);
  }
  if (shop.fs->Exists("SL1NEWINV.DBF") || !shop.fs->Exists("SL1-2026.DBF")) std::abort();
  PeakMemory(state);
}
BENCHMARK(BM_CloseYear)->Unit(benchmark::kMillisecond)->Iterations(3);

// The review of the year just closed: the table chosen, indexed and shown.
void BM_ReviewClosedYear(benchmark::State& state) {
  Shop& shop = TheShop();
  if (!shop.fs->Exists("SL1-2026.DBF")) {
    shop.RestoreLocation();
    Run(shop, "YRCLOSE", CloseKeys(shop));
  }
  for (auto _ : state) Run(shop, "YREV", {kEnter, kEscape});
  PeakMemory(state);
}
BENCHMARK(BM_ReviewClosedYear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tillora
