// Store locations: choosing, creating and deleting them, and the guard that
// keeps functions away from an empty inventory.
#pragma once

#include <string>
#include <string_view>

namespace tillora::shell {

class App;

// The Location menu of the Utility pull-down.
void LOC(App& app);
// Lets the user choose the current location; XLOC is blank when none was chosen.
void LOCSEL(App& app);
// Creates a location; on success it is the current one.
void NEWLOC(App& app);
// Deletes a location (access level 3 only).
void DELOC(App& app);
// Runs the routine named `routine` only when the current inventory has at
// least one record; otherwise says that it is empty. A name no routine is
// registered under gets "This Choice Is Not Available Yet" (AvailableRoutine)
// before the inventory is looked at.
void CHKPROC(App& app, std::string_view routine);

// Makes the inventory of location XLOC one of the current format: an older
// one is converted under a wait box. False when that failed (reported).
bool UpgradeIfOld(App& app);

// True when `code` (three characters as typed or stored) may be a location
// code: the first character A-Z, the last not blank, nothing that would
// change where its file names point (no slash, backslash, dot or control
// character), and none of the extensions of the shop's own files (DBF, DBT,
// NTX, CFG, TXT, DTA, HDR, in any case), which its order files would share.
bool ValidLocationCode(std::string_view code);

}  // namespace tillora::shell
