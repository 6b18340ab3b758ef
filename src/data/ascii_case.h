// ASCII upper case for codes, kinds and aliases (other bytes stay as they are).
#pragma once

#include <string>
#include <string_view>

namespace tillora::data {

inline std::string UpperAscii(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

}  // namespace tillora::data
