// The item form: the full-screen layout of all item fields on which new items
// are entered and the edit screen shows and edits one item ("DISPLAY" and
// "GET" of BSHOP). It works on a working copy; writing it back is ItemCopy's.
#pragma once

#include <string>
#include <vector>

#include "data/engine/work_area.h"
#include "inventory/item_copy.h"
#include "inventory/year_to_date.h"
#include "screen/console/entry_form.h"

namespace tillora::shell {
class App;
}

namespace tillora::inventory {

// "DISPLAY": clears the screen and draws the form's frame (row 1 with the
// location code, the banner and today's date; the sides; row 23) and its
// labels and rules.
void DrawItemForm(shell::App& app);

// The form's entry fields over `copy`, in entry order: name, code, class,
// size, pack, costs, price, supplier, taxable, mark, the stock figures and
// dates, the four price slots, then Total and Gross, which are left out while
// a new item is entered (`adding`). Each with its template and range.
std::vector<con::GetField> ItemFormFields(ItemCopy& copy, bool adding);

// Rows 17-22 (columns 1-78) cleared, then the first six lines of `notes`,
// wrapped at 76 characters, at column 2.
void ShowItemNotes(shell::App& app, const std::string& notes);

// "GET" for showing only: the note of the current record of `inv` and every
// field over `copy`, in the entry colour, without reading them.
void ShowItemForm(shell::App& app, const db::WorkArea& inv, ItemCopy& copy, bool adding);

// "GET" read, the F4 of new-item entry and of the edit screen: row 24 shows
// "F1Help   F10Exit" with the arrows, the note of the current record and the
// fields are shown, and the fields are read with F10 ending the form and
// INFIELD set (F1 gives each field's help). Four price slots whose gross would
// not fit YTDGROSS are refused with a message and read again. Row 24 is
// cleared afterwards. Returns the key that ended the form; after Escape the
// copy is as it was before the call.
int ReadItemForm(shell::App& app, const db::WorkArea& inv, ItemCopy& copy, bool adding);

// The year-to-date total at row 14, column 67 (7 wide, no decimals) and the
// gross at row 15, column 64 (10 wide, 2 decimals), in the entry colour.
void ShowYearToDate(shell::App& app, const YearToDate& ytd);
// Blanks them: row 14 from column 65 to 73; "       .  " at row 15, column 64.
void BlankYearToDate(shell::App& app);

// The mark as Y or N where the form shows it (row 15, column 15).
void ShowMark(shell::App& app, bool mark);

// The message that four price slots give a gross too large for YTDGROSS.
void ShowGrossTooLarge(shell::App& app);

}  // namespace tillora::inventory
