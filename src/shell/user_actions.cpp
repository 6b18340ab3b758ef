#include <string>

#include "data/layouts.h"
#include "data/put_fields.h"
#include "data/table_scope.h"
#include "platform/cp437.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/one_read.h"
#include "screen/pick_list.h"
#include "screen/text_utils.h"
#include "shell/access.h"
#include "shell/app.h"
#include "shell/configuration.h"
#include "shell/failure_box.h"
#include "shell/password_digest.h"

namespace tillora::shell {
namespace {

using db::Value;

constexpr int kArea = 1;
constexpr char kPasswordPicture[] = "!!!!!!!!!!";

bool Escaped(App& app) {
  return app.con.LastKey() == con::keys::kEscape;
}

// A password as the Access dialogs accept it: at least 3 characters once
// trimmed, not beginning with a blank.
bool AcceptablePassword(const std::string& typed) {
  return !typed.empty() && typed[0] != ' ' && ui::ALLTRIM(typed).size() >= 3;
}

// Closes the users' table; a failed close is shown.
void CloseUsers(App& app, data::TableScope& users) {
  Status s = users.Finish();
  if (!s.ok()) ShowFailure(app, s);
}

// Opens the configuration table and goes to the first user whose password is
// `typed` (Found false when none has it).
Status FindUserByPassword(db::WorkArea& users, const std::string& typed) {
  TILLORA_RETURN_IF_ERROR(users.Use(data::kConfigFile));
  return users.Locate([&](const db::WorkArea& a) {
    return PasswordMatches(a.Get("P_WORD").text(), a.Get("USERNAM").text(), typed);
  });
}

void ChangePassword(App& app) {
  ui::MSG(app.kit, {"You will be asked to type your current password",
                    "followed by your new one. Press ESCAPE at any", "time to quit."});
  Value current = Value::Char(std::string(10, ' '));
  ui::ONE_READ(app.kit,
               {{"Type Your CURRENT Password", "yp_word", &current, kPasswordPicture, true}});
  if (Escaped(app) || !AcceptablePassword(current.text())) {
    ui::MSG(app.kit, {"Invalid Password"});
    return;
  }
  data::TableScope users(app.db.Select(kArea));
  Status s = FindUserByPassword(*users, current.text());
  if (!s.ok()) return ShowFailure(app, s);
  if (!users->Found()) {
    CloseUsers(app, users);
    ui::MSG(app.kit, {"That Password Was Not Found"});
    return;
  }
  Value fresh = Value::Char(std::string(10, ' '));
  ui::ONE_READ(app.kit, {{"Type Your NEW Password (At Least 3 Characters)", "xp_word", &fresh,
                          kPasswordPicture, true}});
  if (Escaped(app) || !AcceptablePassword(fresh.text())) {
    CloseUsers(app, users);
    ui::MSG(app.kit, {"Invalid Password"});
    return;
  }
  std::string digest = PasswordDigest(users->Get("USERNAM").text(), fresh.text());
  s = users.Finish(users->Put("P_WORD", Value::Char(digest)));
  if (!s.ok()) ShowFailure(app, s);
}

// Appends the user's record; the start-up settings are copied from the first
// record, the location, colour and protection switches are the ones in use.
// The protection switch is read from whichever record comes first at the next
// start, which is this one once the users before it are removed.
Status AppendUser(App& app, db::WorkArea& users, const std::string& user, int prv,
                  const std::string& password) {
  TILLORA_RETURN_IF_ERROR(users.Use(data::kConfigFile));
  TILLORA_RETURN_IF_ERROR(users.GoTop());
  std::string sortby = users.Get("SORTBY").text();
  TILLORA_RETURN_IF_ERROR(users.AppendBlank());
  return data::PutFields(users, {{"USERNAM", Value::Char(user)},
                                 {"PRV", Value::Number(prv, 1, 0)},
                                 {"P_WORD", Value::Char(PasswordDigest(user, password))},
                                 {"LOC", Value::Char(app.g.XLOC)},
                                 {"COLMONITOR", Value::Logical(app.kit.v.CM)},
                                 {"ACTIVE", Value::Logical(app.g.XACTIVE)},
                                 {"SORTBY", Value::Char(sortby)}});
}

void AddUser(App& app) {
  Value name = Value::Char(std::string(10, ' '));
  Value level = Value::Number(1, 1, 0);
  Value password = Value::Char(std::string(10, ' '));
  ui::ONE_READ(app.kit, {{"User Name", "xusernam", &name, kPasswordPicture, false},
                         {"Access Level (1 to 3)", "yprv", &level, "9", false},
                         {"Password (At Least 3 Characters)", "xp_word", &password,
                          kPasswordPicture, true}});
  std::string user = ui::ALLTRIM(name.text());
  if (Escaped(app) || user.empty() || ui::ALLTRIM(password.text()).size() < 3) return;
  int prv = static_cast<int>(level.number());
  prv = prv > 3 ? 3 : prv < 1 ? 1 : prv;

  data::TableScope users(app.db.Select(kArea));
  Status s = users.Finish(AppendUser(app, *users, user, prv, password.text()));
  if (!s.ok()) return ShowFailure(app, s);
  app.con.Clear(0, 0, 0, 79);
  ui::MSG(app.kit,
          {"New User Added", " ", "Name - " + user, "Access Level - " + std::to_string(prv)});
}

// Opens the configuration table and goes to the first user of level 3 (Found
// false when there is none).
Status FindLevelThreeUser(db::WorkArea& users) {
  TILLORA_RETURN_IF_ERROR(users.Use(data::kConfigFile));
  return users.Locate([](const db::WorkArea& a) { return a.Get("PRV").number() == 3; });
}

// The only user left gets level 3; returns the name.
Result<std::string> KeepLastUser(db::WorkArea& users) {
  TILLORA_RETURN_IF_ERROR(users.GoTop());
  TILLORA_RETURN_IF_ERROR(users.Put("PRV", Value::Number(3, 1, 0)));
  return ui::ALLTRIM(users.Get("USERNAM").text());
}

// Records without a user name, from the current record on, are dropped; then
// back to the first record.
Status DropNamelessUsers(db::WorkArea& users) {
  bool dropped = false;
  while (!users.Eof()) {
    if (ui::ALLTRIM(users.Get("USERNAM").text()).empty()) {
      TILLORA_RETURN_IF_ERROR(users.Delete());
      dropped = true;
    }
    TILLORA_RETURN_IF_ERROR(users.Skip(1));
  }
  if (dropped) TILLORA_RETURN_IF_ERROR(users.Pack());
  return users.GoTop();
}

Status DropCurrentUser(db::WorkArea& users) {
  TILLORA_RETURN_IF_ERROR(users.Delete());
  return users.Pack();
}

void RemoveUser(App& app) {
  data::TableScope users(app.db.Select(kArea));
  Status s = FindLevelThreeUser(*users);
  if (!s.ok()) return ShowFailure(app, s);
  if (!users->Found()) {
    ui::MSG(app.kit,
            {"WARNING", " ", "You must have at least one user", "with an access level of 3."});
  }
  if (users->RecCount() == 1) {
    Result<std::string> last = KeepLastUser(*users);
    s = users.Finish(last.status());
    if (!s.ok()) return ShowFailure(app, s);
    ui::MSG(app.kit,
            {"Cannot Remove A User At This Time", " ", "You must leave at least one user ",
             "with an access level of 3. This has", "has been assigned to " + *last + " who",
             "is the last remaining user in the", "password list."});
    return;
  }
  // Records without a user name, from the first level-3 user on, are dropped.
  s = DropNamelessUsers(*users);
  if (!s.ok()) return ShowFailure(app, s);

  std::string box = ui::MAKEBOX(app.kit, 8, 5, 17, 25, app.kit.v.C_POPCOL, 3);
  app.con.Say(9, 6, " REMOVE A USER");
  app.con.Say(11, 6, " To Select A User  ");
  app.con.Say(12, 6, " Move The Bar With");
  app.con.Say(13, 6, " The Arrow Keys.");
  app.con.Say(15, 6, " Press ENTER or");
  app.con.Say(16, 6, " ESCAPE To Quit");
  auto key = ui::SMALL(app.kit, "USERNAM", Cp437("┤ SELECT ├"), kArea);
  ui::UNBOX(app.kit, box);
  if (!key.ok()) return ShowFailure(app, key.status());
  std::string user = ui::ALLTRIM(users->Get("USERNAM").text());
  if (*key != con::keys::kEnter || user.empty() || users->Eof()) return CloseUsers(app, users);
  s = users.Finish(DropCurrentUser(*users));
  if (!s.ok()) return ShowFailure(app, s);
  ui::MSG(app.kit, {user + " Was Removed"});
}

void SetProtection(App& app, bool on) {
  app.g.XACTIVE = on;
  Status s = StoreProtection(app, on);
  if (!s.ok()) return ShowFailure(app, s);
  if (on) {
    ui::MSG(app.kit, {"The Password Requirement Will Be Active", "When The System Is Re-Started"});
  } else {
    ui::MSG(app.kit, {"Passwords Will Not Be Needed", "When The System Is Re-Started"});
  }
}

}  // namespace

void SYSACCES(App& app, std::string_view action) {
  con::Console::RoutineScope scope(app.con, "SYSACCES");
  app.con.Say(3, 1, BOXLINE2);
  app.con.Clear(4, 0, 24, 79);
  if (action == "CHANGE") {
    ChangePassword(app);
  } else if (action == "ADD") {
    AddUser(app);
  } else if (action == "REMOVE") {
    RemoveUser(app);
  } else if (action == "ACTIVATE") {
    SetProtection(app, true);
  } else if (action == "DISABLE") {
    SetProtection(app, false);
  }
}

}  // namespace tillora::shell
