/*
 * Looks up each field of the expected layout by name in the open table and stops at the first that
 * fails.
 */
#include "data/layout_check.h"

#include <string>

#include "data/layouts.h"

namespace tillora::data {

Status CheckLayoutFields(const db::WorkArea& area, std::string_view file, std::string_view kind,
                         bool older_layout) {
  for (const db::FieldDef& field : *LayoutFor(kind)) {
    int pos = area.FieldPos(field.name);
    // Position 0 means the table has no such field; real positions start at 1.
    if (pos == 0 && older_layout) continue;
    if (pos == 0 || area.layout()[pos - 1].type != field.type) {
      return Status::Corruption(std::string(file) + ": field " + field.name +
                                " is missing or of another type");
    }
  }
  return Status::OK();
}

}  // namespace tillora::data
