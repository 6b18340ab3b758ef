/*
 * Strings fixed-width digit fields together into the bytes of a register report. An item is its
 * code block followed by its amount block, and callers append items and separators to the head.
 */
#include "register_files.h"

#include <cstdio>

namespace tillora::testing {

std::string RegisterHead(std::string_view date, char type, std::string_view header,
                         std::string_view lead_in) {
  std::string head = std::string(lead_in) + "|" + std::string(header) + "|";
  head += std::string(25, '0') + type + std::string(6, '0') + std::string(date) + "1730";
  return head;
}

std::string CodeBlock(std::string_view code8) {
  return "99" + std::string(6, '0') + std::string(code8) + std::string(14, '0');
}

std::string AmountBlock(int64_t whole, int hundredths, int64_t cents) {
  char digits[32];
  // The widths are minimums, so a `whole` above 999999 would lengthen the block; 12, 50, 1875
  // gives 000012, 50, 0000001875.
  std::snprintf(digits, sizeof digits, "%06lld%02d%010lld", static_cast<long long>(whole),
                hundredths, static_cast<long long>(cents));
  return "30" + std::string(10, '0') + digits;
}

std::string ItemBytes(std::string_view code8, int64_t whole, int hundredths, int64_t cents) {
  return CodeBlock(code8) + AmountBlock(whole, hundredths, cents);
}

std::string SeparatorBytes() {
  return "|" + std::string(12, '-');
}

}  // namespace tillora::testing
