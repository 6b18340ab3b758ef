#include <algorithm>
#include <array>

#include "shell/locations.h"
#include "shell/text.h"

namespace tillora::shell {
namespace {

// Extensions of the shop's own files. Order files are named "*." + the code,
// and old ones are erased from a pick list of "*." + the code: for these codes
// it would offer the tables, memos, indexes, settings and texts.
constexpr std::array<std::string_view, 7> kReservedCodes = {"DBF", "DBT", "NTX", "CFG",
                                                            "TXT", "DTA", "HDR"};

}  // namespace

bool ValidLocationCode(std::string_view code) {
  if (code.size() != 3) return false;
  if (code[0] < 'A' || code[0] > 'Z') return false;
  if (code[2] == ' ') return false;
  for (char c : code) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == '.') return false;
  }
  return std::find(kReservedCodes.begin(), kReservedCodes.end(), Upper(code)) ==
         kReservedCodes.end();
}

}  // namespace tillora::shell
