// Writing several fields of the current record in one call.
#pragma once

#include <string>
#include <vector>

#include "data/engine/value.h"
#include "data/engine/work_area.h"
#include "platform/status.h"

namespace tillora::data {

struct FieldWrite {
  std::string name;  // the field, ignoring case
  db::Value value;
};

// Puts every value into its field of the current record, in the order given
// (WorkArea::Put's rules for each). Stops at the first failure and returns it;
// the fields before it stay written.
//
//   PutFields(area, {{"USERNAM", Value::Char(user)}, {"PRV", Value::Number(3, 1, 0)}});
Status PutFields(db::WorkArea& area, const std::vector<FieldWrite>& fields);

}  // namespace tillora::data
