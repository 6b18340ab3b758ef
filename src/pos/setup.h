// SETUP: the point-of-sale settings of the current location, edited in its
// record of the location list (access level 3; the mode menu checks it).
#pragma once

#include "pos/pos_settings.h"

namespace tillora::shell {
class App;
}

namespace tillora::pos {

// The kind of printer output is chosen first (Escape there ends the set-up
// and changes nothing) and stored at once; then the set-up form: the taxes,
// charges, whether they are optional, the next invoice number, the invoice
// header and footer, top margin, centring, copies, exit totals, page eject and
// the client database. Every field changed is stored when the form ends
// other than by Escape. `settings` is read again from the record afterwards.
// A location missing from the list is told ("Data File Error - ...").
void SETUP(shell::App& app, PosSettings& settings);

// "Data File Error - &xloc Not Found", "In TILLOC.DBF": the current location
// has no record in the location list.
void ShowLocationMissing(shell::App& app);

}  // namespace tillora::pos
