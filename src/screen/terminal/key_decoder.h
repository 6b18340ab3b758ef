// Turns the bytes a terminal sends for typed keys into the program's key codes.
//
// A pure parser: it is fed bytes as they arrive and told when the escape
// time-out after the last byte has passed. It holds no clock and does no I/O,
// so sequence timing is testable without waiting.
//
// What it produces:
// - Cursor and editing keys (arrows, Home, End, PgUp, PgDn, Ins, Del and their
//   Ctrl forms) give their key.h codes with `nav` set. The xterm, VT100
//   ("ESC O A"), VT220 ("ESC [ 1 ~"), linux console and rxvt forms are read;
//   Shift with such a key is ignored, Alt and Meta chords are dropped, and a
//   Ctrl form the program has no code for (Ctrl-Up, Ctrl-Ins ...) is dropped.
// - F1-F10 give 28, -1 ... -9 (`nav` clear); F11, F12 and modified F-keys are
//   dropped. Shift-Tab gives 271, keypad Enter 13, application-keypad digits
//   and operators their characters.
// - Control bytes 1-26 are the Ctrl-letters (Tab 9, CR 13, LF 10 = Ctrl-Enter);
//   Backspace arrives as 8 whether the terminal sends 0x7F or 0x08. `nav` is
//   clear for all of them, since a terminal cannot tell Ctrl-H from Backspace.
//   NUL and 0x1C-0x1F are dropped.
// - A lone ESC is Escape once the time-out passes with nothing after it; ESC
//   ESC is Escape followed by whatever the second ESC begins.
// - ESC followed within the time-out by a character (Alt-letter) is dropped
//   whole: the program has no Alt keys, and neither an Escape nor the letter
//   is what the user meant.
// - UTF-8 characters that code page 437 has (é → 0x82) give that byte; other
//   characters, glyphs of the control range (☺, ↑, ⌂) and malformed UTF-8 are
//   refused: one refused event per character, for the bell.
// - Unknown and malformed escape sequences are dropped whole; a sequence longer
//   than kMaxSequenceBytes is swallowed up to its final byte. Never does a
//   sequence turn into typed text.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "screen/console/key.h"

namespace tillora::term {

struct KeyEvent {
  con::Key key;          // the key, unless refused
  bool refused = false;  // a typed character the program cannot take: ring the bell
  bool operator==(const KeyEvent&) const = default;
};

class KeyDecoder {
 public:
  // Silence after an incomplete sequence that ends it (a lone ESC is Escape).
  static constexpr int kEscapeTimeoutMs = 25;
  // Parameter and intermediate bytes kept for one sequence.
  static constexpr size_t kMaxSequenceBytes = 16;

  void Add(uint8_t byte);
  // The time-out passed with no byte since the last Add().
  void Timeout();
  // An escape sequence or UTF-8 character is incomplete: the reader should call
  // Timeout() when kEscapeTimeoutMs pass without another byte.
  bool pending() const { return state_ != State::kGround; }

  // The next decoded event, oldest first.
  std::optional<KeyEvent> Next();

 private:
  enum class State { kGround, kEscape, kCsi, kCsiBracket, kSs3, kDiscard, kUtf8 };

  void Ground(uint8_t byte);
  void Escape(uint8_t byte);
  void AddParam(uint8_t byte);
  void Csi(uint8_t byte);
  void CsiBracket(uint8_t byte);
  void Ss3(uint8_t byte);
  void Discard(uint8_t byte);
  void Utf8(uint8_t byte);
  // Ends a sequence broken by `byte`, which is then read afresh.
  void Abort(uint8_t byte);
  void StartUtf8(uint8_t lead, bool drop);
  void FinishCsi(uint8_t final_byte);
  void FinishSs3(uint8_t final_byte);

  void Emit(con::Key key) { events_.push_back(KeyEvent{key, false}); }
  void Refuse() { events_.push_back(KeyEvent{con::Key{}, true}); }

  State state_ = State::kGround;
  std::string params_;  // parameter and intermediate bytes of the sequence being read
  char32_t code_point_ = 0;
  int utf8_left_ = 0;       // continuation bytes still expected
  char32_t utf8_min_ = 0;   // smallest code point of this length (longer forms are overlong)
  bool utf8_drop_ = false;  // the character follows ESC (Alt-char): dropped silently
  std::deque<KeyEvent> events_;
};

}  // namespace tillora::term
