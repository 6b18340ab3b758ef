// New Item: adding items to the current location's inventory on the item
// form, one after another, each new one blank or a copy of the last.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::inventory {

// ADDREC: for a user of access level 2 or more. Each item is a record
// appended before anything is typed; F4 edits it on the item form, F8 enters
// its sales history, F9 its note, F10 asks whether to save it. A saved item
// needs a name and a price of at least 0.01 and a code no other item has (a
// blank code is allowed); an entry not saved or refused is marked deleted.
// The SELECT menu then offers the next item, blank or copied from the last
// (without its code and monthly sales), or Quit, which packs the table
// (removing every record marked deleted) and rebuilds its indexes.
void ADDREC(shell::App& app);

}  // namespace tillora::inventory
