// The Utility and Exit pull-downs and the colour switch.
#pragma once

namespace tillora::shell {

class App;

// The Utility pull-down.
void UTILS(App& app);

// The Exit pull-down: " Yes  " ends the program after storing the sort order,
// the location and the protection switch in every configuration record.
void QUIT(App& app);

// Switch to the colour set (SETCOL) or the monochrome set (SETMONO): CM is set
// and stored in COLMONITOR of the first configuration record; the whole screen
// is redrawn at the next pass of the bar.
void SETCOL(App& app);
void SETMONO(App& app);

}  // namespace tillora::shell
