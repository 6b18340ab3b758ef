// The 29 columns of the item grid: heading, field and edit template.
#pragma once

#include <array>
#include <string>

#include "data/engine/work_area.h"

namespace tillora::inventory {

struct GridColumn {
  enum class Kind {
    kPlain,
    kMark,      // MARK: PRTFLAG shown as Y/N, never edited
    kReceived,  // QTY RECVD: may be added to the on-hand quantity
    kSold,      // # SOLD: a quantity sold at a price
    kPrice,     // @ PRICE: that price
    kTotal,     // TOTAL: checked against the monthly sales
  };
  const char* heading;
  const char* field;
  const char* picture;  // the edit template ("" for dates)
  Kind kind = Kind::kPlain;
};

extern const std::array<GridColumn, 29> kGridColumns;

// What column `column` (0-based) of kGridColumns shows for the current
// record of `inv`: the field through its template (dates yy.mm.dd, logicals
// Y or N).
std::string CellText(const db::WorkArea& inv, size_t column);

}  // namespace tillora::inventory
