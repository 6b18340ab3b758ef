#include "labels/code39.h"

#include "labels/pcl.h"

namespace tillora::labels {
namespace {

// Bar lines high of each size (HEIGHT).
constexpr int kSmallLines = 2;
constexpr int kLargeLines = 4;

// The pattern of character `c`, or "" when it has none.
std::string_view PatternOf(char c) {
  size_t pos = VALIDCHARS.find(c);
  return pos == std::string_view::npos ? std::string_view() : DEF_CODE39()[pos];
}

}  // namespace

const std::array<std::string_view, 44>& DEF_CODE39() {
  // Bar, space, bar, ... as the Code 39 standard defines them: each pattern
  // has three wide elements.
  static constexpr std::array<std::string_view, 44> kPatterns = {
      "wnnwnnnnw",  // 1
      "nnwwnnnnw",  // 2
      "wnwwnnnnn",  // 3
      "nnnwwnnnw",  // 4
      "wnnwwnnnn",  // 5
      "nnwwwnnnn",  // 6
      "nnnwnnwnw",  // 7
      "wnnwnnwnn",  // 8
      "nnwwnnwnn",  // 9
      "nnnwwnwnn",  // 0
      "wnnnnwnnw",  // A
      "nnwnnwnnw",  // B
      "wnwnnwnnn",  // C
      "nnnnwwnnw",  // D
      "wnnnwwnnn",  // E
      "nnwnwwnnn",  // F
      "nnnnnwwnw",  // G
      "wnnnnwwnn",  // H
      "nnwnnwwnn",  // I
      "nnnnwwwnn",  // J
      "wnnnnnnww",  // K
      "nnwnnnnww",  // L
      "wnwnnnnwn",  // M
      "nnnnwnnww",  // N
      "wnnnwnnwn",  // O
      "nnwnwnnwn",  // P
      "nnnnnnwww",  // Q
      "wnnnnnwwn",  // R
      "nnwnnnwwn",  // S
      "nnnnwnwwn",  // T
      "wwnnnnnnw",  // U
      "nwwnnnnnw",  // V
      "wwwnnnnnn",  // W
      "nwnnwnnnw",  // X
      "wwnnwnnnn",  // Y
      "nwwnwnnnn",  // Z
      "nwnnnnwnw",  // -
      "wwnnnnwnn",  // .
      "nwwnnnwnn",  // blank
      "nwnnwnwnn",  // *
      "nwnwnwnnn",  // $
      "nwnwnnnwn",  // /
      "nwnnnwnwn",  // +
      "nnnwnwnwn",  // %
  };
  return kPatterns;
}

BarElements BarElementsFor(BarSize size) {
  BarElements e;
  e.narrow = size == BarSize::kSmall ? 4 : 6;
  e.wide = (e.narrow * 9 + 2) / 4;  // narrow x 2.25, halves up
  e.height = (size == BarSize::kSmall ? kSmallLines : kLargeLines) * pcl::kDotsPerLine;
  e.NB = pcl::Bar(e.narrow, e.height);
  e.WB = pcl::Bar(e.wide, e.height);
  e.NS = pcl::MoveRight(e.narrow);
  e.WS = pcl::MoveRight(e.wide);
  e.TOP = pcl::kLineUp;
  e.END = pcl::kLineDown;
  return e;
}

std::string BARCODE(const BarElements& bars, std::string_view bar_text) {
  size_t last = bar_text.find_last_not_of(' ');
  std::string_view text = bar_text.substr(0, last == std::string_view::npos ? 0 : last + 1);
  std::string framed = kStartStop + std::string(text) + kStartStop;

  std::string out = bars.TOP;
  for (size_t i = 0; i < framed.size(); ++i) {
    bool frame = i == 0 || i + 1 == framed.size();
    std::string_view pattern = PatternOf(framed[i]);
    if (pattern.empty() || (framed[i] == kStartStop && !frame)) {
      out += framed[i];
    } else {
      for (size_t k = 0; k < pattern.size(); ++k) {
        bool wide = pattern[k] == 'w';
        if (k % 2 == 0) {
          out += wide ? bars.WB : bars.NB;
        } else {
          out += wide ? bars.WS : bars.NS;
        }
      }
    }
    out += bars.NS;
  }
  out += bars.END;
  return out;
}

}  // namespace tillora::labels
