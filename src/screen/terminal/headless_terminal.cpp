/*
 * Plays a queued script to the code under test. The builder methods append entries, and ReadKey()
 * works through them from the front: it returns keys, lets idle periods run out on the virtual
 * clock, and handles snapshots and checks on the way without returning. Render() keeps the latest
 * frame, which is what a snapshot copies.
 */
#include "screen/terminal/headless_terminal.h"

#include <stdexcept>

#include "platform/cp437.h"

namespace tillora::term {

HeadlessTerminal::HeadlessTerminal(VirtualClock& clock, bool colour)
    : clock_(clock), colour_(colour) {}

HeadlessTerminal& HeadlessTerminal::Key(int code) {
  script_.emplace_back(con::Key{code, false});
  return *this;
}

HeadlessTerminal& HeadlessTerminal::Keys(std::initializer_list<int> codes) {
  for (int code : codes) Key(code);
  return *this;
}

HeadlessTerminal& HeadlessTerminal::Nav(int code) {
  script_.emplace_back(con::Key{code, true});
  return *this;
}

HeadlessTerminal& HeadlessTerminal::Type(std::string_view utf8) {
  // The cast keeps codes from 0x80 up positive: é is 130, not -126 where char is signed.
  for (char c : Cp437(utf8)) Key(static_cast<uint8_t>(c));
  return *this;
}

HeadlessTerminal& HeadlessTerminal::Idle() {
  script_.emplace_back(IdleMark{});
  return *this;
}

HeadlessTerminal& HeadlessTerminal::Snap() {
  script_.emplace_back(SnapMark{});
  return *this;
}

HeadlessTerminal& HeadlessTerminal::Then(std::function<void()> check) {
  script_.emplace_back(std::move(check));
  return *this;
}

void HeadlessTerminal::Render(const con::ScreenBuffer& screen, const con::CursorState& cursor) {
  frame_ = screen;
  cursor_ = cursor;
}

std::optional<con::Key> HeadlessTerminal::ReadKey(int64_t timeout_ms) {
  for (;;) {
    if (script_.empty()) {
      // A poll of an empty script neither moves the clock nor counts towards the Escape limit.
      if (timeout_ms == 0) return std::nullopt;
      if (timeout_ms > 0) {
        clock_.Advance(timeout_ms);
        return std::nullopt;
      }
      if (++fallback_keys_ > kMaxFallbackKeys) {
        throw std::runtime_error(
            "headless terminal: the script ran out of keys and the "
            "routine does not end on Escape");
      }
      return con::Key{27, false};
    }
    Entry& entry = script_.front();
    if (auto* key = std::get_if<con::Key>(&entry)) {
      // Copied first, because `key` points into the entry that pop_front() destroys.
      con::Key k = *key;
      script_.pop_front();
      return k;
    }
    if (std::holds_alternative<IdleMark>(entry)) {
      if (timeout_ms == 0) return std::nullopt;  // a poll does not use up the idle period
      script_.pop_front();
      if (timeout_ms > 0) {
        clock_.Advance(timeout_ms);
        return std::nullopt;
      }
      continue;  // a wait for ever cannot time out: the idle period is meaningless here
    }
    if (std::holds_alternative<SnapMark>(entry)) {
      script_.pop_front();
      snapshots_.push_back(frame_);
      continue;
    }
    // Moved out and popped before it runs, so a check that itself reads a key or adds to the
    // script does not meet its own entry again.
    auto check = std::move(std::get<std::function<void()>>(entry));
    script_.pop_front();
    check();
  }
}

}  // namespace tillora::term
