#include "inventory/item_grid.h"

#include <algorithm>
#include <string>

#include "data/table_scope.h"
#include "inventory/delete_box.h"
#include "inventory/edit_screen.h"
#include "inventory/find_item.h"
#include "inventory/grid_cell.h"
#include "inventory/grid_columns.h"
#include "inventory/grid_frame.h"
#include "inventory/item_copy.h"
#include "inventory/item_notes.h"
#include "inventory/open_inventory.h"
#include "inventory/sales_history.h"
#include "inventory/screen_parts.h"
#include "inventory/set_marks.h"
#include "screen/box.h"
#include "screen/console/browse_grid.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/question.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/key_helpers.h"
#include "shell/routines.h"

namespace tillora::inventory {
namespace {

using shell::App;
namespace keys = con::keys;

constexpr int kGridTop = 3, kGridLeft = 1, kGridBottom = 23, kGridRight = 78;

// One run of the grid on the inventory open in `inv`.
class ItemGrid {
 public:
  ItemGrid(App& app, db::WorkArea& inv, bool second)
      : app_(app),
        inv_(inv),
        second_(second),
        source_(inv),
        grid_(app.con, source_, kGridTop, kGridLeft, kGridBottom, kGridRight),
        cells_(app, inv) {
    for (size_t c = 0; c < kGridColumns.size(); ++c) {
      con::BrowseColumn column;
      column.heading = kGridColumns[c].heading;
      column.cell = [this, c] { return CellText(inv_, c); };
      grid_.AddColumn(std::move(column));
    }
  }

  ViewEnd Run() {
    con::Console::RoutineScope scope(app_.con, "T_BRWS");
    HotKeyBinding ins(app_.con, keys::kIns,
                      [this](const con::HotKeyContext&) { shell::TOG_INSERT(app_); });
    KeptColour kept(app_.con);
    ui::C7(app_.kit);
    DrawGridFrame(app_);
    FLINE(app_);
    grid_.SetColPos(2);
    for (;;) {
      if (!inv_.IsOpen()) return ViewEnd::kEndBoth;  // a failure closed the table
      ui::C7(app_.kit);
      if (grid_.StabilizeUntilKey() && (title_due_ || inv_.RecNo() != titled_)) {
        TOPLINE(app_, inv_);
        titled_ = inv_.RecNo();
        title_due_ = false;
      }
      if (!source_.status().ok()) {  // the table could not be read: the grid ends
        shell::ShowFailure(app_, source_.status());
        return End();
      }
      con::Key key = WaitCommandKey(app_);
      if (grid_.ApplyKey(key)) {
        OffTheMark();
        continue;
      }
      switch (key.code) {
        case keys::kEscape:
        case keys::kF10:
          return End();
        case keys::kF2:
          if (second_) return ViewEnd::kBack;
          if (SwitchToEditScreen() == ViewEnd::kEndBoth) return End();
          break;
        case keys::kF1:
          ShowGridHelp(app_);
          break;
        case keys::kF3:
          Find();
          break;
        case keys::kF4:
          app_.db.Select(inv_.number());
          shell::RunRoutine(app_, "PREC");
          break;
        case keys::kF5:
          DeleteKey(app_, inv_);
          break;
        case keys::kF6:
          Freeze();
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
        default:
          Edit(key);
          break;
      }
    }
  }

 private:
  // F10 and Escape: the first view clears the screen; the second leaves it
  // to the edit screen, which gives its own back.
  ViewEnd End() {
    if (!second_) app_.con.ClearScreen();
    return ViewEnd::kEndBoth;
  }

  void Fail(const Status& s) {
    shell::ShowFailure(app_, s);
    if (inv_.IsOpen()) grid_.RefreshAll();
  }

  // The highlight never rests on the mark.
  void OffTheMark() {
    if (grid_.col_pos() == 1) grid_.Right();
  }

  ViewEnd SwitchToEditScreen() {
    const con::ScreenBuffer screen = app_.con.screen();
    const con::CursorState cursor = app_.con.cursor();
    ViewEnd end = EditScreenView(app_, inv_);
    app_.con.screen() = screen;
    app_.con.SetCursorVisible(cursor.visible);
    // The edit screen may have moved to another record: drawn around it.
    if (inv_.IsOpen()) RedrawAround(grid_, source_);
    title_due_ = true;
    return end;
  }

  // F6: frozen columns are released; otherwise, on column 2, 3 or 4, that
  // many columns are frozen.
  void Freeze() {
    if (grid_.frozen() > 0) {
      grid_.SetFrozen(0);
      ClearRow0();
      grid_.PanHome();
      OffTheMark();
      return;
    }
    const int col = grid_.col_pos();
    if (col < 2 || col > 4) {
      ui::MSGFREEZE(app_.kit);
      return;
    }
    grid_.SetFrozen(col);
    ShowFrozen();
  }

  void ShowFrozen() {
    if (grid_.frozen() == 0) return;
    KeptColour kept(app_.con);
    ui::C1(app_.kit);
    app_.con.Say(0, 0, "Columns Frozen At " + std::to_string(grid_.frozen()));
  }

  void ClearRow0() {
    KeptColour kept(app_.con);
    ui::C1(app_.kit);
    app_.con.Clear(0, 0, 0, 79);
    title_due_ = true;  // the deletion marker is drawn again
  }

  void Find() {
    bool by_code = ui::MSG_YN(app_.kit, "  Find By Code Or Name ?", " CODE ", " NAME ");
    if (app_.con.LastKey() == keys::kEscape) return;
    const uint32_t shown = inv_.RecNo();
    Result<Search> search = GETRECORD(app_, inv_, by_code ? FindBy::kCode : FindBy::kName);
    ClearRow0();
    ShowFrozen();
    if (!search.ok()) return Fail(search.status());
    if (!search->found) {
      Status s = inv_.GoTo(shown);
      if (!s.ok()) return Fail(s);
    }
    RedrawAround(grid_, source_);
    grid_.PanHome();
    OffTheMark();
  }

  void Mark() {
    Result<bool> mark = ToggleMark(inv_);
    if (!mark.ok()) return Fail(mark.status());
    grid_.RefreshCurrent();
  }

  void History() {
    if (app_.g.XPRV < 2) {
      ui::MSG(app_.kit, {"Access To Sales History Requires", "Higher Access Priviledges"});
      return;
    }
    ItemCopy copy = ItemCopy::Retrieve(inv_);
    SalesHistory(app_, inv_, copy, "  Get Weekly Or Monthly Sales History ?", false, false);
    grid_.RefreshCurrent();
  }

  void Notes() {
    std::string box = ui::MAKEBOX(app_.kit, 16, 0, 23, 79);
    app_.con.Clear(17, 1, 22, 78);
    TEXTEDIT(app_, inv_);
    ui::UNBOX(app_.kit, box);
    FLINE(app_);
  }

  // Enter or a data key: the highlighted cell is edited, then the grid moves
  // as the key that ended the entry asks.
  void Edit(const con::Key& key) {
    grid_.ForceStable();
    const size_t column = static_cast<size_t>(grid_.col_pos() - 1);
    CellEdit edit = cells_.Edit(key, column, grid_.current_cell());
    if (!edit.edited) return;
    if (edit.stored) title_due_ = true;
    if (edit.key_moved) {
      RedrawAround(grid_, source_);
    } else {
      grid_.RefreshCurrent();
    }
    if (edit.checked) return;  // the move the entry ended with is dropped
    if (edit.exit_key == keys::kUp) grid_.Up();
    if (edit.exit_key == keys::kDown) grid_.Down();
    // PgDn moves on only from a row that stayed in its place.
    if (edit.exit_key == keys::kPgDn && !edit.key_moved) grid_.Down();
  }

  App& app_;
  db::WorkArea& inv_;
  const bool second_;
  con::WorkAreaSource source_;
  con::BrowseGrid grid_;
  GridCells cells_;
  uint32_t titled_ = 0;    // the record the title names
  bool title_due_ = true;  // the title is to be drawn again
};

}  // namespace

void BRWS(App& app) {
  con::Console::RoutineScope scope(app.con, "BRWS");
  app.con.ClearScreen();
  data::TableScope inv(app.db.Select(kInventoryArea));
  Status s = OpenInventory(app.g, *inv);
  if (s.ok()) {
    app.con.settings().confirm = true;
    T_BRWS(app, *inv, false);
    app.con.settings().confirm = false;
  }
  s = inv.Finish(s);
  if (!s.ok()) shell::ShowFailure(app, s);
}

ViewEnd T_BRWS(App& app, db::WorkArea& inv, bool second) {
  return ItemGrid(app, inv, second).Run();
}

ViewEnd GridView(App& app, db::WorkArea& inv) {
  return T_BRWS(app, inv, true);
}

}  // namespace tillora::inventory
