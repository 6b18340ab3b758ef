#include "data/layouts.h"
#include "platform/cp437.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/pick_list.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/help.h"

namespace tillora::shell {
namespace {

// What every look-up restores when it returns.
class LookupScope {
 public:
  explicit LookupScope(App& app)
      : app_(app),
        cursor_(app.con.cursor()),
        colour_(ui::FullColourText(app.con.colour())),
        area_(app.db.current_number()) {}
  ~LookupScope() {
    app_.db.Select(area_);
    app_.con.SetColour(colour_);
    app_.con.MoveCursor(cursor_.row, cursor_.col);
    app_.con.SetCursorVisible(app_.g.INFIELD || app_.kit.v.CUR_ON || cursor_.visible);
  }

 private:
  App& app_;
  con::CursorState cursor_;
  std::string colour_;
  int area_;
};

bool FieldIs(const db::WorkArea& area, int pos, std::string_view name) {
  return area.FieldName(pos) == name;
}

// The inventory with all three indexes, `first` controlling the order, so that
// whatever the interrupted routine writes keeps every index current.
Status ReopenInventory(App& app, const std::string& first) {
  const Globals& g = app.g;
  std::vector<std::string> indexes{first};
  for (const std::string& other : {g.NAMEINDX, g.ALPHAINDX, g.CODEINDX}) {
    if (other != first) indexes.push_back(other);
  }
  return app.db.current().Use(g.LISTFL, indexes);
}

}  // namespace

void LOOKUP(App& app) {
  LookupScope restore(app);
  Globals& g = app.g;
  db::WorkArea& area = app.db.current();
  if (!area.IsOpen() || area.RecCount() == 0) {
    ui::MSG(app.kit, {"F3 Was Pressed", " ", "No Items To Look Up", "At This Time"});
    (void)area.Close();
    return;
  }
  if (!g.PASTECODE && !g.PASTENAME) {
    ui::MSG(app.kit, {"Item Name Or Code Lookup Is Available", "Only When Searching Records"});
    return;
  }
  if (!FieldIs(area, data::kInvLastUpdPos, "LASTUPD")) {
    ui::MSG(app.kit, {"Not A Valid Inventory File", "No Lookup Available"});
    return;
  }
  ui::CURSOFF(app.kit);
  Status s = ReopenInventory(app, g.NAMEINDX);
  Result<int> key = 0;
  std::string paste;
  if (s.ok()) {
    key = ui::SMALL(app.kit, "prod+' '+size+'   '+plu", "", app.db.current_number());
    if (!key.ok()) s = key.status();
  }
  if (s.ok() && *key == con::keys::kEnter && !area.Eof()) {
    paste = (g.PASTECODE ? area.Get("PLU") : area.Get("PROD")).text();
  }
  if (s.ok()) s = ReopenInventory(app, g.PASTECODE ? g.ALPHAINDX : g.NAMEINDX);
  if (s.ok()) s = area.GoTo(static_cast<uint32_t>(g.SAVEREC));
  if (!s.ok()) return ShowFailure(app, s);
  app.con.PushText(paste);
}

void LKUP2(App& app) {
  LookupScope restore(app);
  Globals& g = app.g;
  db::WorkArea& area = app.db.Select(1);
  g.QUICKLOOKU = false;
  if (!area.IsOpen() || !FieldIs(area, data::kClientPcodePos, "PCODE")) {
    ui::MSG(app.kit, {"Not A Valid Client Data File.", " ", "Rename The Current CLIENT.DBF",
                      "And A New One Will Be Created."});
    return;
  }
  if (area.RecCount() == 0) {
    ui::MSG(app.kit, {"F3 Was Pressed", " ", "No Names To Look Up", "At This Time"});
    (void)area.Close();
    return;
  }
  Status s = area.GoTop();
  ui::C7(app.kit);
  Result<int> key = 0;
  if (s.ok()) {
    key = ui::SMALL(app.kit, "LNAME+' '+FNAME+'  '+ADDR",
                    Cp437("─┤Name├──────────────────────┤Street Address├───────────────────"), 1);
    if (!key.ok()) s = key.status();
  }
  if (!s.ok()) return ShowFailure(app, s);
  if (*key == con::keys::kEnter) {
    g.QUICKLOOKU = true;
    app.con.PushKey(con::keys::kEscape);
  }
}

}  // namespace tillora::shell
