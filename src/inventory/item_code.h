// Whether an item code is already another item's: codes are how sales,
// receipts and transfers find their item, so no two items may share one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/engine/workspace.h"
#include "platform/status.h"
#include "shell/globals.h"

namespace tillora::inventory {

// For its scope, a search of the workspace compares whole codes: exact
// comparison is on and records marked deleted are shown.
class WholeCodeSearch {
 public:
  explicit WholeCodeSearch(db::Workspace& ws);
  ~WholeCodeSearch();
  WholeCodeSearch(const WholeCodeSearch&) = delete;
  WholeCodeSearch& operator=(const WholeCodeSearch&) = delete;

 private:
  db::Workspace& ws_;
  bool exact_;
  bool deleted_;
};

// Whether records marked deleted count as items for the code check. They do
// on the screens that can un-delete them; not where the table is packed
// before any could be (New Item packs it when the entry ends).
enum class DeletedItems { kCount, kIgnore };

// True when a record other than record `own` has exactly the code `code`
// (the whole ten-character PLU, blank-padded) in the inventory open in `inv`,
// whose controlling index is the alpha-code index (key PLU). Records marked
// deleted count unless `deleted` is kIgnore: they stay items until the table
// is packed, and can be un-deleted. A blank code is never taken. The record
// pointer is left anywhere; exact comparison is on, and deleted records are
// shown, only for the search. Seek's failures.
Result<bool> CodeTakenByOther(db::Workspace& ws, db::WorkArea& inv, std::string_view code,
                              uint32_t own, DeletedItems deleted = DeletedItems::kCount);

// The same on the inventory open in `inv` in any order: the alpha-code index
// is put in front for the search, then `order` (one of the location's three
// index names) again, and the pointer goes back to record `own`.
Result<bool> CodeInUse(const shell::Globals& g, db::Workspace& ws, db::WorkArea& inv,
                       std::string_view code, uint32_t own, const std::string& order,
                       DeletedItems deleted = DeletedItems::kCount);

}  // namespace tillora::inventory
