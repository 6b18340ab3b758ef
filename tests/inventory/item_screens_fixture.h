// A shop whose item screens run on the headless terminal at a chosen access
// level and sort order, with the location's items read back afterwards.
#pragma once

#include <string>
#include <vector>

#include "screen/console/key.h"
#include "shell/sort_order.h"
#include "support/shop_fixture.h"

namespace tillora::testing {

class ItemScreensTest : public ShopTest {
 protected:
  // AppAt("SL1"), then the routine registered under `name` at access level
  // `prv` in sort order `order`.
  void Run(const std::string& name, int prv = 3, shell::SortOrder order = shell::SortOrder::kCode) {
    shell::App& app = AppAt("SL1");
    app.g.XPRV = prv;
    shell::SetIndexNames(app, order);
    const shell::Routine* routine = app.routines.Find(name);
    ASSERT_NE(routine, nullptr) << name << " is not registered";
    (*routine)(app);
  }

  // SL1's items in record order.
  std::vector<TableRow> Items() { return Records("SL1INV"); }
  // Field `field` of SL1's record `n` (from 1); nil when there is none.
  db::Value Item(size_t n, const std::string& field) {
    std::vector<TableRow> rows = Items();
    if (n < 1 || n > rows.size()) {
      ADD_FAILURE() << "SL1INV has no record " << n;
      return db::Value();
    }
    return rows[n - 1].fields[field];
  }
  std::string ItemText(size_t n, const std::string& field) {
    std::string text = Item(n, field).text();
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  // Types each value into the next field of a form, each ended with Enter
  // ("" only moves on).
  void FillFields(const std::vector<std::string>& values) {
    for (const std::string& v : values) term_.Type(v).Key(con::keys::kEnter);
  }

  std::string InventoryBytes() { return ReadFileBytes(dir_.file("SL1INV.DBF")); }
};

}  // namespace tillora::testing
