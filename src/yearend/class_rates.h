// The expected sales growth of each product class, as the class table holds
// it, for projecting next year's sales.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/engine/workspace.h"
#include "platform/status.h"

namespace tillora::yearend {

class ClassRates {
 public:
  // The rows of the class table (data::kClassFile) in their order, read in
  // work area `area`, which is closed again; none when there is no class
  // table. Rows marked deleted are left out. The table's failure when it
  // cannot be read.
  static Result<ClassRates> Read(db::Workspace& ws, int area);

  // INC of the first row whose CLASS is `item_class` (the whole fixed-width
  // values compared); 0 when no row has it.
  int GrowthOf(std::string_view item_class) const;

 private:
  std::vector<std::pair<std::string, int>> rows_;
};

}  // namespace tillora::yearend
