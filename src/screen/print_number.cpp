#include "screen/print_number.h"

#include "data/engine/value.h"

namespace tillora::ui {
namespace {

// Wide enough for every number a table can hold, with its decimals.
constexpr int kWidest = 64;

}  // namespace

std::string TrimmedNumber(double n, int decimals) {
  std::string text = db::FormatNumber(n, kWidest, decimals);
  return text.substr(text.find_first_not_of(' '));
}

std::string NumberText(double n, int width, int decimals) {
  std::string digits = TrimmedNumber(n, decimals);
  if (static_cast<int>(digits.size()) >= width) return digits;
  return std::string(width - digits.size(), ' ') + digits;
}

}  // namespace tillora::ui
