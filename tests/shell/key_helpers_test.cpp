// The hot-key helpers other screens bind: each pushes keys for the form or
// editor that is reading.
#include <gtest/gtest.h>

#include <functional>

#include "screen/console/key.h"
#include "shell/key_helpers.h"
#include "support/shop_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

class KeyHelpersTest : public ShopTest {
 protected:
  // Takes the keys out of the type-ahead as it reads them, so the next helper in the loop starts
  // with an empty queue.
  std::vector<con::Key> Pushed(shell::App& app) {
    std::vector<con::Key> out;
    while (app.con.HasTypeAhead()) out.push_back(app.con.PollKey());
    return out;
  }
};

TEST_F(KeyHelpersTest, EachHelperPushesItsKeys) {
  shell::App& app = NewApp();
  struct Case {
    const char* name;
    std::function<void(shell::App&)> helper;
    // The order counts: CTRL_Y has to push Ctrl-Y before Ctrl-A.
    std::vector<int> keys;
  } cases[] = {
      {"RDEXIT2", shell::RDEXIT2, {keys::kCtrlC}},
      {"KEYS1", shell::KEYS1, {keys::kCtrlA}},
      {"CTRL_W", shell::CTRL_W, {keys::kCtrlW}},
      {"CTRL_B", shell::CTRL_B, {keys::kCtrlB}},
      {"CTRL_Y", shell::CTRL_Y, {keys::kCtrlY, keys::kCtrlA}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.helper(app);
    std::vector<int> codes;
    for (const con::Key& k : Pushed(app)) {
      codes.push_back(k.code);
      EXPECT_FALSE(k.nav);  // commands, not the navigation keys that share the codes
    }
    EXPECT_EQ(codes, c.keys);
  }
}

TEST_F(KeyHelpersTest, RdexitEndsTheCellEntryAndRepeatsTheMoveThatWasPressed) {
  shell::App& app = NewApp();
  for (int pressed : {keys::kUp, keys::kDown}) {
    // Bound anew on each pass, because RDEXIT removes both bindings whichever key was pressed.
    app.con.SetHotKey(keys::kUp, [&](const con::HotKeyContext&) { shell::RDEXIT(app); });
    app.con.SetHotKey(keys::kDown, [&](const con::HotKeyContext&) { shell::RDEXIT(app); });
    term_.Nav(pressed);
    // The move fires the hot key, and the wait returns the Enter that RDEXIT pushed. The repeated
    // move comes next; it arrives as an ordinary key only because the bindings are gone by then,
    // otherwise it would call RDEXIT again.
    EXPECT_EQ(app.con.WaitKey().code, keys::kEnter);
    EXPECT_EQ(app.con.WaitKey().code, pressed);
    EXPECT_FALSE(app.con.HasHotKey(keys::kUp));
    EXPECT_FALSE(app.con.HasHotKey(keys::kDown));
  }
}

TEST_F(KeyHelpersTest, TogInsertFlipsTheSharedModeAndShowsIt) {
  shell::App& app = NewApp();
  // "N/W" is attribute 0x70, unlike the 0x17 of the indicator, so the checks can tell whether the
  // caller's colour was used or lost.
  app.con.SetColour("N/W");
  EXPECT_EQ(shell::TOG_INSERT(app), 0);
  EXPECT_TRUE(app.con.settings().insert);
  EXPECT_EQ(app.con.screen().TextAt(0, 60, 3), "Ins");
  EXPECT_EQ(app.con.screen().at(0, 60).attr, 0x17);  // the normal colour
  EXPECT_EQ(app.con.standard(), 0x70);               // the caller's colour is back
  shell::TOG_INSERT(app);
  EXPECT_FALSE(app.con.settings().insert);
  // Switching back blanks the three cells of the indicator.
  EXPECT_EQ(app.con.screen().TextAt(0, 60, 3), "   ");
}

}  // namespace
}  // namespace tillora::testing
