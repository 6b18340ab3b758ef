// Register report files made byte by byte for the import's tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tillora::testing {

// The part before the items: `lead_in`, "|" + `header` + "|", then the head
// with the report type and date (YYMMDD) and the time 1730.
std::string RegisterHead(std::string_view date = "261220", char type = '5',
                         std::string_view header = "ITEM SALES REPORT",
                         std::string_view lead_in = "");

// A 30-byte code block for the eight code digits `code8` ("99" first).
std::string CodeBlock(std::string_view code8);
// A 30-byte amount block ("30" first): quantity `whole`.`hundredths`, total
// `cents`.
std::string AmountBlock(int64_t whole, int hundredths, int64_t cents);
// Both blocks of one item.
std::string ItemBytes(std::string_view code8, int64_t whole, int hundredths, int64_t cents);
// A 13-byte separator.
std::string SeparatorBytes();

}  // namespace tillora::testing
