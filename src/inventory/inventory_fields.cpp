/*
 * Looks up a field of the INV layout by name and uses its width and decimals to build numbers or
 * test their fit.
 */
#include "inventory/inventory_fields.h"

#include <string>

#include "data/layouts.h"

namespace tillora::inventory {

const db::FieldDef* InventoryField(std::string_view name) {
  for (const db::FieldDef& field : *data::LayoutFor("INV")) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

db::Value InventoryNumber(std::string_view name, double n) {
  const db::FieldDef* field = InventoryField(name);
  return db::Value::Number(n, field->width, field->decimals);
}

bool FitsInventoryField(std::string_view name, double n) {
  const db::FieldDef* field = InventoryField(name);
  // Formatting itself does the test, so the decimal point and decimals use up width as well.
  return db::FormatNumber(n, field->width, field->decimals).find('*') == std::string::npos;
}

}  // namespace tillora::inventory
