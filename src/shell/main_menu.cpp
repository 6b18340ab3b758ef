/*
 * Draws the bar and turns the user's choice into a routine name for RunRoutine. Globals carry
 * state from pass to pass: X_MENU is the item the bar opens on, NEWMENU asks for one full redraw,
 * TOOK asks MENU_BOX to wipe the prompt row, and a blank XLOC leads to the location chooser
 * instead of the bar. The loop looks at `ending` only as a pass begins.
 */
#include "shell/main_menu.h"

#include <array>

#include "platform/cp437.h"
#include "screen/console/key.h"
#include "screen/console/menu.h"
#include "screen/kit.h"
#include "screen/text_utils.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/locations.h"
#include "shell/pull_down.h"
#include "shell/routines.h"

namespace tillora::shell {

// The order is part of the logic: the menu's choice, counted from 1, indexes this table, and Exit
// must stay sixth because MainLoop falls back to 6.
const std::array<BarItem, 6> kBar = {{
    {3, " Inventory ", "   Maintain inventory, order stock", "LIS"},
    {16, " Sales ", "   Enter sales information or print price tags & bin labels", "INVMOD"},
    {25, " Reports ", "   Choose a report to print", "COMP"},
    {35, " Utility ", "   Run program utilities", "UTILS"},
    {45, " Access ", "   Control password levels of access", "SYSACC"},
    {54, " Exit ", "   Leave Tillora", "QUIT"},
}};

namespace {

constexpr char kBarRow[] =
    "█     Inventory   Sales   Reports   Utility   Access   Exit                    █";
// The banner at the right end of the bar.

void DrawBarEdges(App& app) {
  const std::string block(1, static_cast<char>(0xDB));  // █
  app.con.Say(1, 0, block + BOXLINE1 + block);
  app.con.Say(2, 0, block);
  app.con.Say(2, 79, block);
  app.con.Say(3, 0, block + BOXLINE2 + block);
}

// Rows 22 and 24, the location code, and the print-to-file note.
void DrawFooter(App& app) {
  bool colour = app.kit.v.CM;
  uint8_t rule = colour ? con::ParseColourPair("G/B", 0) : app.con.standard();
  app.con.Say(22, 0, ENDLINE, rule);
  app.con.Say(24, 0, ENDLINE, rule);
  // The location code and the print-to-file note: white on red, or the
  // monochrome set's frame colour.
  uint8_t note = con::ParseColourPair(colour ? "W/R" : "/W", 0);
  app.con.Say(22, 73, " " + app.g.XLOC + " ", note);
  if (app.printer.redirected()) {
    std::string text = " Print To File " + app.printer.redirect_file() + " ";
    // Right-aligned to end at column 77: a text of 20 characters starts at column 58.
    app.con.Say(24, 78 - static_cast<int>(text.size()), text, note);
  } else {
    app.con.Clear(0, 0, 0, 79);
  }
}

}  // namespace

bool LocationChosen(const App& app) {
  // Three blanks trim to nothing and count as no location.
  return ui::ALLTRIM(app.g.XLOC).size() >= 3;
}

void MENU_BOX(App& app) {
  ui::C1(app.kit);
  // The prompt row is wiped only on request, and the request is used up here.
  if (app.g.TOOK) {
    app.con.Clear(2, 1, 2, 78);
    app.g.TOOK = false;
  }
  DrawBarEdges(app);
  app.con.Clear(4, 0, 24, 79);
}

void DrawStartupBar(App& app) {
  DrawBarEdges(app);
  // Overwrites the row 2 edges just drawn; the title must follow, as it lies on top of this row.
  app.con.Say(2, 0, Cp437(kBarRow));
  uint8_t title = app.kit.v.CM ? con::ParseColourPair("w/g", 0) : app.con.standard();
  app.con.Say(2, 62, RTITLE, title);
}

void MainLoop(App& app) {
  Globals& g = app.g;
  while (!app.ending) {
    g.INFIELD = g.PASTENAME = g.PASTECODE = false;
    // What a choice left open is closed; a close that fails (the disk full
    // as a header is written) is said, not passed over.
    if (Status closed = app.db.CloseAll(); !closed.ok()) ShowFailure(app, closed);
    app.con.SetColour("");
    ui::C1(app.kit);
    ui::CURSOFF(app.kit);
    app.con.Clear(0, 0, 0, 79);

    // Without a location the bar is not drawn: the chooser comes back on each pass until one is
    // set or the program ends.
    if (!LocationChosen(app)) {
      LOCSEL(app);
      app.con.PushKey(con::keys::kEnter);
      continue;
    }
    if (g.NEWMENU) {
      g.NEWMENU = false;
      app.con.ClearScreen();
      // A new menu starts at the first item; TOOK makes MENU_BOX clear the prompt row below.
      g.X_MENU = 1;
      g.TOOK = true;
    }
    MENU_BOX(app);
    DrawFooter(app);
    if (!LocationChosen(app)) continue;

    A_KEYS(app);
    ui::CURSOFF(app.kit);
    std::vector<con::MenuPrompt> prompts;
    for (const BarItem& item : kBar) {
      prompts.push_back({2, item.col, std::string(item.text), std::string(item.message)});
    }
    uint8_t title = con::ParseColourPair(app.kit.v.CM ? "w+/g" : "/W", 0);
    app.con.Say(2, 62, RTITLE, title);
    int choice = con::MenuTo(app.con, prompts, g.X_MENU, "X_MENU");

    BindBarArrows(app);
    // A menu left without a choice gives 0 and is treated as Exit, so QUIT runs and the bar next
    // opens on item 6. A choice of 2 runs kBar[1], INVMOD.
    g.X_MENU = choice == 0 ? 6 : choice;
    app.con.Clear(23, 0, 23, 79);
    ui::INITSUP(app.kit);
    RunRoutine(app, kBar[g.X_MENU - 1].routine);
  }
}

}  // namespace tillora::shell
