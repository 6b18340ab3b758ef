// F1 help and the F3 look-up keys.
#pragma once

#include <string>

namespace tillora::shell {

class App;

// Binds F1 to HELP and F3 to the item look-up, the routine registered as
// "LOOKUP", for the whole run.
void BindHelpKeys(App& app);

// The help key: the fixed help boxes, or the help table's text for the
// interrupted routine and the field being read.
void HELP(App& app, const std::string& routine, int line, const std::string& variable);

// The look-up key for customers at the point of sale.
void LKUP2(App& app);

// The folder whose HELP.DBF is used: the program's directory when it has one,
// else the first folder of App::help_folders that has one; "" when none has.
std::string HelpFolder(App& app);

}  // namespace tillora::shell
