/*
 * Converts text between UTF-8 and the one-byte code page 437 in both directions. Cp437 decodes one
 * character at a time and looks up its byte through ByteOf; Utf8 takes each byte's glyph from
 * GlyphOf and encodes it with AppendUtf8. Both directions rest on the same two glyph tables, since
 * the reverse map is built from them on first use.
 */
#include "platform/cp437.h"

#include <array>
#include <unordered_map>

namespace tillora {
namespace {

// Glyphs of bytes 0x00-0x1F, 0x7F and 0x80-0xFF; 0x20-0x7E are ASCII.
constexpr char32_t kLow[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  //
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  //
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  //
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  //
};
// Indexed by the byte minus 0x80; the note at a row's end gives the byte the row starts with.
constexpr char32_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  //
};

const std::unordered_map<char32_t, uint8_t>& ReverseMap() {
  // Built once, on the first call, and never freed, so it stays usable while other static objects
  // are destroyed at exit.
  static const auto* map = [] {
    auto* m = new std::unordered_map<char32_t, uint8_t>;
    // Starts at 1 because byte 0 is shown as a blank, and a blank must turn into 0x20.
    for (int b = 1; b < 32; ++b) m->emplace(kLow[b], static_cast<uint8_t>(b));
    m->emplace(0x2302, 0x7F);
    for (int b = 0; b < 128; ++b) m->emplace(kHigh[b], static_cast<uint8_t>(0x80 + b));
    // A second key for the same byte: U+00DF and U+03B2 both give 0xE1, which turns back into
    // U+00DF.
    m->emplace(0x03B2, 0xE1);  // Greek beta, often typed for sharp s
    return m;
  }();
  return *map;
}

// Decodes one UTF-8 sequence at text[*pos]; returns U+FFFD for a malformed one.
char32_t DecodeUtf8(std::string_view text, size_t* pos) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  uint8_t b0 = byte(*pos);
  // The lead byte tells how many bytes follow; -1 stands for a byte that cannot start a sequence.
  int extra = b0 < 0x80           ? 0
              : (b0 >> 5) == 0x6  ? 1
              : (b0 >> 4) == 0xE  ? 2
              : (b0 >> 3) == 0x1E ? 3
                                  : -1;
  // A bad lead byte or a sequence cut off by the end of the text uses up one byte, so decoding
  // resumes at the next.
  if (extra < 0 || (extra > 0 && *pos + extra >= text.size())) {
    ++*pos;
    return 0xFFFD;
  }
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 following bytes. E2
  // 94 82 gives 2, then 0x94, then 0x2502.
  char32_t cp = extra == 0 ? b0 : b0 & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    uint8_t b = byte(*pos + i);
    // The byte that breaks the sequence is not consumed; it is read next as a possible start.
    if ((b & 0xC0) != 0x80) {
      *pos += i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  *pos += extra + 1;
  return cp;
}

}  // namespace

char32_t GlyphOf(uint8_t byte) {
  if (byte < 0x20) return kLow[byte];
  if (byte < 0x7F) return byte;
  if (byte == 0x7F) return 0x2302;
  return kHigh[byte - 0x80];
}

std::optional<uint8_t> ByteOf(char32_t cp) {
  // ASCII and control codes pass unchanged. U+007F is not covered here and has no map entry, so it
  // gives nullopt.
  if (cp < 0x7F) return static_cast<uint8_t>(cp);
  const auto& map = ReverseMap();
  auto it = map.find(cp);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

std::string Cp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    // Each call moves `pos` on by at least one byte, so the loop ends and the result is never
    // longer than the input. Malformed input and characters outside the code page become a
    // question mark.
    auto b = ByteOf(DecodeUtf8(utf8, &pos));
    out.push_back(static_cast<char>(b.value_or('?')));
  }
  return out;
}

void AppendUtf8(char32_t cp, std::string* out) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // U+2592 is split into 2, 0x16 and 0x12 and becomes E2 96 92.
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Utf8(std::string_view cp437) {
  std::string out;
  // Only a first estimate: box-drawing glyphs take three bytes each, and the string grows when
  // needed.
  out.reserve(cp437.size() * 2);
  for (char c : cp437) AppendUtf8(GlyphOf(static_cast<uint8_t>(c)), &out);
  return out;
}

}  // namespace tillora
