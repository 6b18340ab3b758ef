// What the real terminal sends and how long a frame takes, on a pseudo-terminal
// of 80 x 25 as xterm-256color. Byte figures are counters per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "../tests/terminal/pty_capture.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "screen/terminal/ncurses_terminal.h"

namespace {

using tillora::con::ScreenBuffer;
using tillora::testing::PtyCapture;

// A full screen in varied colours; `seed` shifts characters and colours so
// that two seeds differ in every cell.
ScreenBuffer VariedScreen(int seed) {
  ScreenBuffer screen;
  for (int row = 0; row < ScreenBuffer::kRows; ++row) {
    for (int col = 0; col < ScreenBuffer::kCols; ++col) {
      // With seed 0 the cell at row 0, column 20 has n = 20, so it gets 'U' and the attribute 2 *
      // 16 + 5 + 1 = 0x26. Going from n to n + 1 always changes n % 26, so seeds 0 and 1 give
      // every cell another letter. The attribute stays within 0x01 to 0x7F: the foreground is
      // never 0 and the top bit is never set.
      int n = row * ScreenBuffer::kCols + col + seed;
      screen.Put(row, col, static_cast<uint8_t>('A' + n % 26),
                 static_cast<uint8_t>(((n / 7) % 8) * 16 + (n % 15) + 1));
    }
  }
  return screen;
}

// A message box as the dialog kit draws one: a double-line frame, text inside,
// and a shadow one row below and two columns right.
void DrawBox(ScreenBuffer& screen) {
  // With its shadow the box reaches row 15 and column 61. BM_BytesBoxDrawnAndRemoved saves and
  // restores exactly that area, so a change of these numbers must be made there too.
  const int top = 9, left = 20, bottom = 14, right = 59;
  screen.Fill(top, left, bottom, right, ' ', 0x1F);
  for (int col = left + 1; col < right; ++col) {
    screen.Put(top, col, 0xCD, 0x1F);
    screen.Put(bottom, col, 0xCD, 0x1F);
  }
  for (int row = top + 1; row < bottom; ++row) {
    screen.Put(row, left, 0xBA, 0x1F);
    screen.Put(row, right, 0xBA, 0x1F);
  }
  screen.Put(top, left, 0xC9, 0x1F);
  screen.Put(top, right, 0xBB, 0x1F);
  screen.Put(bottom, left, 0xC8, 0x1F);
  screen.Put(bottom, right, 0xBC, 0x1F);
  screen.Text(11, 26, "The item has been saved.", 0x1F);
  screen.Text(12, 28, "Press any key ...", 0x1E);
  // The shadow changes only attributes. The two loops overlap at row 15, columns 60 and 61, which
  // get the same value twice.
  for (int col = left + 2; col <= right + 2; ++col) screen.Paint(bottom + 1, col, 0x08);
  for (int row = top + 1; row <= bottom; ++row) {
    screen.Paint(row, right + 1, 0x08);
    screen.Paint(row, right + 2, 0x08);
  }
}

// The member order matters: `term` is declared last, so it is destroyed while the clock and the
// pseudo-terminal it was opened on still exist.
struct Rig {
  tillora::SystemClock clock;
  PtyCapture pty{25, 80};
  std::unique_ptr<tillora::term::NcursesTerminal> term;

  Rig() {
    auto opened = tillora::term::NcursesTerminal::Open(
        clock, {pty.terminal(), pty.terminal(), "xterm-256color"});
    if (!opened.ok()) std::abort();
    term = std::move(*opened);
  }

  // Renders and returns the bytes it sent.
  size_t Send(const ScreenBuffer& screen) {
    term->Render(screen, {});
    return pty.Take().size();
  }
};

void BM_BytesOneChangedCell(benchmark::State& state) {
  Rig rig;
  ScreenBuffer screen = VariedScreen(0);
  // Sending the full screen before the loop keeps the first paint out of the count. The cell at
  // (12, 40) starts as 'M' (n = 1000), so the first counted frame is a real change too.
  rig.Send(screen);
  size_t bytes = 0;
  bool odd = false;
  for (auto _ : state) {
    odd = !odd;
    // Character and colour both alternate, so every frame differs from the one before in this
    // cell.
    screen.Put(12, 40, odd ? 0x82 : 'e', odd ? 0x4E : 0x1F);
    bytes += rig.Send(screen);
  }
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BytesOneChangedCell);

void BM_BytesUnchangedScreen(benchmark::State& state) {
  Rig rig;
  ScreenBuffer screen = VariedScreen(0);
  rig.Send(screen);
  size_t bytes = 0;
  for (auto _ : state) bytes += rig.Send(screen);
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BytesUnchangedScreen);

void BM_BytesFullRepaint(benchmark::State& state) {
  Rig rig;
  const ScreenBuffer screens[2] = {VariedScreen(0), VariedScreen(1)};
  // The loop starts with screens[0], so screens[1] has to be on the terminal first; otherwise the
  // first counted frame would change nothing.
  rig.Send(screens[1]);
  size_t bytes = 0;
  int n = 0;
  for (auto _ : state) bytes += rig.Send(screens[n++ & 1]);
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BytesFullRepaint);

void BM_BytesBoxDrawnAndRemoved(benchmark::State& state) {
  Rig rig;
  ScreenBuffer screen = VariedScreen(0);
  rig.Send(screen);
  size_t drawn = 0, removed = 0;
  for (auto _ : state) {
    // Restoring the saved region ends each iteration on the screen it began with, so every pass
    // counts the same two changes.
    std::string saved = screen.SaveRegion(9, 20, 15, 61);
    DrawBox(screen);
    drawn += rig.Send(screen);
    screen.RestoreRegion(9, 20, 15, 61, saved);
    removed += rig.Send(screen);
  }
  state.counters["draw_bytes"] =
      benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
  state.counters["remove_bytes"] =
      benchmark::Counter(static_cast<double>(removed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BytesBoxDrawnAndRemoved);

// Time of Render alone; the collected output is taken out of the timing.
void RenderTime(benchmark::State& state, bool every_cell) {
  Rig rig;
  const ScreenBuffer screens[2] = {VariedScreen(0), VariedScreen(1)};
  ScreenBuffer screen = screens[0];
  rig.Send(screen);
  int n = 0;
  for (auto _ : state) {
    // Counting up before use makes the first timed frame screens[1], which differs from the
    // screens[0] already sent.
    ++n;
    if (every_cell) {
      rig.term->Render(screens[n & 1], {});
    } else {
      // Only the character alternates here; the colour stays 0x1F after the first frame.
      screen.Put(12, 40, (n & 1) ? 0x82 : 'e', 0x1F);
      rig.term->Render(screen, {});
    }
    // Output is collected once in 64 frames, because pausing the timer has a cost of its own that
    // would weigh on short renders.
    if (n % 64 == 0) {
      state.PauseTiming();
      rig.pty.Take();
      state.ResumeTiming();
    }
  }
}

void BM_RenderFullRepaint(benchmark::State& state) {
  RenderTime(state, true);
}
BENCHMARK(BM_RenderFullRepaint);

void BM_RenderOneChangedCell(benchmark::State& state) {
  RenderTime(state, false);
}
BENCHMARK(BM_RenderOneChangedCell);

void BM_RenderUnchangedScreen(benchmark::State& state) {
  Rig rig;
  ScreenBuffer screen = VariedScreen(0);
  // The first paint happens here, so each timed Render gets a screen equal to the last one sent.
  rig.Send(screen);
  for (auto _ : state) rig.term->Render(screen, {});
}
BENCHMARK(BM_RenderUnchangedScreen);

}  // namespace
