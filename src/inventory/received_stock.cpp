#include "inventory/received_stock.h"

#include <string>

#include "data/put_fields.h"
#include "inventory/inventory_fields.h"

namespace tillora::inventory {

Status AddReceivedToOnHand(db::WorkArea& inv, double received, Date day) {
  const double onhand = inv.Get("ONHAND").number() + received;
  if (!FitsInventoryField("ONHAND", onhand)) {
    return Status::InvalidArgument(inv.Alias() + ": the on-hand quantity of record " +
                                   std::to_string(inv.RecNo()) + " would not fit ONHAND");
  }
  return data::PutFields(
      inv, {{"ONHAND", InventoryNumber("ONHAND", onhand)}, {"LASTSHIP", db::Value::FromDate(day)}});
}

}  // namespace tillora::inventory
