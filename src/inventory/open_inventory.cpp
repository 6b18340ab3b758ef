#include "inventory/open_inventory.h"

#include <vector>

namespace tillora::inventory {

Status OpenInventory(const shell::Globals& g, db::WorkArea& area) {
  return OpenInventory(g, area, g.INDXFL);
}

Status OpenInventory(const shell::Globals& g, db::WorkArea& area, const std::string& first) {
  std::vector<std::string> indexes;
  if (first == g.NAMEINDX) {
    indexes = {g.NAMEINDX, g.ALPHAINDX, g.CODEINDX};
  } else if (first == g.ALPHAINDX) {
    indexes = {g.ALPHAINDX, g.NAMEINDX, g.CODEINDX};
  } else if (first == g.CODEINDX) {
    indexes = {g.CODEINDX, g.ALPHAINDX, g.NAMEINDX};
  } else {
    return Status::InvalidArgument("\"" + first + "\" is not an index of the inventory " +
                                   g.LISTFL);
  }
  return area.Use(g.LISTFL, indexes);
}

}  // namespace tillora::inventory
