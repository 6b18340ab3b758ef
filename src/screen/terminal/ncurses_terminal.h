// The real terminal: the screen drawn with ncursesw, the keyboard read raw.
//
// Output: each cell is drawn with the Unicode glyph of its code page 437 byte
// in the colours of its attribute (cell_style.h), at the top left of a window
// that may be larger than 80 x 25. A copy of what the terminal shows is kept so
// that only changed cells are sent; an unchanged frame sends nothing at all.
// A window smaller than 80 x 25 shows a centred request to enlarge it instead,
// from the moment the terminal is opened; keys typed meanwhile are dropped,
// and every resize repaints the whole screen from the last frame.
//
// Input: the keyboard is read directly in raw mode (tty_mode.h) and decoded by
// KeyDecoder; ncurses is used for output only.
//
// Signals (terminal_signals.h): SIGWINCH repaints; SIGTSTP gives the terminal
// back, stops, and takes it again on SIGCONT; SIGTERM, SIGHUP and SIGINT (and
// the keyboard going away, as SIGHUP) make the next key wait call the
// on-terminate callback, which closes what must be closed, calls Restore() and
// exits. The terminal is also given back when the program exits without
// destroying it (std::atexit) and, as far as a signal handler can, when it
// crashes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/status.h"
#include "screen/console/terminal.h"
#include "screen/terminal/cell_style.h"
#include "screen/terminal/key_decoder.h"
#include "screen/terminal/terminal_signals.h"
#include "screen/terminal/tty_mode.h"

struct screen;  // ncurses' SCREEN

namespace tillora::term {

struct NcursesOptions {
  int input_fd = 0;           // the keyboard: a terminal
  int output_fd = 1;          // the display: a terminal
  std::string terminal_type;  // terminfo name; empty: $TERM
};

class NcursesTerminal final : public con::Terminal {
 public:
  // Takes over the terminal: a UTF-8 character type (the environment's, else
  // C.UTF-8), full-screen output, raw input, the signal handlers. One open
  // terminal per process. Key waits are timed with `clock`, which must be the
  // real one: they wait in poll(). Without a terminal type, or with one that
  // is unknown or cannot move the cursor (TERM=dumb), it fails before it has
  // changed or sent anything, with a message saying that a full-screen
  // terminal is needed.
  static Result<std::unique_ptr<NcursesTerminal>> Open(Clock& clock,
                                                       const NcursesOptions& options = {});
  // Restore(), then releases ncurses.
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  void Render(const con::ScreenBuffer& screen, const con::CursorState& cursor) override;
  // Also where signals take effect. Once the program is terminating (inside the
  // callback) or the terminal is restored, every wait returns Escape at once so
  // that modal loops end.
  std::optional<con::Key> ReadKey(int64_t timeout_ms) override;
  void Bell() override;
  bool IsColour() const override { return depth_ != ColourDepth::kMono; }

  // Called with the signal number from a key wait after SIGTERM, SIGHUP or
  // SIGINT. It is expected to close the open tables, call Restore() and exit
  // with 128 + signal; if it returns, the terminal restores itself and the
  // process exits so.
  void set_on_terminate(std::function<void(int signal)> callback) {
    on_terminate_ = std::move(callback);
  }

  // Gives the terminal back: ordinary modes, cursor on, full-screen mode left.
  // Idempotent; afterwards Render does nothing.
  void Restore();

  ColourDepth depth() const { return depth_; }
  bool too_small() const { return too_small_; }

 private:
  struct Look {
    unsigned attrs = 0;  // ncurses attr_t bits
    int combo = -1;      // fg * 16 + bg of the colour pair; -1 in monochrome
  };

  NcursesTerminal(Clock& clock, const NcursesOptions& options);

  void HandleSignals(bool allow_terminate);
  [[noreturn]] void Terminate();
  void Suspend();
  void Resume();
  void Resize();
  void Repaint();
  void Draw();
  void DrawTooSmall();
  void PutCell(int row, int col, const con::Cell& cell);
  short PairFor(int combo);
  short DefinePair(short pair, int combo);
  short RecyclePair(int combo);
  // Waits up to `wait_ms` (negative: for ever) for input or a signal; feeds
  // what arrived to the decoder.
  void WaitForInput(int64_t wait_ms);

  Clock& clock_;
  NcursesOptions options_;
  RawMode raw_;
  std::unique_ptr<SignalWatch> signals_;
  struct screen* screen_ = nullptr;
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  std::string leave_bytes_;  // what ends full-screen mode, for the crash restore

  ColourDepth depth_ = ColourDepth::kMono;
  Look looks_[256];
  std::vector<short> pair_of_combo_;  // 0: no pair yet
  std::vector<int> combo_of_pair_;
  int pair_limit_ = 0;  // pairs 1 ... pair_limit_ - 1 are ours
  int next_pair_ = 1;   // the next pair never given out

  con::ScreenBuffer frame_;  // the last frame the program rendered
  con::CursorState cursor_;
  con::ScreenBuffer shown_;  // what the terminal shows, when shown_valid_
  con::CursorState shown_cursor_;
  bool shown_valid_ = false;
  bool cursor_valid_ = false;
  bool too_small_ = false;

  KeyDecoder decoder_;
  int64_t last_byte_ms_ = 0;
  int pending_terminate_ = 0;
  bool terminating_ = false;
  bool restored_ = false;
  std::function<void(int)> on_terminate_;
};

// The request shown in a window smaller than 80 x 25.
std::string TooSmallMessage(int cols, int rows);

}  // namespace tillora::term
