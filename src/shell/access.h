// Users, passwords and access levels.
#pragma once

#include <string_view>

namespace tillora::shell {

class App;

// Sign-in at start-up: sets XACTIVE and XPRV. With protection on, three tries
// at the password; after the third wrong one the program ends (false).
bool PASSWORD(App& app);

// The Access pull-down.
void SYSACC(App& app);

// Carries out `action`: "CHANGE", "ADD", "REMOVE", "ACTIVATE" or "DISABLE".
void SYSACCES(App& app, std::string_view action);

// The data-key test of the editable grids: at levels 2 and 3 true for a key
// code from 32 to 248 other than 219 and ";"; at level 1 always false, and
// while `noedit` is set (a grid sets it when it starts) the browse-only message
// is shown and `noedit` cleared, so the user is told once per grid.
bool ISDATA(App& app, int key, bool& noedit);

// Whether `key` opens the entry of an editable grid's cell: Enter at levels 2
// and 3, or a data key (ISDATA, which tells a browse-only user once per grid).
bool MayEditCell(App& app, int key, bool& noedit);

// Whether the signed-in user may change the shop's data (stock, orders, the
// year's figures): access level 2 or 3. Level 1 may only browse, and is told
// so ("Sorry - You Have Browse Priviledges Only").
bool MayChangeData(App& app);

}  // namespace tillora::shell
