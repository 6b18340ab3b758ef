// The console: the screen buffer with the current colour and cursor, the
// keyboard with its type-ahead and hot keys, and the settings every form and
// menu shares. One Console exists per run; everything on the screen goes
// through it.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "screen/console/colour.h"
#include "screen/console/key.h"
#include "screen/console/screen_buffer.h"
#include "screen/console/terminal.h"

namespace tillora::con {

// What a hot-key routine learns about the place it interrupted.
struct HotKeyContext {
  std::string routine;   // name of the interrupted routine ("NEWLOC"), upper case
  int line = 0;          // kept for the help routine's signature; always 0
  std::string variable;  // the entry field or menu variable being read ("ALOC", "ANS1")
};
using HotKeyHandler = std::function<void(const HotKeyContext&)>;

struct ConsoleSettings {
  bool confirm = false;  // a full entry field needs Enter to be left
  bool insert = false;   // entry fields insert rather than overwrite (one toggle for all)
  bool wrap = true;      // light-bar menus wrap from the last prompt to the first
  int message_row = 23;  // row of the light-bar menus' messages
  bool message_centre = false;
  bool bell = false;  // entry fields beep when full or on a refused key
};

class Console {
 public:
  Console(Terminal& terminal, Clock& clock);

  ScreenBuffer& screen() { return screen_; }
  const ScreenBuffer& screen() const { return screen_; }
  Terminal& terminal() { return terminal_; }
  Clock& clock() { return clock_; }
  ConsoleSettings& settings() { return settings_; }

  // ---- Colour
  void SetColour(std::string_view text);
  const Colour& colour() const { return colour_; }
  const std::string& colour_text() const { return colour_.text; }
  uint8_t standard() const { return colour_.standard(); }
  uint8_t enhanced() const { return colour_.enhanced(); }

  // ---- Output (code page 437 text)
  // Writes at (row, col) in the standard colour, or in `attr`, and leaves the
  // cursor after the text.
  void Say(int row, int col, std::string_view text);
  void Say(int row, int col, std::string_view text, uint8_t attr);
  // Blanks a rectangle in the standard colour.
  void Clear(int top, int left, int bottom, int right);
  void ClearScreen();
  void Scroll(int top, int left, int bottom, int right, int lines);

  // ---- Cursor
  void SetCursorVisible(bool on) { cursor_.visible = on; }
  bool cursor_visible() const { return cursor_.visible; }
  void MoveCursor(int row, int col);
  int row() const { return cursor_.row; }
  int col() const { return cursor_.col; }
  const CursorState& cursor() const { return cursor_; }

  // Shows the buffer now (every key wait does it first).
  void Refresh();
  // A short visual pause (animations); shows the buffer first.
  void Pause(int ms);
  void Bell();

  // ---- Keyboard
  // Adds keys to the end of the type-ahead buffer: a following form or menu
  // reads them as if typed.
  void PushKey(Key key);
  void PushKey(int code) { PushKey(Key{code, false}); }
  // Pushes each byte of a code page 437 text as a key.
  void PushText(std::string_view cp437);
  void ClearTypeAhead() { type_ahead_.clear(); }
  bool HasTypeAhead() const { return !type_ahead_.empty(); }

  // The key wait of menus, forms and messages: returns the next key from the
  // type-ahead or the terminal, waiting up to `seconds` (0: for ever); a key
  // with no code on time-out. A key bound as a hot key runs its routine
  // (unless that routine is already running) and the wait goes on.
  Key WaitKey(double seconds = 0);
  // The next key without taking it (no code when none is waiting); no wait.
  Key PeekKey();
  // Takes the next key if one is waiting (no code otherwise); no wait and no
  // hot keys: the polling of long printouts for Escape.
  Key PollKey();
  // The key WaitKey returned last.
  const Key& last_key() const { return last_key_; }
  int LastKey() const { return last_key_.code; }

  // ---- Hot keys
  void SetHotKey(int code, HotKeyHandler handler);
  void ClearHotKey(int code);
  bool HasHotKey(int code) const { return hot_keys_.count(code) != 0; }
  // Unbinds a hot key for its scope and binds it again afterwards, for routines
  // that handle the key themselves (a pick list's own F1 help).
  class HotKeyPause {
   public:
    HotKeyPause(Console& console, int code);
    ~HotKeyPause();
    HotKeyPause(const HotKeyPause&) = delete;
    HotKeyPause& operator=(const HotKeyPause&) = delete;

   private:
    Console& console_;
    int code_;
    HotKeyHandler handler_;
  };

  // ---- Context for hot keys and help
  // Declares the running routine for its scope: `RoutineScope scope(con, "NEWLOC");`
  class RoutineScope {
   public:
    RoutineScope(Console& console, std::string name);
    ~RoutineScope();
    RoutineScope(const RoutineScope&) = delete;
    RoutineScope& operator=(const RoutineScope&) = delete;

   private:
    Console& console_;
  };
  // Declares the entry field or menu variable being read, for its scope.
  class ReadingScope {
   public:
    ReadingScope(Console& console, std::string variable);
    ~ReadingScope();
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;

   private:
    Console& console_;
    std::string previous_;
  };
  std::string routine() const { return routines_.empty() ? "" : routines_.back(); }
  const std::string& reading_variable() const { return reading_; }
  // Lets a form say which field it is on without a new scope.
  void set_reading_variable(std::string variable) { reading_ = std::move(variable); }

 private:
  Key NextRawKey(int64_t deadline_ms, bool wait_forever);

  Terminal& terminal_;
  Clock& clock_;
  ScreenBuffer screen_;
  Colour colour_;
  CursorState cursor_;
  ConsoleSettings settings_;
  std::deque<Key> type_ahead_;
  Key last_key_;
  std::map<int, HotKeyHandler> hot_keys_;
  std::set<int> running_hot_keys_;
  std::vector<std::string> routines_;
  std::string reading_;
};

}  // namespace tillora::con
