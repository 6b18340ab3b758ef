// A work area closed when the scope ends, so that a routine's table is closed
// on every way out of it, and the close's Status is collected on the way that
// reports one.
//
//   data::TableScope list(ws.Select(1));
//   TILLORA_RETURN_IF_ERROR(list->Use(data::kLocationListFile));
//   TILLORA_RETURN_IF_ERROR(list->AppendBlank());
//   return list.Finish();  // a failed close is the result
//
// An early return closes the area too, without looking at how the close went:
// the failure already being returned is the first one, and the one to report.
#pragma once

#include "data/engine/work_area.h"
#include "platform/status.h"

namespace tillora::data {

class TableScope {
 public:
  explicit TableScope(db::WorkArea& area) : area_(area) {}
  // Closes the area unless Finish did.
  ~TableScope();
  TableScope(const TableScope&) = delete;
  TableScope& operator=(const TableScope&) = delete;

  db::WorkArea& area() const { return area_; }
  db::WorkArea* operator->() const { return &area_; }
  db::WorkArea& operator*() const { return area_; }

  // Closes the area now (a closed area is fine). Returns `status` when it is a
  // failure, otherwise the close's Status: the first failure either way. The
  // end of the scope then leaves the area alone.
  Status Finish(Status status = Status::OK());

 private:
  db::WorkArea& area_;
  bool finished_ = false;
};

}  // namespace tillora::data
