/*
 * Runs a browse grid over an open table in which chosen columns can be edited in place. The
 * constructor turns the design into grid columns, and Run draws the screen and then loops: settle
 * the display, wait for a key, and offer it to movement, help, column locking and editing in turn.
 * Editing works on a copy of the cell and hands the result to the caller's store callback, which
 * does the writing. The design and the callback are held by reference and must last until Run
 * returns.
 */
#include "orders/edit_grid.h"

#include <algorithm>

#include "inventory/grid_frame.h"
#include "inventory/screen_parts.h"
#include "screen/console/browse_grid.h"
#include "screen/console/entry_form.h"
#include "screen/console/key.h"
#include "screen/console/picture.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "shell/access.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/key_helpers.h"

namespace tillora::orders {
namespace {

using shell::App;
namespace keys = con::keys;

constexpr int kGridTop = 3, kGridLeft = 1, kGridBottom = 23, kGridRight = 78;
constexpr int kRuleWidth = 78;
constexpr int kMostFrozen = 4;

bool MovesRow(int code) {
  switch (code) {
    case keys::kDown:
    case keys::kUp:
    case keys::kPgDn:
    case keys::kPgUp:
    case keys::kCtrlPgUp:
    case keys::kCtrlPgDn:
      return true;
    default:
      return false;
  }
}

// `text` centred in a line of "─" 78 characters long.
std::string CentredInRule(const std::string& text) {
  // Cutting to 78 characters keeps the unsigned subtraction below from wrapping. An odd remainder
  // goes to the right: 75 characters leave 3, 1 before the text and 2 after it.
  const std::string cut = text.substr(0, kRuleWidth);
  const size_t left = (kRuleWidth - cut.size()) / 2;
  const char rule = static_cast<char>(0xC4);  // ─
  return std::string(left, rule) + cut + std::string(kRuleWidth - left - cut.size(), rule);
}

class EditGrid {
 public:
  EditGrid(App& app, db::WorkArea& area, const GridDesign& design, const StoreCell& store)
      : app_(app),
        area_(area),
        design_(design),
        store_(store),
        source_(area),
        grid_(app.con, source_, kGridTop, kGridLeft, kGridBottom, kGridRight) {
    for (const GridColumnDesign& column : design_.columns) {
      pictures_.push_back(con::ParsePicture(column.picture));
    }
    for (size_t c = 0; c < design_.columns.size(); ++c) {
      con::BrowseColumn column;
      column.heading = design_.columns[c].heading;
      // The cell reads whatever record the area stands on, so the grid shows different rows by
      // moving the record pointer. The lambda holds `this`, so an EditGrid must not be copied or
      // moved once it is built.
      column.cell = [this, c] {
        return con::FormatField(area_.Get(design_.columns[c].field), pictures_[c]);
      };
      grid_.AddColumn(std::move(column));
    }
  }

  void Run() {
    con::Console::RoutineScope scope(app_.con, design_.routine);
    inventory::HotKeyBinding ins(app_.con, keys::kIns,
                                 [this](const con::HotKeyContext&) { shell::TOG_INSERT(app_); });
    inventory::KeptColour kept(app_.con);
    DrawScreen();
    for (;;) {
      ui::C7(app_.kit);
      grid_.StabilizeUntilKey();
      if (!source_.status().ok()) {  // the table could not be read: the grid ends
        shell::ShowFailure(app_, source_.status());
        break;
      }
      con::Key key = inventory::WaitCommandKey(app_);
      // `ending` is looked at after the wait, so a program end that began while waiting leaves the
      // loop before the key is acted on.
      if (app_.ending || key.code == keys::kEscape || key.code == keys::kF10) break;
      // Movement has first claim on a key. One that Move turns down, and that is neither F1 nor
      // F6, reaches Edit, where a typed character starts an entry.
      if (Move(key)) continue;
      if (key.code == keys::kF1) {
        Help();
      } else if (key.code == keys::kF6) {
        if (design_.lock) Lock();
      } else {
        Edit(key);
      }
    }
    ui::C1(app_.kit);
    app_.con.ClearScreen();
  }

 private:
  void DrawScreen() {
    ui::C1(app_.kit);
    app_.con.ClearScreen();
    Title();
    ui::C7(app_.kit);
    inventory::DrawGridFrame(app_);
    app_.con.Say(1, 1, CentredInRule(design_.rule));
    inventory::ShowKeyLine(app_, design_.keys);
    inventory::KeptColour kept(app_.con);
    ui::C2(app_.kit);
    for (const auto& [col, ch] : design_.key_marks) app_.con.Say(24, col, std::string(1, ch));
  }

  void Title() {
    inventory::KeptColour kept(app_.con);
    ui::C1(app_.kit);
    app_.con.Clear(0, 0, 0, 79);
    if (!design_.title.empty()) ui::CENTER(app_.kit, 0, design_.title);
    con::ShowInsertMode(app_.con);
  }

  // The movement keys the grid allows; true when the key was one.
  bool Move(const con::Key& key) {
    // With column moves off, only the row keys get through to the grid; a left arrow, for example,
    // comes back false and goes on to Edit.
    if (!design_.column_moves && !MovesRow(key.code)) return false;
    if (!grid_.ApplyKey(key)) return false;
    if (key.code == keys::kPgDn) grid_.RefreshAll();
    return true;
  }

  void Help() {
    con::Console::HotKeyPause no_help(app_.con, keys::kF1);
    for (const std::vector<std::string>& page : design_.help) ui::MSG(app_.kit, page);
    ui::CURSOFF(app_.kit);
  }

  // F6: locked columns are released; otherwise, on one of the first four
  // columns, that many are locked.
  void Lock() {
    if (grid_.frozen() > 0) {
      grid_.SetFrozen(0);
      Title();
      grid_.PanHome();
      return;
    }
    // Column positions count from 1, so the position is also the number of columns to lock: on
    // column 2, columns 1 and 2 are locked. Beyond column 4 a message is shown and nothing
    // changes.
    const int col = grid_.col_pos();
    if (col > kMostFrozen) {
      ui::MSGFREEZE(app_.kit);
      return;
    }
    grid_.SetFrozen(col);
    inventory::KeptColour kept(app_.con);
    ui::C1(app_.kit);
    // The notice takes the place of the title in row 0, which is why releasing the columns calls
    // Title again.
    app_.con.Clear(0, 0, 0, 79);
    app_.con.Say(0, 0, "Columns Frozen At " + std::to_string(col));
    grid_.RefreshAll();
  }

  void Edit(const con::Key& key) {
    const size_t column = static_cast<size_t>(grid_.col_pos() - 1);
    // At end of file, as in an empty table, there is no record to edit, so the key is dropped.
    if (area_.Eof() || !design_.columns[column].editable) return;
    if (!shell::MayEditCell(app_, key.code, noedit_)) return;

    // The display has to be settled before the cell's place is read, since the entry field is laid
    // exactly over the highlighted cell.
    grid_.ForceStable();
    const con::BrowseGrid::Place place = grid_.current_cell();
    const db::Value old = area_.Get(design_.columns[column].field);
    // The form writes through a pointer to this copy, so the record stays untouched until the
    // callback is given the value; Escape or an unchanged entry never gets that far.
    db::Value value = old;
    con::GetField field;
    field.row = place.row;
    field.col = place.col;
    field.name = design_.columns[column].field;
    field.value = &value;
    field.picture = design_.columns[column].picture;
    std::vector<con::GetField> form = {field};
    // A typed character is put back so that the form reads it as the first of the entry. Enter
    // merely opens the field and is not passed on.
    if (key.code != keys::kEnter) app_.con.PushKey(key);
    con::ReadResult read = con::ReadForm(app_.con, form);
    if (read.exit_key != keys::kEscape && read.updated) {
      store_(column, value);
      // The callback may have closed the table, and the redraw below would then have no record to
      // read.
      if (!area_.IsOpen()) return;
    }
    grid_.RefreshCurrent();
    // Leaving the field with Up or Down also moves the highlight, so a column can be filled in row
    // after row without a separate movement key.
    if (read.exit_key == keys::kUp) grid_.Up();
    if (read.exit_key == keys::kDown) grid_.Down();
  }

  App& app_;
  db::WorkArea& area_;
  const GridDesign& design_;
  const StoreCell& store_;
  std::vector<con::Picture> pictures_;
  // Members are built in the order they are declared, so the source must stand before the grid
  // that is constructed from it.
  con::WorkAreaSource source_;
  con::BrowseGrid grid_;
  bool noedit_ = true;  // NOEDIT: the browse-only message is still to be shown
};

}  // namespace

void RunEditGrid(App& app, db::WorkArea& area, const GridDesign& design, const StoreCell& store) {
  EditGrid(app, area, design, store).Run();
}

}  // namespace tillora::orders
