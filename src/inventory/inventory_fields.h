// The inventory layout's fields by name, for values that must carry their
// field's type, width and decimals.
#pragma once

#include <string_view>

#include "data/engine/value.h"

namespace tillora::inventory {

// The definition of the inventory field `name` (upper case, as in the
// layout); nullptr for a name the layout does not have.
const db::FieldDef* InventoryField(std::string_view name);

// `n` as a number of field `name`'s width and decimals.
// REQUIRES: `name` is a numeric field of the inventory layout.
db::Value InventoryNumber(std::string_view name, double n);

// True when `n` is stored in numeric field `name` as digits, not as the
// asterisks of a number too wide for it.
bool FitsInventoryField(std::string_view name, double n);

}  // namespace tillora::inventory
