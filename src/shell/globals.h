// The program-wide values: only what outlives one menu choice, or what the
// help and look-up keys read while another routine runs. Each says who writes
// and who reads it. What one routine hands to the routines it calls is passed
// to them instead. Elsewhere: the box and colour settings, `CM`, `CUR_ON`,
// `LOCHELP` and `PICKFL` live with the screen kit (ui::KitValues); whether printer output
// goes to a text file, and to which, is the printer's own state
// (con::Printer::redirected() and redirect_file()).
#pragma once

#include <string>
#include <string_view>

namespace tillora::shell {

struct Globals {
  // ---- The current location
  // Written by start-up, LOCSEL and NEWLOC (blank when none is chosen); read
  // by the bar, the location routines and every routine on the inventory.
  std::string XLOC = "   ";
  // XLOC + "INV" (data::LocationFiles): written with XLOC; read by CHKPROC,
  // the look-up key and every routine on the inventory.
  std::string LISTFL;
  // XLOC + "NAME", "CODE", "ALPHA", and the one of them for the sort order in
  // use: written by the sort-order set-up (start-up, SKEY, NEWLOC), INDXFL
  // first by start-up from the configuration; read by the look-up key, SKEY
  // and QUIT (which stores the sort order).
  std::string NAMEINDX;
  std::string CODEINDX;
  std::string ALPHAINDX;
  std::string INDXFL;
  // True until the first sort-order set-up, which start-up does silently:
  // cleared by SKEY, NEWLOC and start-up; read by SKEY (ask for the order or not).
  bool STARTUP = true;

  // ---- The signed-in user
  // Access level 1-3: written by PASSWORD; read by SYSACC, DELOC and ISDATA.
  int XPRV = 3;
  // Passwords are required: written by PASSWORD and SYSACCES; read by SYSACC
  // and QUIT (which stores it).
  bool XACTIVE = false;

  // ---- The bar
  // Item last chosen (1 Inventory ... 6 Exit): written and read by the main loop.
  int X_MENU = 1;
  // Redraw the whole screen and reset the bar to Inventory: set by start-up and
  // SETCOL/SETMONO; read and cleared by the main loop.
  bool NEWMENU = true;
  // A pull-down choice was taken, so the bar row is blanked before it is
  // redrawn: set by PullDown and LOC; read and cleared by MENU_BOX.
  bool TOOK = false;

  // ---- Read by the help and look-up keys
  // An entry field is being read (the keys switch the cursor back on): set by
  // the routines that read fields, cleared by them and by the main loop.
  bool INFIELD = false;
  // An item code or name is being typed, so the look-up key may paste one: set
  // and cleared by the routines that read them, cleared by the main loop.
  bool PASTECODE = false;
  bool PASTENAME = false;
  // Record number of the current item: written by the item searches; read by
  // the look-up key, which leaves the inventory on it.
  int SAVEREC = 1;
  // The fixed help text the help key shows instead of the context help: the
  // ordering methods, the text-editing keys after the context help. Set and
  // cleared by the routines that show those screens.
  bool ORHELP2 = false;
  bool TEXTHELP = false;
  // The customer look-up key picked a customer: written by LKUP2; read by the
  // point of sale that bound it.
  bool QUICKLOOKU = false;
};

// The rules drawn around the bar and across the screen, in code page 437:
// 80 x "─" on rows 22 and 24, 78 x "▀" and 78 x "▄" along the top and the
// bottom of the bar. BOXLINE2 is also drawn at row 3, column 1 by routines
// that clear the work area. They never change.
inline const std::string ENDLINE = std::string(80, '\xC4');
inline const std::string BOXLINE1 = std::string(78, '\xDF');
inline const std::string BOXLINE2 = std::string(78, '\xDC');
// The program's banner: at the right end of the bar (RTITLE) and centred on
// the title line of full screens (RCLIENT).
inline constexpr std::string_view RTITLE = "    TILLORA+    ";
inline constexpr std::string_view RCLIENT = RTITLE;

}  // namespace tillora::shell
