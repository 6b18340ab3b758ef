/*
 * Turns a selection of digits into four flags and checks which selections may be typed.
 */
#include "pos/tax_selection.h"

#include "screen/text_utils.h"

namespace tillora::pos {

Applied AppliedOf(std::string_view selection, bool optional) {
  if (!optional) return {true, true, true, true};
  auto has = [&](char digit) { return selection.find(digit) != std::string_view::npos; };
  return {has('1'), has('2'), has('3'), has('4')};
}

bool ValidSelection(std::string_view typed) {
  const std::string trimmed = ui::ALLTRIM(typed);
  for (char c : trimmed) {
    if (c < '0' || c > '4') return false;
  }
  // "13" passes, "103" and "00" fail: a 0 must be the whole text.
  return trimmed.find('0') == std::string::npos || trimmed == "0";
}

}  // namespace tillora::pos
