/*
 * Wraps a text to the box's inner width and counts the lines; a box from row 5 to row 15 holds
 * nine.
 */
#include "shell/help_window.h"

#include "screen/console/text_wrap.h"

namespace tillora::shell {

int HelpTextLines(const HelpWindow& window, std::string_view text) {
  return static_cast<int>(con::WrapText(text, window.text_columns()).size());
}

bool HelpTextFits(const HelpWindow& window, std::string_view text) {
  return HelpTextLines(window, text) <= window.text_rows();
}

}  // namespace tillora::shell
