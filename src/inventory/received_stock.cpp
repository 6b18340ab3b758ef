/*
 * Books received stock by computing the field changes first, checking them, and then storing them
 * in the current record.
 */
#include "inventory/received_stock.h"

#include <string>

#include "data/put_fields.h"
#include "inventory/inventory_fields.h"
#include "rules/stock_movements.h"

namespace tillora::inventory {

Status AddReceivedToOnHand(db::WorkArea& inv, double received, Date day) {
  rules::FieldWrites writes = rules::ReceiveIntoStock(inv, received, day);
  // The whole list is checked before PutFields runs, so one number that does not fit leaves the
  // other fields unwritten too.
  for (const data::FieldWrite& w : writes) {
    if (w.value.is_number() && !FitsInventoryField(w.name, w.value.number())) {
      return Status::InvalidArgument(inv.Alias() + ": the new value of record " +
                                     std::to_string(inv.RecNo()) + " would not fit " + w.name);
    }
  }
  return data::PutFields(inv, writes);
}

}  // namespace tillora::inventory
