// The lines of a sale (SALEMEMO): one fixed-column text of 75 characters per
// item sold, which everything after the entry reads back by its columns (from
// 1):
//    1-10  item code, blank-padded (PLU, or the code typed for a non-stock item)
//   12-41  item name (PROD, or the non-stock name)
//   43-48  size (SIZE; blank for a non-stock item)
//   50-55  quantity, right-aligned, no decimals
//   58-64  unit price, right-aligned, 2 decimals
//   65-66  " T" when the line is taxable, two blanks when not
//   67-75  line total = quantity x unit price, right-aligned, 2 decimals
// with blanks in the columns between.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pos/money.h"

namespace tillora::pos {

inline constexpr size_t kSaleLineWidth = 75;
// The largest line total columns 67-75 hold: 999999.99.
inline constexpr Cents kMostLineTotal = 99999999;

struct SaleLine {
  std::string code;  // at most 10 characters
  std::string name;  // at most 30
  std::string size;  // at most 6
  int quantity = 0;  // 1 ... 999999
  Cents price = 0;   // 0 ... 9999.99
  bool taxable = false;
};

// quantity x price.
Cents LineTotalOf(const SaleLine& line);
// Whether the line's total fits its columns (at most 999999.99).
bool TotalFits(const SaleLine& line);
// The line as it is kept in the sale.
// REQUIRES: TotalFits(line).
std::string FormatSaleLine(const SaleLine& line);

// The columns of a kept line (a shorter one reads as blank where it ends).
std::string LineCode(std::string_view line);  // columns 1-10, as stored
int LineQuantity(std::string_view line);
Cents LinePrice(std::string_view line);
bool LineTaxable(std::string_view line);  // column 66 holds "T"
Cents LineTotal(std::string_view line);

// The lines of a sale, in the order they were added.
using SaleLines = std::vector<std::string>;

}  // namespace tillora::pos
