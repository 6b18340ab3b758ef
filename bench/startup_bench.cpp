// Start-up to the first drawn screen (the title box), on the headless
// terminal: a first start in an empty folder (both tables created) and the
// start of an existing shop.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "data/mkdbf.h"
#include "data/reindex.h"
#include "data/start_tables.h"
#include "program/routines.h"
#include "screen/console/terminal.h"
#include "shell/app.h"

namespace {

using namespace tillora;

// Stops the run at the first key wait, which follows the first drawn screen.
class FirstFrameTerminal final : public con::Terminal {
 public:
  struct Stop {};
  void Render(const con::ScreenBuffer&, const con::CursorState&) override {}
  std::optional<con::Key> ReadKey(int64_t) override { throw Stop{}; }
  void Bell() override {}
  bool IsColour() const override { return true; }
};

std::string MakeFolder() {
  char tmpl[] = "/tmp/tillora-bench-XXXXXX";
  return mkdtemp(tmpl);
}

void RunToFirstFrame(FileSystem& fs, Clock& clock) {
  FirstFrameTerminal terminal;
  shell::Settings settings;
  settings.default_login = "TILLORA";
  shell::App app(fs, clock, terminal, settings);
  AddAllRoutines(app);
  try {
    app.Run();
  } catch (const FirstFrameTerminal::Stop&) {
  }
}

void BM_FirstStartInEmptyFolder(benchmark::State& state) {
  std::string folder = MakeFolder();
  std::filesystem::current_path(folder);
  auto fs = NewPosixFileSystem();
  SystemClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::filesystem::remove(entry.path());
    }
    state.ResumeTiming();
    RunToFirstFrame(*fs, clock);
  }
  std::filesystem::current_path("/tmp");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FirstStartInEmptyFolder)->Unit(benchmark::kMillisecond);

void BM_StartOfAnExistingShop(benchmark::State& state) {
  std::string folder = MakeFolder();
  std::filesystem::current_path(folder);
  auto fs = NewPosixFileSystem();
  SystemClock clock;
  {
    db::Workspace ws(*fs, clock);
    (void)data::CreateLocationList(ws);
    (void)data::CreateConfiguration(ws, "TILLORA", true);
    (void)data::MKDBF(ws, "INV", "SL1INV");
    (void)data::RebuildLocationIndexes(ws, "SL1");
  }
  RunToFirstFrame(*fs, clock);  // turns the default password into its digest
  for (auto _ : state) RunToFirstFrame(*fs, clock);
  std::filesystem::current_path("/tmp");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartOfAnExistingShop)->Unit(benchmark::kMillisecond);

}  // namespace
