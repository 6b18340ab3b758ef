// The product line of the demo shop, a small hardware store: eight classes,
// six suppliers and about 300 items, each with the figures a shop keeps for
// it and how well it sells.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "demo/demo_random.h"

namespace tillora::demo {

struct DemoClass {
  std::string name;      // CLASS
  std::string supplier;  // SUPPLIER of its items
  int growth = 0;        // INC: the percent its sales are expected to grow
  // How a month's sales compare with the year's average month (January
  // first); the twelve average 1.
  std::array<double, 12> season{};
};

struct DemoItem {
  std::string code;  // PLU: digits, the class's thousand first
  std::string name;  // PROD
  std::string size;  // SIZE
  int class_index = 0;
  int pkg = 1;          // PKG
  double cost = 0;      // UNITCOST and ADJCOST
  double price = 0;     // UNITPRICE, this year's regular price
  double weekly = 0;    // pieces sold in an average week at the main store
  bool taxable = true;  // TAXABLE
  // BASTOCK, ROP and ROQ from the weekly sales: three weeks, a week and a
  // half, and four weeks in whole packages.
  int base_stock = 0;
  int reorder_point = 0;
  int reorder_quantity = 0;
};

const std::vector<DemoClass>& DemoClasses();

// The items in code order, their figures drawn from `random`.
std::vector<DemoItem> DemoItems(DemoRandom& random);

}  // namespace tillora::demo
