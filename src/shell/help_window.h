// The window a help text of the help table is shown in: a pop-up box with the
// corners HW_T, HW_L, HW_B, HW_R, the text word-wrapped inside its frame and
// read-only, so that a line below the window's last row can never be read.
#pragma once

#include <string_view>

namespace tillora::shell {

struct HelpWindow {
  int top = 0, left = 0, bottom = 0, right = 0;  // the box, frame included

  // The text area: the box without its frame.
  int text_top() const { return top + 1; }
  int text_left() const { return left + 1; }
  int text_bottom() const { return bottom - 1; }
  int text_right() const { return right - 1; }
  int text_rows() const { return bottom - top - 1; }
  int text_columns() const { return right - left - 1; }
};

// The lines `text` (code page 437, paragraphs separated by CR LF) takes in the
// window, wrapped as the window shows it.
int HelpTextLines(const HelpWindow& window, std::string_view text);

// Every line of `text` is inside the window.
bool HelpTextFits(const HelpWindow& window, std::string_view text);

}  // namespace tillora::shell
