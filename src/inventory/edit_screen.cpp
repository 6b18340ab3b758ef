/*
 * Runs a key loop over the inventory, one record at a time, with the fields held in a working
 * copy. Load refills the copy and sets newad_, and the next pass of Run draws it; keys_due_ does
 * the same for the key line. The key handlers act on the table through inv_, and report failures
 * through Fail. The same class serves as the first view or as one started from the grid, told
 * apart by second_.
 */
#include "inventory/edit_screen.h"

#include <string>

#include "inventory/compare_locations.h"
#include "inventory/delete_box.h"
#include "inventory/find_item.h"
#include "inventory/item_code.h"
#include "inventory/item_copy.h"
#include "inventory/item_form.h"
#include "inventory/item_grid.h"
#include "inventory/item_notes.h"
#include "inventory/sales_history.h"
#include "inventory/screen_parts.h"
#include "inventory/set_marks.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/question.h"
#include "screen/text_utils.h"
#include "shell/app.h"
#include "shell/failure_box.h"

namespace tillora::inventory {
namespace {

using shell::App;
namespace keys = con::keys;

void ShowHelp(App& app) {
  // Lives to the end of the function, so the F1 hot key stays paused through the wait below.
  con::Console::HotKeyPause no_help(app.con, keys::kF1);
  std::string box = ui::MAKEBOX(app.kit, 4, 2, 19, 76, app.kit.v.C_POPCOL);
  app.con.Say(5, 3, "                            THE EDIT WINDOW");
  static const char* const kLines[] = {
      "> Press The UP and DOWN ARROW keys to skip up and down the inventory.",
      "> Press F2 to change to table view.",
      "> Press F3 to find another item.",
      "> Press F4 to edit the fields above the TEXT line.",
      "> Press F5 to delete the current item. Press F5 again to un-delete.",
      "> Press F6 to compare the amount of stock at each location.",
      "> Press F7 to toggel Mark (Y for Yes and N for No).",
      "> Press F8 to view and edit the sales history of the current item.",
      "> Press F9 to edit the text field for the current item.",
      "> Press F10 to exit."};
  // The ten lines fill rows 7 to 16. The bound is a plain number, so it must change together with
  // kLines, and only row 17 is free above the prompt.
  for (int i = 0; i < 10; ++i) app.con.Say(7 + i, 3, kLines[i]);
  app.con.Say(18, 3, "Press a key...");
  app.con.WaitKey();
  ui::UNBOX(app.kit, box);
}

// One run of the edit screen on the inventory open in `inv`.
class EditScreen {
 public:
  EditScreen(App& app, db::WorkArea& inv, bool second) : app_(app), inv_(inv), second_(second) {}

  ViewEnd Run() {
    con::Console::RoutineScope scope(app_.con, "EDREC");
    KeptColour kept(app_.con);
    ui::C1(app_.kit);
    Load();
    DrawItemForm(app_);
    for (;;) {
      if (!inv_.IsOpen()) return ViewEnd::kEndBoth;  // a failure closed the table
      // Set again on each pass, since the key handled before may have left another colour.
      ui::C1(app_.kit);
      if (newad_) {
        ShowItemForm(app_, inv_, copy_, false);
        ShowDeletedMarker(app_, inv_);
        newad_ = false;
      }
      if (keys_due_) {
        ShowKeyLine(app_, "F1Help F2View F3Find F4Edit F5Dele F6Comp F7Mark F8Hist F9Text F10Exit",
                    {{73, '\x18'}, {76, '\x19'}});
        keys_due_ = false;
      }
      con::Key key = WaitCommandKey(app_);
      // Escape is turned into F10 here, so both leave by the same case.
      switch (key.code == keys::kEscape ? keys::kF10 : key.code) {
        case keys::kF1:
          ShowHelp(app_);
          break;
        case keys::kDown:
          Step(1);
          break;
        case keys::kUp:
          Step(-1);
          break;
        case keys::kF2:
          // Going back instead of opening another grid keeps the views from nesting deeper with
          // each F2.
          if (second_) return ViewEnd::kBack;
          if (SwitchToGrid() == ViewEnd::kEndBoth) return End();
          break;
        case keys::kF3:
          Find();
          break;
        case keys::kF4:
          Edit();
          break;
        case keys::kF5:
          DeleteKey(app_, inv_);
          break;
        case keys::kF6:
          CompareLocations(app_, inv_);
          break;
        case keys::kF7:
          Mark();
          break;
        case keys::kF8:
          History();
          break;
        case keys::kF9:
          Notes();
          break;
        case keys::kF10:
          return End();
        default:
          break;
      }
    }
  }

 private:
  // F10: both views end. The first clears the screen; the second leaves it
  // to the grid, which gives its own screen back.
  ViewEnd End() {
    if (!second_) app_.con.ClearScreen();
    return ViewEnd::kEndBoth;
  }

  // The working copy of the current record, shown at the next pass.
  void Load() {
    copy_ = ItemCopy::Retrieve(inv_);
    newad_ = true;
  }

  // Reloading drops what the copy held and shows what the table holds. With the table closed there
  // is nothing to load, and Run ends at its next pass.
  void Fail(const Status& s) {
    shell::ShowFailure(app_, s);
    if (inv_.IsOpen()) Load();
  }

  // Down (dir 1) and Up (-1): the next or previous record in the sort order;
  // at either end a message and the record stays.
  void Step(int dir) {
    const uint32_t shown = inv_.RecNo();
    Status s = inv_.Skip(dir);
    if (!s.ok()) return Fail(s);
    if (dir > 0 && inv_.Eof()) {
      // Past the last record no item is current, so the one on screen is made current again. The
      // branch for the first record makes no such move and relies on that record staying current.
      // Neither needs Load, as the copy still matches.
      s = inv_.GoTo(shown);
      ui::MSG(app_.kit, {"This Is The Last Record"});
    } else if (dir < 0 && inv_.Bof()) {
      ui::MSG(app_.kit, {"This Is The First Record"});
    } else {
      Load();
    }
    if (!s.ok()) Fail(s);
  }

  ViewEnd SwitchToGrid() {
    const con::ScreenBuffer screen = app_.con.screen();
    const con::CursorState cursor = app_.con.cursor();
    ViewEnd end = GridView(app_, inv_);
    app_.con.screen() = screen;
    app_.con.SetCursorVisible(cursor.visible);
    // The grid works on the same inv_, so it may have moved to another record or changed this one;
    // the restored screen would then show old fields.
    if (end == ViewEnd::kBack && inv_.IsOpen()) Load();
    return end;
  }

  void Find() {
    bool by_code = ui::MSG_YN(app_.kit, "  Find By Code Or Name ?", " CODE ", " NAME ");
    // The answer is only true for CODE or false, so Escape has to be told from NAME by the last
    // key.
    if (app_.con.LastKey() == keys::kEscape) return;
    const uint32_t shown = inv_.RecNo();
    Result<Search> search = GETRECORD(app_, inv_, by_code ? FindBy::kCode : FindBy::kName);
    if (!search.ok()) return Fail(search.status());
    if (!search->found) {
      // An empty text also counts as not found, and GETRECORD then leaves the first item of the
      // searched index current. Without this step the keys would act on that item while the old
      // one is still on screen.
      Status s = inv_.GoTo(shown);
      if (!s.ok()) Fail(s);
      return;
    }
    Load();
    DrawItemForm(app_);
    keys_due_ = true;
  }

  // F4: the item form read; a code another item has is refused and the old
  // one kept; then the copy is written and the year-to-date figures
  // recomputed. Escape writes nothing.
  void Edit() {
    if (app_.g.XPRV < 2) return;
    // Kept before the form is read, because the form writes its entries into copy_.
    const db::Value old_code = copy_.XPLU;
    keys_due_ = true;
    if (ReadItemForm(app_, inv_, copy_, false) == keys::kEscape) return;
    const uint32_t recno = inv_.RecNo();
    if (copy_.XPLU != old_code) {
      Result<bool> taken =
          CodeInUse(app_.g, app_.db, inv_, copy_.XPLU.text(), recno, app_.g.INDXFL);
      if (!taken.ok()) return Fail(taken.status());
      if (*taken) {
        ui::MSG(app_.kit, {ui::ALLTRIM(copy_.XPLU.text()) + " Already Exists"});
        // Only the code is taken back; the other entries are still written below.
        copy_.XPLU = old_code;
      }
    }
    Status s = copy_.Replace(inv_);
    if (!s.ok()) return Fail(s);
    // Comes after Replace, so that it works on the table with the new entries, and before Load, so
    // that the copy picks up the recomputed figures.
    RECALC(app_, inv_, true);
    Load();
  }

  void Mark() {
    Result<bool> mark = ToggleMark(inv_);
    if (!mark.ok()) return Fail(mark.status());
    // The copy has to follow the table: a later F4 writes the copy back, and an old mark in it
    // could undo this change.
    copy_.XPRTFLAG = db::Value::Logical(*mark);
    ShowMark(app_, *mark);
  }

  void History() {
    if (app_.g.XPRV < 2) {
      ui::MSG(app_.kit, {"Access To Sales History Requires", "Higher Access Priviledges"});
      return;
    }
    if (SalesHistory(app_, inv_, copy_, "  Get Weekly Or Monthly Sales History ?", false, true) ==
        HistoryKind::kMonthly) {
      Load();
    }
  }

  void Notes() {
    TEXTEDIT(app_, inv_);
    // Clears columns 40 to 79, while the marker covers 32 to 46, so its last seven characters go
    // too.
    app_.con.Clear(0, 40, 0, 79);
    ShowDeletedMarker(app_, inv_);  // the clearing took part of it
    keys_due_ = true;
  }

  App& app_;
  db::WorkArea& inv_;
  const bool second_;
  ItemCopy copy_;
  bool newad_ = true;     // NEWAD: the record changed, its fields are to be shown
  bool keys_due_ = true;  // the key line is to be drawn
};

}  // namespace

void EDREC(App& app, db::WorkArea& inv, uint32_t saverec) {
  Status s = inv.GoTo(saverec);
  if (!s.ok()) return shell::ShowFailure(app, s);
  // The result can be dropped: a first view ends only with kEndBoth, and no grid lies beneath it.
  EditScreen(app, inv, false).Run();
}

ViewEnd EditScreenView(App& app, db::WorkArea& inv) {
  return EditScreen(app, inv, true).Run();
}

}  // namespace tillora::inventory
