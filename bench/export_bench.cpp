// The export of a 100,000-item location: every item in numeric-code order,
// weekly and monthly figures, in each of the three layouts. The inventory is
// built once in a temporary folder with its three indexes; each run writes
// INVENTRY.DTA there. "per_item" is the time per item exported.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "data/engine/workspace.h"
#include "data/layouts.h"
#include "data/location_files.h"
#include "data/mkdbf.h"
#include "data/reindex.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "utilities/export_file.h"

namespace tillora {
namespace {

constexpr int kItems = 100000;

void Check(const Status& st) {
  if (st.ok()) return;
  std::fprintf(stderr, "%s\n", st.ToString().c_str());
  std::abort();
}

// A location "SL1" whose items have names, codes, sizes, year-to-date figures
// and sales in every week and month of both years.
struct Location {
  Location() {
    char tmpl[] = "/tmp/tillora-export-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::current_path(dir);
    fs = NewPosixFileSystem();
    ws = std::make_unique<db::Workspace>(*fs, clock);
    files = *data::LocationFiles::For("SL1");
    Check(data::MKDBF(*ws, "INV", files.table));
    db::WorkArea& area = ws->Select(1);
    Check(area.Use(files.table));
    std::mt19937 rng(1993);
    for (int i = 0; i < kItems; ++i) {
      Check(area.AppendBlank());
      Check(area.Put("PROD", db::Value::Char("ITEM NUMBER " + std::to_string(i))));
      Check(area.Put("PLU", db::Value::Char(std::to_string(100000 + (i * 7919) % kItems))));
      Check(area.Put("SIZE", db::Value::Char(i % 3 ? "LARGE" : "12 OZ")));
      Check(area.Put("YTDTOTAL", db::Value::Number(rng() % 5000)));
      Check(area.Put("YTDGROSS", db::Value::Number((rng() % 1000000) / 100.0)));
      for (int n = 1; n <= data::kInvWeeks; ++n) {
        Check(area.Put(data::InvWeekField(n), db::Value::Number(rng() % 40)));
      }
      for (int m = 1; m <= 12; ++m) {
        Check(area.Put(data::InvMonthField(m), db::Value::Number(rng() % 160)));
        Check(area.Put(data::InvLastYearField(m), db::Value::Number(rng() % 160)));
      }
    }
    Check(area.Close());
    Check(data::RebuildLocationIndexes(*ws, "SL1"));
  }
  ~Location() {
    ws.reset();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
  }

  std::string dir;
  VirtualClock clock{Date::FromYmd(2026, 3, 15)};
  std::unique_ptr<FileSystem> fs;
  std::unique_ptr<db::Workspace> ws;
  data::LocationFiles files;
};

Location& TheLocation() {
  static Location location;
  return location;
}

void BM_Export(benchmark::State& state, utilities::ExportFigures figures,
               utilities::ExportLayout layout) {
  Location& loc = TheLocation();
  db::WorkArea& inv = loc.ws->Select(1);
  // As the export opens it: the sort order's index first, all three attached.
  Check(inv.Use(loc.files.table,
                {loc.files.code_index, loc.files.alpha_index, loc.files.name_index}));
  for (auto _ : state) {
    Check(utilities::WriteExport(inv, "INVENTRY.DTA", figures, layout, 2026));
  }
  Check(inv.Close());
  state.counters["per_item"] = benchmark::Counter(
      kItems, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["file_MiB"] =
      static_cast<double>(std::filesystem::file_size("INVENTRY.DTA")) / (1 << 20);
}

using utilities::ExportFigures;
using utilities::ExportLayout;

BENCHMARK_CAPTURE(BM_Export, WeeklyNamed, ExportFigures::kWeekly, ExportLayout::kNamedColumns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, WeeklyDelimited, ExportFigures::kWeekly, ExportLayout::kCommaDelimited)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, WeeklyFixed, ExportFigures::kWeekly, ExportLayout::kFixedWidth)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, MonthlyNamed, ExportFigures::kMonthly, ExportLayout::kNamedColumns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, MonthlyDelimited, ExportFigures::kMonthly,
                  ExportLayout::kCommaDelimited)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, MonthlyFixed, ExportFigures::kMonthly, ExportLayout::kFixedWidth)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tillora
