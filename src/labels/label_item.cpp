/*
 * Reads inventory records into LabelItem values, decides the copies for each, formats the numbers
 * and drives the loop that feeds labels to a callback.
 */
#include "labels/label_item.h"

#include "data/engine/value.h"
#include "screen/text_utils.h"

namespace tillora::labels {

LabelItem ReadLabelItem(const db::WorkArea& inv) {
  LabelItem item;
  item.PLU = inv.Get("PLU").text();
  item.PROD = inv.Get("PROD").text();
  item.SIZE = inv.Get("SIZE").text();
  item.CLASS = inv.Get("CLASS").text();
  item.SUPPLIER = inv.Get("SUPPLIER").text();
  item.UNITPRICE = inv.Get("UNITPRICE").number();
  item.BASTOCK = inv.Get("BASTOCK").number();
  item.ROP = inv.Get("ROP").number();
  item.ROQ = inv.Get("ROQ").number();
  item.PKG = inv.Get("PKG").number();
  item.RECVD = inv.Get("RECVD").number();
  return item;
}

int CopiesOf(const LabelItem& item, const Copies& copies) {
  if (!copies.from_shipment) return copies.count;
  // With 12 pieces received the item gets 12 labels; with 0 or a negative number it still gets
  // one.
  return item.RECVD > 0 ? static_cast<int>(item.RECVD) : 1;
}

std::string PriceText(double price) {
  return ui::ALLTRIM(db::FormatNumber(price, 12, 2));
}

std::string WholeText(double n) {
  return ui::ALLTRIM(db::FormatNumber(n, 12, 0));
}

Status ForEachLabel(db::WorkArea& inv, const Copies& copies,
                    const std::function<bool(const LabelItem&)>& label) {
  while (!inv.Eof()) {
    if (inv.Get("PRTFLAG").logical()) {
      // Read once per record, so all copies of an item show the same values.
      LabelItem item = ReadLabelItem(inv);
      for (int n = CopiesOf(item, copies); n > 0; --n) {
        // Stopping is not a failure, so the status is OK; a caller that must tell a stopped run
        // from a complete one has to note it in its callback.
        if (!label(item)) return Status::OK();
      }
    }
    TILLORA_RETURN_IF_ERROR(inv.Skip());
  }
  return Status::OK();
}

}  // namespace tillora::labels
