// Code page 437, the character set of every table, screen cell and printout.
//
// Inside the program all text is code page 437 bytes. Texts written in the
// source as UTF-8 ("┤ SORT BY ├") are turned into those bytes with Cp437();
// the terminal turns cells back into Unicode with GlyphOf().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tillora {

// The Unicode code point of the glyph a byte shows on screen. Control bytes
// show their classic glyphs (0x18 ↑, 0x19 ↓, 0x1A →, 0x1B ←); 0x00 shows blank.
char32_t GlyphOf(uint8_t byte);

// The byte whose glyph is `cp`, if code page 437 has one. ASCII maps to itself;
// control code points 0x00-0x1F map to themselves.
std::optional<uint8_t> ByteOf(char32_t cp);

// UTF-8 text to code page 437 bytes; characters it lacks become '?'.
std::string Cp437(std::string_view utf8);

// Code page 437 bytes to UTF-8, each byte as its glyph (for tests and logs).
std::string Utf8(std::string_view cp437);

// Appends the UTF-8 encoding of `cp` to `out`.
void AppendUtf8(char32_t cp, std::string* out);

}  // namespace tillora
