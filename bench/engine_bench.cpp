// The table engine on a 100,000-item inventory ("INV" layout, 123 fields):
// appending every item, re-indexing (pack + three indexes), exact seeks on the
// code index, field updates with the three indexes attached, a copy to SDF,
// and the baseline for re-indexing: reading the table once and sorting its
// three keys in memory. The steps run in this order on one table in a
// temporary folder; they report the time per operation ("per_op") and the
// process's peak memory so far ("max_rss_MiB").
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/engine/workspace.h"
#include "data/layouts.h"
#include "data/location_files.h"
#include "data/reindex.h"
#include "platform/clock.h"
#include "platform/file_system.h"

namespace tillora {
namespace {

constexpr int kItems = 100000;
constexpr int kOps = 100000;

// One workspace in a temporary folder, kept for all the steps.
struct Shop {
  Shop() {
    char tmpl[] = "/tmp/tillora-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::current_path(dir);
    fs = NewPosixFileSystem();
    ws = std::make_unique<db::Workspace>(*fs, clock);
    files = *data::LocationFiles::For("SL1");
    std::mt19937 rng(1993);
    const char* words[] = {"WIDGET",  "BOLT",   "NUT",   "SCREW", "WASHER", "HINGE",
                           "BRACKET", "CLAMP",  "HOOK",  "NAIL",  "RIVET",  "SPRING",
                           "PIN",     "GASKET", "VALVE", "BLUE",  "RED",    "BRASS",
                           "STEEL",   "ZINC",   "LARGE", "SMALL", "DELUXE"};
    std::vector<int> numbers(kItems);
    for (int i = 0; i < kItems; ++i) numbers[i] = 100000 + i * 7;
    std::shuffle(numbers.begin(), numbers.end(), rng);
    for (int i = 0; i < kItems; ++i) {
      // One code in ten has letters in front, as shops' own codes do.
      std::string code = std::to_string(numbers[i]);
      if (i % 10 == 0) code = std::string(1, static_cast<char>('A' + i % 26)) + code;
      codes.push_back(code);
      values.push_back(numbers[i]);
      names.push_back(std::string(words[rng() % 23]) + " " + words[rng() % 23] + " " +
                      std::to_string(rng() % 100) + "MM");
    }
  }
  ~Shop() {
    ws.reset();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
  }
  db::WorkArea& OpenWithIndexes() {
    db::WorkArea& area = ws->Select(1);
    Status st = area.Use(files.table, {files.code_index, files.name_index, files.alpha_index});
    if (!st.ok()) Fail(st);
    return area;
  }
  static void Fail(const Status& st) {
    std::fprintf(stderr, "%s\n", st.ToString().c_str());
    std::abort();
  }

  std::string dir;
  VirtualClock clock{Date::FromYmd(2026, 3, 15)};
  std::unique_ptr<FileSystem> fs;
  std::unique_ptr<db::Workspace> ws;
  data::LocationFiles files;
  std::vector<std::string> codes;
  std::vector<int> values;
  std::vector<std::string> names;
};

Shop& TheShop() {
  static Shop shop;
  return shop;
}

void Check(const Status& st) {
  if (!st.ok()) Shop::Fail(st);
}

// Time per operation, and the peak memory of the process so far.
void PerOp(benchmark::State& state, int ops) {
  state.counters["per_op"] = benchmark::Counter(
      ops, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void PeakMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["max_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

void BM_AppendItems(benchmark::State& state) {
  Shop& shop = TheShop();
  for (auto _ : state) {
    Check(db::CreateTable(*shop.fs, shop.clock, shop.files.TableFile(), *data::LayoutFor("INV")));
    db::WorkArea& area = shop.ws->Select(1);
    Check(area.Use(shop.files.table));
    for (int i = 0; i < kItems; ++i) {
      Check(area.AppendBlank());
      Check(area.Put(1, db::Value::Char(shop.names[i])));
      Check(area.Put(2, db::Value::Char(shop.codes[i])));
      Check(area.Put(3, db::Value::Char(i % 2 ? "HARDWARE" : "FASTENERS")));
      Check(area.Put(6, db::Value::Number(1.25 + i % 400)));
      Check(area.Put(7, db::Value::Number(2.5 + i % 800)));
      Check(area.Put(9, db::Value::Number(i % 150)));
    }
    Check(area.Close());
  }
  PerOp(state, kItems);
  PeakMemory(state);
  state.counters["table_MiB"] =
      static_cast<double>(std::filesystem::file_size(shop.files.TableFile())) / (1 << 20);
}

void BM_ReindexBaseline(benchmark::State& state) {
  Shop& shop = TheShop();
  for (auto _ : state) {
    std::ifstream in(shop.files.TableFile(), std::ios::binary);
    std::string bytes(std::filesystem::file_size(shop.files.TableFile()), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    uint32_t count, header = 0, length = 0;
    std::memcpy(&count, bytes.data() + 4, 4);
    std::memcpy(&header, bytes.data() + 8, 2);
    std::memcpy(&length, bytes.data() + 10, 2);
    std::vector<std::pair<std::string, uint32_t>> prod, plu;
    std::vector<std::pair<double, uint32_t>> value;
    prod.reserve(count);
    plu.reserve(count);
    value.reserve(count);
    for (uint32_t r = 0; r < count; ++r) {
      const char* rec = bytes.data() + header + static_cast<size_t>(r) * length;
      prod.emplace_back(std::string(rec + 1, 30), r + 1);
      plu.emplace_back(std::string(rec + 31, 10), r + 1);
      value.emplace_back(std::atof(std::string(rec + 31, 10).c_str()), r + 1);
    }
    std::sort(prod.begin(), prod.end());
    std::sort(plu.begin(), plu.end());
    std::sort(value.begin(), value.end());
    benchmark::DoNotOptimize(prod.data());
  }
  PeakMemory(state);
}

void BM_RebuildLocationIndexes(benchmark::State& state) {
  Shop& shop = TheShop();
  for (auto _ : state) Check(data::RebuildLocationIndexes(*shop.ws, "SL1"));
  PeakMemory(state);
}

// Re-indexing after one item in a hundred was deleted, so that the pack
// rewrites the table. Run last: the table is smaller afterwards.
void BM_RebuildAfterDeletes(benchmark::State& state) {
  Shop& shop = TheShop();
  for (auto _ : state) {
    state.PauseTiming();
    db::WorkArea& area = shop.ws->Select(1);
    Check(area.Use(shop.files.table));
    for (uint32_t r = 1; r <= area.RecCount(); r += 100) {
      Check(area.GoTo(r));
      Check(area.Delete());
    }
    Check(area.Close());
    state.ResumeTiming();
    Check(data::RebuildLocationIndexes(*shop.ws, "SL1"));
  }
  PeakMemory(state);
}

void BM_SeekCode(benchmark::State& state) {
  Shop& shop = TheShop();
  db::WorkArea& area = shop.OpenWithIndexes();
  std::mt19937 rng(7);
  for (auto _ : state) {
    for (int i = 0; i < kOps; ++i) {
      // Codes with letters in front have the numeric value 0: seek the others.
      int item = static_cast<int>(rng() % kItems) / 10 * 10 + 1 + static_cast<int>(rng() % 9);
      Check(area.Seek(db::Value::Number(shop.values[item % kItems])));
      if (!area.Found()) Shop::Fail(Status::NotFound("seek missed"));
    }
  }
  Check(area.Close());
  PerOp(state, kOps);
  PeakMemory(state);
}

void Updates(benchmark::State& state, int field, bool key) {
  Shop& shop = TheShop();
  db::WorkArea& area = shop.OpenWithIndexes();
  std::mt19937 rng(11);
  for (auto _ : state) {
    for (int i = 0; i < kOps; ++i) {
      Check(area.GoTo(1 + rng() % kItems));
      if (key) {
        Check(area.Put(field, db::Value::Char(shop.names[rng() % kItems])));
      } else {
        Check(area.Put(field, db::Value::Number(i % 1000)));
      }
    }
  }
  Check(area.Close());
  PerOp(state, kOps);
  PeakMemory(state);
}

void BM_UpdateOnHand(benchmark::State& state) {
  Updates(state, 9, false);
}
void BM_UpdateProd(benchmark::State& state) {
  Updates(state, 1, true);
}

void BM_CopyToSdf(benchmark::State& state) {
  Shop& shop = TheShop();
  db::WorkArea& area = shop.OpenWithIndexes();
  for (auto _ : state) Check(area.CopyToSdf("INVENTRY.DTA", {"PROD", "PLU", "SIZE", "YTDTOTAL"}));
  Check(area.Close());
  PerOp(state, kItems);
  PeakMemory(state);
}

BENCHMARK(BM_AppendItems)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildLocationIndexes)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekCode)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateOnHand)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateProd)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyToSdf)->Iterations(3)->Unit(benchmark::kMillisecond);
// After the engine's steps, so that its copy of the table does not count in
// their peak memory.
BENCHMARK(BM_ReindexBaseline)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildAfterDeletes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tillora
