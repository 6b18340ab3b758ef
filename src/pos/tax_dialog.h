// T: choosing the taxes and charges the sales pay, while they are optional.
#pragma once

#include "pos/pos_settings.h"

namespace tillora::shell {
class App;
}

namespace tillora::pos {

// The choice box: the four taxes and charges with their rates, and the
// selection typed (up to 4 digits, the old one cleared by the first key). A
// selection ValidSelection refuses is cleared and asked again; Escape keeps
// the old one; an accepted one replaces XTC and the flags are derived again.
// Taxes and charges that are not optional are only told.
void ChooseTaxesAndCharges(shell::App& app, PosSettings& settings);

}  // namespace tillora::pos
