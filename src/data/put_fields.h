// Writing several fields of the current record in one call.
#pragma once

#include <vector>

#include "data/engine/work_area.h"
#include "platform/status.h"

namespace tillora::data {

// A field, by name (ignoring case), and its new value.
using FieldWrite = db::WorkArea::FieldWrite;

// Puts every value into its field of the current record with one write of
// the record (WorkArea::Put of several fields): an unknown field or a value
// of the wrong type is InvalidArgument, and then nothing is written.
//
//   PutFields(area, {{"USERNAM", Value::Char(user)}, {"PRV", Value::Number(3, 1, 0)}});
Status PutFields(db::WorkArea& area, const std::vector<FieldWrite>& fields);

}  // namespace tillora::data
