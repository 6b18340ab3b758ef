// The register import's data work without its screens: a 1 MB register
// report (17,475 item pairs, one code in fifty not in the inventory) imported
// into a 100,000-item location. Each step on its own, in the order the import
// runs them, then the whole import as one:
//   ReadReport     the reader over the report's bytes (header, head, pairs)
//   FirstPass      the work table made and every pair copied into it, each
//                  code looked up in the inventory (three indexes attached)
//   CodeIndex      the inventory's code index rebuilt before the posting
//   Posting        every work-table record booked into its item, or added
//   Reindex        the location's three indexes rebuilt (pack included)
//   WholeImport    the file read and all of the above
// Times per step; "per_pair" divides by the report's pairs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/engine/workspace.h"
#include "data/location_files.h"
#include "data/mkdbf.h"
#include "data/put_fields.h"
#include "data/reindex.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "rules/book_sale.h"
#include "sales/register_passes.h"
#include "sales/register_report.h"

namespace tillora {
namespace {

constexpr int kItems = 100000;
constexpr size_t kReportBytes = 1 << 20;

void Check(const Status& st) {
  if (st.ok()) return;
  std::fprintf(stderr, "%s\n", st.ToString().c_str());
  std::abort();
}

std::string Digits(long long n, int width) {
  std::string s = std::to_string(n);
  return std::string(static_cast<size_t>(width) - s.size(), '0') + s;
}

// The shop in a temporary folder, and the report.
struct Shop {
  Shop() {
    char tmpl[] = "/tmp/tillora-sales-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::current_path(dir);
    fs = NewPosixFileSystem();
    ws = std::make_unique<db::Workspace>(*fs, clock);
    files = *data::LocationFiles::For("SL1");
    Check(data::MKDBF(*ws, "INV", files.table));
    db::WorkArea& inv = ws->Select(1);
    Check(inv.Use(files.table));
    for (int i = 0; i < kItems; ++i) {
      Check(inv.AppendBlank());
      Check(data::PutFields(inv, {{"PLU", db::Value::Char(std::to_string(100000 + i * 7))},
                                  {"PROD", db::Value::Char("ITEM " + std::to_string(i))},
                                  {"UNITPRICE", db::Value::Number(1.25 + i % 400, 7, 2)},
                                  {"ONHAND", db::Value::Number(500, 6, 0)}}));
    }
    Check(inv.Close());
    Check(data::RebuildLocationIndexes(*ws, "SL1"));

    std::mt19937 rng(1993);
    report =
        "|ITEM SALES REPORT|" + std::string(25, '0') + "5" + std::string(6, '0') + "2612141730";
    while (report.size() + 60 <= kReportBytes) {
      long long code = rng() % 50 == 0 ? 90000000 + rng() % 1000 : 100000 + (rng() % kItems) * 7;
      report += "99" + std::string(6, '0') + Digits(code, 8) + std::string(14, '0');
      report += "30" + std::string(10, '0') + Digits(1 + rng() % 20, 6) + "00" +
                Digits(100 + rng() % 5000, 10);
      ++pairs;
    }
    std::FILE* out = std::fopen("ZRP001.DAT", "wb");
    std::fwrite(report.data(), 1, report.size(), out);
    std::fclose(out);
    first_week = rules::FirstSalesWeek(2026);
    day = rules::SaleDayOf(Date::FromYmd(2026, 12, 14), first_week);
  }
  ~Shop() {
    ws.reset();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
  }

  sales::ReportHead Head() const {
    sales::Header header = sales::FindHeader(report, false);
    return sales::ReadReportHead(report, header, 2026);
  }
  db::WorkArea& OpenInventory() {
    db::WorkArea& inv = ws->Select(1);
    Check(inv.Use(files.table, {files.alpha_index, files.name_index, files.code_index}));
    return inv;
  }
  void FirstPass(const std::string& bytes) {
    Check(data::MKDBF(*ws, "ZREPORT", sales::kWorkTable));
    db::WorkArea& inv = OpenInventory();
    db::WorkArea& work = ws->Select(2);
    Check(work.Use(sales::kWorkTable));
    Result<sales::FirstPass> pass = sales::CopyPairsToWorkTable(bytes, Head(), inv, work);
    Check(pass.status());
  }
  void CodeIndex() {
    db::WorkArea& inv = ws->Select(1);
    Check(inv.Index(files.alpha_index, "PLU"));
    Check(inv.SetIndex({files.alpha_index, files.name_index, files.code_index}));
  }
  void Posting() {
    Result<sales::Posting> posting = sales::PostWorkTable(ws->Select(2), ws->Select(1), day, today);
    Check(posting.status());
  }
  void CloseAll() { Check(ws->CloseAll()); }

  std::string dir;
  VirtualClock clock{Date::FromYmd(2026, 12, 20)};
  std::unique_ptr<FileSystem> fs;
  std::unique_ptr<db::Workspace> ws;
  data::LocationFiles files;
  std::string report;
  int pairs = 0;
  Date first_week;
  Date today = Date::FromYmd(2026, 12, 20);
  rules::SaleDay day;
};

Shop& TheShop() {
  static Shop shop;
  return shop;
}

void PerPair(benchmark::State& state) {
  state.counters["per_pair"] = benchmark::Counter(
      TheShop().pairs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReadReport(benchmark::State& state) {
  Shop& shop = TheShop();
  for (auto _ : state) {
    sales::ReportHead head = shop.Head();
    sales::PairReader reader(shop.report, head.items);
    sales::ItemPair pair;
    int64_t cents = 0;
    while (reader.Read(&pair) == sales::PairReader::Next::kPair) cents += pair.cents;
    benchmark::DoNotOptimize(cents);
  }
  PerPair(state);
}

void BM_FirstPass(benchmark::State& state) {
  Shop& shop = TheShop();
  for (auto _ : state) {
    shop.FirstPass(shop.report);
    state.PauseTiming();
    shop.CloseAll();
    state.ResumeTiming();
  }
  PerPair(state);
}

void BM_CodeIndex(benchmark::State& state) {
  Shop& shop = TheShop();
  shop.OpenInventory();
  for (auto _ : state) shop.CodeIndex();
  shop.CloseAll();
}

void BM_Posting(benchmark::State& state) {
  Shop& shop = TheShop();
  for (auto _ : state) {
    state.PauseTiming();
    shop.FirstPass(shop.report);
    shop.CodeIndex();
    state.ResumeTiming();
    shop.Posting();
    state.PauseTiming();
    shop.CloseAll();
    state.ResumeTiming();
  }
  PerPair(state);
}

void BM_Reindex(benchmark::State& state) {
  Shop& shop = TheShop();
  for (auto _ : state) Check(data::RebuildLocationIndexes(*shop.ws, "SL1"));
}

void BM_WholeImport(benchmark::State& state) {
  Shop& shop = TheShop();
  for (auto _ : state) {
    Result<std::unique_ptr<File>> file = shop.fs->Open("ZRP001.DAT", OpenMode::kReadWrite);
    Check(file.status());
    std::string bytes(shop.report.size(), '\0');
    size_t got = 0;
    Check((*file)->ReadAt(0, bytes.size(), bytes.data(), &got));
    shop.FirstPass(bytes);
    shop.CodeIndex();
    shop.Posting();
    Check((*file)->WriteAt(0, sales::ReadMarkFor(shop.today)));
    shop.CloseAll();
    Check(data::RebuildLocationIndexes(*shop.ws, "SL1"));
  }
  PerPair(state);
}

BENCHMARK(BM_ReadReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPass)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeIndex)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Posting)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reindex)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeImport)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tillora
