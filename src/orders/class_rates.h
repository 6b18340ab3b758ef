// The product class table "CLASS.DBF": each class's expected growth of sales
// over last year (INC, a whole percent), which the monthly ordering method
// and the year-end projections apply, and bringing the table into line with
// the classes the inventory uses. No screen is involved.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "data/engine/work_area.h"
#include "data/engine/workspace.h"
#include "platform/status.h"

namespace tillora::orders {

inline constexpr std::string_view kClassTable = "CLASS.DBF";

// Creates the class table empty when there is none (MKDBF, which closes every
// open table first); an existing one is kept.
Status EnsureClassTable(db::Workspace& ws);

// Opens the class table in `classes` and checks that it has CLASS and INC in
// their types (one from another tool may not): Corruption naming the field
// otherwise, so that no rate is taken as 0 without a word.
Status UseClassTable(db::WorkArea& classes);

// The growth factor of each class as the class table gives it.
class ClassRates {
 public:
  ClassRates() = default;
  // Reads every row of the class table open in `classes`; the first row of a
  // class counts.
  static Result<ClassRates> Read(db::WorkArea& classes);

  // 1 + INC / 100 of the first row whose CLASS is `cls` (compared over the
  // whole fixed-width value); 1 for a blank class and for one without a row.
  double Factor(std::string_view cls) const;
  // That INC itself, the whole percent; 0 where the factor is 1.
  double Percent(std::string_view cls) const;

 private:
  std::unordered_map<std::string, double> percent_;
};

// Brings the class table open in `classes` into line with the inventory open
// in `inv`: rows with a blank class are removed; every class that a live
// (not deleted) item has and no row has yet gets a row at the end with INC 0,
// in the order of the class names; then every row whose class is not the
// upper-cased class of a live item is removed (classes are kept in upper
// case). Removed rows are gone for good (the table is packed). Both areas
// end on their first record.
Status RefreshClassTable(db::WorkArea& classes, db::WorkArea& inv);

}  // namespace tillora::orders
