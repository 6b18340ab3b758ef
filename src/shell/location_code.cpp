#include "shell/locations.h"

namespace tillora::shell {

bool ValidLocationCode(std::string_view code) {
  if (code.size() != 3) return false;
  if (code[0] < 'A' || code[0] > 'Z') return false;
  if (code[2] == ' ') return false;
  for (char c : code) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == '.') return false;
  }
  return true;
}

}  // namespace tillora::shell
