// The order a report lists its items in: the records of a table sorted on a
// key expression, as an index on that key would list them (equal keys in
// record order), held in memory. Building it reads every record once, which
// is also when a report adds up its totals.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "data/engine/work_area.h"
#include "platform/status.h"

namespace tillora::reports {

class WorkOrder {
 public:
  // Goes to every record of `area` in record order (deleted ones too, as an
  // index takes them), evaluates `key` (an index key expression over its
  // fields: "CLASS+PROD", "VAL(PLU)", "DESCEND(YTDGROSS)") and calls `each`
  // there when given; then sorts. InvalidArgument for a key that does not
  // compile, and the table's failures.
  static Result<WorkOrder> Build(db::WorkArea& area, std::string_view key,
                                 const std::function<void()>& each = nullptr);

  // Goes to each record in order and calls `visit` there, until it returns
  // false or the records end.
  Status Each(db::WorkArea& area, const std::function<bool()>& visit) const;

  size_t size() const { return records_.size(); }

 private:
  std::vector<uint32_t> records_;
};

}  // namespace tillora::reports
