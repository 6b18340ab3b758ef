#include "inventory/find_item.h"

#include <string>

#include "data/table_scope.h"
#include "inventory/edit_screen.h"
#include "inventory/open_inventory.h"
#include "platform/cp437.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/menu_v.h"
#include "screen/message.h"
#include "screen/one_read.h"
#include "screen/text_utils.h"
#include "shell/app.h"
#include "shell/failure_box.h"

namespace tillora::inventory {
namespace {

using shell::App;

// While the text is typed: the look-up key may paste a name (or a code) and
// an entry field is being read.
class TypingSearch {
 public:
  TypingSearch(App& app, FindBy by)
      : app_(app), paste_(by == FindBy::kName ? app.g.PASTENAME : app.g.PASTECODE) {
    paste_ = true;
    app_.g.INFIELD = true;
  }
  ~TypingSearch() {
    paste_ = false;
    app_.g.INFIELD = false;
  }
  TypingSearch(const TypingSearch&) = delete;
  TypingSearch& operator=(const TypingSearch&) = delete;

 private:
  App& app_;
  bool& paste_;
};

// A text key that is a leading part of the key finds the first key it begins:
// exact comparison and soft seeking are off for the scope.
class PrefixSearch {
 public:
  explicit PrefixSearch(db::Workspace& ws) : ws_(ws), exact_(ws.exact), soft_(ws.softseek) {
    ws_.exact = false;
    ws_.softseek = false;
  }
  ~PrefixSearch() {
    ws_.exact = exact_;
    ws_.softseek = soft_;
  }
  PrefixSearch(const PrefixSearch&) = delete;
  PrefixSearch& operator=(const PrefixSearch&) = delete;

 private:
  db::Workspace& ws_;
  bool exact_;
  bool soft_;
};

// The inventory open in `inv` with `index` in front, opened or reordered
// only when it is not so already.
Status OrderFor(App& app, db::WorkArea& inv, const std::string& index) {
  if (!inv.IsOpen()) return OpenInventory(app.g, inv, index);
  if (OrderedBy(app.g, inv, index)) return Status::OK();
  return OrderInventory(app.g, inv, index);
}

// The text typed for the search, without the blanks around it ("" after
// Escape). The inventory is open in `inv`, ordered by `index`, while it is
// typed, so that the look-up key lists its items.
Result<std::string> AskForText(App& app, db::WorkArea& inv, FindBy by, const std::string& index) {
  const bool name = by == FindBy::kName;
  TILLORA_RETURN_IF_ERROR(OrderFor(app, inv, index));
  app.db.Select(inv.number());
  db::Value text = db::Value::Char(std::string(name ? 30 : 10, ' '));
  {
    TypingSearch typing(app, by);
    ui::ONE_READ(app.kit,
                 {{name ? "Enter The Item Name To Find (F3 For List)"
                        : "Enter The Item Code To Find (F3 For List)",
                   name ? "FINDNAME" : "FINDCODE", &text, std::string(name ? 30 : 10, '!')}});
    app.con.Clear(0, 0, 0, 79);
    ui::CURSOFF(app.kit);
  }
  // The look-up key re-opens the table in the order of the field; a failed
  // look-up may have left it otherwise.
  TILLORA_RETURN_IF_ERROR(OrderFor(app, inv, index));
  return ui::ALLTRIM(text.text());
}

}  // namespace

Result<Search> GETRECORD(App& app, db::WorkArea& inv, FindBy by) {
  con::Console::RoutineScope scope(app.con, "GETRECORD");
  shell::Globals& g = app.g;
  Search search;
  search.saverec = inv.IsOpen() ? inv.RecNo() : 1;
  g.SAVEREC = static_cast<int>(search.saverec);
  const std::string& index = by == FindBy::kName ? g.NAMEINDX : g.ALPHAINDX;

  Result<std::string> typed = AskForText(app, inv, by, index);
  if (!typed.ok()) return typed.status();
  if (typed->empty()) {
    TILLORA_RETURN_IF_ERROR(inv.GoTop());
    search.saverec = inv.RecNo();
  } else {
    {
      PrefixSearch prefix(app.db);
      TILLORA_RETURN_IF_ERROR(inv.Seek(db::Value::Char(*typed)));
    }
    if (inv.Found()) {
      search.found = true;
      search.saverec = inv.RecNo();
    } else {
      ui::MSG(app.kit, {*typed + " Not Found", " ",
                        by == FindBy::kName ? "Please Check The Name" : "Please Check The Code",
                        "And Try Again"});
    }
  }
  TILLORA_RETURN_IF_ERROR(OrderFor(app, inv, g.INDXFL));
  TILLORA_RETURN_IF_ERROR(inv.GoTo(search.saverec));
  g.SAVEREC = static_cast<int>(search.saverec);
  return search;
}

void FINDREC(App& app) {
  con::Console::RoutineScope scope(app.con, "FINDREC");
  data::TableScope inv(app.db.Select(kInventoryArea));
  Status s = OpenInventory(app.g, *inv);
  while (s.ok()) {
    int choice = ui::MENU_V(
        app.kit, Cp437("┤ FIND BY ├"),
        {" Code        ", " Name        ", " First Item  ", " Last Item   ", " Quit        "});
    if (choice == 0 || choice == 5) break;
    if (choice == 4) s = inv->GoBottom();
    if (choice <= 2) {
      Result<Search> search = GETRECORD(app, *inv, choice == 1 ? FindBy::kCode : FindBy::kName);
      if (!search.ok()) {
        s = search.status();
        break;
      }
      if (!search->found) continue;
    }
    if (!s.ok()) break;
    app.g.SAVEREC = static_cast<int>(inv->RecNo());
    EDREC(app, *inv, inv->RecNo());
    break;
  }
  s = inv.Finish(s);
  if (!s.ok()) shell::ShowFailure(app, s);
}

}  // namespace tillora::inventory
