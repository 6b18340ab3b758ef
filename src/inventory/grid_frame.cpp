/*
 * Paints the fixed surroundings of the browse grid and shows its help. DrawGridFrame lays down the
 * box and the two corners of row 1; TOPLINE then fills the 78 columns between those corners and
 * can be called again for another record without redrawing the frame. The help pages are boxes
 * laid over the screen and taken off again after a key.
 */
#include "inventory/grid_frame.h"

#include <string>

#include "inventory/delete_box.h"
#include "inventory/screen_parts.h"
#include "platform/cp437.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/text_utils.h"
#include "screen/video.h"
#include "shell/app.h"

namespace tillora::inventory {
namespace {

using shell::App;
namespace keys = con::keys;

// Columns 1 to 78 of row 1, which leaves columns 0 and 79 to the corners from DrawGridFrame.
constexpr int kTitleWidth = 78;

// Shows one page and waits for a key. What MAKEBOX returns must be handed to UNBOX to take the box
// away again. The caller picks a prompt row below the last text line and inside the box.
void ShowHelpPage(App& app, int bottom, const char* const* lines, int count, int first_row,
                  const char* prompt, int prompt_row) {
  std::string box = ui::MAKEBOX(app.kit, 2, 2, bottom, 76, app.kit.v.C_POPCOL);
  for (int i = 0; i < count; ++i) {
    // An empty line is not written but still takes up its row, which makes the gaps between
    // paragraphs.
    if (lines[i][0] != '\0') app.con.Say(first_row + i, 3, lines[i]);
  }
  app.con.Say(prompt_row, 3, prompt);
  app.con.WaitKey();
  ui::UNBOX(app.kit, box);
}

}  // namespace

// The frame around the grid, in the grid colour: a double top at row 2 under
// the title line of row 1, joined to the rule under the headings at row 4.
void DrawGridFrame(App& app) {
  ui::BXX(app.con, 2, 0, 23, 79, app.con.standard(), 0, 0, Cp437("╒═╕│╛═╘│"));
  app.con.Say(1, 0, Cp437("┌"));
  app.con.Say(1, 79, Cp437("┐"));
  // Has to come after the box: at row 2 the tees replace its upper corners, so that the sides run
  // on up to row 1.
  for (int row : {2, 4}) {
    app.con.Say(row, 0, Cp437("╞"));
    app.con.Say(row, 79, Cp437("╡"));
  }
}

// FLINE: the grid's key line.
void FLINE(App& app) {
  // In code page 437 the four bytes are the left, down, up and right arrows.
  ShowKeyLine(app, "F1Help F2View F3Find F4Print F5Dele F6Lock F7Mark F8Hist F9Text F10Exit",
              {{74, '\x1B'}, {75, '\x19'}, {76, '\x18'}, {77, '\x1A'}});
}

// TOPLINE: row 1 names the highlighted item, centred in a rule; row 0 shows
// whether it is marked deleted.
void TOPLINE(App& app, const db::WorkArea& inv) {
  // Item HAMMER, size 16OZ and code H100 give " HAMMER 16OZ   Code:H100 ", 25 characters. A blank
  // size or code is left out together with its label and spacing.
  std::string title = " " + ui::ALLTRIM(inv.Get("PROD").text()) + " ";
  std::string size = ui::ALLTRIM(inv.Get("SIZE").text());
  if (!size.empty()) title += " " + size + " ";
  std::string code = ui::ALLTRIM(inv.Get("PLU").text());
  if (!code.empty()) title += "  Code:" + code + " ";
  // Cutting comes first because the lengths below are unsigned: a title over 78 characters would
  // make the subtraction wrap round.
  title = title.substr(0, kTitleWidth);
  // For a 25-character title this is 26, and 27 rule characters follow on the right. The row is
  // thus written over its full width and nothing of a longer earlier title remains.
  const size_t left = (kTitleWidth - title.size()) / 2;
  const char rule = static_cast<char>(0xC4);  // ─
  app.con.Say(
      1, 1, std::string(left, rule) + title + std::string(kTitleWidth - left - title.size(), rule));
  ShowDeletedMarker(app, inv);
}

void ShowGridHelp(App& app) {
  // Lasts until the function returns, so that F1 pressed at a prompt does not open the help on top
  // of itself.
  con::Console::HotKeyPause no_help(app.con, keys::kF1);
  static const char* const kPage1[] = {
      "                              THE BROWSE WINDOW",
      "",
      "> You can use this window to scan and edit all the data in your records.",
      "",
      "> Use these keys to move around:",
      "",
      "     RIGHT ARROW, LEFT ARROW, UP ARROW, DOWN ARROW, CTRL-RIGHT ARROW,",
      "     CTRL-LEFT ARROW, PAGEUP, PAGEDOWN, CTRL-PAGEUP, CTRL-PAGEDOWN,",
      "     HOME, END, CTRL-HOME, CTRL-END",
      "",
      "> To edit your data, move the highlight to any field and start typing.",
      "",
      "> Press ENTER to accept your entry or press ESCAPE to revert.",
      "",
      "> If you press DOWN ARROW or UP ARROW instead of ENTER to accept your",
      "entry the highlight will automatically move to the next row."};
  static const char* const kPage2[] = {
      "                        THE BROWSE WINDOW (continued)",
      "",
      "> Press F2 to change to single record view.",
      "> Press F3 to find an item by name or code.",
      "> Press F4 to print the current item record.",
      "> Press F5 to delete the current item. It will not be removed from the",
      "inventory records until the next time the records are indexed. Pressing",
      "F5 again will un-delete the item.",
      "> Press F6 to lock the current column in place as you scroll the rest.",
      "This applies only to columns 2,3 & 4. Press F6 again to unlock.",
      "> Press F7 to toggel the Mark for an item to Y for Yes and N for No.",
      "Use the Mark to identify items for which you want to print price tags or",
      "bin labels. It is also used to select the items to be included in the",
      "combined sales / inventory report.",
      "> Press F8 to view and edit the sales history of the current item.",
      "> Press F9 to edit the text field for the current item.",
      "> Press F10 to exit."};
  // The counts must equal the array sizes, since the lines are read by count. Page one fills rows
  // 3 to 18, page two rows 3 to 19.
  ShowHelpPage(app, 21, kPage1, 16, 3, "Press a key for more information...", 20);
  ShowHelpPage(app, 22, kPage2, 17, 3, "Press a key...", 21);
}

}  // namespace tillora::inventory
