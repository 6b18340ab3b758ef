// The Utility, Access and Exit pull-downs and the Utility choices the shell
// carries out itself.
#pragma once

#include "shell/pull_down.h"

namespace tillora::shell {

class App;

// The tables of the three pull-downs. The Access and Exit choices name no
// routine: their pull-downs carry them out.
extern const PullDownMenu kUtilityMenu;
extern const PullDownMenu kAccessMenu;
extern const PullDownMenu kExitMenu;

// The Utility pull-down.
void UTILS(App& app);

// The Exit pull-down: " Yes  " ends the program after storing the sort order,
// the location and the protection switch in every configuration record.
void QUIT(App& app);

// Switch to the colour set (SETCOL; on a terminal without colour the
// monochrome set stays) or to the monochrome set (SETMONO): CM is set and
// stored in COLMONITOR of the first configuration record; the whole screen is
// redrawn at the next pass of the bar.
void SETCOL(App& app);
void SETMONO(App& app);

// Utility " Printer   ": printer output goes back to the printer, with the
// message "Output Re-Directed To Printer".
void ENDPRTFILE(App& app);

// Ends printing to a text file without a word: the redirection file is closed
// and printer output goes to the printer again; a failed close is shown.
// Nothing happens while printer output goes to the printer. ENDPRTFILE, the
// export, the print-to-file dialog and the text viewer all end it this way.
void EndPrintToFile(App& app);

}  // namespace tillora::shell
