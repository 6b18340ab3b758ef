// The .NTX index on 100,000 keys of 10 bytes (item codes) and of 30 bytes
// (item names), in a temporary folder: Build (sort, lay out, write), Open (read
// and check the whole file), random exact seeks, key changes (Remove + Insert,
// in memory; and with a Flush after each, which writes and syncs), and a full
// scan. Times are per operation; "file_KiB" is the index's size and
// "max_rss_MiB" the process's peak memory so far.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/engine/ntx_index.h"
#include "platform/file_system.h"

namespace tillora::db {
namespace {

constexpr int kKeys = 100000;

double MaxRssMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Keys of one size and the index built from them, kept for all the steps.
struct Data {
  explicit Data(int key_size) : size(key_size) {
    char tmpl[] = "/tmp/tillora-index-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    path = dir + "/BENCH.NTX";
    fs = NewPosixFileSystem();
    std::mt19937 rng(static_cast<uint32_t>(key_size));
    static const char* kWords[] = {"WIDGET", "BOLT",  "NUT",    "SCREW", "WASHER", "HINGE",
                                   "CLAMP",  "HOOK",  "NAIL",   "RIVET", "SPRING", "BLUE",
                                   "BRASS",  "STEEL", "DELUXE", "SMALL", "LARGE",  "RED"};
    for (int i = 0; i < kKeys; ++i) {
      std::string k = size == 10 ? std::to_string(1000000 + rng() % 9000000)
                                 : std::string(kWords[rng() % 18]) + " " + kWords[rng() % 18] +
                                       " " + std::to_string(rng() % 1000);
      k.resize(static_cast<size_t>(size), ' ');
      entries.push_back({k, static_cast<uint32_t>(i + 1)});
    }
    NtxInfo info{"KEY", 'C', size, 0, false, false};
    index = NtxIndex::Create(*fs, path, info).value();
  }
  ~Data() {
    index.reset();
    std::filesystem::remove_all(dir);
  }

  int size;
  std::string dir, path;
  std::unique_ptr<FileSystem> fs;
  std::vector<IndexEntry> entries;
  std::unique_ptr<NtxIndex> index;
};

Data& For(int key_size) {
  static Data codes(10), names(30);
  return key_size == 10 ? codes : names;
}

void Report(benchmark::State& state, Data& d) {
  state.counters["file_KiB"] = static_cast<double>(d.index->Stats().file_size) / 1024.0;
  state.counters["max_rss_MiB"] = MaxRssMiB();
}

void BM_Build(benchmark::State& state) {
  Data& d = For(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<IndexEntry> copy = d.entries;  // Build takes its entries over
    state.ResumeTiming();
    if (!d.index->Build(std::move(copy)).ok()) state.SkipWithError("build failed");
  }
  Report(state, d);
}

void BM_Open(benchmark::State& state) {
  Data& d = For(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    d.index.reset();
    auto opened = NtxIndex::Open(*d.fs, d.path);
    if (!opened.ok()) {
      state.SkipWithError(opened.status().ToString().c_str());
      break;
    }
    d.index = std::move(opened).value();
  }
  Report(state, d);
}

void BM_Seek(benchmark::State& state) {
  Data& d = For(static_cast<int>(state.range(0)));
  std::mt19937 rng(5);
  for (auto _ : state) {
    const IndexEntry& e = d.entries[rng() % kKeys];
    if (!d.index->Find(e.key, e.recno).ok()) state.SkipWithError("seek missed");
    benchmark::DoNotOptimize(d.index->recno());
  }
}

// Each record's key changes to another one and back, so the index keeps its
// size: Remove + Insert per operation.
void KeyChanges(benchmark::State& state, bool flush) {
  Data& d = For(static_cast<int>(state.range(0)));
  std::mt19937 rng(9);
  for (auto _ : state) {
    IndexEntry& e = d.entries[rng() % kKeys];
    std::string changed = e.key;
    changed[changed.size() - 1] = changed.back() == 'X' ? 'Y' : 'X';
    if (!d.index->Remove(e.key, e.recno).ok() || !d.index->Insert(changed, e.recno).ok()) {
      state.SkipWithError("key change failed");
    }
    e.key = changed;
    if (flush && !d.index->Flush().ok()) state.SkipWithError("flush failed");
  }
  if (!d.index->Flush().ok()) state.SkipWithError("flush failed");
  Report(state, d);
}
void BM_KeyChange(benchmark::State& state) {
  KeyChanges(state, false);
}
void BM_KeyChangeFlushed(benchmark::State& state) {
  KeyChanges(state, true);
}

void BM_FullScan(benchmark::State& state) {
  Data& d = For(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    uint64_t n = 0;
    for ((void)d.index->First(); d.index->valid(); (void)d.index->Next()) ++n;
    if (n != kKeys) state.SkipWithError("scan lost entries");
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}

BENCHMARK(BM_Build)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Seek)->Arg(10)->Arg(30);
BENCHMARK(BM_KeyChange)->Arg(10)->Arg(30);
BENCHMARK(BM_KeyChangeFlushed)->Arg(10)->Arg(30)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullScan)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tillora::db
