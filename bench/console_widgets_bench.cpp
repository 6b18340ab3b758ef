// How long the memo editor takes per key on long texts, and the browse grid
// per full redraw. Keys come from the type-ahead, so no terminal time counts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "platform/clock.h"
#include "screen/console/browse_grid.h"
#include "screen/console/memo_editor.h"
#include "screen/terminal/headless_terminal.h"

namespace {

using tillora::Date;
using tillora::VirtualClock;
using tillora::con::Console;
using tillora::con::Key;
namespace keys = tillora::con::keys;

// About `kb` KB of words, as one paragraph or as paragraphs of about 70 characters.
std::string LongText(int kb, bool one_paragraph) {
  std::string text;
  int line = 0;
  for (int i = 0; static_cast<int>(text.size()) < kb * 1024; ++i) {
    std::string word = "word" + std::to_string(i % 97) + " ";
    text += word;
    line += static_cast<int>(word.size());
    if (!one_paragraph && line > 70) {
      text += "\r\n";
      line = 0;
    }
  }
  return text;
}

// Types 100 characters in the middle of the text, then saves.
void BM_MemoTyping(benchmark::State& state) {
  VirtualClock clock(Date::FromYmd(2026, 6, 15));
  tillora::term::HeadlessTerminal term(clock);
  Console con(term, clock);
  con.settings().insert = true;
  const std::string text = LongText(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    con.PushKey(keys::Nav(keys::kCtrlPgDn));
    for (int i = 0; i < 20; ++i) con.PushKey(keys::Nav(keys::kPgUp));
    for (int i = 0; i < 100; ++i) con.PushKey('a' + i % 26);
    con.PushKey(keys::kCtrlW);
    auto result = tillora::con::MemoEdit(con, text, 17, 2, 22, 78);
    benchmark::DoNotOptimize(result.text.data());
  }
  state.SetItemsProcessed(state.iterations() * 122);  // keys handled
  state.SetLabel(std::to_string(text.size()) + " bytes");
}
BENCHMARK(BM_MemoTyping)
    ->ArgsProduct({{4, 40}, {0, 1}})
    ->ArgNames({"kb", "one_paragraph"})
    ->Unit(benchmark::kMillisecond);

class Records final : public tillora::con::BrowseSource {
 public:
  explicit Records(int count) : count_(count) {}
  void GoTop() override { pos_ = 0; }
  void GoBottom() override { pos_ = count_ - 1; }
  int Skip(int n) override {
    int target = std::clamp(pos_ + n, 0, count_ - 1);
    int moved = target - pos_;
    pos_ = target;
    return moved;
  }
  uint32_t RecNo() const override { return static_cast<uint32_t>(pos_ + 1); }
  int pos() const { return pos_; }

 private:
  int count_;
  int pos_ = 0;
};

// A full redraw of the item grid's size (18 rows) with ten 7-wide columns.
void BM_BrowseRedraw(benchmark::State& state) {
  VirtualClock clock(Date::FromYmd(2026, 6, 15));
  tillora::term::HeadlessTerminal term(clock);
  Console con(term, clock);
  Records records(10000);
  tillora::con::BrowseGrid grid(con, records, 3, 1, 23, 78);
  for (int c = 0; c < 10; ++c) {
    tillora::con::BrowseColumn column;
    column.heading = "COL" + std::to_string(c);
    column.cell = [&records] { return std::to_string(records.pos() * 7 % 1000003); };
    column.width = 7;
    grid.AddColumn(column);
  }
  grid.ForceStable();
  for (auto _ : state) {
    grid.PageDown();
    if (grid.hit_bottom()) grid.GoTop();
    grid.RefreshAll();
    grid.ForceStable();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BrowseRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
