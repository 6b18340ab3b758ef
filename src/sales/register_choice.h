// The Auto choice of the Sales pull-down: a register file chosen and imported.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::sales {

// PLUREAD: asks for the folder of the cash register's data files (offered as
// the program's folder), lists its "ZRP*.*" files in the file chooser and
// imports the one picked (ImportRegisterFile). Escape, a folder of fewer than
// two characters or no pick ends it; a folder without register files (or
// one that does not exist) gets "No Data Files Found".
void PLUREAD(shell::App& app);

}  // namespace tillora::sales
