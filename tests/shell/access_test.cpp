// Sign-in, the Access pull-down and the access levels.
#include <gtest/gtest.h>

#include "screen/console/key.h"
#include "shell/access.h"
#include "shell/password_digest.h"
#include "support/shop_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;
using db::Value;

// Drives the program with scripted keys: a test queues keys and Snap() marks first, then
// RunProgram() consumes them, and the snapshots and the records of tillora.cfg are checked
// afterwards.
class AccessTest : public ShopTest {
 protected:
  void SetUp() override { MakeShop({"SL1"}); }

  // Replaces the users with (name, clear password, level) records.
  void SetUsers(const std::vector<std::tuple<std::string, std::string, int>>& users, bool active,
                bool digest = true) {
    // Writes the table directly instead of going through the dialogs. A failed ASSERT ends only
    // this helper, not the test that called it.
    db::Workspace ws(*fs_, clock_);
    db::WorkArea& area = ws.Select(1);
    ASSERT_TRUE(area.Use("tillora.cfg").ok());
    ASSERT_TRUE(area.Zap().ok());
    for (const auto& [name, password, level] : users) {
      ASSERT_TRUE(area.AppendBlank().ok());
      ASSERT_TRUE(area.Put("USERNAM", Value::Char(name)).ok());
      // The digest is made from the name as well as the password, so the name must be the one
      // stored in the same record.
      std::string stored = digest ? shell::PasswordDigest(name, password) : password;
      ASSERT_TRUE(area.Put("P_WORD", Value::Char(stored)).ok());
      ASSERT_TRUE(area.Put("PRV", Value::Number(level, 1)).ok());
      ASSERT_TRUE(area.Put("ACTIVE", Value::Logical(active)).ok());
      ASSERT_TRUE(area.Put("COLMONITOR", Value::Logical(true)).ok());
      ASSERT_TRUE(area.Put("SORTBY", Value::Char("CODE")).ok());
      // SL1 is the one location that SetUp() creates.
      ASSERT_TRUE(area.Put("LOC", Value::Char("SL1")).ok());
    }
    ASSERT_TRUE(area.Close().ok());
  }

  // From the Inventory pull-down that start-up opens, to the Access pull-down.
  void ToAccess() {
    // Utility is three moves to the right of Inventory, and Access is one further.
    for (int i = 0; i < 4; ++i) term_.Nav(keys::kRight);
  }
};

TEST_F(AccessTest, WithProtectionOffOnlyProtectIsAvailable) {
  term_.Idle();
  ToAccess();
  for (int choice : {'A', 'D', 'C'}) {
    // The letter picks the prompt, Snap() catches the message, and Enter dismisses it.
    term_.Key(choice).Snap().Key(keys::kEnter);
    term_.Key(keys::kEnter);  // back on the bar, on Access: open it again
  }
  // Closes the pull-down first, because QuitFromBar() starts from the menu bar.
  term_.Key(keys::kEscape);
  QuitFromBar();
  RunProgram();
  ASSERT_EQ(term_.snapshots().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(SnapHas(i, "That Command Is Not Available")) << i;
    EXPECT_TRUE(SnapHas(i, "When The Password Requirement")) << i;
    EXPECT_TRUE(SnapHas(i, "Is Not Active")) << i;
  }
}

TEST_F(AccessTest, ProtectTakesEffectAtTheNextStartAndThreeWrongPasswordsEndIt) {
  term_.Idle();
  ToAccess();
  term_.Key('P').Snap().Key(keys::kEnter);
  QuitFromBar();
  RunProgram();
  EXPECT_TRUE(SnapHas(0, "The Password Requirement Will Be Active"));
  EXPECT_TRUE(SnapHas(0, "When The System Is Re-Started"));
  // The switch is stored in the record during this run, but it is the second run below that asks
  // for a password.
  EXPECT_TRUE(ConfigField(1, "ACTIVE").logical());

  term_.Idle();
  for (int attempt = 0; attempt < 3; ++attempt) {
    term_.Snap().Type("WRONG").Key(keys::kEnter);
    // Only the first two failures have a message to dismiss; the third ends the program, so no key
    // is queued for it.
    if (attempt < 2) term_.Snap().Key(keys::kEnter);
  }
  // The second run's snapshots start here: the prompt is at `before` and the message after the
  // first wrong password at `before + 1`.
  size_t before = term_.snapshots().size();
  RunProgram();
  EXPECT_TRUE(app_->ending);
  EXPECT_TRUE(SnapHas(before, " Access To Sales And Inventory Records."));
  EXPECT_EQ(term_.snapshots()[before].TextAt(7, 20, 35), "     Please Type Your Password Now.");
  EXPECT_TRUE(SnapHas(before, "Enter Up To 10 Characters"));
  EXPECT_TRUE(SnapHas(before + 1, "INVALID PASSWORD"));
  EXPECT_TRUE(SnapHas(before + 1, "TRY AGAIN!"));
  // The typed password is never shown.
  for (size_t i = before; i < term_.snapshots().size(); ++i) EXPECT_FALSE(SnapHas(i, "WRONG"));
  // After the forced end the row is blank again and the cursor is shown.
  EXPECT_EQ(Row(12), std::string(80, ' '));
  EXPECT_TRUE(term_.cursor().visible);
}

// The sign-in dialog draws nothing on row 0: the background stays whole.
TEST_F(AccessTest, SignInLeavesTheBackgroundOfRowZeroAlone) {
  SetUsers({{"ANN", "SECRET", 3}}, true);
  // Lower case is typed against a stored "SECRET", so the sign-in has to ignore case. The Escape
  // closes the pull-down that start-up opens.
  term_.Idle().Snap().Type("secret").Key(keys::kEnter).Key(keys::kEscape);
  QuitFromBar();
  RunProgram();
  ASSERT_TRUE(SnapHas(0, "Enter Up To 10 Characters"));
  EXPECT_EQ(SnapRow(0, 0), Repeat("▒", 80));
  for (int col = 0; col < 80; ++col) EXPECT_EQ(term_.snapshots()[0].at(0, col).attr, 1) << col;
}

TEST_F(AccessTest, TheFirstUserWhosePasswordMatchesDecidesTheLevel) {
  // ANN and BOB share a password with different levels: the result must be 2, from the earlier
  // record, not the higher 3.
  SetUsers({{"ANN", "SAME", 2}, {"BOB", "SAME", 3}, {"CAT", "OTHER", 1}}, true);
  term_.Idle().Type("same").Key(keys::kEnter).Key(keys::kEscape);
  QuitFromBar();
  RunProgram();
  EXPECT_EQ(app_->g.XPRV, 2);
}

TEST_F(AccessTest, AClearPasswordFromAnOlderInstallationSignsInAndIsThenADigest) {
  SetUsers({{"OWNER", "SECRET", 3}}, true, /*digest=*/false);
  term_.Idle().Type("SECRET").Key(keys::kEnter).Key(keys::kEscape);
  QuitFromBar();
  RunProgram();
  EXPECT_EQ(app_->g.XPRV, 3);
  // Read after the run, so it shows that signing in replaced the clear text in the record.
  std::string stored = ConfigField(1, "P_WORD").text();
  EXPECT_TRUE(shell::IsPasswordDigest(stored)) << stored;
  EXPECT_EQ(stored.find("SECRET"), std::string::npos);
  EXPECT_TRUE(shell::PasswordMatches(stored, "OWNER", "SECRET"));
}

// What each prompt of the Access pull-down answers at each level.
TEST_F(AccessTest, TheAccessRulesByLevel) {
  struct Case {
    int level;
    int key;
    const char* first_line;
  } cases[] = {
      {1, 'A', "Sorry - You Do Not Have The Access"},
      {1, 'D', "Sorry - You Do Not Have The Access"},
      {1, 'C', "You will be asked to type your current password"},
      {1, 'U', "Sorry - You Do Not Have The Access"},
      {2, 'A', "Sorry - You Do Not Have The Access"},
      {2, 'C', "You will be asked to type your current password"},
      {2, 'U', "Sorry - You Do Not Have The Access"},
      {3, 'C', "You will be asked to type your current password"},
      {3, 'U', "Passwords Will Not Be Needed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + static_cast<char>(c.key));
    // The table is rebuilt for every case, since the 'U' case at level 3 changes ACTIVE.
    SetUsers({{"USER", "PASS" + std::to_string(c.level), c.level}}, true);
    term_.Idle().Type("PASS" + std::to_string(c.level)).Key(keys::kEnter);
    ToAccess();
    term_.Key(c.key).Snap().Key(keys::kEnter);
    // Only the password change goes on to a further dialog after its first message, so it needs
    // two more keys to get back.
    if (c.key == 'C') term_.Key(keys::kEscape).Key(keys::kEnter);  // Escape, "Invalid Password"
    QuitFromBar();
    // Snapshots pile up over the cases; this is the index of the one the coming run will take.
    size_t snap = term_.snapshots().size();
    RunProgram();
    EXPECT_TRUE(SnapHas(snap, c.first_line));
    // Protection goes off only for 'U' at level 3; in the other eight cases ACTIVE stays true.
    EXPECT_EQ(ConfigField(1, "ACTIVE").logical(), c.key != 'U' || c.level < 3);
  }
}

TEST_F(AccessTest, AddUserHoldsTheLevelToOneToThree) {
  SetUsers({{"BOSS", "BOSSPW", 3}}, true);
  struct Case {
    const char* level;
    // Typed level and level stored: 0 is raised to 1, 5 is lowered to 3, and 2 is kept.
    int stored;
  } cases[] = {{"0", 1}, {"5", 3}, {"2", 2}};
  for (const Case& c : cases) {
    term_.Idle().Type("BOSSPW").Key(keys::kEnter);
    ToAccess();
    term_.Key('A');
    term_.Type(std::string("CLERK") + c.level).Key(keys::kEnter);
    term_.Type(c.level).Key(keys::kEnter);  // confirm is on in the Access dialogs
    term_.Type("CLERKPW").Key(keys::kEnter);
    term_.Snap().Key(keys::kEnter);
    QuitFromBar();
    size_t snap = term_.snapshots().size();
    RunProgram();
    // The users are set up once, before the loop, so each pass adds one record and the new user is
    // the last.
    uint32_t n = RecordCount("tillora.cfg");
    // USERNAM is ten wide: "CLERK0" has six characters and is followed by four blanks.
    EXPECT_EQ(ConfigField(n, "USERNAM").text(), std::string("CLERK") + c.level + "    ");
    EXPECT_EQ(ConfigField(n, "PRV").number(), c.stored);
    EXPECT_EQ(ConfigField(n, "LOC").text(), "SL1");
    EXPECT_TRUE(shell::PasswordMatches(ConfigField(n, "P_WORD").text(),
                                       std::string("CLERK") + c.level, "CLERKPW"));
    EXPECT_TRUE(SnapHas(snap, "New User Added"));
    // The message must give the level as stored, not as typed.
    EXPECT_TRUE(SnapHas(snap, "Access Level - " + std::to_string(c.stored)));
  }
}

// The protection switch is read from the first record at start-up: a user added
// while passwords are required carries it, so removing the users before them
// (with the program then stopped before Exit) cannot switch protection off.
TEST_F(AccessTest, ANewUserCarriesTheProtectionSwitch) {
  SetUsers({{"BOSS", "BOSSPW", 3}}, true);
  // SYSACCES is called directly here, without the sign-in, so the globals that sign-in would have
  // left are set by hand.
  shell::App& app = AppAt("SL1");
  app.g.XACTIVE = true;
  app.g.XPRV = 3;
  app.con.settings().confirm = true;  // as the Access pull-down reads its dialogs
  term_.Type("CLERK").Key(keys::kEnter).Type("2").Key(keys::kEnter);
  // The first Enter ends the password, the second dismisses the closing message.
  term_.Type("CLERKPW").Key(keys::kEnter).Key(keys::kEnter);
  shell::SYSACCES(app, "ADD");
  ASSERT_EQ(RecordCount("tillora.cfg"), 2u);
  EXPECT_EQ(ConfigField(2, "USERNAM").text(), "CLERK     ");
  EXPECT_TRUE(ConfigField(2, "ACTIVE").logical());
}

TEST_F(AccessTest, TheLastUserCannotBeRemovedAndGetsLevelThree) {
  SetUsers({{"ONLY", "ONLYPW", 3}}, true);
  term_.Idle().Type("ONLYPW").Key(keys::kEnter);
  ToAccess();
  // The refusal comes at once, before any user name is asked for, so one Enter is enough.
  term_.Key('D').Snap().Key(keys::kEnter);
  QuitFromBar();
  RunProgram();
  EXPECT_TRUE(SnapHas(0, "Cannot Remove A User At This Time"));
  EXPECT_TRUE(SnapHas(0, "has been assigned to ONLY who"));
  EXPECT_EQ(RecordCount("tillora.cfg"), 1u);
  EXPECT_EQ(ConfigField(1, "PRV").number(), 3);
}

TEST_F(AccessTest, ChangingThePasswordStoresTheNewOneAsADigest) {
  SetUsers({{"ANN", "OLDPW", 3}, {"BOB", "BOBPW", 1}}, true);
  term_.Idle().Type("OLDPW").Key(keys::kEnter);
  ToAccess();
  term_.Key('C').Key(keys::kEnter);  // the explanation
  // The current password is asked for first, then the new one.
  term_.Type("OLDPW").Key(keys::kEnter);
  term_.Type("NEWPW").Key(keys::kEnter);
  QuitFromBar();
  RunProgram();
  std::string stored = ConfigField(1, "P_WORD").text();
  EXPECT_TRUE(shell::PasswordMatches(stored, "ANN", "NEWPW"));
  EXPECT_FALSE(shell::PasswordMatches(stored, "ANN", "OLDPW"));
  // The other user's record must not be touched by the change.
  EXPECT_TRUE(shell::PasswordMatches(ConfigField(2, "P_WORD").text(), "BOB", "BOBPW"));
}

TEST_F(AccessTest, IsDataAcceptsDataKeysFromLevelTwoAndTellsLevelOneOnce) {
  shell::App& app = NewApp();
  // Both ends of the accepted range matter: blank is data and 31 is not, 248 is data and 249 is
  // not. Codes between them can still be refused, as ';' and 219 are.
  struct Case {
    int key;
    bool data;
  } keys_cases[] = {{'a', true},  {' ', true}, {248, true},  {219, false},
                    {';', false}, {31, false}, {249, false}, {keys::kF2, false}};
  app.g.XPRV = 2;
  bool noedit = false;
  for (const auto& c : keys_cases) EXPECT_EQ(shell::ISDATA(app, c.key, noedit), c.data) << c.key;
  app.g.XPRV = 1;
  // Set to true so that the first refusal shows the message; the second call must then refuse
  // silently.
  noedit = true;
  // A single Snap and Enter are queued for two calls. One snapshot and no key left over show that
  // the message came exactly once.
  term_.Snap().Key(keys::kEnter);
  EXPECT_FALSE(shell::ISDATA(app, 'a', noedit));
  EXPECT_FALSE(shell::ISDATA(app, 'b', noedit));
  ASSERT_EQ(term_.snapshots().size(), 1u);
  EXPECT_TRUE(SnapHas(0, "Sorry - You Have Browse Priviledges Only"));
  EXPECT_EQ(term_.pending(), 0u);
}

}  // namespace
}  // namespace tillora::testing
