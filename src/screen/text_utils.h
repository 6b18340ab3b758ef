// Small text functions of the screen kit. Texts are code page 437 bytes; a
// "character" is one byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/engine/value.h"

namespace tillora::ui {

// The n-th piece (from 1) of `text`, pieces being separated by the first
// character of `delimiter`; "" when there are fewer than n pieces. An empty
// delimiter leaves the whole text as its one piece.
std::string TAKEOUT(std::string_view text, std::string_view delimiter, int n);

// The length of the longest text element (other elements are ignored); 0 for
// an empty list.
int BIGELEM(const std::vector<db::Value>& list);
int BIGELEM(const std::vector<std::string>& list);

// `s` without leading and trailing blanks.
std::string ALLTRIM(std::string_view s);
// The last n characters of `s` (all of it when shorter; "" for n <= 0).
std::string RIGHT(std::string_view s, int n);
// `s` padded with blanks or cut to exactly n characters ("" for n <= 0).
std::string ADDSPACE(std::string_view s, int n);

// A value as text: text as it is; a date as yy.mm.dd ("  .  .  " when
// blank); a number as its display shows it (its width and decimals, right
// aligned); a logical as ".T." or ".F."; a memo, or no value, as "".
std::string VAR2CHAR(const db::Value& v);

}  // namespace tillora::ui
