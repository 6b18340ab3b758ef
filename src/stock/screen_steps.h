// The steps the stock movement screens share: the cleared work area, the
// yes/no questions that Escape answers by leaving, the item code prompt and
// look-up. A movement is made through the change journal with
// shell::CommitChange.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/work_area.h"
#include "platform/status.h"
#include "screen/one_read.h"

namespace tillora::shell {
class App;
}

namespace tillora::stock {

// Work area numbers of the stock screens.
inline constexpr int kInventoryArea = 1;    // the item's location (the current one, or "from")
inline constexpr int kDestinationArea = 2;  // the location a transfer moves stock to

// BOXLINE2 at row 3, column 1; rows 4-21 cleared.
void ClearWorkArea(shell::App& app);

// `question` in the yes/no box: true for YES, false for NO, nullopt when it
// was left with Escape.
std::optional<bool> AskYesNo(shell::App& app, std::string_view question);

// Opens the current location's inventory in `area` with its indexes, the
// alpha-code index first, so that codes are looked up in it and the F3 list
// finds it current. A failure is shown; false then.
bool OpenInventoryByCode(shell::App& app, db::WorkArea& area);

// A one-field dialog with `prompt` over a 10-character item code forced to
// upper case; F3 types a code from the item list into it (PASTECODE). The
// code as typed, blank-padded to 10; nullopt for Escape or an empty code.
std::optional<std::string> ReadItemCode(shell::App& app, std::string_view prompt);

// Goes to the item whose PLU is exactly `code` (blank-padded to 10) in the
// controlling index of `area`. False when there is none.
Result<bool> FindItem(db::WorkArea& area, const std::string& code);

// ONE_READ with a full field needing Enter to be left; the key that ended it.
int ReadConfirmed(shell::App& app, const std::vector<ui::ReadEntry>& entries);

// A whole number without leading blanks ("-5"), and an amount with two
// decimals ("4.99").
std::string Whole(double n);
std::string Money(double n);

// Today in the upper-cased long form of audit trail headings ("DECEMBER 20, 2026").
std::string HeadingDate(shell::App& app);

}  // namespace tillora::stock
