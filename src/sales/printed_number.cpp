#include "sales/printed_number.h"

#include "data/engine/value.h"

namespace tillora::sales {

namespace {

// Wide enough for every finite amount the tables hold; only a number that is
// not finite stays asterisks.
constexpr int kWidest = 40;

}  // namespace

std::string Column(double n, int width, int decimals) {
  std::string text = db::FormatNumber(n, width, decimals);
  while (text.find('*') != std::string::npos && width < kWidest) {
    text = db::FormatNumber(n, ++width, decimals);
  }
  return text;
}

std::string Trimmed(double n, int decimals) {
  std::string text = Column(n, 1, decimals);
  size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? text : text.substr(first);
}

}  // namespace tillora::sales
