// DOS wildcard matching of a file name, as the shop's old file services did it.
//
// Name and pattern are each split at their LAST dot into a base and an
// extension ("a.b.dbf": base "a.b", extension "dbf"; a name without a dot has an
// empty extension). Base is matched against base and extension against
// extension, ignoring ASCII case:
//   '*'  matches the rest of its part; anything after it in that part is ignored
//        ("A*B" matches like "A*");
//   '?'  matches one character, or nothing once the name's part has ended
//        ("AB??" matches "AB", "ABC" and "ABCD", not "ABCDE");
//   other characters match themselves.
// A pattern without a dot matches only names without an extension ("ZRP*"
// finds "ZRP1" but not "ZRP1.TXT"); "*.*" matches every name, with a dot or not.
#include <string_view>

#include "platform/file_system.h"

namespace tillora {
namespace {

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool MatchesPart(std::string_view pattern, std::string_view name) {
  size_t i = 0;
  for (; i < pattern.size(); ++i) {
    char p = pattern[i];
    if (p == '*') return true;
    if (i >= name.size()) {
      if (p != '?') return false;
      continue;  // '?' past the end matches nothing
    }
    if (p != '?' && Upper(p) != Upper(name[i])) return false;
  }
  return i >= name.size();
}

struct Parts {
  std::string_view base;
  std::string_view ext;
};

Parts Split(std::string_view s) {
  size_t dot = s.rfind('.');
  if (dot == std::string_view::npos) return {s, {}};
  return {s.substr(0, dot), s.substr(dot + 1)};
}

}  // namespace

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  Parts p = Split(pattern);
  Parts n = Split(name);
  return MatchesPart(p.base, n.base) && MatchesPart(p.ext, n.ext);
}

}  // namespace tillora
