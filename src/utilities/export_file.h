// The export files: a location's items with their sales figures as text that
// spreadsheets and other programs read. No screen is involved.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/engine/work_area.h"
#include "platform/status.h"

namespace tillora::utilities {

enum class ExportFigures {
  kWeekly,   // WK1 ... WK53
  kMonthly,  // JANACT ... DECACT, then JANLST ... DECLST
};

enum class ExportLayout {
  // The table engine's comma-delimited text (db::WorkArea::CopyToDelimited:
  // texts without their trailing blanks in double quotes, a double quote
  // inside doubled; numbers without leading blanks as their field shows
  // them) after a first line of column names (ExportHeader); every line, the
  // first included, ends with CR CR LF.
  kNamedColumns,
  // The same lines without the names, ending CR LF.
  kCommaDelimited,
  // The table engine's fixed-width text (db::WorkArea::CopyToSdf): each field
  // at its full width, no separators, lines ending CR LF.
  kFixedWidth,
};

// The inventory fields exported, in order: PROD, PLU, SIZE, YTDTOTAL,
// YTDGROSS, then the weeks (58 fields) or this year's and last year's months
// (29 fields).
std::vector<std::string> ExportFields(ExportFigures figures);

// The first line of kNamedColumns, without its line end: "Item","Code",
// "Size","Sold","Gross", then "W1" ... "W53", or "Jan" ... "Dec" followed by
// YR1, then by YR2. YR1 is the last two digits of `year` without a leading
// zero; YR2 is one less, 99 when YR1 is 0 (2000: "Jan0" ... "Dec99").
std::string ExportHeader(ExportFigures figures, int year);

// Writes every record of the inventory open in `inv`, in its order from the
// first (records marked deleted too, unless the workspace skips them), to
// `file` in `layout`; `year` is the system year for the column names. The
// file is built under a temporary name and replaces an existing one only when
// complete, so a failure leaves that one as it was. The record pointer ends
// at the end of the table.
Status WriteExport(db::WorkArea& inv, std::string_view file, ExportFigures figures,
                   ExportLayout layout, int year);

}  // namespace tillora::utilities
