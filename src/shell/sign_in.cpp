/*
 * Signs the user in and sets XPRV, the level taken from the matching user record. PASSWORD opens
 * the configuration table and reads ACTIVE; when passwords are required it alternates between
 * AskPassword and LevelOf until a level above 0 comes back or the tries run out. It returns false
 * only after calling EndProgram, so the caller must not go on then.
 */
#include <string>

#include "data/layouts.h"
#include "data/table_scope.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/one_read.h"
#include "screen/text_utils.h"
#include "shell/access.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/password_digest.h"

namespace tillora::shell {
namespace {

constexpr int kTries = 3;

// Reads one password in the sign-in box; "" on Escape.
std::string AskPassword(App& app) {
  std::string box = ui::MAKEBOX(app.kit, 5, 17, 8, 62, app.kit.v.C_POPCOL, 3);
  app.con.Say(6, 20, " Access To Sales And Inventory Records.");
  app.con.Say(7, 20, "     Please Type Your Password Now.");
  db::Value password = db::Value::Char(std::string(10, ' '));
  ui::ONE_READ(app.kit, {{"Enter Up To 10 Characters", "password", &password, "!!!!!!!!!!", true}});
  // The box is removed before the Escape test, so both ways out restore the screen.
  ui::UNBOX(app.kit, box);
  if (app.con.LastKey() == con::keys::kEscape) return "";
  return ui::ALLTRIM(password.text());
}

// The level of the first user whose password is `typed`; 0 when none.
Result<int> LevelOf(db::WorkArea& users, const std::string& typed) {
  // The digest covers the user name, so the typed password is hashed afresh with the name of each
  // record tested that holds a digest.
  Status s = users.Locate([&](const db::WorkArea& a) {
    return PasswordMatches(a.Get("P_WORD").text(), a.Get("USERNAM").text(), typed);
  });
  if (!s.ok()) return s;
  if (!users.Found()) return 0;
  int level = static_cast<int>(users.Get("PRV").number());
  // Keeps a found user within 1 to 3: a PRV of 0 gives 1 and 7 gives 3. A 0 from here would be
  // taken as a wrong password.
  return level < 1 ? 1 : level > 3 ? 3 : level;
}

}  // namespace

bool PASSWORD(App& app) {
  con::Console::RoutineScope scope(app.con, "PASSWORD");
  data::TableScope users(app.db.Select(1));
  Status s = users->Use(data::kConfigFile);
  if (!s.ok()) {
    ShowFailure(app, s, "Tillora+ Cannot Start - The File Was Left As It Is");
    app.EndProgram();
    app.exit_status = 1;
    return false;
  }
  app.g.XACTIVE = users->Get("ACTIVE").logical();
  if (!app.g.XACTIVE) {
    // Without passwords everyone gets 3, the top of the range LevelOf returns.
    app.g.XPRV = 3;
  } else {
    for (int attempt = 1;; ++attempt) {
      std::string typed = AskPassword(app);
      // Escape and an empty entry skip the search but still use up a try.
      Result<int> level = typed.empty() ? Result<int>(0) : LevelOf(*users, typed);
      if (!level.ok()) {
        ShowFailure(app, level.status());
        // A failed search is shown and then handled as a wrong password, so it also counts towards
        // the three tries.
        level = 0;
      }
      if (*level > 0) {
        app.g.XPRV = *level;
        break;
      }
      if (attempt == kTries) {
        app.EndProgram();
        return false;
      }
      ui::MSG(app.kit, {"INVALID PASSWORD", "TRY AGAIN!"});
    }
  }
  s = users.Finish();
  // A failure to finish with the table is reported, but the sign-in still stands.
  if (!s.ok()) ShowFailure(app, s);
  ui::C1(app.kit);
  app.con.ClearScreen();
  return true;
}

}  // namespace tillora::shell
