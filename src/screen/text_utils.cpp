/*
 * Text is measured and cut by byte, and the functions share no state. Results are new strings or
 * plain counts, so they stay valid after the arguments are gone.
 */
#include "screen/text_utils.h"

#include <algorithm>

#include "screen/console/picture.h"

namespace tillora::ui {
namespace {

int Length(const std::string& s) {
  return static_cast<int>(s.size());
}

}  // namespace

std::string TAKEOUT(std::string_view text, std::string_view delimiter, int n) {
  if (n < 1) return "";
  if (delimiter.empty()) return n == 1 ? std::string(text) : "";
  char sep = delimiter.front();
  // Each round drops one piece and its separator from the front: for "a;b;c" and n = 2 the first
  // round leaves "b;c" and the second returns "b". The last piece has no separator, so `end` is
  // npos and substr takes the rest.
  for (int piece = 1;; ++piece) {
    size_t end = text.find(sep);
    if (piece == n) return std::string(text.substr(0, end));
    if (end == std::string_view::npos) return "";
    text.remove_prefix(end + 1);
  }
}

int BIGELEM(const std::vector<db::Value>& list) {
  int longest = 0;
  for (const db::Value& v : list) {
    if (v.is_text()) longest = std::max(longest, Length(v.text()));
  }
  return longest;
}

int BIGELEM(const std::vector<std::string>& list) {
  int longest = 0;
  for (const std::string& s : list) longest = std::max(longest, Length(s));
  return longest;
}

std::string ALLTRIM(std::string_view s) {
  size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  size_t last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

std::string RIGHT(std::string_view s, int n) {
  // Checked before the cast, which would turn -1 into a huge size and keep the whole text.
  if (n <= 0) return "";
  size_t keep = std::min(s.size(), static_cast<size_t>(n));
  return std::string(s.substr(s.size() - keep));
}

std::string ADDSPACE(std::string_view s, int n) {
  if (n <= 0) return "";
  std::string out(s.substr(0, static_cast<size_t>(n)));
  out.resize(static_cast<size_t>(n), ' ');
  return out;
}

std::string VAR2CHAR(const db::Value& v) {
  switch (v.type()) {
    case db::Value::Type::kCharacter:
      return v.text();
    case db::Value::Type::kDate:
      return con::ShortDate(v.date());
    case db::Value::Type::kNumeric:
      // Without a positive width the number is laid out in 10 columns.
      return db::FormatNumber(v.number(), v.width() > 0 ? v.width() : 10, v.decimals());
    case db::Value::Type::kLogical:
      return v.logical() ? ".T." : ".F.";
    case db::Value::Type::kMemo:
    case db::Value::Type::kNil:
      return "";
  }
  return "";
}

}  // namespace tillora::ui
