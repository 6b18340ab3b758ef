/*
 * Fills in the kit's box settings and provides its colour, cursor, screen and bell routines on top
 * of the console. The colour routines choose their text by kit.v.CM, and the cursor routines
 * record in kit.v.CUR_ON what they told the console.
 */
#include "screen/kit.h"

#include "platform/cp437.h"
#include "screen/date_utils.h"
#include "screen/video.h"
#include "screen/xbase_int.h"

namespace tillora::ui {

Kit::Kit(con::Console& console, db::Workspace& workspace, FileSystem& files)
    : con(console), db(workspace), fs(files) {
  INITSUP(*this);
}

// Overwrites the settings each time, so a changed popup colour or shadow lasts only until the next
// call. CM, CUR_ON and the other values are left alone.
void INITSUP(Kit& kit) {
  static const std::string kFrame = Cp437("╓─╖║╜─╙║  ");
  kit.v.C_FRAME = kFrame;
  kit.v.C_POPCOL = "N/W,W+/N,,,W+/N ";
  kit.v.C_SHADATT = 8;
  kit.v.C_SHADPOS = 3;
  kit.v.C_XPLODE = true;
}

void C1(Kit& kit) {
  kit.con.SetColour(kit.v.CM ? "W/B,R/W" : "W,N/W");
}
void C2(Kit& kit) {
  kit.con.SetColour(kit.v.CM ? "B/W" : "/W");
}
void C3(Kit& kit) {
  kit.con.SetColour(kit.v.CM ? "W+/B" : "W+");
}
void C7(Kit& kit) {
  if (kit.v.CM) kit.con.SetColour("B/BG,B/W,,,W+/BG");
}
void CGET(Kit& kit) {
  kit.con.SetColour(kit.v.CM ? "W/B,N/W,,,W+/B" : "W/N,N/W,,,W+/N");
}

std::string FullColourText(const con::Colour& colour) {
  static constexpr const char* kLetters[8] = {"N", "B", "G", "BG", "R", "RB", "GR", "W"};
  std::string out;
  for (uint8_t attr : colour.pairs) {
    if (!out.empty()) out += ',';
    // The low three bits are the foreground letter and 0x08 its "+"; the next three above are the
    // background and 0x80 its "*". So 0x1F becomes "W+/B" and 0x9F "W+/B*".
    out += kLetters[attr & 7];
    if (attr & 0x08) out += '+';
    out += '/';
    out += kLetters[(attr >> 4) & 7];
    if (attr & 0x80) out += '*';
  }
  return out;
}

int STANDARD(Kit& kit) {
  return kit.con.standard();
}
int ENHANCED(Kit& kit) {
  return kit.con.enhanced();
}

void CURSON(Kit& kit) {
  kit.con.SetCursorVisible(true);
  kit.v.CUR_ON = true;
}

void CURSOFF(Kit& kit) {
  kit.con.SetCursorVisible(false);
  kit.v.CUR_ON = false;
}

void CLS(Kit& kit, std::optional<int> attr, std::optional<std::string_view> fill) {
  kit.con.ClearScreen();
  if (attr) {
    ATT(kit.con, 0, 0, con::ScreenBuffer::kRows - 1, con::ScreenBuffer::kCols - 1, *attr, fill);
  }
}

std::string CENTER(Kit& kit, int row, std::string_view text) {
  // Worked out in double because the unsigned size would wrap for text longer than 80. Eleven
  // characters give INT(34.5), column 34.
  kit.con.Say(row, INT((80 - static_cast<double>(text.size())) / 2), text);
  return std::string(text);
}

int BEEP(Kit& kit, int n) {
  if (n < 2) n = 1;
  for (int i = 0; i < n; ++i) kit.con.Bell();
  return n;
}

std::string FORMDATE(Kit& kit) {
  return FORMDATE(kit.con.clock().Today());
}

}  // namespace tillora::ui
