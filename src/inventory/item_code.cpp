/*
 * Searches the alpha-code index for another record with the same code. CodeInUse wraps
 * CodeTakenByOther: it switches the index, searches, then restores order and record.
 */
#include "inventory/item_code.h"

#include "inventory/open_inventory.h"

namespace tillora::inventory {
namespace {

constexpr size_t kCodeWidth = 10;  // PLU

}  // namespace

WholeCodeSearch::WholeCodeSearch(db::Workspace& ws)
    : ws_(ws), exact_(ws.exact), deleted_(ws.deleted) {
  // The old settings were saved above; the destructor puts them back on every return, early error
  // returns included.
  ws_.exact = true;
  ws_.deleted = false;
}

WholeCodeSearch::~WholeCodeSearch() {
  ws_.exact = exact_;
  ws_.deleted = deleted_;
}

Result<bool> CodeTakenByOther(db::Workspace& ws, db::WorkArea& inv, std::string_view code,
                              uint32_t own, DeletedItems deleted) {
  // Brings the code to the stored form: "AB12" gains six blanks, and anything past ten characters
  // is cut.
  std::string padded(code.substr(0, kCodeWidth));
  padded.resize(kCodeWidth, ' ');
  if (padded == std::string(kCodeWidth, ' ')) return false;
  WholeCodeSearch search(ws);
  TILLORA_RETURN_IF_ERROR(inv.Seek(db::Value::Char(padded)));
  // The index keeps equal codes together, so the first different code ends the walk.
  while (!inv.Eof() && inv.Get("PLU").text() == padded) {
    if (inv.RecNo() != own && (deleted == DeletedItems::kCount || !inv.Deleted())) return true;
    TILLORA_RETURN_IF_ERROR(inv.Skip(1));
  }
  return false;
}

Result<bool> CodeInUse(const shell::Globals& g, db::Workspace& ws, db::WorkArea& inv,
                       std::string_view code, uint32_t own, const std::string& order,
                       DeletedItems deleted) {
  if (code.find_first_not_of(' ') == std::string_view::npos) return false;  // never taken
  if (!OrderedBy(g, inv, g.ALPHAINDX)) TILLORA_RETURN_IF_ERROR(OrderInventory(g, inv, g.ALPHAINDX));
  Result<bool> taken = CodeTakenByOther(ws, inv, code, own, deleted);
  // Done before `taken` is looked at, so a failed search also gets its order and record back.
  if (!OrderedBy(g, inv, order)) TILLORA_RETURN_IF_ERROR(OrderInventory(g, inv, order));
  TILLORA_RETURN_IF_ERROR(inv.GoTo(own));
  return taken;
}

}  // namespace tillora::inventory
