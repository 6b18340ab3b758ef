/*
 * Hands the whole list to the work area's own Put.
 */
#include "data/put_fields.h"

namespace tillora::data {

Status PutFields(db::WorkArea& area, const std::vector<FieldWrite>& fields) {
  return area.Put(fields);
}

}  // namespace tillora::data
