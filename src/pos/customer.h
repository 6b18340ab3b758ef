// CUSTOMER: the client block of the sale form with the client database on.
// Its actions are the calls below: the labels of the form's display, the
// values cleared (INITIAL), loaded from a record and shown highlighted
// (RETRIEVE, with ClientOf), and read from the keyboard with F2 (GET and the
// form around it). The values go into the client's record when the sale is
// saved (REPLACE, with ClientWrites).
#pragma once

#include "data/engine/work_area.h"
#include "platform/status.h"
#include "pos/pos_state.h"

namespace tillora::shell {
class App;
}

namespace tillora::pos {

// Opens the client table in `clients` with its last-name index, as the
// client database works on it.
Status OpenClients(db::WorkArea& clients);

// The client labels on rows 3-6.
void DrawClientLabels(shell::App& app);

// The client values in their places; highlighted after a client was found or
// picked.
void ShowClient(shell::App& app, const ClientValues& client, bool highlighted = false);

// INITIAL: the sale's client values blanked, on screen too.
void ClearClient(shell::App& app, Sale& sale);

// F2: the ten client fields read in order (F10 ends keeping what was typed,
// F3 picks a client from the client table, Escape returns to the sale form
// with the values as they were). A client picked is loaded at once. After an
// entry ended otherwise, with a last name given, no company, city or street,
// and the automatic search still armed, the search runs once for the sale:
// a stored client of that last and first name fills in the rest. `clients` is
// the client table with its index, or a closed area (the look-up closes an
// empty table), which F3 opens again.
Status EnterClient(shell::App& app, Sale& sale, db::WorkArea& clients);

}  // namespace tillora::pos
