// The reports over a 100,000-item location: each report run as the Reports
// pull-down runs it (its questions answered by scripted keys), printing to a
// printer port that is a file. Every report must do its work in under 300 ms.
// A second location, a copy of the first, lets the inventory report cover all
// locations as well. Time per run ("Time"), the printout's size
// ("printed_MiB") and the process's peak memory so far ("max_rss_MiB").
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

using con::keys::kDown;
using con::keys::kEnter;
using con::keys::kRight;
using db::Value;

// The item codes, the 10,000 marked items and the printout sizes all follow from this count.
// FillInventory multiplies an item's number by 7919 in an int, so a count above about 271,000
// would overflow there.
constexpr int kItems = 100000;

void Check(const Status& st) {
  if (!st.ok()) {
    std::fprintf(stderr, "%s\n", st.ToString().c_str());
    std::abort();
  }
}

// A shop in a temporary folder: location SL1 with kItems items over 20
// classes and 30 suppliers, sales in every month and the last weeks, one item
// in ten marked with a note; SL2 a copy of it.
struct Shop {
  // Everything below names its tables without a folder, so the process moves into the new folder
  // first. mkdtemp writes the final name over the X's, which is why the template is a local array
  // and not a constant.
  Shop() {
    char tmpl[] = "/tmp/tillora-reports-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::current_path(dir);
    fs = NewPosixFileSystem();
    {
      // This workspace lives only for the inner block, so it is gone before the files are copied
      // and before the program makes its own.
      db::Workspace ws(*fs, clock);
      Check(data::CreateLocationList(ws));
      Check(data::CreateConfiguration(ws, "TILLORA", true));
      db::WorkArea& list = ws.Select(1);
      Check(list.Use(data::kLocationListFile));
      Check(list.AppendBlank());
      Check(list.Put("LOC", Value::Char("SL2")));
      Check(list.Close());
      FillInventory(ws);
      // The indexes are built once here, after all the items are in, and not kept up through
      // 100,000 appends.
      Check(data::RebuildLocationIndexes(ws, "SL1"));
    }
    // The table, its memo file and its three indexes go together: the indexes and notes are found
    // by position in the files, so an exact copy needs no rebuilding. "INV.DBF" makes SL1INV.DBF
    // into SL2INV.DBF.
    for (const char* ext : {"INV.DBF", "INV.DBT", "NAME.NTX", "CODE.NTX", "ALPHA.NTX"}) {
      Check(fs->Copy(std::string("SL1") + ext, std::string("SL2") + ext));
    }
    app = std::make_unique<shell::App>(*fs, clock, term, shell::Settings{});
    // RunReport looks its report up by name among the routines registered here.
    AddAllRoutines(*app);
    shell::PrepareSession(*app);
    app->g.XLOC = "SL1";
    app->g.LISTFL = "SL1INV";
    shell::SetIndexNames(*app, shell::SortOrder::kCode);
    app->g.STARTUP = false;
  }
  ~Shop() {
    // The program goes first, while its folder still exists; then the process steps out of the
    // folder before it is deleted. The path from mkdtemp is absolute, so it still holds after the
    // move.
    app.reset();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
  }

  void FillInventory(db::Workspace& ws) {
    Check(db::CreateTable(*fs, clock, "SL1INV.DBF", *data::LayoutFor("INV")));
    db::WorkArea& inv = ws.Select(1);
    Check(inv.Use("SL1INV"));
    // A fixed seed repeats the same draws on every run. Adding, removing or moving a draw changes
    // the values of the items after it, and so the figures to compare with.
    std::mt19937 rng(2026);
    const char* words[] = {"WIDGET", "BOLT",  "NUT",   "SCREW", "WASHER", "HINGE", "BRACKET",
                           "CLAMP",  "HOOK",  "NAIL",  "RIVET", "SPRING", "PIN",   "GASKET",
                           "VALVE",  "BRASS", "STEEL", "ZINC",  "LARGE",  "SMALL"};
    for (int i = 0; i < kItems; ++i) {
      Check(inv.AppendBlank());
      // The item's number at the end keeps names distinct when the same two words are drawn again.
      Check(inv.Put("PROD", Value::Char(std::string(words[rng() % 20]) + " " + words[rng() % 20] +
                                        " " + std::to_string(i))));
      // 7919 shares no factor with 100,000, so the codes are all different, six digits long and
      // out of record order: item 1 gets 107919, item 13 gets 102947.
      Check(inv.Put("PLU", Value::Char(std::to_string(100000 + (i * 7919) % kItems))));
      Check(inv.Put("CLASS", Value::Char("CLASS " + std::to_string(rng() % 20))));
      Check(inv.Put("SIZE", Value::Char(std::to_string(rng() % 50) + "MM")));
      Check(inv.Put("SUPPLIER", Value::Char("SUPPLIER " + std::to_string(rng() % 30))));
      // Prices run from 1.00 to 50.99: a draw of 1234 gives 13.34, and a cost of about 8.00.
      double price = 1 + rng() % 5000 / 100.0;
      double cost = price * 0.6;
      Check(inv.Put("UNITPRICE", Value::Number(price)));
      Check(inv.Put("UNITCOST", Value::Number(cost)));
      Check(inv.Put("ADJCOST", Value::Number(cost)));
      Check(inv.Put("BASTOCK", Value::Number(rng() % 40)));
      Check(inv.Put("ONHAND", Value::Number(rng() % 80)));
      Check(inv.Put("ONORDER", Value::Number(rng() % 10)));
      Check(inv.Put("ROP", Value::Number(rng() % 20)));
      // Summed over the twelve months so that the year's units and gross below agree with them:
      // 100 units at 13.34 make a gross of 1334.
      int sold = 0;
      for (int m = 1; m <= 12; ++m) {
        int units = static_cast<int>(rng() % 30);
        sold += units;
        Check(inv.Put(data::InvMonthField(m), Value::Number(units)));
        Check(inv.Put(data::InvLastYearField(m), Value::Number(rng() % 30)));
      }
      for (int week = 48; week <= 50; ++week) {
        Check(inv.Put(data::InvWeekField(week), Value::Number(rng() % 8)));
      }
      Check(inv.Put("YTD1", Value::Number(sold)));
      Check(inv.Put("PRICE1", Value::Number(price)));
      Check(inv.Put("YTDTOTAL", Value::Number(sold)));
      Check(inv.Put("YTDGROSS", Value::Number(sold * price)));
      Check(inv.Put("TAXABLE", Value::Logical(i % 3 == 0)));
      if (i % 10 == 0) {
        Check(inv.Put("PRTFLAG", Value::Logical(true)));
        Check(inv.Put("NOTES", Value::Memo("A sturdy part for every workshop, made to last and "
                                           "sold by the piece or by the box.")));
      }
    }
    Check(inv.Close());
  }

  std::string dir;
  VirtualClock clock{Date::FromYmd(2026, 12, 20)};
  std::unique_ptr<FileSystem> fs;
  term::HeadlessTerminal term{clock};
  // Built on the file system, clock and terminal above, so it is declared after them.
  std::unique_ptr<shell::App> app;
};

// Built on the first call, which RunReport makes before its timed loop. An abort skips the
// destructor and leaves the temporary folder behind.
Shop& TheShop() {
  static Shop shop;
  return shop;
}

// Linux gives ru_maxrss in KiB, so 204,800 is shown as 200. It is a high-water mark of the whole
// process and never falls: it includes building the shop and the reports run earlier.
void PeakMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["max_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

// Runs report `name` with `keys` answering its questions, on an empty
// printer file each time.
void RunReport(benchmark::State& state, const char* name, std::vector<int> keys) {
  Shop& shop = TheShop();
  const shell::Routine* routine = shop.app->routines.Find(name);
  if (routine == nullptr) std::abort();
  std::string port = shop.dir + "/printer.prn";
  for (auto _ : state) {
    state.PauseTiming();
    // Without this, the size reported at the end could take in earlier runs' output.
    std::filesystem::remove(port);
    Check(shop.app->printer.SetPort(port));
    // The keys are queued before the report starts, one full set for each iteration.
    for (int key : keys) shop.term.Key(key);
    state.ResumeTiming();
    (*routine)(*shop.app);
    // Closing the tables is timed as part of the report.
    Check(shop.app->db.CloseAll());
  }
  // Keys left over mean the report asked fewer questions than scripted, so its time would not be
  // that of the intended run.
  if (shop.term.pending() != 0 || !std::filesystem::exists(port)) {
    std::fprintf(stderr, "%s did not print as scripted\n", name);
    std::abort();
  }
  state.counters["printed_MiB"] = static_cast<double>(std::filesystem::file_size(port)) / (1 << 20);
  PeakMemory(state);
}

// The questions' keys: Enter takes the first answer, Right and Enter the
// second; the compressed-print reminder takes any key.
constexpr int kReminder = kEnter;

void BM_Sales(benchmark::State& s) {
  RunReport(s, "SALES", {kReminder});
}
void BM_InventoryByClass(benchmark::State& s) {
  RunReport(s, "ONHAND", {kEnter, kEnter, kReminder});  // the current location, by class
}
void BM_InventoryAllLocationsCombined(benchmark::State& s) {
  // Right and Enter choose all locations; the two Enters after them take the first answers.
  RunReport(s, "ONHAND", {kRight, kEnter, kEnter, kEnter, kReminder});
}
void BM_Overstock(benchmark::State& s) {
  RunReport(s, "OVERSTOCK", {kReminder});
}
void BM_LowStock(benchmark::State& s) {
  RunReport(s, "LOWSTOCK", {kReminder});
}
void BM_StockValueByClass(benchmark::State& s) {
  RunReport(s, "AUDIT", {kEnter, kReminder});
}
void BM_SuppliersBySupplier(benchmark::State& s) {
  RunReport(s, "SUPPLIERS", {kEnter});
}
void BM_TopSellersOfTheYear(benchmark::State& s) {
  // Then Quit.
  RunReport(s, "TOP20", {kEnter, kEnter, kDown, kDown, kEnter});
}
void BM_TopSellersOfAMonthByGross(benchmark::State& s) {
  // Down and Enter take a month in place of the year, and Right and Enter the gross. The last
  // three keys quit, as in the yearly run.
  RunReport(s, "TOP20",
            {kDown, kEnter, kDown, kDown, kEnter, kRight, kEnter, kDown, kDown, kEnter});
}
void BM_ItemAnalysisBySales(benchmark::State& s) {
  RunReport(s, "ANALYSIS", {kReminder, kEnter});
}
void BM_ItemAnalysisByClass(benchmark::State& s) {
  RunReport(s, "ANALYSIS", {kReminder, kRight, kEnter});
}
void BM_Combined(benchmark::State& s) {
  RunReport(s, "COMBINED", {kEnter, kReminder});
}
void BM_PriceList(benchmark::State& s) {
  RunReport(s, "PLIST", {});
}
void BM_CatalogueByClass(benchmark::State& s) {
  RunReport(s, "CATALOG", {kEnter, kEnter});
}

// Three fixed iterations, so the library does not pick a count of its own; the time shown is their
// average.
#define REPORT_BENCHMARK(fn) BENCHMARK(fn)->Iterations(3)->Unit(benchmark::kMillisecond)
REPORT_BENCHMARK(BM_Sales);
REPORT_BENCHMARK(BM_InventoryByClass);
REPORT_BENCHMARK(BM_InventoryAllLocationsCombined);
REPORT_BENCHMARK(BM_Overstock);
REPORT_BENCHMARK(BM_LowStock);
REPORT_BENCHMARK(BM_StockValueByClass);
REPORT_BENCHMARK(BM_SuppliersBySupplier);
REPORT_BENCHMARK(BM_TopSellersOfTheYear);
REPORT_BENCHMARK(BM_TopSellersOfAMonthByGross);
REPORT_BENCHMARK(BM_ItemAnalysisBySales);
REPORT_BENCHMARK(BM_ItemAnalysisByClass);
REPORT_BENCHMARK(BM_Combined);
REPORT_BENCHMARK(BM_PriceList);
REPORT_BENCHMARK(BM_CatalogueByClass);

}  // namespace
}  // namespace tillora
