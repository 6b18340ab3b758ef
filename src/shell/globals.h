// The program-wide values every routine shares, created at start-up with their
// start values and kept until the program ends. The box and colour settings,
// `CM`, `CUR_ON` and `LOCHELP` live with the screen kit (ui::KitValues).
#pragma once

#include <string>

namespace tillora::shell {

struct Globals {
  std::string XLOC = "   ";  // current store location, blank when none is chosen
  std::string LISTFL;        // its inventory table: XLOC + "INV"
  std::string NAMEINDX;      // its three indexes (XLOC + "NAME", "CODE", "ALPHA")
  std::string CODEINDX;
  std::string ALPHAINDX;
  std::string INDXFL;    // index of the chosen sort order
  bool STARTUP = true;   // the first sort-order set-up is still to come
  int XPRV = 3;          // access level of the signed-in user, 1-3
  bool XACTIVE = false;  // passwords are required
  bool PRFILE = false;   // printer output goes to a text file
  std::string ADDFL;     // the name of that file
  int X_MENU = 1;        // item of the main bar last chosen (1 Inventory ... 6 Exit)
  int ANS1 = 1;          // choice in the open pull-down
  bool NEWMENU = true;   // redraw the whole screen and reset the bar to Inventory
  bool TOOK = false;     // a pull-down choice was taken: blank the bar row
  std::string ENDLINE = std::string(80, '\xC4');   // 80 x "─", rows 22 and 24
  std::string BOXLINE1 = std::string(78, '\xDF');  // 78 x "▀", top edge of the bar
  std::string BOXLINE2 = std::string(78, '\xDC');  // 78 x "▄", bottom edge of the bar
  std::string RTITLE = "    TILLORA+    ";
  std::string RCLIENT = "    TILLORA+    ";
  bool INFIELD = false;    // an entry field is being read
  bool PASTECODE = false;  // an item code is being typed (the look-up may paste one)
  bool PASTENAME = false;  // an item name is being typed
  int SAVEREC = 1;         // record number of the current item
  bool FND = false;        // the last item search found an item
  std::string ACTIONFL;    // action selector of the item form and the user dialogs
  bool ADDING = false;     // a new item is being entered
  bool NEWAD = false;
  std::string NEWPLU;
  bool BRWSING = false;
  bool SWITCHED = false;
  std::string ORDERFL;    // order file in use
  int OM = 0;             // month of a monthly order
  bool FINALREP = false;  // the year-end closing prints its final sales report
  bool ORHELP2 = false;   // which fixed help text F1 shows
  bool TEXTHELP = false;
  bool PICKFL = false;
  bool NOEDIT = false;
  bool QUICKLOOKU = false;  // the customer look-up picked a customer        // a grid has not yet
                            // told a level-1 user it is browse-only
};

}  // namespace tillora::shell
