#include "inventory/open_inventory.h"

#include <vector>

namespace tillora::inventory {
namespace {

// The three indexes with `first` in front, the other two in their fixed order.
Result<std::vector<std::string>> IndexOrder(const shell::Globals& g, const std::string& first) {
  if (first == g.NAMEINDX) return std::vector<std::string>{g.NAMEINDX, g.ALPHAINDX, g.CODEINDX};
  if (first == g.ALPHAINDX) return std::vector<std::string>{g.ALPHAINDX, g.NAMEINDX, g.CODEINDX};
  if (first == g.CODEINDX) return std::vector<std::string>{g.CODEINDX, g.ALPHAINDX, g.NAMEINDX};
  return Status::InvalidArgument("\"" + first + "\" is not an index of the inventory " + g.LISTFL);
}

}  // namespace

Status OpenInventory(const shell::Globals& g, db::WorkArea& area) {
  return OpenInventory(g, area, g.INDXFL);
}

Status OpenInventory(const shell::Globals& g, db::WorkArea& area, const std::string& first) {
  Result<std::vector<std::string>> indexes = IndexOrder(g, first);
  if (!indexes.ok()) return indexes.status();
  return area.Use(g.LISTFL, *indexes);
}

Status OrderInventory(const shell::Globals& g, db::WorkArea& area, const std::string& first) {
  Result<std::vector<std::string>> indexes = IndexOrder(g, first);
  if (!indexes.ok()) return indexes.status();
  return area.SetIndex(*indexes);
}

}  // namespace tillora::inventory
