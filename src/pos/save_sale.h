// F9: the sale saved, booked into the items, and the next sale set up.
#pragma once

#include "pos/pos_state.h"

namespace tillora::shell {
class App;
}

namespace tillora::pos {

// Saves the sale when it may be: it has lines; an invoice or slip not
// printed yet is confirmed as not needed; the user's access level is 2 or 3
// (level 1 is refused, and the sale stays). Every line is booked into its
// item, the client (with the client database on and a last name given) is
// written with the sale added to the purchase history, and the next invoice
// number is stored, all in one change of several records: a stop at any
// moment leaves either the whole sale saved or none of it (the next start
// says which). Then the day totals grow, the audit trail of print type 3
// gets the sale, and the form is set up for the next sale. A sale whose
// booking would not fit an item's figures is refused with a message and
// nothing is saved.
void SaveSale(shell::App& app, PosMode& mode, PosTables& tables);

// The form set up for a new sale after a save: the account number cleared,
// the next invoice number shown, the item area cleared, the client cleared
// and the automatic client search armed. Seller and method of payment stay.
void ResetSaleForm(shell::App& app, PosMode& mode);

}  // namespace tillora::pos
