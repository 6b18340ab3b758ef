// Colour settings: texts such as "W/B,R/W" or "N/W,W+/N,,,W+/N ".
//
// A setting is up to five comma-separated pairs: standard (ordinary text),
// enhanced (highlights, the active entry field), border, background and
// unselected (entry fields not being edited). A pair is foreground/background,
// each of the letters N B G BG R RB (or BR) GR (or RG) W, case-insensitive;
// "+" makes the foreground bright, "*" makes the background bright (blink on
// old adapters). An empty or missing pair keeps the previous setting's pair.
// Anything unreadable is taken as black; no text makes the parser fail.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tillora::con {

struct Colour {
  enum Pair { kStandard = 0, kEnhanced = 1, kBorder = 2, kBackground = 3, kUnselected = 4 };

  std::string text;  // the setting as given
  std::array<uint8_t, 5> pairs = {0x07, 0x70, 0x00, 0x00, 0x70};

  uint8_t standard() const { return pairs[kStandard]; }
  uint8_t enhanced() const { return pairs[kEnhanced]; }
  uint8_t unselected() const { return pairs[kUnselected]; }
};

// The attribute byte of one pair ("GR+/R" = 0x4E); `fallback` for an empty one.
uint8_t ParseColourPair(std::string_view pair, uint8_t fallback);

// A whole setting; empty pairs take their value from `previous`.
Colour ParseColour(std::string_view text, const Colour& previous = Colour{});

}  // namespace tillora::con
