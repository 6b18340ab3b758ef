// The text viewer: the page, every key, files without CR LF, control
// characters, short files, and the screen given back.
#include "utilities/text_viewer.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "screen/console/key.h"
#include "support/temp_dir.h"
#include "utilities_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

class TextViewerTest : public UtilitiesTest {
 protected:
  void SetUp() override { MakeShop({"SL1"}); }

  // Views `name`: the keys scripted so far, then Escape.
  void View(const std::string& name) {
    // KFREAD returns once it reads Escape, and the script gives that when it runs out. Tests
    // therefore queue their keys and snapshots before calling this.
    shell::App& app = Prepared();
    utilities::KFREAD(app, name);
  }
  // Snapshot `snap`, row `row`, without its trailing blanks.
  std::string Shown(size_t snap, int row) {
    std::string text = SnapRow(snap, row);
    // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the result is an
    // empty string and no special case is needed.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // Each key in turn, a snapshot after each.
  void KeysWithSnaps(std::initializer_list<int> nav_keys) {
    for (int k : nav_keys) term_.Nav(k).Snap();
  }
};

TEST_F(TextViewerTest, AShortFileShowsItsLinesThenBlankRowsAndTheKeyLine) {
  WriteFileBytes(dir_.file("SHORT.TXT"), "first line\r\nsecond\tline\x01\r\n");
  term_.Snap();
  // With the first snapshot this makes four. None of the three keys may move a file that fits on
  // the page, so the loop below expects the same picture each time.
  KeysWithSnaps({keys::kDown, keys::kPgDn, keys::kEnd});
  View("SHORT.TXT");
  for (size_t snap = 0; snap < 4; ++snap) {
    SCOPED_TRACE(snap);
    EXPECT_EQ(Shown(snap, 0), "first line");
    EXPECT_EQ(Shown(snap, 1), "second○line☺") << "a tab and 0x01 as their glyphs";
    for (int row = 2; row < 24; ++row) EXPECT_EQ(Shown(snap, row), "") << row;
  }
  // The 53 characters of the key line stand between 13 and 14 blanks, which fills the 80 columns
  // of the bottom row.
  EXPECT_EQ(SnapRow(0, 24), std::string(13, ' ') +
                                "←↑↓→   PgUp  -  PgDn  -  Home  -  End  -  ESC To Exit" +
                                std::string(14, ' '));
  EXPECT_EQ(term_.snapshots()[0].at(0, 0).attr, 0x1E) << "RG+/B on the colour set";
  EXPECT_EQ(term_.snapshots()[0].at(24, 0).attr, 0x71) << "the frame colour";
}

TEST_F(TextViewerTest, TheScreenIsGivenBackAndTheCursorSwitchedOn) {
  WriteFileBytes(dir_.file("SHORT.TXT"), "first line\r\n");
  shell::App& app = Prepared();
  app.con.Say(10, 10, "UNDERNEATH");
  app.con.Refresh();
  // A copy of the frame, taken after Refresh has put UNDERNEATH on the terminal and before the
  // viewer covers it.
  const con::ScreenBuffer before = term_.frame();
  term_.Snap();
  utilities::KFREAD(app, "SHORT.TXT");
  // The viewer gives back the console's screen. This Refresh brings it to the terminal, whose rows
  // are then compared, the key line's row included.
  app.con.Refresh();
  EXPECT_EQ(Shown(0, 0), "first line");
  for (int row = 0; row < 25; ++row) EXPECT_EQ(Row(row), before.RowText(row)) << row;
  EXPECT_TRUE(app.con.cursor_visible());
}

TEST_F(TextViewerTest, AFileWithoutCrLfIsOneLineScrolledSideways) {
  // A bare LF does not end a line, so the whole file is one: 203 characters, then LF, "unix" and
  // LF, 209 in all. The 10 blanks make it 219.
  const std::string line = std::string(100, 'a') + std::string(100, 'b') + "END";  // 203
  WriteFileBytes(dir_.file("WIDE.TXT"), line + "\nunix\n");
  term_.Snap();
  // Snapshot 1 is one step right (column 6), 2 one step back, and 3 a further Left that has
  // nowhere to go. Snapshots 4 to 6 follow the 30 Rights, a Left and a Down.
  KeysWithSnaps({keys::kRight, keys::kLeft, keys::kLeft});
  for (int i = 0; i < 30; ++i) term_.Nav(keys::kRight);
  term_.Snap();
  term_.Nav(keys::kLeft).Snap();
  term_.Nav(keys::kDown).Snap();
  View("WIDE.TXT");
  const std::string all = line + "\nunix\n" + std::string(10, ' ');
  auto from = [&](size_t column) {  // 80 characters from `column` (1: the first)
    // From column 141 just 79 of the 219 characters are left, so the part is padded to the full 80
    // before it is compared.
    std::string part = all.substr(column - 1, 80);
    part.resize(80, ' ');
    return Utf8(part);
  };
  EXPECT_EQ(SnapRow(0, 0), from(1));
  EXPECT_EQ(SnapRow(0, 1), std::string(80, ' '));
  EXPECT_EQ(SnapRow(1, 0), from(6));
  EXPECT_EQ(SnapRow(2, 0), from(1));
  EXPECT_EQ(SnapRow(3, 0), from(1)) << "never left of the first column";
  // The line with its 10 blanks is 219 long: the offset grows while it
  // reaches past the right edge, up to 141.
  EXPECT_EQ(SnapRow(4, 0), from(141));
  EXPECT_EQ(SnapRow(5, 0), from(136));
  EXPECT_EQ(SnapRow(6, 0), from(136)) << "Down does nothing once the end is read";
}

TEST_F(TextViewerTest, TheKeysPageThroughALongFile) {
  std::string text;
  for (int i = 1; i <= 60; ++i) {
    char line[16];
    std::snprintf(line, sizeof line, "LINE %02d", i);
    text += (i == 30 || i == 31 ? std::string() : std::string(line)) + "\r\n";
  }
  WriteFileBytes(dir_.file("LONG.TXT"), text);
  term_.Snap();                                                       // 0
  KeysWithSnaps({keys::kDown, keys::kUp, keys::kUp,                   // 1-3
                 keys::kPgDn, keys::kPgDn, keys::kDown, keys::kPgUp,  // 4-7
                 keys::kEnd, keys::kDown});                           // 8-9
  for (int i = 0; i < 8; ++i) term_.Nav(keys::kUp);
  term_.Snap();                   // 10
  term_.Nav(keys::kHome).Snap();  // 11
  // A key the viewer has no use for must neither move the page nor close it.
  term_.Key('x').Snap();          // 12
  View("LONG.TXT");
  struct Case {
    size_t snap;
    const char* top;
    const char* bottom;
  } cases[] = {
      {0, "LINE 01", "LINE 24"},  {1, "LINE 02", "LINE 25"},
      {2, "LINE 01", "LINE 24"},  {3, "LINE 01", "LINE 24"},  // already the first line
      {4, "LINE 25", "LINE 48"},  {5, "LINE 38", ""},         // the end was read: a blank last line
      {6, "LINE 38", ""},                                     // Down does nothing more
      {7, "LINE 14", "LINE 37"},  {8, "LINE 37", "LINE 60"},
      {9, "LINE 37", "LINE 60"},   // End leaves the end read
      {10, "LINE 29", "LINE 52"},  // back over the two empty lines
      {11, "LINE 01", "LINE 24"}, {12, "LINE 01", "LINE 24"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.snap);
    EXPECT_EQ(Shown(c.snap, 0), c.top);
    EXPECT_EQ(Shown(c.snap, 23), c.bottom);
  }
  EXPECT_EQ(Shown(10, 1), "");
  EXPECT_EQ(Shown(10, 2), "");
  EXPECT_EQ(Shown(10, 3), "LINE 32");
}

// A last line without CR LF, however short, is a line of the last page.
TEST_F(TextViewerTest, EndShowsALastLineWithoutCrLf) {
  // The one-character tail is the shortest last line there can be, the case most easily taken for
  // no line at all.
  for (const std::string last : {"z", "LAST"}) {
    SCOPED_TRACE(last);
    std::string text;
    for (int i = 1; i <= 30; ++i) text += "LINE " + std::to_string(10 + i) + "\r\n";
    WriteFileBytes(dir_.file("TAIL.TXT"), text + last);
    // Snapshots from the first tail stay in the list, so the second is checked from this index on.
    const size_t first = term_.snapshots().size();
    term_.Nav(keys::kEnd).Snap();
    term_.Nav(keys::kUp).Snap();
    View("TAIL.TXT");
    EXPECT_EQ(Shown(first, 0), "LINE 18");
    EXPECT_EQ(Shown(first, 22), "LINE 40");
    EXPECT_EQ(Shown(first, 23), last);
    EXPECT_EQ(Shown(first + 1, 0), "LINE 17");
    EXPECT_EQ(Shown(first + 1, 23), "LINE 40");
  }
}

TEST_F(TextViewerTest, AFileThatCannotBeOpenedIsReported) {
  term_.Snap();
  View("MISSING.TXT");
  EXPECT_TRUE(SnapHas(0, "Error opening file : MISSING.TXT"));
}

TEST_F(TextViewerTest, OnTheMonochromeSetLinesAreInTheNormalColour) {
  WriteFileBytes(dir_.file("SHORT.TXT"), "first line\r\n");
  shell::App& app = Prepared();
  // The set is changed on the app that KFREAD is given, which is why this test calls it directly:
  // View would ask for its app again. On the colour set the same cell is 0x1E.
  app.kit.v.CM = false;
  term_.Snap();
  utilities::KFREAD(app, "SHORT.TXT");
  EXPECT_EQ(term_.snapshots()[0].at(0, 0).attr, 0x07);
}

}  // namespace
}  // namespace tillora::testing
