/*
 * Runs the question, vertical menu and entry dialogs against scripted keys. Each dialog call
 * returns only when it has been answered, so keys and Then callbacks are queued first; a callback
 * runs when the dialog reaches it and checks the screen while the box is still up. After the call
 * the test checks the result, and ExpectRestored checks that the screen and colour are back and
 * that no key is left over. A key left in the queue would answer the next dialog.
 */
#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/cp437.h"
#include "screen/menu_v.h"
#include "screen/one_read.h"
#include "screen/question.h"

namespace tillora::ui {
namespace {

using con::keys::kEnter;
using con::keys::kEscape;
using db::Value;

class DialogTest : public KitTest {
 protected:
  // The copy is taken last, so it includes the pattern and the message row. Changing the screen
  // later in a test would make ExpectRestored fail.
  void SetUp() override {
    FillPattern();
    C1(kit_);
    con_.Say(23, 0, "message row");
    before_ = con_.screen();
  }
  // After the dialog: the screen as it was (an entry dialog leaves no
  // insert-mode indicator on row 0), in the caller's colour.
  void ExpectRestored() {
    EXPECT_EQ(con_.screen(), before_);
    EXPECT_EQ(con_.standard(), 0x17);
    EXPECT_EQ(term_.pending(), 0u) << "keys left unread";
  }

  con::ScreenBuffer before_;
};

const std::string kQuit = "  Do You Want To Quit ?";

// The answers are centred in the box: " YES ", two blanks and " NO " take 11 columns, and 23 +
// INT((27 - 11) / 2) = 31. The second answer starts 5 + 2 columns further on, at 38.
TEST_F(DialogTest, QuestionDefaultPlacementAndLightBar) {
  term_.Then([&] {
    // LEN 23: left INT(35 - 11.5) = 23, w = 27; rows 12-15, columns 23-50.
    EXPECT_EQ(Shown(12, 23, 1), "╓");
    EXPECT_EQ(Shown(12, 50, 1), "╖");
    EXPECT_EQ(Shown(15, 23, 28), "╙──────────────────────────╜");
    EXPECT_EQ(Shown(13, 24, 23), kQuit);
    EXPECT_EQ(Shown(14, 31, 11), " YES    NO ");
    EXPECT_EQ(ShownAttr(14, 31), 0x0F);  // the light bar on the first answer
    EXPECT_EQ(ShownAttr(14, 38), 0x70);
    EXPECT_EQ(Shown(23, 0, 11), "message row");
  });
  term_.Nav(con::keys::kRight);
  term_.Then([&] {
    EXPECT_EQ(ShownAttr(14, 31), 0x70);
    EXPECT_EQ(ShownAttr(14, 38), 0x0F);
  });
  term_.Nav(con::keys::kLeft).Key(kEnter);
  EXPECT_TRUE(MSG_YN(kit_, kQuit));
  ExpectRestored();
  EXPECT_FALSE(con_.cursor_visible());
}

// A letter answers at once, in either case, without Enter. Down moves the light bar just as Right
// does, and Escape means no wherever the bar stands.
TEST_F(DialogTest, QuestionAnswersByKey) {
  struct Case {
    std::vector<int> keys;
    bool yes;
  };
  const Case cases[] = {
      {{kEnter}, true}, {{kEscape}, false}, {{con::keys::kDown, kEnter}, false},
      {{'n'}, false},   {{'Y'}, true},      {{con::keys::kRight, kEscape}, false},
  };
  for (const Case& c : cases) {
    for (int k : c.keys) term_.Key(k);
    EXPECT_EQ(MSG_YN(kit_, kQuit), c.yes) << "first key " << c.keys[0];
    ExpectRestored();
  }
}

TEST_F(DialogTest, QuestionAtAGivenPlaceAndWithGivenAnswers) {
  term_.Then([&] {
    EXPECT_EQ(Shown(15, 8, 1), "╓");
    EXPECT_EQ(Shown(16, 9, 23), kQuit);
    EXPECT_EQ(Shown(17, 16, 11), " YES    NO ");
    EXPECT_EQ(Shown(18, 35, 1), "╜");
  });
  // The given place is the top left corner; the width is still worked out from the text, so the
  // right edge is at 8 + 27 = 35.
  term_.Key(kEscape);
  EXPECT_FALSE(MSG_YN(kit_, kQuit, 15, 8));
  ExpectRestored();

  const std::string look = " Look For Files Ending with .TXT  Or .DOC ?";  // LEN 43
  term_.Then([&] {
    // left INT(35 - 21.5) = 13, w = 47; answers at INT(13 + INT((47 - 12) / 2)) = 30.
    EXPECT_EQ(Shown(13, 14, 43), look);
    EXPECT_EQ(Shown(14, 30, 12), " TXT    DOC ");
    EXPECT_EQ(Shown(15, 60, 1), "╜");
  });
  term_.Nav(con::keys::kRight).Key(kEnter);
  // The result says which answer was picked, not what it means: true for the first, false for the
  // second. Here " DOC " gives false.
  EXPECT_FALSE(MSG_YN(kit_, look, " TXT ", " DOC "));
  ExpectRestored();

  const std::string del = "  Files For SL1 Will Be Deleted - Do You Want To Proceed ?";
  term_.Then([&] {
    EXPECT_EQ(Shown(3, 2, 1), "╓");
    EXPECT_EQ(Shown(4, 3, 10), del.substr(0, 10));
  });
  term_.Key(kEnter);
  // Enter on the untouched light bar returns true although the answer reads No, so a caller that
  // puts No first must treat true as a refusal.
  EXPECT_TRUE(MSG_YN(kit_, del, " No ", " Yes ", 3, 2));  // " No " is the first answer
  ExpectRestored();

  term_.Then([&] {
    // w = max(2 + 3 + 2 + 3 + 2, 4 + 1) = 12; the answers at INT(5 + INT((12 - 8) / 2)).
    EXPECT_EQ(Shown(2, 5, 13), "╓───────────╖");
    EXPECT_EQ(Shown(3, 6, 1), "?");
    EXPECT_EQ(Shown(4, 7, 8), " A    B ");
  });
  // The letter is matched against the given answers, so B picks " B " as N picks " NO ".
  term_.Key('B');
  EXPECT_FALSE(MSG_YN(kit_, "?", 2, 5, " A ", " B "));
  ExpectRestored();
}

const std::vector<std::string> kLocationMenu = {" Change Location ", " New Location    ",
                                                " Delete Location ", " Quit            "};

// The result counts from 1, which leaves 0 for Escape and for a menu with nothing to choose
// between. The box is the choice width plus 3: 30 + 17 + 2 = 49 for the right edge.
TEST_F(DialogTest, VerticalMenuLayoutChoiceAndEscape) {
  term_.Then([&] {
    // L = 17: left INT(62 / 2 - 1) = 30, right 49; rows 5 to 6 + 4.
    EXPECT_EQ(Shown(5, 30, 20), "╓┤ SELECT ├────────╖");
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(Shown(5 + k, 32, 17), kLocationMenu[k - 1]);
    EXPECT_EQ(Shown(10, 30, 20), "╙──────────────────╜");
    EXPECT_EQ(ShownAttr(6, 32), 0x0F);
    EXPECT_EQ(ShownAttr(7, 32), 0x70);
    EXPECT_EQ(Shown(23, 0, 11), "message row");  // no message line
  });
  term_.Nav(con::keys::kDown).Key(kEnter);
  EXPECT_EQ(MENU_V(kit_, Cp437("┤ SELECT ├"), kLocationMenu), 2);
  ExpectRestored();
  // Unlike a question or an entry dialog, the menu leaves the cursor visible.
  EXPECT_TRUE(con_.cursor_visible());

  term_.Nav(con::keys::kDown).Key(kEscape);
  EXPECT_EQ(MENU_V(kit_, Cp437("┤ SELECT ├"), kLocationMenu), 0);
  ExpectRestored();

  // No key is queued here, so the call must return without reading one. A single choice is not
  // picked on the caller's behalf.
  EXPECT_EQ(MENU_V(kit_, "one", {" Only "}), 0);  // fewer than two: at once
  EXPECT_EQ(MENU_V(kit_, "none", {}), 0);
  ExpectRestored();
}

TEST_F(DialogTest, VerticalMenuShowsAtMostFifteenChoices) {
  std::vector<std::string> choices;
  for (int i = 1; i <= 17; ++i) choices.push_back(" Choice " + std::to_string(100 + i) + " ");
  term_.Then([&] {
    // L = 12: left INT(67 / 2 - 1) = 32; rows 5 to 6 + 15.
    EXPECT_EQ(Shown(20, 34, 12), " Choice 115 ");
    EXPECT_EQ(Shown(21, 32, 1), "╙");
  });
  // Up from the first choice goes to the fifteenth, not the seventeenth; the last two cannot be
  // reached.
  term_.Nav(con::keys::kUp).Key(kEnter);  // wraps to the last shown
  EXPECT_EQ(MENU_V(kit_, "", choices), 15);
  ExpectRestored();
}

// The depth d is two rows an entry plus 2, centred on row 13: one entry gives rows 11 to 15. The
// prompt sits on row 12 with its field on the row below.
TEST_F(DialogTest, OneReadGeometryAndTheVariableKeepsWhatWasTyped) {
  Value aloc = Value::Char("   ");
  std::vector<ReadEntry> entries = {{"New Location Code (F1 For Help)", "aloc", &aloc, "!!!"}};
  term_.Then([&] {
    // d = 4, w = 33: rows 11-15, columns 24-58.
    EXPECT_EQ(Shown(11, 24, 1), "╓");
    EXPECT_EQ(Shown(15, 58, 1), "╜");
    EXPECT_EQ(Shown(12, 26, 31), "New Location Code (F1 For Help)");
    EXPECT_EQ(term_.cursor().row, 13);
    EXPECT_EQ(term_.cursor().col, 26);
    EXPECT_TRUE(term_.cursor().visible);
    EXPECT_EQ(con_.reading_variable(), "ALOC");
  });
  // The "!!!" picture turns the typed letters into capitals, and the unfilled third place stays
  // blank. Enter, the key that ended the read, is the return value.
  term_.Type("ab").Key(kEnter);
  EXPECT_EQ(ONE_READ(kit_, entries), kEnter);
  EXPECT_EQ(aloc.text(), "AB ");
  ExpectRestored();
  EXPECT_FALSE(con_.cursor_visible());
  EXPECT_FALSE(kit_.v.CUR_ON);

  // The field starts with "AB " from the first read. The typed x changes the field on the screen
  // but never reaches the variable.
  term_.Type("x").Key(kEscape);
  EXPECT_EQ(ONE_READ(kit_, entries), kEscape);
  EXPECT_EQ(aloc.text(), "AB ");  // Escape leaves it
  ExpectRestored();
}

TEST_F(DialogTest, OneReadOfSeveralEntriesTakesTheFirstFour) {
  Value qty = Value::Number(0, 10, 0);
  Value name = Value::Char("ab");
  Value a = Value::Char("a"), b = Value::Char("b"), c = Value::Char("c");
  std::vector<ReadEntry> two = {{"Quantity", "xqty", &qty, "99999"},
                                {"Name", "xname", &name, "XX"}};
  term_.Then([&] {
    // d = 6, w = 12 (the number's ten characters + 2): rows 10-16, columns 34-47.
    EXPECT_EQ(Shown(10, 34, 1), "╓");
    EXPECT_EQ(Shown(16, 47, 1), "╜");
    EXPECT_EQ(Shown(11, 36, 8), "Quantity");
    EXPECT_EQ(Shown(13, 36, 4), "Name");
    EXPECT_EQ(term_.cursor().row, 12);
  });
  term_.Type("12").Key(kEnter);
  term_.Then([&] { EXPECT_EQ(term_.cursor().row, 14); });
  // Filling the last field ends the read without Enter. An Enter queued here would be left unread
  // and fail ExpectRestored.
  term_.Type("cd");
  ONE_READ(kit_, two);
  EXPECT_EQ(qty.number(), 12);
  EXPECT_EQ(name.text(), "cd");
  ExpectRestored();

  Value total = Value::Number(0, 10, 0);  // qty now shows as its picture: "   12"
  std::vector<ReadEntry> five = {{"1", "a", &a, "X"},
                                 {"2", "b", &b, "X"},
                                 {"3", "c", &c, "X"},
                                 {"4", "total", &total, "99999"},
                                 {"5", "name", &name, "XX"}};
  // Four entries give d = 2 * 4 + 2, so the bottom edge at row 18 shows that no room was made for
  // a fifth.
  term_.Then([&] {
    // d = 10: rows 8-18; the fifth entry is not read.
    EXPECT_EQ(Shown(8, 34, 1), "╓");
    EXPECT_EQ(Shown(18, 34, 1), "╙");
    EXPECT_EQ(Shown(15, 36, 1), "4");
  });
  // One Escape on the first entry closes the whole dialog; the other three are not visited.
  term_.Key(kEscape);
  ONE_READ(kit_, five);
  ExpectRestored();

  // With no entries there is nothing to read, and 0 comes back without a key.
  EXPECT_EQ(ONE_READ(kit_, {}), 0);
  ExpectRestored();
}

}  // namespace
}  // namespace tillora::ui
