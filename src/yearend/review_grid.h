// The grid of the review of a closed year: one summary table's items in
// rows, their figures in columns, each cell correctable in place.
#pragma once

#include <string>

#include "data/engine/work_area.h"

namespace tillora::shell {
class App;
}

namespace tillora::yearend {

// The summary fields the grid shows, in its column order: PLU "CODE", PROD
// "ITEM", SIZE "SIZE", YTDTOTAL " SALES", YTDGROSS " GROSS", AVPRICE "AVG
// PRICE", then JANACT ... DECACT " JAN" ... " DEC".
struct ReviewColumn {
  const char* heading;
  const char* field;
};
inline constexpr ReviewColumn kReviewColumns[] = {
    {"CODE", "PLU"},        {"ITEM", "PROD"},         {"SIZE", "SIZE"},   {" SALES", "YTDTOTAL"},
    {" GROSS", "YTDGROSS"}, {"AVG PRICE", "AVPRICE"}, {" JAN", "JANACT"}, {" FEB", "FEBACT"},
    {" MAR", "MARACT"},     {" APR", "APRACT"},       {" MAY", "MAYACT"}, {" JUN", "JUNACT"},
    {" JUL", "JULACT"},     {" AUG", "AUGACT"},       {" SEP", "SEPACT"}, {" OCT", "OCTACT"},
    {" NOV", "NOVACT"},     {" DEC", "DECACT"}};

// The grid on the summary table `file` open in `summary`, from its first
// record in the order of its index, until Escape or F10, which clear the
// screen. Row 0 names the file ("Review File " + file, centred), row 1 holds
// the program's banner in a rule, the grid fills rows 3-23 inside a double
// frame, and row 24 shows "F1Help   F4Print   F6Lock   F10Exit" with the
// arrows at column 39. Keys: the grid's movements and pans; F1 its help;
// F4 prints the item (ReviewPrintout); F6 locks the columns up to the
// highlighted one when it is one of the first four ("Columns Frozen At n"
// on row 0), or unlocks them, or else shows how to (MSGFREEZE); Ins the
// insert mode; Enter or a data key corrects the cell in place, for a user
// of access level 2 or more (the browse-only message once per review
// otherwise), the value written into the summary table at once, Up or Down
// ending the entry and moving on, Escape leaving the value as it was. An
// empty table has no item to print or correct.
void ReviewGrid(shell::App& app, db::WorkArea& summary, const std::string& file);

}  // namespace tillora::yearend
