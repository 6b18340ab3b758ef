// The item look-up of the F3 key.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::inventory {

// F3 while an item code (PASTECODE) or name (PASTENAME) is typed: a pick list
// of the current location's items in name order; the chosen item's code or
// name, full width, is typed into the field being read in place of what it
// held. The current work area
// is left holding the inventory ordered for that field (ALPHAINDX for a code,
// NAMEINDX for a name) on record SAVEREC. Registered as "LOOKUP", which the
// shell's F3 key runs.
void LOOKUP(shell::App& app);

}  // namespace tillora::inventory
