#include "data/put_fields.h"

namespace tillora::data {

Status PutFields(db::WorkArea& area, const std::vector<FieldWrite>& fields) {
  for (const FieldWrite& field : fields) TILLORA_RETURN_IF_ERROR(area.Put(field.name, field.value));
  return Status::OK();
}

}  // namespace tillora::data
