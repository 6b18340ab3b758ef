#include "inventory/grid_cell.h"

#include <vector>

#include "inventory/grid_columns.h"
#include "inventory/item_code.h"
#include "inventory/item_form.h"
#include "inventory/received_stock.h"
#include "inventory/sales_history.h"
#include "inventory/screen_parts.h"
#include "inventory/year_to_date.h"
#include "screen/console/entry_form.h"
#include "screen/message.h"
#include "screen/question.h"
#include "screen/text_utils.h"
#include "shell/access.h"
#include "shell/app.h"
#include "shell/failure_box.h"

namespace tillora::inventory {
namespace {

namespace keys = con::keys;
using Kind = GridColumn::Kind;

// For its scope a full cell waits for Enter, as Browse asks, also in the grid
// the edit screen starts: a cell that ended by itself would take the Enter
// typed after it as the start of a new entry, which then swallows the keys
// that follow.
class FullCellWaitsForEnter {
 public:
  explicit FullCellWaitsForEnter(con::Console& con) : con_(con), kept_(con.settings().confirm) {
    con_.settings().confirm = true;
  }
  ~FullCellWaitsForEnter() { con_.settings().confirm = kept_; }
  FullCellWaitsForEnter(const FullCellWaitsForEnter&) = delete;
  FullCellWaitsForEnter& operator=(const FullCellWaitsForEnter&) = delete;

 private:
  con::Console& con_;
  bool kept_;
};

}  // namespace

CellEdit GridCells::Edit(const con::Key& key, size_t column, const con::BrowseGrid::Place& place) {
  const GridColumn& col = kGridColumns[column];
  if (col.kind == Kind::kMark) return {};
  if (!shell::MayEditCell(app_, key.code, noedit_)) return {};

  CellEdit edit;
  edit.edited = true;
  const db::Value old = inv_.Get(col.field);
  db::Value value = old;
  con::GetField field;
  field.row = place.row;
  field.col = place.col;
  field.name = "CELL";
  field.value = &value;
  field.picture = col.picture;
  std::vector<con::GetField> form = {field};
  if (key.code != keys::kEnter) app_.con.PushKey(key);
  FieldBell bell(app_.con);
  FullCellWaitsForEnter confirm(app_.con);
  con::ReadResult read = con::ReadForm(app_.con, form);
  edit.exit_key = read.exit_key;
  if (read.exit_key == keys::kEscape || !read.updated) return edit;
  edit.stored = Store(column, old, value, &edit);
  return edit;
}

bool GridCells::Store(size_t column, const db::Value& old, const db::Value& value, CellEdit* edit) {
  const GridColumn& col = kGridColumns[column];
  if (col.field == std::string_view("PLU")) {
    Result<bool> taken =
        CodeInUse(app_.g, app_.db, inv_, value.text(), inv_.RecNo(), app_.g.INDXFL);
    if (!taken.ok()) {
      shell::ShowFailure(app_, taken.status());
      return false;
    }
    if (*taken) {
      ui::MSG(app_.kit, {ui::ALLTRIM(value.text()) + " Already Exists"});
      return false;
    }
  }
  const db::Expression* order = inv_.ControllingKey();
  const db::Value key_before = order ? order->Evaluate(inv_.CurrentRecord()) : db::Value();
  Status s = inv_.Put(col.field, value);
  if (!s.ok()) {
    shell::ShowFailure(app_, s);
    return false;
  }
  if (col.kind == Kind::kReceived && !BookReceived(old, value)) return false;
  if ((col.kind == Kind::kSold || col.kind == Kind::kPrice) && !RecomputeYearToDate(column, old)) {
    return false;
  }
  edit->key_moved = order && order->Evaluate(inv_.CurrentRecord()) != key_before;
  if (col.kind == Kind::kSold || col.kind == Kind::kTotal) {
    CHECKTOTAL(app_, inv_);
    app_.con.ClearTypeAhead();
    edit->checked = true;
  }
  return true;
}

// QTY RECVD: the first change of the run asks whether the column's entries
// are stock received; if so every one above 0 is added to the on-hand
// quantity. A sum too large to store takes the entry back.
bool GridCells::BookReceived(const db::Value& old, const db::Value& received) {
  if (!warned_once_) {
    warned_once_ = true;
    addit_ = ui::MSG_YN(app_.kit, "  Add Entries In This Column To The On Hand Figures ?");
  }
  if (!addit_ || received.number() <= 0) return true;
  Status s = AddReceivedToOnHand(inv_, received.number(), app_.clock.Today());
  if (s.ok()) return true;
  shell::ShowFailure(app_, s);
  s = inv_.Put("RECVD", old);
  if (!s.ok()) shell::ShowFailure(app_, s);
  return false;
}

// # SOLD and @ PRICE: YTDTOTAL and YTDGROSS follow the slots. A gross too
// large to store takes the entry back.
bool GridCells::RecomputeYearToDate(size_t column, const db::Value& old) {
  YearToDate ytd = YearToDateOf(inv_);
  Status s;
  if (Fits(ytd)) {
    s = WriteYearToDate(inv_, ytd);
    if (s.ok()) return true;
    shell::ShowFailure(app_, s);
  } else {
    ShowGrossTooLarge(app_);
  }
  s = inv_.Put(kGridColumns[column].field, old);
  if (!s.ok()) shell::ShowFailure(app_, s);
  return false;
}

}  // namespace tillora::inventory
