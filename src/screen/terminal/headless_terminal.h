// The terminal of screen tests: a script of keys in, the rendered cells out,
// and no real waiting.
//
// The script is a queue of keys, idle periods, snapshots and checks. A wait for
// a key takes the next scripted key; a wait with a time-out that meets Idle()
// times out at once (the virtual clock moves on by the time-out). When the
// script is used up, a wait for ever gets Escape, so every modal loop ends; a
// loop that never ends on Escape is stopped with an exception after many of
// them, so that a wrong routine fails its test instead of hanging it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/clock.h"
#include "screen/console/terminal.h"

namespace tillora::term {

class HeadlessTerminal final : public con::Terminal {
 public:
  // Escape keys handed out after the script ran out before a test is stopped.
  static constexpr int kMaxFallbackKeys = 500;

  explicit HeadlessTerminal(VirtualClock& clock, bool colour = true);

  // ---- Script
  HeadlessTerminal& Key(int code);
  HeadlessTerminal& Keys(std::initializer_list<int> codes);
  // A navigation key (arrow, Home, End, PgUp ...) rather than its Ctrl-letter.
  HeadlessTerminal& Nav(int code);
  // Each character of a UTF-8 text as the code page 437 key it types.
  HeadlessTerminal& Type(std::string_view utf8);
  // The next timed wait passes without a key.
  HeadlessTerminal& Idle();
  // Records the screen as it is when the script reaches this point.
  HeadlessTerminal& Snap();
  // Runs `check` when the script reaches this point (the screen is rendered).
  HeadlessTerminal& Then(std::function<void()> check);

  const std::vector<con::ScreenBuffer>& snapshots() const { return snapshots_; }
  // What was rendered last.
  const con::ScreenBuffer& frame() const { return frame_; }
  const con::CursorState& cursor() const { return cursor_; }
  int bells() const { return bells_; }
  int fallback_keys() const { return fallback_keys_; }
  // Script entries not yet reached.
  size_t pending() const { return script_.size(); }

  // ---- Terminal
  void Render(const con::ScreenBuffer& screen, const con::CursorState& cursor) override;
  std::optional<con::Key> ReadKey(int64_t timeout_ms) override;
  void Bell() override { ++bells_; }
  bool IsColour() const override { return colour_; }
  void set_colour(bool colour) { colour_ = colour; }

 private:
  struct IdleMark {};
  struct SnapMark {};
  using Entry = std::variant<con::Key, IdleMark, SnapMark, std::function<void()>>;

  VirtualClock& clock_;
  bool colour_;
  std::deque<Entry> script_;
  std::vector<con::ScreenBuffer> snapshots_;
  con::ScreenBuffer frame_;
  con::CursorState cursor_;
  int bells_ = 0;
  int fallback_keys_ = 0;
};

}  // namespace tillora::term
