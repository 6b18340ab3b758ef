#include "inventory/new_item.h"

#include <string>

#include "data/table_scope.h"
#include "inventory/inventory_fields.h"
#include "inventory/item_code.h"
#include "inventory/item_copy.h"
#include "inventory/item_form.h"
#include "inventory/item_notes.h"
#include "inventory/open_inventory.h"
#include "inventory/sales_history.h"
#include "inventory/screen_parts.h"
#include "inventory/year_to_date.h"
#include "platform/cp437.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/menu_v.h"
#include "screen/message.h"
#include "screen/question.h"
#include "screen/text_utils.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/sort_order.h"

namespace tillora::inventory {
namespace {

using shell::App;
namespace keys = con::keys;

void ShowHelp(App& app) {
  con::Console::HotKeyPause no_help(app.con, keys::kF1);
  std::string box = ui::MAKEBOX(app.kit, 8, 2, 17, 76, app.kit.v.C_POPCOL);
  app.con.Say(9, 3, "                            NEW ITEM");
  app.con.Say(11, 3, "> Press F4 to edit the fields above the TEXT line.");
  app.con.Say(12, 3, "> Press F8 to enter the sales history of the new item.");
  app.con.Say(13, 3, "> Press F9 to edit the text field for the new item.");
  app.con.Say(14, 3, "> Press F10 to exit.");
  app.con.Say(16, 3, "Press a key...");
  app.con.WaitKey();
  ui::UNBOX(app.kit, box);
}

// The entry of new items into the inventory open in `inv` with the name index first.
class NewItems {
 public:
  NewItems(App& app, db::WorkArea& inv) : app_(app), inv_(inv) {}

  Status Run() {
    KeptColour kept(app_.con);
    ui::C1(app_.kit);
    DrawItemForm(app_);
    TILLORA_RETURN_IF_ERROR(AppendItem());
    bool edit_now = true;  // each entry starts with F4, without waiting for a key
    for (;;) {
      TILLORA_RETURN_IF_ERROR(inv_.GoTo(lastrec_));
      int key = keys::kF4;
      if (!edit_now) {
        ShowKeyLine(app_, "F1Help  F4Edit  F8Hist  F9Text  F10Exit");
        key = WaitCommandKey(app_).code;
      }
      edit_now = false;
      switch (key) {
        case keys::kF1:
          ShowHelp(app_);
          break;
        case keys::kF4:
          TILLORA_RETURN_IF_ERROR(Edit());
          break;
        case keys::kF8:
          SalesHistory(app_, inv_, copy_, "  Enter Weekly Or Monthly Sales History ?", true, true);
          break;
        case keys::kF9:
          TEXTEDIT(app_, inv_);
          break;
        case keys::kEscape:
        case keys::kF10: {
          TILLORA_RETURN_IF_ERROR(Save());
          int choice =
              ui::MENU_V(app_.kit, Cp437("┤ SELECT ├"),
                         {" Enter A New Item   ", " Copy The Last Item ", " Quit               "});
          if (choice == 0 || choice == 3) {
            shell::RE_INDEX(app_);  // says why when it fails
            return Status::OK();
          }
          TILLORA_RETURN_IF_ERROR(NextItem(choice == 2));
          edit_now = true;
          break;
        }
        default:
          break;
      }
    }
  }

 private:
  // A blank record for the next item: LASTREC.
  Status AppendItem() {
    TILLORA_RETURN_IF_ERROR(inv_.AppendBlank());
    lastrec_ = inv_.RecNo();
    return Status::OK();
  }

  // F4: the form (without Total and Gross), then the year-to-date figures of
  // the four price slots, shown and written into the new record.
  Status Edit() {
    ReadItemForm(app_, inv_, copy_, true);
    YearToDate ytd = YearToDateOf(copy_);
    copy_.XYTDTOTAL = InventoryNumber("YTDTOTAL", ytd.total);
    copy_.XYTDGROSS = InventoryNumber("YTDGROSS", ytd.gross);
    ShowYearToDate(app_, ytd);
    return WriteYearToDate(inv_, ytd);
  }

  // F10: "Save This Record ?"; a saved entry is checked (a name and a price,
  // a code no other record has) and written, a refused or unsaved one marked
  // deleted. The working copy keeps what was typed either way.
  Status Save() {
    if (!ui::MSG_YN(app_.kit, "  Save This Record ?")) return inv_.Delete();
    const bool incomplete =
        ui::ALLTRIM(copy_.XPROD.text()).empty() || copy_.XUNITPRICE.number() < 0.01;
    // Quit packs the records marked deleted (entries not saved, items
    // deleted before) away, so their codes are free for the entry.
    Result<bool> taken = CodeInUse(app_.g, app_.db, inv_, copy_.XPLU.text(), lastrec_,
                                   app_.g.NAMEINDX, DeletedItems::kIgnore);
    if (!taken.ok()) return taken.status();
    if (incomplete) ui::MSG(app_.kit, {"No Data In Item Name Or Price"});
    if (*taken) ui::MSG(app_.kit, {ui::ALLTRIM(copy_.XPLU.text()) + " Already Exists"});
    if (incomplete || *taken) return inv_.Delete();
    if (ui::ALLTRIM(copy_.XCLASS.text()).empty()) {
      copy_.XCLASS = db::Value::Char(ui::ADDSPACE("UNCLASSIFIED", copy_.XCLASS.width()));
    }
    return copy_.Replace(inv_);
  }

  // Enter A New Item (a blank copy) or Copy The Last Item (the copy as it
  // is, without its code and its monthly sales of this and last year).
  Status NextItem(bool copy_last) {
    BlankYearToDate(app_);
    TILLORA_RETURN_IF_ERROR(AppendItem());
    if (!copy_last) {
      copy_ = ItemCopy();
      return Status::OK();
    }
    copy_.XPLU = db::Value::Char(std::string(static_cast<size_t>(copy_.XPLU.width()), ' '));
    for (auto* months : {&copy_.XACT, &copy_.XLST}) {
      for (db::Value& month : *months)
        month = db::Value::Number(0, month.width(), month.decimals());
    }
    return Status::OK();
  }

  App& app_;
  db::WorkArea& inv_;
  ItemCopy copy_;
  uint32_t lastrec_ = 0;  // LASTREC: the record being entered
};

}  // namespace

void ADDREC(App& app) {
  con::Console::RoutineScope scope(app.con, "ADDREC");
  if (app.g.XPRV < 2) return;
  data::TableScope inv(app.db.Select(kInventoryArea));
  Status s = OpenInventory(app.g, *inv, app.g.NAMEINDX);
  if (s.ok()) s = NewItems(app, *inv).Run();
  s = inv.Finish(s);
  if (!s.ok()) shell::ShowFailure(app, s);
}

}  // namespace tillora::inventory
