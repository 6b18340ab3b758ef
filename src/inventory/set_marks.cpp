/*
 * Sets or flips PRTFLAG directly in the open table, going by record number when every record is to
 * change.
 */
#include "inventory/set_marks.h"

namespace tillora::inventory {

Status SetAllMarks(db::WorkArea& inv, bool mark, const std::function<void(uint32_t)>& progress) {
  const uint32_t count = inv.RecCount();
  for (uint32_t recno = 1; recno <= count; ++recno) {
    TILLORA_RETURN_IF_ERROR(inv.GoTo(recno));
    TILLORA_RETURN_IF_ERROR(inv.Put("PRTFLAG", db::Value::Logical(mark)));
    // An empty `progress` is allowed; with 25 records a given one hears 10 and 20.
    if (recno % 10 == 0 && progress) progress(recno);
  }
  return Status::OK();
}

Result<bool> ToggleMark(db::WorkArea& inv) {
  bool mark = !inv.Get("PRTFLAG").logical();
  TILLORA_RETURN_IF_ERROR(inv.Put("PRTFLAG", db::Value::Logical(mark)));
  return mark;
}

}  // namespace tillora::inventory
