// The menu bar across the top of the screen and the main loop around it.
#pragma once

#include <array>
#include <string_view>

namespace tillora::shell {

class App;

// One item of the bar: prompt at row 2, column `col`; its row-23 message; the
// registered routine (a pull-down) it runs.
struct BarItem {
  int col = 0;
  std::string_view text;
  std::string_view message;
  std::string_view routine;
};
extern const std::array<BarItem, 6> kBar;

// Redraws the frame of the bar and clears the work area (rows 4-24).
void MENU_BOX(App& app);

// Draws the bar as start-up shows it once, before the main loop.
void DrawStartupBar(App& app);

// Runs the bar until the program ends: each pass closes all tables, redraws
// the frame, lets the user pick a pull-down and runs it.
void MainLoop(App& app);

// True when XLOC holds a location code (three characters, not blank).
bool LocationChosen(const App& app);

}  // namespace tillora::shell
