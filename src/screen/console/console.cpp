/*
 * Collects output, colour and cursor in memory and hands them to the terminal in Refresh, which a
 * key wait calls once the type-ahead is empty. WaitKey takes keys through NextRawKey and runs
 * hot-key routines in between, passing them the names set by RoutineScope and ReadingScope.
 * PeekKey and PollKey use the same type-ahead queue but bypass hot keys.
 */
#include "screen/console/console.h"

#include <cctype>

namespace tillora::con {

Console::Console(Terminal& terminal, Clock& clock) : terminal_(terminal), clock_(clock) {
  colour_ = ParseColour("W/N,N/W,N/N,N/N,N/W");
}

void Console::SetColour(std::string_view text) {
  colour_ = ParseColour(text, colour_);
}

void Console::Say(int row, int col, std::string_view text) {
  Say(row, col, text, standard());
}

void Console::Say(int row, int col, std::string_view text, uint8_t attr) {
  screen_.Text(row, col, text, attr);
  MoveCursor(row, col + static_cast<int>(text.size()));
}

void Console::Clear(int top, int left, int bottom, int right) {
  screen_.Fill(top, left, bottom, right, ' ', standard());
  MoveCursor(top, left);
}

void Console::ClearScreen() {
  Clear(0, 0, ScreenBuffer::kRows - 1, ScreenBuffer::kCols - 1);
}

void Console::Scroll(int top, int left, int bottom, int right, int lines) {
  screen_.Scroll(top, left, bottom, right, lines, standard());
}

void Console::MoveCursor(int row, int col) {
  cursor_.row = row < 0 ? 0 : row >= ScreenBuffer::kRows ? ScreenBuffer::kRows - 1 : row;
  cursor_.col = col < 0 ? 0 : col >= ScreenBuffer::kCols ? ScreenBuffer::kCols - 1 : col;
}

void Console::Refresh() {
  terminal_.Render(screen_, cursor_);
}

void Console::Pause(int ms) {
  Refresh();
  clock_.SleepMillis(ms);
}

void Console::Bell() {
  terminal_.Bell();
}

void Console::PushKey(Key key) {
  type_ahead_.push_back(key);
}

void Console::PushText(std::string_view cp437) {
  // The unsigned cast keeps bytes above 127 positive: 0xFF becomes 255, where a signed char would
  // give -1, the code of F2.
  for (char c : cp437) PushKey(Key{static_cast<uint8_t>(c), false});
}

Key Console::NextRawKey(int64_t deadline_ms, bool wait_forever) {
  if (!type_ahead_.empty()) {
    Key key = type_ahead_.front();
    type_ahead_.pop_front();
    return key;
  }
  Refresh();
  int64_t timeout = -1;
  if (!wait_forever) {
    timeout = deadline_ms - clock_.MonotonicMillis();
    if (timeout < 0) timeout = 0;
  }
  return terminal_.ReadKey(timeout).value_or(Key{});
}

Key Console::WaitKey(double seconds) {
  bool forever = seconds <= 0;
  // Fixed once, so time spent in hot-key routines counts against the wait; unused when `seconds`
  // is zero or negative.
  int64_t deadline = clock_.MonotonicMillis() + static_cast<int64_t>(seconds * 1000);
  for (;;) {
    Key key = NextRawKey(deadline, forever);
    if (key.none()) return last_key_ = key;
    auto hot = hot_keys_.find(key.code);
    // A hot key pressed while its own routine waits for a key comes back as an ordinary key, so
    // the routine is not started again inside itself.
    if (hot == hot_keys_.end() || running_hot_keys_.count(key.code)) return last_key_ = key;

    last_key_ = key;
    HotKeyHandler handler = hot->second;  // the routine may rebind keys
    HotKeyContext context{routine(), 0, reading_};
    running_hot_keys_.insert(key.code);
    handler(context);
    running_hot_keys_.erase(key.code);
    // Keys the routine pushed are still read after the deadline; with none queued, a 2-second wait
    // whose routine took 3 seconds ends as a time-out.
    if (!forever && clock_.MonotonicMillis() >= deadline && type_ahead_.empty()) {
      return last_key_ = Key{};
    }
  }
}

Key Console::PeekKey() {
  if (type_ahead_.empty()) {
    auto key = terminal_.ReadKey(0);
    if (!key) return Key{};
    // Queued rather than dropped, so the next WaitKey or PollKey still gets it.
    type_ahead_.push_back(*key);
  }
  return type_ahead_.front();
}

Key Console::PollKey() {
  Key key = PeekKey();
  if (!key.none()) {
    type_ahead_.pop_front();
    last_key_ = key;
  }
  return key;
}

void Console::SetHotKey(int code, HotKeyHandler handler) {
  hot_keys_[code] = std::move(handler);
}

void Console::ClearHotKey(int code) {
  hot_keys_.erase(code);
}

Console::HotKeyPause::HotKeyPause(Console& console, int code) : console_(console), code_(code) {
  auto it = console_.hot_keys_.find(code);
  if (it != console_.hot_keys_.end()) {
    handler_ = std::move(it->second);
    console_.hot_keys_.erase(it);
  }
}

Console::HotKeyPause::~HotKeyPause() {
  // A saved handler replaces whatever was bound to the code meanwhile; if none was saved, the
  // current binding stays.
  if (handler_) console_.hot_keys_[code_] = std::move(handler_);
}

Console::RoutineScope::RoutineScope(Console& console, std::string name) : console_(console) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  console_.routines_.push_back(std::move(name));
}

Console::RoutineScope::~RoutineScope() {
  // Removes the newest name, so scopes must end in the reverse order of their start, as local
  // variables do.
  console_.routines_.pop_back();
}

Console::ReadingScope::ReadingScope(Console& console, std::string variable)
    : console_(console), previous_(console.reading_) {
  for (char& c : variable) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  console_.reading_ = std::move(variable);
}

Console::ReadingScope::~ReadingScope() {
  // Also undoes any set_reading_variable call made inside the scope.
  console_.reading_ = std::move(previous_);
}

}  // namespace tillora::con
