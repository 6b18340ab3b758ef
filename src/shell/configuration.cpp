#include "shell/configuration.h"

#include <cctype>

#include "data/layout_check.h"
#include "data/layouts.h"
#include "data/start_tables.h"
#include "data/table_scope.h"
#include "data/upgrades.h"
#include "screen/text_utils.h"
#include "shell/app.h"
#include "shell/password_digest.h"
#include "shell/sort_order.h"
#include "shell/text.h"

namespace tillora::shell {
namespace {

using db::Value;

constexpr int kArea = 1;

// Opens `file` in the scope's area and checks its fields against the layout
// `kind` (CheckLayoutFields): the table must have every field the program
// reads, or with `older_layout` those it shares with the current layout.
Status OpenChecked(data::TableScope& table, std::string_view file, std::string_view kind,
                   bool older_layout = false) {
  TILLORA_RETURN_IF_ERROR(table->Use(file));
  return data::CheckLayoutFields(*table, file, kind, older_layout);
}

// Runs `change` on every configuration record, then closes the table.
template <typename Change>
Status ForEveryUser(App& app, Change change) {
  data::TableScope users(app.db.Select(kArea));
  TILLORA_RETURN_IF_ERROR(OpenChecked(users, data::kConfigFile, "CFG"));
  return users.Finish(users->ForEach(nullptr, change));
}

}  // namespace

Status CreateMissingStartTables(App& app) {
  if (!app.fs.Exists(data::kLocationListFile)) {
    TILLORA_RETURN_IF_ERROR(data::CreateLocationList(app.db));
  }
  if (!app.fs.Exists(data::kConfigFile)) {
    std::string login = NormalisedLogin(app.settings.default_login);
    if (login.empty()) {
      return Status::InvalidArgument(
          "tillora.cfg cannot be created: no default_login is set in tillora.ini");
    }
    TILLORA_RETURN_IF_ERROR(
        data::CreateConfiguration(app.db, login, app.con.terminal().IsColour()));
    // The default password is kept as a digest from the first moment on.
    TILLORA_RETURN_IF_ERROR(DigestClearPasswords(app));
  }
  return Status::OK();
}

Result<StartSettings> ReadStartSettings(App& app) {
  // A location list in the older layout is upgraded once the user has signed in.
  Result<bool> older = data::LocationListNeedsUpgrade(app.db);
  if (!older.ok()) return older.status();
  {
    data::TableScope list(app.db.Select(kArea));
    TILLORA_RETURN_IF_ERROR(OpenChecked(list, data::kLocationListFile, "TILLOC", *older));
    TILLORA_RETURN_IF_ERROR(list.Finish());
  }
  data::TableScope users(app.db.Select(kArea));
  TILLORA_RETURN_IF_ERROR(OpenChecked(users, data::kConfigFile, "CFG"));
  StartSettings settings;
  settings.active = users->Get("ACTIVE").logical();
  settings.colmonitor = users->Get("COLMONITOR").logical();
  settings.sortby = Upper(ui::ALLTRIM(users->Get("SORTBY").text()));
  settings.loc = Upper(ui::ALLTRIM(users->Get("LOC").text()));
  TILLORA_RETURN_IF_ERROR(users.Finish());
  return settings;
}

Status DigestClearPasswords(App& app) {
  return ForEveryUser(app, [](db::WorkArea& area) {
    std::string stored = area.Get("P_WORD").text();
    if (IsPasswordDigest(stored) || ui::ALLTRIM(stored).empty()) return Status::OK();
    return area.Put("P_WORD", Value::Char(PasswordDigest(area.Get("USERNAM").text(), stored)));
  });
}

std::string SortByName(const App& app) {
  switch (CurrentSortOrder(app)) {
    case SortOrder::kCode:
      return "CODE";
    case SortOrder::kAlpha:
      return "ALPHA";
    case SortOrder::kName:
      break;
  }
  return "NAME";
}

Status StoreExitSettings(App& app) {
  std::string sortby = SortByName(app);
  return ForEveryUser(app, [&](db::WorkArea& area) {
    TILLORA_RETURN_IF_ERROR(area.Put("SORTBY", Value::Char(sortby)));
    TILLORA_RETURN_IF_ERROR(area.Put("LOC", Value::Char(app.g.XLOC)));
    return area.Put("ACTIVE", Value::Logical(app.g.XACTIVE));
  });
}

Status StoreColourSetting(App& app, bool colour) {
  data::TableScope users(app.db.Select(kArea));
  TILLORA_RETURN_IF_ERROR(OpenChecked(users, data::kConfigFile, "CFG"));
  if (users->RecCount() > 0) {
    TILLORA_RETURN_IF_ERROR(users->Put("COLMONITOR", Value::Logical(colour)));
  }
  return users.Finish();
}

Status StoreProtection(App& app, bool active) {
  return ForEveryUser(
      app, [&](db::WorkArea& area) { return area.Put("ACTIVE", Value::Logical(active)); });
}

}  // namespace tillora::shell
