/*
 * Changes only the letters a to z, in a copy, whatever the locale.
 */
#include "shell/text.h"

#include <cctype>

namespace tillora::shell {

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace tillora::shell
