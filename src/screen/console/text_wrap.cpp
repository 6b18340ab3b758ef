/*
 * Splits memo text into paragraphs, joins them again, and wraps them for display. WrapText passes
 * each paragraph to WrapStarts, which returns offsets only, and cuts the lines out between
 * neighbouring offsets.
 */
#include "screen/console/text_wrap.h"

#include <algorithm>

namespace tillora::con {

std::vector<std::string> SplitParagraphs(std::string_view text) {
  std::vector<std::string> out(1);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Only the pair is dropped, with no blank put in its place; a 0x8D without a line feed after
    // it stays as an ordinary character.
    if (c == '\x8D' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;  // a soft break
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out.emplace_back();
    } else {
      out.back().push_back(c);
    }
  }
  return out;
}

std::string JoinParagraphs(const std::vector<std::string>& paragraphs) {
  std::string out;
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    if (i > 0) out += "\r\n";
    out += paragraphs[i];
  }
  return out;
}

std::vector<int> WrapStarts(std::string_view paragraph, int width) {
  // A width of 0 would never move `start` forward, and the loop below would not end.
  width = std::max(width, 1);
  std::vector<int> starts{0};
  const int len = static_cast<int>(paragraph.size());
  int start = 0;
  while (len - start > width) {
    // The search includes the position just past the full line, so a word that fits exactly stays
    // whole: "the quick fox" at width 9 finds the blank at 9 and starts the next line at 10. A
    // blank at or before `start` can't end this line, so the word is cut.
    size_t blank = paragraph.rfind(' ', static_cast<size_t>(start + width));
    int next = blank != std::string_view::npos && static_cast<int>(blank) > start
                   ? static_cast<int>(blank) + 1
                   : start + width;
    starts.push_back(next);
    start = next;
  }
  return starts;
}

std::vector<std::string> WrapText(std::string_view text, int width) {
  std::vector<std::string> lines;
  for (const std::string& paragraph : SplitParagraphs(text)) {
    std::vector<int> starts = WrapStarts(paragraph, width);
    for (size_t k = 0; k < starts.size(); ++k) {
      size_t begin = static_cast<size_t>(starts[k]);
      size_t end = k + 1 < starts.size() ? static_cast<size_t>(starts[k + 1]) : paragraph.size();
      // Takes off only the one blank the line broke at; the last line of a paragraph keeps its
      // trailing blanks.
      if (k + 1 < starts.size() && end > begin && paragraph[end - 1] == ' ') --end;
      lines.push_back(paragraph.substr(begin, end - begin));
    }
  }
  return lines;
}

}  // namespace tillora::con
