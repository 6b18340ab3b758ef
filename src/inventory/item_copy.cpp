#include "inventory/item_copy.h"

#include <string>
#include <vector>

#include "data/layouts.h"
#include "data/put_fields.h"
#include "inventory/inventory_fields.h"

namespace tillora::inventory {
namespace {

using db::Value;

// Calls visit(field name, value) for every value of the copy, in record order.
template <typename Copy, typename Visit>
void ForEachField(Copy& c, Visit visit) {
  visit("PROD", c.XPROD);
  visit("PLU", c.XPLU);
  visit("CLASS", c.XCLASS);
  visit("SIZE", c.XSIZE);
  visit("PKG", c.XPKG);
  visit("UNITCOST", c.XUNITCOST);
  visit("UNITPRICE", c.XUNITPRICE);
  visit("BASTOCK", c.XBASTOCK);
  visit("ONHAND", c.XONHAND);
  visit("LASTUPD", c.XLASTUPD);
  visit("ONORDER", c.XONORDER);
  visit("ORDATE", c.XORDATE);
  visit("LASTSHIP", c.XLASTSHIP);
  visit("BKORDER", c.XBKORDER);
  visit("BKRECV", c.XBKRECV);
  for (int m = 1; m <= 12; ++m) visit(data::InvProjectedField(m), c.XPRO[m - 1]);
  for (int m = 1; m <= 12; ++m) visit(data::InvMonthField(m), c.XACT[m - 1]);
  for (int i = 1; i <= 4; ++i) {
    visit("YTD" + std::to_string(i), c.XYTD[i - 1]);
    visit("PRICE" + std::to_string(i), c.XPRICE[i - 1]);
  }
  visit("YTDTOTAL", c.XYTDTOTAL);
  visit("YTDGROSS", c.XYTDGROSS);
  visit("PRTFLAG", c.XPRTFLAG);
  for (int m = 1; m <= 12; ++m) visit(data::InvLastYearField(m), c.XLST[m - 1]);
  visit("RECVD", c.XRECVD);
  visit("SUPPLIER", c.XSUPPLIER);
  visit("NOTES", c.XNOTES);
  visit("ROP", c.XROP);
  visit("ROQ", c.XROQ);
  visit("ADJCOST", c.XADJCOST);
  visit("TAXABLE", c.XTAXABLE);
}

// The copy's fields that the form's write-back leaves alone: the weekly rate
// the year end carries over, the note (its editor writes the record itself)
// and the year-to-date totals (recomputed from the price slots).
bool KeptOnReplace(const std::string& field) {
  return field == "BKORDER" || field == "NOTES" || field == "YTDTOTAL" || field == "YTDGROSS";
}

}  // namespace

ItemCopy::ItemCopy() {
  ForEachField(*this, [](const std::string& name, Value& v) {
    const db::FieldDef* field = InventoryField(name);
    v = field ? Value::BlankOf(*field) : Value();
  });
}

ItemCopy ItemCopy::Retrieve(const db::WorkArea& inv) {
  ItemCopy copy;
  ForEachField(copy, [&](const std::string& name, Value& v) {
    Value stored = inv.Get(name);
    if (!stored.is_nil()) v = std::move(stored);
  });
  return copy;
}

Status ItemCopy::Replace(db::WorkArea& inv) {
  if (XPKG.number() == 0) XPKG = Value::Number(1, XPKG.width(), XPKG.decimals());
  std::vector<data::FieldWrite> writes;
  ForEachField(*this, [&](const std::string& name, const Value& v) {
    if (KeptOnReplace(name)) return;
    writes.push_back({name, name == "ADJCOST" && v.number() == 0 ? XUNITCOST : v});
  });
  return data::PutFields(inv, writes);
}

}  // namespace tillora::inventory
