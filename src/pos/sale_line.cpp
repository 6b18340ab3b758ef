/*
 * Turns a sold item into fixed-column text and reads its values back from that text. The widths in
 * FormatSaleLine and the column numbers in the readers describe one layout, so a change to one
 * needs the other changed too.
 */
#include "pos/sale_line.h"

#include "screen/print_number.h"
#include "screen/text_utils.h"

namespace tillora::pos {
namespace {

// Columns `first` to `last` (from 1) of `line`, "" where it ends before them.
std::string_view Columns(std::string_view line, size_t first, size_t last) {
  // Keeps substr in range, which throws when it starts past the end. Columns 50-55 become
  // substr(49, 6).
  if (line.size() < first) return {};
  return line.substr(first - 1, last - first + 1);
}

}  // namespace

Cents LineTotalOf(const SaleLine& line) {
  return line.price * line.quantity;
}

bool TotalFits(const SaleLine& line) {
  return LineTotalOf(line) <= kMostLineTotal;
}

std::string FormatSaleLine(const SaleLine& line) {
  // The widths come to 10+1+30+1+6+1+6+2+7+2+9 = 75.
  std::string text = ui::ADDSPACE(line.code, 10) + " " + ui::ADDSPACE(line.name, 30) + " " +
                     ui::ADDSPACE(line.size, 6) + " " + ui::NumberText(line.quantity, 6) + "  " +
                     MoneyText(line.price, 7) + (line.taxable ? " T" : "  ") +
                     MoneyText(LineTotalOf(line), 9);
  return text;
}

std::string LineCode(std::string_view line) {
  return ui::ADDSPACE(Columns(line, 1, 10), 10);
}

int LineQuantity(std::string_view line) {
  // ParseCents counts in hundredths: 12 is read as 1200.
  return static_cast<int>(ParseCents(Columns(line, 50, 55)) / 100);
}

Cents LinePrice(std::string_view line) {
  return ParseCents(Columns(line, 58, 64));
}

bool LineTaxable(std::string_view line) {
  return Columns(line, 66, 66) == "T";
}

Cents LineTotal(std::string_view line) {
  return ParseCents(Columns(line, 67, 75));
}

}  // namespace tillora::pos
