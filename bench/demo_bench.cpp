// Making the demo shop (tillora --demo): the whole shop, two locations of
// about 300 items with two years of sales, the year-end closing, customers and
// the register report, into a fresh temporary folder each time, dated by a
// fixed clock. Time per run ("Time"), which is to stay under one second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/engine/workspace.h"
#include "demo/demo_shop.h"
#include "platform/clock.h"
#include "platform/file_system.h"

namespace tillora {
namespace {

void BM_MakeDemoShop(benchmark::State& state) {
  char tmpl[] = "/tmp/tillora-demo-bench-XXXXXX";
  const std::filesystem::path root = mkdtemp(tmpl);
  const std::filesystem::path previous = std::filesystem::current_path();
  auto fs = NewPosixFileSystem();
  VirtualClock clock(Date::FromYmd(2026, 12, 20));
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::filesystem::path folder = root / std::to_string(++run);
    std::filesystem::create_directory(folder);
    std::filesystem::current_path(folder);
    state.ResumeTiming();
    db::Workspace ws(*fs, clock);
    Result<demo::DemoShop> shop = demo::MakeDemoShop(ws);
    if (!shop.ok() || !ws.CloseAll().ok()) {
      std::fprintf(stderr, "%s\n", shop.status().ToString().c_str());
      std::abort();
    }
    benchmark::DoNotOptimize(shop->items);
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_MakeDemoShop)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace tillora
