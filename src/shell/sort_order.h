// The sort order of the item screens and the location's index files.
#pragma once

#include <string>

namespace tillora::shell {

class App;

enum class SortOrder { kName, kAlpha, kCode };

// The sort order in use: the one of the location's indexes INDXFL names, or,
// before the first set-up, INDXFL as read from the configuration ("ALPHA..."
// alpha code, "CODE..." numeric code, anything else product name).
SortOrder CurrentSortOrder(const App& app);

// Sets NAMEINDX, CODEINDX, ALPHAINDX for XLOC and INDXFL for `order`.
void SetIndexNames(App& app, SortOrder order);

// Sets the sort order and the index names of the current location: after
// start-up it asks with the "SORT BY" menu, which Escape cannot leave; index
// files that are missing, unreadable or built on another key are rebuilt.
void SKEY(App& app);

// Rebuilds the current location's three indexes (after packing its inventory)
// under the wait box " Setting Up Indexes". A failure is reported; false then.
bool RE_INDEX(App& app);

}  // namespace tillora::shell
