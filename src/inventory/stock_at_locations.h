// How much of one item every store location has, for the edit screen's
// comparison of locations. No screen is involved.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/engine/workspace.h"
#include "platform/date.h"
#include "platform/status.h"

namespace tillora::inventory {

struct LocationStock {
  enum class Kind {
    kFound,         // the item is in the location's inventory
    kNotFound,      // the inventory has no item with the code
    kMissingTable,  // the location has no inventory table
    kMissingIndex,  // the table has no alpha-code index
    kUnreadable,    // the table or its index cannot be read (`problem` says why)
  };
  std::string loc;    // the code as the location list holds it
  std::string table;  // loc + "INV"
  std::string index;  // loc + "ALPHA"
  Kind kind = Kind::kFound;
  double onhand = 0, bastock = 0, onorder = 0;  // when found
  Date lastship;
  std::string problem;
};

// One entry per record of the location list, in its order: the item whose
// code is exactly `code` (the whole ten characters) looked up in each
// location's inventory through its own alpha-code index. Each table is opened
// in a free work area and closed again, so the current location's inventory
// must not be open (tables are opened exclusively). A location list that
// cannot be read is the failure; a location's own problem is its entry's Kind.
Result<std::vector<LocationStock>> StockAtLocations(db::Workspace& ws, std::string_view code);

}  // namespace tillora::inventory
