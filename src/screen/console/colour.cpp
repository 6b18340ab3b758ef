/*
 * Turns colour setting texts into attribute bytes, background in the high four bits and foreground
 * in the low four. ParseColour cuts a setting at its commas and hands the pieces to
 * ParseColourPair, which trims a piece, splits it at the slash and has ColourNumber read both
 * sides. An empty piece falls back on the previous setting's pair.
 */
#include "screen/console/colour.h"

#include <cctype>

namespace tillora::con {
namespace {

// Colour number (0-7) of one side of a pair, from its letters; -1 for none.
int ColourNumber(std::string_view side) {
  bool r = false, g = false, b = false, w = false, n = false;
  int digits = -1;
  for (char ch : side) {
    switch (std::toupper(static_cast<unsigned char>(ch))) {
      case 'R':
        r = true;
        break;
      case 'G':
        g = true;
        break;
      case 'B':
        b = true;
        break;
      case 'W':
        w = true;
        break;
      case 'N':
        n = true;
        break;
      case 'U':
        b = true;
        break;  // underline: blue on colour screens
      case 'I':
        n = true;
        break;  // inverse handled by the caller
      default:
        if (ch >= '0' && ch <= '9') digits = (digits < 0 ? 0 : digits * 10) + (ch - '0');
        break;
    }
  }
  // Digits win over letters and keep their low four bits, so "14" gives 14, which already includes
  // the bright bit.
  if (digits >= 0) return digits & 0x0F;
  if (w) return 7;
  int c = (b ? 1 : 0) | (g ? 2 : 0) | (r ? 4 : 0);
  if (c == 0 && !n) return -1;
  return c;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

uint8_t ParseColourPair(std::string_view pair, uint8_t fallback) {
  pair = Trim(pair);
  if (pair.empty()) return fallback;
  // Both marks are looked for in the whole pair, so "W/B+" brightens the foreground just as "W+/B"
  // does.
  bool bright = pair.find('+') != std::string_view::npos;
  bool blink = pair.find('*') != std::string_view::npos;
  size_t slash = pair.find('/');
  std::string_view fg_text = pair.substr(0, slash);
  std::string_view bg_text = slash == std::string_view::npos ? "" : pair.substr(slash + 1);

  if (Trim(fg_text) == "I" || Trim(fg_text) == "i") return 0x70;  // inverse
  int fg = ColourNumber(fg_text);
  int bg = ColourNumber(bg_text);
  if (fg < 0) fg = 0;
  if (bg < 0) bg = 0;
  if (Trim(fg_text) == "X" || Trim(fg_text) == "x") fg = bg;  // blank: invisible text
  if (bright) fg |= 0x08;
  if (blink) bg |= 0x08;
  // For "W+/B" the foreground is 7 | 8 = 15 and the background 1, giving 0x1F.
  return static_cast<uint8_t>((bg & 0x0F) << 4 | (fg & 0x0F));
}

Colour ParseColour(std::string_view text, const Colour& previous) {
  Colour colour = previous;
  colour.text = std::string(text);
  size_t start = 0;
  // `start` may equal the size: after a trailing comma the last piece is empty and keeps its
  // previous pair. Pieces past the fifth are ignored.
  for (size_t i = 0; i < colour.pairs.size() && start <= text.size(); ++i) {
    size_t comma = text.find(',', start);
    std::string_view part = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    colour.pairs[i] = ParseColourPair(part, previous.pairs[i]);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return colour;
}

}  // namespace tillora::con
