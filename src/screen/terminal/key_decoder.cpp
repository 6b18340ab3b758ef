/*
 * Decodes terminal input one byte at a time with a state machine. Add() passes each byte to the
 * handler of the current state, which queues an event, collects a parameter or moves to another
 * state. A final byte sends the collected parameters to FinishCsi() or FinishSs3(), which look the
 * key up and queue nothing when there is no match. Timeout() settles whatever is unfinished, and
 * Next() hands out the queued events. Each sequence relies on params_ having been left empty by
 * the one before.
 */
#include "screen/terminal/key_decoder.h"

#include "platform/cp437.h"

namespace tillora::term {
namespace {

using con::Key;
namespace keys = con::keys;

constexpr uint8_t kEsc = 0x1B;

// Modifier bits of an xterm "1;m" parameter (m - 1).
constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

enum NavKeyName { kUp, kDown, kRight, kLeft, kHome, kEnd, kIns, kDel, kPgUp, kPgDn };

struct NavCodes {
  int plain;
  int ctrl;  // 0: the key has no Ctrl form in the program
};
// Indexed by NavKeyName, so the rows must stay in the order of that enum.
constexpr NavCodes kNavCodes[] = {
    {keys::kUp, 0},
    {keys::kDown, 0},
    {keys::kRight, keys::kCtrlRight},
    {keys::kLeft, keys::kCtrlLeft},
    {keys::kHome, keys::kCtrlHome},
    {keys::kEnd, keys::kCtrlEnd},
    {keys::kIns, 0},
    {keys::kDel, 0},
    {keys::kPgUp, keys::kCtrlPgUp},
    {keys::kPgDn, keys::kCtrlPgDn},
};

std::optional<Key> NavKey(NavKeyName name, int mods) {
  // Shift is not tested here, so it falls through to the plain or Ctrl code. Ctrl-Right finds
  // kCtrlRight, while Ctrl-Up finds 0 and gives no key.
  if (mods & (kAlt | kMeta)) return std::nullopt;
  int code = (mods & kCtrl) ? kNavCodes[name].ctrl : kNavCodes[name].plain;
  if (code == 0) return std::nullopt;
  return keys::Nav(code);
}

std::optional<Key> FunctionKey(int n, int mods) {
  if (mods != 0 || n < 1 || n > 10) return std::nullopt;
  return Key{keys::F(n), false};
}

// The arrow named by a final byte A, B, C, D.
NavKeyName Arrow(uint8_t final_byte) {
  // In the order of the final bytes: C is right and D is left. The index is not checked, so
  // callers must pass only A to D.
  static constexpr NavKeyName kArrows[] = {kUp, kDown, kRight, kLeft};
  return kArrows[final_byte - 'A'];
}

// "ESC [ n ~" keys of VT220, linux console and rxvt.
std::optional<Key> TildeKey(int n, int mods) {
  switch (n) {
    case 1:
    case 7:
      return NavKey(kHome, mods);
    case 2:
      return NavKey(kIns, mods);
    case 3:
      return NavKey(kDel, mods);
    case 4:
    case 8:
      return NavKey(kEnd, mods);
    case 5:
      return NavKey(kPgUp, mods);
    case 6:
      return NavKey(kPgDn, mods);
    default:
      break;
  }
  // The numbering has a gap at 16: 11-15 are F1-F5 and 17-21 are F6-F10, so 17 - 11 = 6 and 21 -
  // 11 = 10.
  if (n >= 11 && n <= 15) return FunctionKey(n - 10, mods);
  if (n >= 17 && n <= 21) return FunctionKey(n - 11, mods);
  return std::nullopt;
}

// Keys of an application-mode keypad ("ESC O p" is 0), as the characters typed.
std::optional<Key> KeypadKey(uint8_t final_byte) {
  if (final_byte >= 'p' && final_byte <= 'y') return Key{'0' + (final_byte - 'p'), false};
  switch (final_byte) {
    case 'j':
      return Key{'*', false};
    case 'k':
      return Key{'+', false};
    case 'l':
      return Key{',', false};
    case 'm':
      return Key{'-', false};
    case 'n':
      return Key{'.', false};
    case 'o':
      return Key{'/', false};
    case 'X':
      return Key{'=', false};
    case 'M':
      return Key{keys::kEnter, false};
    default:
      return std::nullopt;
  }
}

// The parameter is the bits plus one: 5 gives 4, which is Ctrl. 0 (absent) and 1 both mean no
// modifier, and bits above Meta are masked off.
int ModifierBits(int m) {
  return m > 1 ? (m - 1) & 0xF : 0;
}

// Parses "n;m" parameters (each optional, digits only). False for anything
// else: private markers, intermediates, sub-parameters, more than two numbers.
bool ParseParams(const std::string& text, int* first, int* second) {
  // A number left out stays 0: an empty text gives 0 and 0, and ";5" gives 0 and 5.
  int values[2] = {0, 0};
  int index = 0;
  for (char c : text) {
    if (c == ';') {
      if (++index > 1) return false;
    } else if (c >= '0' && c <= '9') {
      // Digits are ignored once the value has reached 10000, so a long run of them cannot overflow
      // the int.
      if (values[index] < 10000) values[index] = values[index] * 10 + (c - '0');
    } else {
      return false;
    }
  }
  *first = values[0];
  *second = values[1];
  return true;
}

}  // namespace

void KeyDecoder::Add(uint8_t byte) {
  switch (state_) {
    case State::kGround:
      Ground(byte);
      break;
    case State::kEscape:
      Escape(byte);
      break;
    case State::kCsi:
      Csi(byte);
      break;
    case State::kCsiBracket:
      CsiBracket(byte);
      break;
    case State::kSs3:
      Ss3(byte);
      break;
    case State::kDiscard:
      Discard(byte);
      break;
    case State::kUtf8:
      Utf8(byte);
      break;
  }
}

// Only a lone ESC becomes a key here. An unfinished escape sequence such as "ESC [ 1" vanishes
// without an event, while a half-received character is refused unless it followed an ESC.
void KeyDecoder::Timeout() {
  if (state_ == State::kEscape) Emit(Key{keys::kEscape, false});
  if (state_ == State::kUtf8 && !utf8_drop_) Refuse();
  state_ = State::kGround;
  params_.clear();
}

std::optional<KeyEvent> KeyDecoder::Next() {
  if (events_.empty()) return std::nullopt;
  KeyEvent event = events_.front();
  events_.pop_front();
  return event;
}

void KeyDecoder::Ground(uint8_t byte) {
  if (byte == kEsc) {
    state_ = State::kEscape;
  } else if (byte == 0x7F) {
    Emit(Key{keys::kBackspace, false});
  } else if (byte == 0x00 || (byte >= 0x1C && byte < 0x20)) {
    // No key of the program: NUL would read as "no key", 28-31 as F1 or Ctrl-Home.
  } else if (byte < 0x80) {
    Emit(Key{byte, false});
  } else if (byte < 0xC0) {
    Refuse();  // a continuation byte with no lead
  } else {
    StartUtf8(byte, false);
  }
}

void KeyDecoder::Escape(uint8_t byte) {
  // Ground is the default, and the branches below override it where more bytes must follow.
  state_ = State::kGround;
  if (byte == '[') {
    state_ = State::kCsi;
  } else if (byte == 'O') {
    state_ = State::kSs3;
  } else if (byte == kEsc) {
    Emit(Key{keys::kEscape, false});
    // The second ESC may open a sequence of its own: ESC ESC [ A gives Escape, then Up.
    state_ = State::kEscape;
  } else if (byte >= 0xC0) {
    StartUtf8(byte, true);
  }
  // Anything else is an Alt chord: dropped with its ESC.
}

void KeyDecoder::AddParam(uint8_t byte) {
  // The byte that would be the 17th switches to kDiscard, which reads on to the final byte; going
  // back to ground here would let the rest through as typed keys.
  if (params_.size() >= kMaxSequenceBytes) {  // overlong: dropped whole
    params_.clear();
    state_ = State::kDiscard;
  } else {
    params_.push_back(static_cast<char>(byte));
  }
}

void KeyDecoder::Csi(uint8_t byte) {
  // Only a '[' straight after "ESC [" opens the linux console form, where A to E are F1 to F5.
  // After parameters it counts as a final byte that names no key.
  if (byte == '[' && params_.empty()) {
    state_ = State::kCsiBracket;
  } else if (byte == '$' && !params_.empty() && params_.back() != '$') {
    state_ = State::kGround;  // rxvt ends its Shift forms with '$', not a final byte
    FinishCsi(byte);
    params_.clear();
  } else if (byte >= 0x20 && byte <= 0x3F) {
    AddParam(byte);
  } else if (byte >= 0x40 && byte <= 0x7E) {
    state_ = State::kGround;
    // FinishCsi() reads params_, so they are cleared only after it.
    FinishCsi(byte);
    params_.clear();
  } else {
    // A control byte, DEL or a byte above 0x7F cannot belong to the sequence. "ESC [ 1" followed
    // by "ESC [ A" therefore gives just Up.
    Abort(byte);
  }
}

void KeyDecoder::CsiBracket(uint8_t byte) {
  if (byte >= 'A' && byte <= 'E') {
    state_ = State::kGround;
    if (auto key = FunctionKey(byte - 'A' + 1, 0)) Emit(*key);
  } else if (byte >= 0x40 && byte <= 0x7E) {
    state_ = State::kGround;
  } else if (byte >= 0x20 && byte <= 0x3F) {
    state_ = State::kDiscard;
  } else {
    Abort(byte);
  }
}

void KeyDecoder::Ss3(uint8_t byte) {
  // Digits before the final byte carry the modifier: "ESC O 5 C" is Ctrl-Right.
  if (byte >= '0' && byte <= '9') {
    AddParam(byte);
  } else if (byte >= 0x40 && byte <= 0x7E) {
    state_ = State::kGround;
    FinishSs3(byte);
    params_.clear();
  } else {
    Abort(byte);
  }
}

void KeyDecoder::Discard(uint8_t byte) {
  // Stays in this state until a final byte, which is swallowed too.
  if (byte >= 0x20 && byte <= 0x3F) return;
  if (byte >= 0x40 && byte <= 0x7E) {
    state_ = State::kGround;
  } else {
    Abort(byte);
  }
}

void KeyDecoder::Utf8(uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {  // the character was cut short
    state_ = State::kGround;
    // Refused before `byte` is read afresh, so that the events keep the order of typing.
    if (!utf8_drop_) Refuse();
    Ground(byte);
    return;
  }
  // Each continuation byte adds six bits. For é (0xC3 0xA9) the lead leaves 3, and 3 * 64 + 0x29 =
  // 0xE9.
  code_point_ = (code_point_ << 6) | (byte & 0x3F);
  if (--utf8_left_ > 0) return;
  state_ = State::kGround;
  if (utf8_drop_) return;
  // Overlong forms fail the minimum: 0xE0 0x80 0xAF decodes to 0x2F, below 0x800. Surrogates and
  // values past the Unicode range fail as well.
  bool valid = code_point_ >= utf8_min_ && code_point_ <= 0x10FFFF &&
               !(code_point_ >= 0xD800 && code_point_ <= 0xDFFF);
  // Glyphs of the control range would arrive as Ctrl-letters (↑ as Ctrl-X = Down).
  auto cp437 = valid ? ByteOf(code_point_) : std::nullopt;
  if (cp437 && *cp437 >= 0x80) {
    Emit(Key{*cp437, false});
  } else {
    Refuse();
  }
}

void KeyDecoder::Abort(uint8_t byte) {
  // Reset before Ground(), which may itself move to kEscape or kUtf8 for this byte.
  state_ = State::kGround;
  params_.clear();
  Ground(byte);
}

// Sets up all that Utf8() needs: the bits held in the lead, the number of bytes to come and the
// smallest value allowed for that length.
void KeyDecoder::StartUtf8(uint8_t lead, bool drop) {
  utf8_drop_ = drop;
  if (lead >= 0xC2 && lead <= 0xDF) {
    utf8_left_ = 1;
    utf8_min_ = 0x80;
    code_point_ = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    utf8_left_ = 2;
    utf8_min_ = 0x800;
    code_point_ = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    utf8_left_ = 3;
    utf8_min_ = 0x10000;
    code_point_ = lead & 0x07;
  } else {  // 0xC0, 0xC1 and 0xF5-0xFF begin no valid character
    state_ = State::kGround;
    if (!drop) Refuse();
    return;
  }
  state_ = State::kUtf8;
}

void KeyDecoder::FinishCsi(uint8_t final_byte) {
  int first = 0, second = 0;
  if (!ParseParams(params_, &first, &second)) return;
  int mods = ModifierBits(second);
  std::optional<Key> key;
  if (final_byte >= 'A' && final_byte <= 'D') {
    // The first number is absent in "ESC [ A" and 1 in "ESC [ 1 ; 5 A"; a larger one is not taken
    // as an arrow.
    if (first <= 1) key = NavKey(Arrow(final_byte), mods);
  } else if (final_byte == 'H' || final_byte == 'F') {
    if (first <= 1) key = NavKey(final_byte == 'H' ? kHome : kEnd, mods);
  } else if (final_byte >= 'P' && final_byte <= 'S') {
    if (first <= 1) key = FunctionKey(final_byte - 'P' + 1, mods);
  } else if (final_byte == 'Z') {
    if (first <= 1 && (mods & ~kShift) == 0) key = Key{keys::kShiftTab, false};
  } else if (final_byte == '~') {
    key = TildeKey(first, mods);
  } else if (final_byte == '^' || final_byte == '@' || final_byte == '$') {
    // rxvt: Ctrl, Ctrl-Shift and Shift forms of the "~" keys.
    int rxvt = final_byte == '^' ? kCtrl : final_byte == '@' ? kCtrl | kShift : kShift;
    // The modifier comes from the final byte here, so "ESC [ 5 ^" is Ctrl-PgUp; a second parameter
    // as well makes the sequence unknown.
    if (second == 0) key = TildeKey(first, rxvt);
  } else if (final_byte >= 'a' && final_byte <= 'd') {
    // rxvt: Shift-arrows.
    if (params_.empty()) key = NavKey(Arrow(final_byte - 'a' + 'A'), kShift);
  }
  if (key) Emit(*key);
}

void KeyDecoder::FinishSs3(uint8_t final_byte) {
  int mods = 0;
  if (!params_.empty()) {
    int first = 0, unused = 0;
    if (!ParseParams(params_, &first, &unused)) return;
    // The modifier is the first number here, whereas FinishCsi() takes it from the second.
    mods = ModifierBits(first);
  }
  std::optional<Key> key;
  if (final_byte >= 'A' && final_byte <= 'D') {
    key = NavKey(Arrow(final_byte), mods);
  } else if (final_byte == 'H' || final_byte == 'F') {
    key = NavKey(final_byte == 'H' ? kHome : kEnd, mods);
  } else if (final_byte >= 'P' && final_byte <= 'S') {
    key = FunctionKey(final_byte - 'P' + 1, mods);
  } else if (final_byte >= 'a' && final_byte <= 'd') {
    // rxvt: Ctrl-arrows.
    key = NavKey(Arrow(final_byte - 'a' + 'A'), kCtrl | mods);
  } else if (mods == 0) {
    // Keypad characters have no modified forms, so with a modifier nothing is queued.
    key = KeypadKey(final_byte);
  }
  if (key) Emit(*key);
}

}  // namespace tillora::term
