/*
 * Feeds byte strings to a KeyDecoder and compares the queued events with an expected list. Most
 * tests are tables of Case rows that Check runs through Decode: a new decoder, all bytes added,
 * one Timeout, then Drain. Two tests drive a decoder by hand, because they look at pending() and
 * Next() between bytes. An empty expected list means the input is swallowed without an event,
 * which differs from a refusal.
 */
#include "screen/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tillora::term {

// Failure messages show "5 nav", "28", "refused".
void PrintTo(const KeyEvent& event, std::ostream* os) {
  // A refused event carries a default key, as Refused() builds it, so the flag has to be looked at
  // before the code.
  if (event.refused) {
    *os << "refused";
  } else {
    *os << event.key.code << (event.key.nav ? " nav" : "");
  }
}

namespace {

namespace keys = con::keys;

KeyEvent K(int code) {
  return KeyEvent{con::Key{code, false}, false};
}
KeyEvent N(int code) {
  return KeyEvent{con::Key{code, true}, false};
}
KeyEvent Refused() {
  return KeyEvent{con::Key{}, true};
}

// Makes raw input readable in a failure message, with a space after each byte: "\x1b[A" prints as
// "ESC [ A " and é as "\xC3 \xA9 ".
std::string Printable(const std::string& bytes) {
  std::string out;
  // The bytes are taken as unsigned because plain char may be signed: 0xC3 would then be negative,
  // pass the test for below 0x20 and print as a long hex number.
  for (unsigned char c : bytes) {
    if (c == 0x1B) {
      out += "ESC ";
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X ", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
      out += ' ';
    }
  }
  return out;
}

std::vector<KeyEvent> Drain(KeyDecoder& decoder) {
  // Next() removes the event it returns and gives an empty optional once the queue is empty, which
  // ends the loop.
  std::vector<KeyEvent> events;
  while (auto event = decoder.Next()) events.push_back(*event);
  return events;
}

// The bytes one at a time, then silence.
std::vector<KeyEvent> Decode(const std::string& bytes) {
  // A new decoder for each input, so an unfinished sequence in one row can't swallow the start of
  // the next.
  KeyDecoder decoder;
  for (unsigned char c : bytes) decoder.Add(c);
  // Settles whatever is unfinished: a lone ESC becomes Escape, "\x1b[1;5" is dropped and a lone
  // \xC3 becomes a refusal. After it nothing may be pending, whatever the input was.
  decoder.Timeout();
  EXPECT_FALSE(decoder.pending());
  return Drain(decoder);
}

struct Case {
  std::string bytes;
  std::vector<KeyEvent> expected;
};

void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // EXPECT rather than ASSERT, so one failing row doesn't hide those behind it; the printed
    // input tells which row failed.
    EXPECT_EQ(Decode(c.bytes), c.expected) << "input: " << Printable(c.bytes);
  }
}

TEST(KeyDecoderTest, CursorKeysInEveryTerminalsForm) {
  Check({
      {"\x1b[A", {N(keys::kUp)}},
      {"\x1bOA", {N(keys::kUp)}},
      {"\x1b[B", {N(keys::kDown)}},
      {"\x1bOB", {N(keys::kDown)}},
      {"\x1b[C", {N(keys::kRight)}},
      {"\x1b[D", {N(keys::kLeft)}},
      {"\x1b[H", {N(keys::kHome)}},
      {"\x1bOH", {N(keys::kHome)}},
      {"\x1b[1~", {N(keys::kHome)}},
      {"\x1b[7~", {N(keys::kHome)}},
      {"\x1b[F", {N(keys::kEnd)}},
      {"\x1bOF", {N(keys::kEnd)}},
      {"\x1b[4~", {N(keys::kEnd)}},
      {"\x1b[8~", {N(keys::kEnd)}},
      {"\x1b[5~", {N(keys::kPgUp)}},
      {"\x1b[6~", {N(keys::kPgDn)}},
      {"\x1b[2~", {N(keys::kIns)}},
      {"\x1b[3~", {N(keys::kDel)}},
      // Shift is ignored (xterm and rxvt forms).
      {"\x1b[1;2A", {N(keys::kUp)}},
      {"\x1b[a", {N(keys::kUp)}},
      {"\x1b[2$", {N(keys::kIns)}},
  });
}

// In the xterm form the second parameter is 1 plus a sum of modifiers: Shift 1, Alt 2, Ctrl 4,
// Meta 8. So 5 is Ctrl, 6 is Ctrl+Shift and decodes like 5, while 3 (Alt) and 9 (Meta) give no
// event.
TEST(KeyDecoderTest, CtrlFormsOfCursorKeys) {
  Check({
      {"\x1b[1;5C", {N(keys::kCtrlRight)}},
      {"\x1b[1;5D", {N(keys::kCtrlLeft)}},
      {"\x1bOc", {N(keys::kCtrlRight)}},
      {"\x1bOd", {N(keys::kCtrlLeft)}},
      {"\x1bO5C", {N(keys::kCtrlRight)}},
      {"\x1b[1;6C", {N(keys::kCtrlRight)}},
      {"\x1b[1;5H", {N(keys::kCtrlHome)}},
      {"\x1b[7^", {N(keys::kCtrlHome)}},
      {"\x1b[1;5~", {N(keys::kCtrlHome)}},
      {"\x1b[1;5F", {N(keys::kCtrlEnd)}},
      {"\x1b[8^", {N(keys::kCtrlEnd)}},
      {"\x1b[5;5~", {N(keys::kCtrlPgUp)}},
      {"\x1b[6;5~", {N(keys::kCtrlPgDn)}},
      {"\x1b[5^", {N(keys::kCtrlPgUp)}},
      {"\x1b[6^", {N(keys::kCtrlPgDn)}},
      // No code in the program: dropped, as are Alt and Meta chords.
      {"\x1b[1;5A", {}},
      {"\x1bOa", {}},
      {"\x1b[3;5~", {}},
      {"\x1b[1;3A", {}},
      {"\x1b[1;9C", {}},
  });
}

// The numbers before ~ have gaps: F5 is 15 but F6 is 17. Shift isn't ignored here as it is for the
// cursor keys: "\x1b[1;2P", Shift-F1, is dropped and doesn't count as F1.
TEST(KeyDecoderTest, FunctionKeys) {
  Check({
      {"\x1bOP", {K(keys::kF1)}},
      {"\x1bOQ", {K(keys::kF2)}},
      {"\x1bOR", {K(keys::kF3)}},
      {"\x1bOS", {K(keys::kF4)}},
      {"\x1b[P", {K(keys::kF1)}},
      {"\x1b[15~", {K(keys::kF5)}},
      {"\x1b[17~", {K(keys::kF6)}},
      {"\x1b[18~", {K(keys::kF7)}},
      {"\x1b[19~", {K(keys::kF8)}},
      {"\x1b[20~", {K(keys::kF9)}},
      {"\x1b[21~", {K(keys::kF10)}},
      // linux console
      {"\x1b[[A", {K(keys::kF1)}},
      {"\x1b[[B", {K(keys::kF2)}},
      {"\x1b[[E", {K(keys::kF5)}},
      // rxvt
      {"\x1b[11~", {K(keys::kF1)}},
      {"\x1b[12~", {K(keys::kF2)}},
      {"\x1b[14~", {K(keys::kF4)}},
      // F11, F12 and modified F-keys are no keys of the program.
      {"\x1b[23~", {}},
      {"\x1b[24~", {}},
      {"\x1b[1;2P", {}},
      {"\x1bO2P", {}},
      {"\x1b[15;5~", {}},
      {"\x1b[[F", {}},
  });
}

// \r and \n are different keys here, so the terminal must not turn one into the other on input.
// The keypad letters lie 0x40 above the character they stand for: 'p' (0x70) is '0' (0x30) and 'k'
// (0x6B) is '+' (0x2B).
TEST(KeyDecoderTest, ControlBytesAndEditingKeys) {
  Check({
      {"\x7f", {K(keys::kBackspace)}},
      {"\x08", {K(keys::kBackspace)}},
      {"\t", {K(keys::kTab)}},
      {"\x1b[Z", {K(keys::kShiftTab)}},
      {"\r", {K(keys::kEnter)}},
      {"\n", {K(keys::kCtrlEnter)}},
      {"\x1bOM", {K(keys::kEnter)}},
      {"\x03", {K(keys::kCtrlC)}},
      {"\x13", {K(keys::kCtrlS)}},
      {"\x11", {K(keys::kCtrlQ)}},
      {"\x1a", {K(keys::kCtrlZ)}},
      {"\x01", {K(keys::kCtrlA)}},
      // Application keypad
      {"\x1bOp\x1bOy\x1bOn\x1bOk", {K('0'), K('9'), K('.'), K('+')}},
  });
}

// Input is UTF-8, but the key code is the code page 437 byte, so é (U+00E9) becomes 0x82 and both
// ß and β become 0xE1. ☺ has a glyph at 0x01, yet as a key that code is Ctrl-A, which is why such
// characters are refused.
TEST(KeyDecoderTest, TypedCharactersBecomeCodePage437) {
  Check({
      {"aZ~ ", {K('a'), K('Z'), K('~'), K(' ')}},
      {"é", {K(0x82)}},
      {"ü½ßβ", {K(0x81), K(0xAB), K(0xE1), K(0xE1)}},
      {"\xC2\xA0", {K(0xFF)}},  // no-break space
      // Not in code page 437, or glyphs of the control range: refused.
      {"€", {Refused()}},
      {"😀", {Refused()}},
      {"☺↑⌂", {Refused(), Refused(), Refused()}},
      {"a€b", {K('a'), Refused(), K('b')}},
  });
}

// ESC followed by a character swallows exactly that character: both bytes of é go, but in "\x1bxy"
// the y is typed. A second ESC settles the first as Escape and may itself begin a sequence, as in
// ESC ESC [ A.
TEST(KeyDecoderTest, EscapeAloneAndAltChords) {
  Check({
      {"\x1b", {K(keys::kEscape)}},
      {"\x1b\x1b", {K(keys::kEscape), K(keys::kEscape)}},
      {"\x1b\x1b[A", {K(keys::kEscape), N(keys::kUp)}},
      // Alt-letter, Alt-Enter, Alt-é: dropped whole, neither Escape nor the character.
      {"\x1bx", {}},
      {"\x1b\r", {}},
      {"\x1b\xC3\xA9", {}},
      {"\x1bxy", {K('y')}},
  });
}

TEST(KeyDecoderTest, MalformedSequencesAreDroppedWholeNeverTyped) {
  // Two parameters of 40 digits, far beyond a 64-bit integer. The sequence must still be swallowed
  // up to its ~, so that x is the first key seen.
  std::string overlong = "\x1b[" + std::string(40, '1') + ";" + std::string(40, '2') + "~x";
  Check({
      {"\x1b[", {}},
      {"\x1b[1;5", {}},
      {"\x1bO", {}},
      {"\x1b[99~", {}},
      {"\x1b[?1;2c", {}},
      {"\x1b[1:5A", {}},
      {"\x1b[1;2;3A", {}},
      {"\x1b[ A", {}},
      {"\x1b[200~", {}},
      {"\x1b[[1~", {}},
      {overlong, {K('x')}},
      {"\x1bO" + std::string(30, '5') + "Px", {K('x')}},
      // A sequence broken off by another byte: that byte is read afresh.
      {"\x1b[1\x03", {K(keys::kCtrlC)}},
      {"\x1b[1\x1b[B", {N(keys::kDown)}},
      {"\x1b[Aab", {N(keys::kUp), K('a'), K('b')}},
  });
}

// What counts as one character decides the number of refusals. \xE0\x80\x80 has a valid lead byte
// with its two followers, so it is refused once; \xC0 can't start a character, so it and the \x80
// behind it are refused separately. An ordinary byte that breaks a character off, like the x after
// \xC3, is still read as a key.
TEST(KeyDecoderTest, MalformedUtf8IsRefusedOncePerBrokenCharacter) {
  Check({
      {"\xC3", {Refused()}},
      {"\xC3x", {Refused(), K('x')}},
      {"\xE2\x82", {Refused()}},
      {"\x80", {Refused()}},
      {"\xC0\x80", {Refused(), Refused()}},
      {"\xE0\x80\x80", {Refused()}},      // overlong
      {"\xED\xA0\x80", {Refused()}},      // surrogate
      {"\xF4\x90\x80\x80", {Refused()}},  // beyond U+10FFFF
      {"\xFF", {Refused()}},
      {"\xC3\x1b[A", {Refused(), N(keys::kUp)}},
  });
}

TEST(KeyDecoderTest, SequenceSplitIntoSingleBytesWaitsForTheRest) {
  const std::string sequence = "\x1b[1;5C";
  KeyDecoder decoder;
  // Stops one short: the first five of the six bytes must leave the decoder pending and the queue
  // empty.
  for (size_t i = 0; i + 1 < sequence.size(); ++i) {
    decoder.Add(static_cast<uint8_t>(sequence[i]));
    EXPECT_TRUE(decoder.pending()) << "after " << i + 1 << " bytes";
    EXPECT_FALSE(decoder.Next().has_value()) << "after " << i + 1 << " bytes";
  }
  // The final C completes the sequence by itself, with no Timeout needed.
  decoder.Add(static_cast<uint8_t>(sequence.back()));
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(Drain(decoder), std::vector<KeyEvent>{N(keys::kCtrlRight)});

  // A UTF-8 character split the same way.
  decoder.Add(0xC3);
  EXPECT_TRUE(decoder.pending());
  EXPECT_FALSE(decoder.Next().has_value());
  // 0xC3 gives the high bits and 0xA9 the low six: 3 * 64 + 0x29 = 0xE9, which is é, 0x82 in code
  // page 437.
  decoder.Add(0xA9);
  EXPECT_EQ(Drain(decoder), std::vector<KeyEvent>{K(0x82)});
}

TEST(KeyDecoderTest, LoneEscapeWaitsForTheTimeOut) {
  KeyDecoder decoder;
  decoder.Add(0x1B);
  EXPECT_TRUE(decoder.pending());
  EXPECT_FALSE(decoder.Next().has_value());
  decoder.Timeout();
  EXPECT_EQ(Drain(decoder), std::vector<KeyEvent>{K(keys::kEscape)});
  // A time-out with nothing pending changes nothing.
  decoder.Timeout();
  EXPECT_FALSE(decoder.Next().has_value());
  // Keys typed ahead stay queued in order.
  for (char c : std::string("\x1b[Bq")) decoder.Add(static_cast<uint8_t>(c));
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  EXPECT_EQ(Drain(decoder), (std::vector<KeyEvent>{N(keys::kDown), K('q')}));
}

TEST(KeyDecoderTest, EveryByteAloneHasADefinedResult) {
  for (int b = 0; b < 256; ++b) {
    std::vector<KeyEvent> expected;
    if (b == 0x1B) {
      expected = {K(keys::kEscape)};
    } else if (b == 0x7F) {
      expected = {K(keys::kBackspace)};
    } else if (b == 0x00 || (b >= 0x1C && b <= 0x1F)) {
      // NUL and 0x1C to 0x1F yield no event at all, not even a refusal.
      expected = {};
    } else if (b < 0x80) {
      // Covers the control bytes 0x01 to 0x1A as well as printable ASCII: their key code is the
      // byte itself, so Ctrl-C is 3.
      expected = {K(b)};
    } else {
      // One refusal whether the byte is a stray continuation, a lead byte cut short by the Timeout
      // or no UTF-8 byte at all.
      expected = {Refused()};
    }
    // The count-and-character constructor keeps byte 0 as a string of length 1.
    EXPECT_EQ(Decode(std::string(1, static_cast<char>(b))), expected) << "byte " << b;
  }
}

}  // namespace
}  // namespace tillora::term
