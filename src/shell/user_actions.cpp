#include <string>

#include "data/layouts.h"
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

Status OpenUsers(App& app) {
  return app.db.Select(kArea).Use(data::kConfigFile);
}

// Reports a failed table operation and closes the table.
void Fail(App& app, const Status& s) {
  (void)app.db.Select(kArea).Close();
  ShowFailure(app, s);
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
  Status s = OpenUsers(app);
  if (!s.ok()) return Fail(app, s);
  db::WorkArea& area = app.db.Select(kArea);
  s = area.Locate([&](const db::WorkArea& a) {
    return PasswordMatches(a.Get("P_WORD").text(), a.Get("USERNAM").text(), current.text());
  });
  if (!s.ok()) return Fail(app, s);
  if (!area.Found()) {
    (void)area.Close();
    ui::MSG(app.kit, {"That Password Was Not Found"});
    return;
  }
  Value fresh = Value::Char(std::string(10, ' '));
  ui::ONE_READ(app.kit, {{"Type Your NEW Password (At Least 3 Characters)", "xp_word", &fresh,
                          kPasswordPicture, true}});
  if (Escaped(app) || !AcceptablePassword(fresh.text())) {
    (void)area.Close();
    ui::MSG(app.kit, {"Invalid Password"});
    return;
  }
  s = area.Put("P_WORD", Value::Char(PasswordDigest(area.Get("USERNAM").text(), fresh.text())));
  if (!s.ok()) return Fail(app, s);
  s = area.Close();
  if (!s.ok()) ShowFailure(app, s);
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

  Status s = OpenUsers(app);
  if (!s.ok()) return Fail(app, s);
  db::WorkArea& area = app.db.Select(kArea);
  s = area.GoTop();
  std::string sortby = area.Get("SORTBY").text();
  if (s.ok()) s = area.AppendBlank();
  if (s.ok()) s = area.Put("USERNAM", Value::Char(user));
  if (s.ok()) s = area.Put("PRV", Value::Number(prv, 1, 0));
  if (s.ok()) s = area.Put("P_WORD", Value::Char(PasswordDigest(user, password.text())));
  if (s.ok()) s = area.Put("LOC", Value::Char(app.g.XLOC));
  if (s.ok()) s = area.Put("COLMONITOR", Value::Logical(app.kit.v.CM));
  if (s.ok()) s = area.Put("SORTBY", Value::Char(sortby));
  if (!s.ok()) return Fail(app, s);
  s = area.Close();
  if (!s.ok()) return ShowFailure(app, s);
  app.con.Clear(0, 0, 0, 79);
  ui::MSG(app.kit,
          {"New User Added", " ", "Name - " + user, "Access Level - " + std::to_string(prv)});
}

void RemoveUser(App& app) {
  Status s = OpenUsers(app);
  if (!s.ok()) return Fail(app, s);
  db::WorkArea& area = app.db.Select(kArea);
  s = area.Locate([](const db::WorkArea& a) { return a.Get("PRV").number() == 3; });
  if (!s.ok()) return Fail(app, s);
  if (!area.Found()) {
    ui::MSG(app.kit,
            {"WARNING", " ", "You must have at least one user", "with an access level of 3."});
  }
  if (area.RecCount() == 1) {
    s = area.GoTop();
    if (s.ok()) s = area.Put("PRV", Value::Number(3, 1, 0));
    std::string last = ui::ALLTRIM(area.Get("USERNAM").text());
    if (!s.ok()) return Fail(app, s);
    (void)area.Close();
    ui::MSG(app.kit,
            {"Cannot Remove A User At This Time", " ", "You must leave at least one user ",
             "with an access level of 3. This has", "has been assigned to " + last + " who",
             "is the last remaining user in the", "password list."});
    return;
  }
  // Records without a user name, from the first level-3 user on, are dropped.
  bool dropped = false;
  while (s.ok() && !area.Eof()) {
    if (ui::ALLTRIM(area.Get("USERNAM").text()).empty()) {
      s = area.Delete();
      dropped = true;
    }
    if (s.ok()) s = area.Skip(1);
  }
  if (s.ok() && dropped) s = area.Pack();
  if (s.ok()) s = area.GoTop();
  if (!s.ok()) return Fail(app, s);

  std::string box = ui::MAKEBOX(app.kit, 8, 5, 17, 25, app.kit.v.C_POPCOL, 3);
  app.con.Say(9, 6, " REMOVE A USER");
  app.con.Say(11, 6, " To Select A User  ");
  app.con.Say(12, 6, " Move The Bar With");
  app.con.Say(13, 6, " The Arrow Keys.");
  app.con.Say(15, 6, " Press ENTER or");
  app.con.Say(16, 6, " ESCAPE To Quit");
  auto key = ui::SMALL(app.kit, "USERNAM", Cp437("┤ SELECT ├"), kArea);
  ui::UNBOX(app.kit, box);
  if (!key.ok()) return Fail(app, key.status());
  std::string user = ui::ALLTRIM(area.Get("USERNAM").text());
  if (*key != con::keys::kEnter || user.empty() || area.Eof()) {
    (void)area.Close();
    return;
  }
  s = area.Delete();
  if (s.ok()) s = area.Pack();
  if (!s.ok()) return Fail(app, s);
  s = area.Close();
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
