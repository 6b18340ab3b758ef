// The dialog kit's context and its colour, cursor and screen routines.
//
// Every routine of the kit is a free function taking the Kit first; the Kit
// holds the console, the work areas and the file services, and the
// program-wide values the kit reads and sets. The shell embeds one Kit for
// the whole run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/engine/workspace.h"
#include "platform/file_system.h"
#include "screen/console/console.h"

namespace tillora::ui {

struct KitValues {  // program-wide values the kit reads and sets
  std::string C_FRAME, C_POPCOL;
  int C_SHADATT = 8, C_SHADPOS = 3;
  bool C_XPLODE = true;
  bool CM = true;        // colour set in use (false: monochrome set)
  bool CUR_ON = false;   // kept by CURSON/CURSOFF
  bool LOCHELP = false;  // the pick list's F1 shows the location help
  // The help key shows how to choose a file: set and cleared by CHOOSEFL;
  // read by the shell's help.
  bool PICKFL = false;
  std::string wait_box;  // handle of the open PLSWAIT box ("" when none)
};

class Kit {
 public:
  // Sets the box settings (INITSUP).
  Kit(con::Console& con, db::Workspace& db, FileSystem& fs);
  con::Console& con;
  db::Workspace& db;
  FileSystem& fs;
  KitValues v;
};

// The box settings: C_FRAME "╓─╖║╜─╙║  ", C_POPCOL "N/W,W+/N,,,W+/N ",
// C_SHADATT 8, C_SHADPOS 3, C_XPLODE true. The box routines call it first.
void INITSUP(Kit& kit);

// ---- Colours (set the current colour from the colour or monochrome set, CM)
void C1(Kit& kit);    // normal:  "W/B,R/W"            | "W,N/W"
void C2(Kit& kit);    // frame:   "B/W"                | "/W"
void C3(Kit& kit);    // bright:  "W+/B"               | "W+"
void C7(Kit& kit);    // grid:    "B/BG,B/W,,,W+/BG"   | unchanged
void CGET(Kit& kit);  // entry:   "W/B,N/W,,,W+/B"     | "W/N,N/W,,,W+/N"
// A colour with all five pairs spelt out ("N/W,W+/N,N/N,N/N,W+/N"): setting
// it again restores every pair, where the text a colour was set with may have
// left some to the colour before.
std::string FullColourText(const con::Colour& colour);
// Attribute byte (background * 16 + foreground) of the current colour's
// first and second pair.
int STANDARD(Kit& kit);
int ENHANCED(Kit& kit);

// ---- Cursor and screen
void CURSON(Kit& kit);
void CURSOFF(Kit& kit);
// Clears the screen in the current colour; with an attribute every cell then
// gets it (and with a character, that character).
void CLS(Kit& kit, std::optional<int> attr = std::nullopt,
         std::optional<std::string_view> fill = std::nullopt);
// Writes `text` centred on `row` (column INT((80 - LEN) / 2)) in the current
// colour and returns it.
std::string CENTER(Kit& kit, int row, std::string_view text);
// Rings the console bell n times (once when n is below 2); returns n, or 1
// when n is below 2.
int BEEP(Kit& kit, int n = 1);
// Today as FORMDATE shows a date ("May  5, 1993").
std::string FORMDATE(Kit& kit);

}  // namespace tillora::ui
