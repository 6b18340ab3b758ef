// The file chooser: the files matching a pattern, listed with size, date and
// time in a box, one of them picked on a light bar.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/status.h"
#include "screen/kit.h"

namespace tillora::ui {

// Lets the user pick one of the files matching the DOS wildcard `pattern`
// ("*.*" when empty), which may have a folder in front ("/media/a/*.*",
// "data/ZRP*.*"). Returns the picked file's whole name as the folder lists it,
// without the folder, so it names that file and no other whatever its length;
// "" on Escape, and "" after the message "Sorry - No Files Found" when nothing
// matches (a folder that does not exist holds no files). A listing that fails
// otherwise is the failed Status, before anything is drawn.
//
// Box: a top row below 0 or above 20 becomes 6; a left column below 0 becomes
// 0 and one beyond 37 (wide) or 66 (narrow) that limit, so the box stays on
// the screen; a bottom row below top + 2 or above 24 becomes 20, and at least
// top + 2. With fewer files than bottom - top the bottom row is top + files +
// 1. The right column is left + 42 (wide) or left + 13 (narrow). The box is
// MAKEBOX(top, left, bottom, right, C_POPCOL, 3); the entries (ChooserEntry,
// in the listing's name order) fill its inside, each cut to the box's width,
// on a light bar (con::ListPick: arrows, PgUp/PgDn, Home/End, a letter goes to
// the next name beginning with it, Enter picks, Escape cancels). The callers
// draw the column heading at row top - 1 themselves ("FILE NAME         SIZE
// DATE      TIME" from column left + 1 for the wide entries).
//
// While it runs, kit.v.PICKFL is set, so the help key shows how to choose a
// file; it is cleared on every return. The box is closed and the colour
// restored.
Result<std::string> CHOOSEFL(Kit& kit, std::string_view pattern, int top, int left, int bottom,
                             bool wide = true);

// One entry of the list, in code page 437. Narrow: the name padded to 12.
// Wide: the name padded to 12, the size in "  ##,###,###  " (right-aligned,
// thousands separated by commas), the date as yy.mm.dd, two blanks and the
// time as hh:mm; 41 characters. A name longer than 12 is kept whole and
// pushes the rest right; a size too long for its ten places takes the blanks
// before it (and then one after it) rather than lose a digit.
std::string ChooserEntry(const DirEntry& file, bool wide);

}  // namespace tillora::ui
