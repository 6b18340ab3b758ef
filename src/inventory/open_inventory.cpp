/*
 * Turns the name of one index into the full list of three and hands that list to the work area,
 * either while opening the table or on one already open. IndexOrder fixes the sequence for both,
 * so the same name gives the same record order either way. OrderedBy tells, from the key in force,
 * whether such a reordering is needed.
 */
#include "inventory/open_inventory.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "data/location_files.h"

namespace tillora::inventory {
namespace {

// The three indexes with `first` in front, the other two in their fixed order.
Result<std::vector<std::string>> IndexOrder(const shell::Globals& g, const std::string& first) {
  if (first == g.NAMEINDX) return std::vector<std::string>{g.NAMEINDX, g.ALPHAINDX, g.CODEINDX};
  if (first == g.ALPHAINDX) return std::vector<std::string>{g.ALPHAINDX, g.NAMEINDX, g.CODEINDX};
  if (first == g.CODEINDX) return std::vector<std::string>{g.CODEINDX, g.ALPHAINDX, g.NAMEINDX};
  // The name must match one held in the globals exactly; another one stops here, before the work
  // area is touched.
  return Status::InvalidArgument("\"" + first + "\" is not an index of the inventory " + g.LISTFL);
}

// The key of the index `name`; "" for a name that is none of the three.
std::string_view KeyOf(const shell::Globals& g, const std::string& name) {
  if (name == g.NAMEINDX) return data::kNameKey;
  if (name == g.ALPHAINDX) return data::kAlphaKey;
  if (name == g.CODEINDX) return data::kCodeKey;
  return "";
}

// Letter case is ignored but blanks count: "prod+size" equals "PROD+SIZE" and differs from "prod +
// size".
bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool OrderedBy(const shell::Globals& g, const db::WorkArea& area, const std::string& first) {
  // A closed area gives no key and so false; the comparison goes by key expression, not by index
  // file name.
  const db::Expression* key = area.IsOpen() ? area.ControllingKey() : nullptr;
  std::string_view wanted = KeyOf(g, first);
  return key != nullptr && area.IndexCount() == 3 && !wanted.empty() &&
         SameKey(key->text(), wanted);
}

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
