// The table engine at three inventory sizes: 10,000, 100,000 and 1,000,000
// items of the "INV" layout (123 fields, 749-byte records), each in a
// temporary folder of its own, made by appending items as item entry does
// and building the three location indexes once.
//
// Each workload runs in a child process of its own, so that its figures are
// its own: the time (wall clock; the benchmark's time column), the CPU time of
// all its threads ("cpu_per_item_us" or "cpu_ms") and its peak memory
// ("peak_MB", getrusage). Workloads, in the order they run for each size:
//   Floor    reading the table once and sorting its three keys in memory, on
//            one thread (std::sort of pairs), the floor re-indexing is
//            measured against;
//   Reindex  RE_INDEX's data work (RebuildLocationIndexes: pack, which finds
//            nothing to remove, and the three indexes);
//   Seek     exact seeks on the code index, three indexes attached;
//   Update   a change of the name field of a random item, three indexes
//            attached ("close_ms": the flush at the end, not in per_item);
//   Pack     Pack after one item in a hundred was deleted (not timed): the
//            table rewritten, no index attached.
// The workloads change the table (Update renames items, Pack removes some),
// so run them in this order; --benchmark_filter=/100000 runs one size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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

// Operations timed by Seek and Update (all items when there are fewer).
constexpr int kOps = 100000;
const char* const kWords[] = {"WIDGET",  "BOLT",   "NUT",   "SCREW", "WASHER", "HINGE",
                              "BRACKET", "CLAMP",  "HOOK",  "NAIL",  "RIVET",  "SPRING",
                              "PIN",     "GASKET", "VALVE", "BLUE",  "RED",    "BRASS",
                              "STEEL",   "ZINC",   "LARGE", "SMALL", "DELUXE"};

[[noreturn]] void Fail(const Status& st) {
  std::fprintf(stderr, "%s\n", st.ToString().c_str());
  std::_Exit(2);
}
void Check(const Status& st) {
  if (!st.ok()) Fail(st);
}

// Item k (0 ... n-1) has the code 1000000 + 7k, with a letter in front (so
// that its numeric value is 0) for one in ten, as shops' own codes are; the
// items are appended in a shuffled order. Names are made up of words.
std::string CodeOf(int k) {
  std::string code = std::to_string(1000000 + 7 * k);
  if (k % 10 == 0) code.insert(0, 1, static_cast<char>('A' + k / 10 % 26));
  return code;
}
// A code with a numeric value, at random.
int NumericCode(std::mt19937& rng, int n) {
  int k = static_cast<int>(rng() % static_cast<uint32_t>(n));
  if (k % 10 == 0) k = k + 1 < n ? k + 1 : k - 1;
  return 1000000 + 7 * k;
}
std::string NameOf(std::mt19937& rng) {
  return std::string(kWords[rng() % 23]) + " " + kWords[rng() % 23] + " " +
         std::to_string(rng() % 100) + "MM";
}

// What a workload reports from its child process.
struct Outcome {
  double wall_s = 0;
  double cpu_s = 0;
  double ops = 1;
  double extra_ms = 0;
  long peak_kb = 0;
};

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Times `work` (which returns its operation count) and takes the peak memory.
class Timer {
 public:
  Timer() : wall_(std::chrono::steady_clock::now()), cpu_(CpuSeconds()) {}
  Outcome Done(double ops) const {
    Outcome o;
    o.wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count();
    o.cpu_s = CpuSeconds() - cpu_;
    o.ops = ops;
    return o;
  }

 private:
  std::chrono::steady_clock::time_point wall_;
  double cpu_;
};

// Runs `work` in a child process in `dir` and returns what it reported.
Outcome InChild(const std::string& dir, const std::function<Outcome()>& work) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) Fail(Status::IOError("pipe"));
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipe_fds[0]);
    std::filesystem::current_path(dir);
    Outcome o = work();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    o.peak_kb = usage.ru_maxrss;
    if (write(pipe_fds[1], &o, sizeof o) != static_cast<ssize_t>(sizeof o)) std::_Exit(3);
    std::_Exit(0);
  }
  close(pipe_fds[1]);
  Outcome o;
  const ssize_t got = read(pipe_fds[0], &o, sizeof o);
  close(pipe_fds[0]);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  if (got != static_cast<ssize_t>(sizeof o) || !WIFEXITED(wstatus) || WEXITSTATUS(wstatus) != 0) {
    Fail(Status::IOError("a workload failed in its child process"));
  }
  return o;
}

struct Env {
  Env() : fs(NewPosixFileSystem()), ws(*fs, clock) {}
  VirtualClock clock{Date::FromYmd(2026, 3, 15)};
  std::unique_ptr<FileSystem> fs;
  db::Workspace ws;
  data::LocationFiles files = *data::LocationFiles::For("SL1");

  db::WorkArea& OpenWithIndexes() {
    db::WorkArea& area = ws.Select(1);
    Check(area.Use(files.table, {files.code_index, files.name_index, files.alpha_index}));
    return area;
  }
};

// The folders of the inventories, made on first use and removed at the end.
class Shops {
 public:
  ~Shops() {
    for (const auto& [items, dir] : dirs_) std::filesystem::remove_all(dir);
  }
  const std::string& For(int items) {
    auto found = dirs_.find(items);
    if (found != dirs_.end()) return found->second;
    char tmpl[] = "/tmp/tillora-bigtables-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    InChild(dir, [items] {
      Env env;
      std::vector<int> order(static_cast<size_t>(items));
      for (int k = 0; k < items; ++k) order[k] = k;
      std::mt19937 rng(1993);
      std::shuffle(order.begin(), order.end(), rng);
      Check(db::CreateTable(*env.fs, env.clock, env.files.TableFile(), *data::LayoutFor("INV")));
      db::WorkArea& area = env.ws.Select(1);
      Check(area.Use(env.files.table));
      for (int i = 0; i < items; ++i) {
        Check(area.AppendBlank());
        Check(area.Put(1, db::Value::Char(NameOf(rng))));
        Check(area.Put(2, db::Value::Char(CodeOf(order[i]))));
        Check(area.Put(3, db::Value::Char(i % 2 ? "HARDWARE" : "FASTENERS")));
        Check(area.Put(6, db::Value::Number(1.25 + i % 400)));
        Check(area.Put(7, db::Value::Number(2.5 + i % 800)));
        Check(area.Put(9, db::Value::Number(i % 150)));
      }
      Check(area.Close());
      Check(data::RebuildLocationIndexes(env.ws, "SL1"));
      return Outcome{};
    });
    return dirs_.emplace(items, dir).first->second;
  }

 private:
  std::map<int, std::string> dirs_;
};

Shops& TheShops() {
  static Shops shops;
  return shops;
}

void Report(benchmark::State& state, const Outcome& o, bool per_item) {
  state.SetIterationTime(o.wall_s);
  if (per_item) {
    state.counters["per_item_us"] = o.wall_s * 1e6 / o.ops;
    state.counters["cpu_per_item_us"] = o.cpu_s * 1e6 / o.ops;
  } else {
    state.counters["cpu_ms"] = o.cpu_s * 1e3;
  }
  state.counters["peak_MB"] = static_cast<double>(o.peak_kb) / 1000.0;
  if (o.extra_ms > 0) state.counters["close_ms"] = o.extra_ms;
}

void Run(benchmark::State& state, bool per_item, const std::function<Outcome(int items)>& work) {
  const int items = static_cast<int>(state.range(0));
  const std::string& dir = TheShops().For(items);
  Outcome o;
  for (auto _ : state) o = InChild(dir, [&] { return work(items); });
  Report(state, o, per_item);
}

void BM_Floor(benchmark::State& state) {
  Run(state, false, [](int) {
    Timer timer;
    const std::string table = "SL1INV.DBF";
    std::ifstream in(table, std::ios::binary);
    std::string bytes(std::filesystem::file_size(table), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    uint32_t count = 0, header = 0, length = 0;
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
    benchmark::DoNotOptimize(value.data());
    return timer.Done(count);
  });
}

void BM_Reindex(benchmark::State& state) {
  Run(state, false, [](int items) {
    Env env;
    Timer timer;
    Check(data::RebuildLocationIndexes(env.ws, "SL1"));
    return timer.Done(items);
  });
}

void BM_Seek(benchmark::State& state) {
  Run(state, true, [](int items) {
    Env env;
    db::WorkArea& area = env.OpenWithIndexes();
    const int ops = std::min(kOps, items);
    std::mt19937 rng(5);
    Timer timer;
    for (int i = 0; i < ops; ++i) {
      Check(area.Seek(db::Value::Number(NumericCode(rng, items))));
      if (!area.Found()) Fail(Status::NotFound("a seek missed"));
    }
    Outcome o = timer.Done(ops);
    Check(area.Close());
    return o;
  });
}

void BM_Update(benchmark::State& state) {
  Run(state, true, [](int items) {
    Env env;
    db::WorkArea& area = env.OpenWithIndexes();
    const int ops = std::min(kOps, items);
    std::mt19937 rng(11);
    // Names are made as the loop goes (about 0.1 us each), so that the
    // figures' memory is the engine's.
    Timer timer;
    for (int i = 0; i < ops; ++i) {
      Check(area.GoTo(1 + rng() % static_cast<uint32_t>(items)));
      Check(area.Put(1, db::Value::Char(NameOf(rng))));
    }
    Outcome o = timer.Done(ops);
    const auto close_start = std::chrono::steady_clock::now();
    Check(area.Close());
    o.extra_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - close_start)
            .count();
    return o;
  });
}

void BM_Pack(benchmark::State& state) {
  Run(state, false, [](int) {
    Env env;
    db::WorkArea& area = env.ws.Select(1);
    Check(area.Use(env.files.table));
    const uint32_t before = area.RecCount();
    for (uint32_t r = 1; r <= area.RecCount(); r += 100) {
      Check(area.GoTo(r));
      Check(area.Delete());
    }
    Timer timer;
    Check(area.Pack());
    Check(area.Close());
    return timer.Done(before);
  });
}

// Registered size by size, so that each size's workloads run in the order
// above.
const bool kRegistered = [] {
  const std::pair<const char*, void (*)(benchmark::State&)> workloads[] = {{"Floor", BM_Floor},
                                                                           {"Reindex", BM_Reindex},
                                                                           {"Seek", BM_Seek},
                                                                           {"Update", BM_Update},
                                                                           {"Pack", BM_Pack}};
  for (int items : {10000, 100000, 1000000}) {
    for (const auto& [name, fn] : workloads) {
      benchmark::RegisterBenchmark(name, fn)->Arg(items)->Iterations(1)->UseManualTime()->Unit(
          benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
}  // namespace tillora
