#include "yearend/review_grid.h"

#include <string_view>
#include <vector>

#include "inventory/grid_frame.h"
#include "inventory/screen_parts.h"
#include "screen/box.h"
#include "screen/console/browse_grid.h"
#include "screen/console/entry_form.h"
#include "screen/console/key.h"
#include "screen/console/picture.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "shell/access.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/globals.h"
#include "shell/key_helpers.h"
#include "yearend/review_printout.h"

namespace tillora::yearend {
namespace {

using shell::App;
namespace keys = con::keys;

constexpr int kGridTop = 3, kGridLeft = 1, kGridBottom = 23, kGridRight = 78;
constexpr int kLockable = 4;  // F6 locks at one of the first four columns

void ShowHelp(App& app) {
  con::Console::HotKeyPause no_help(app.con, keys::kF1);
  static const struct {
    int row;
    const char* text;
  } kLines[] = {
      {3, "                     REVIEW SALES FROM PREVIOUS YEARS"},
      {5, "> You can use this window to scan sales records from previous years."},
      {6, "> Use these keys to move around:"},
      {8, "     RIGHT ARROW, LEFT ARROW, UP ARROW, DOWN ARROW, CTRL-RIGHT ARROW,"},
      {9, "     CTRL-LEFT ARROW, PAGEUP, PAGEDOWN, CTRL-PAGEUP, CTRL-PAGEDOWN,"},
      {10, "     HOME, END, CTRL-HOME, CTRL-END"},
      {12, "> Press F4 to print the current item."},
      {13, "> Press F6 to lock the current column in place as you scroll the rest."},
      {14, "This applies only to columns 1,2,3 & 4. Press F6 again to unlock."},
      {15, "> Press F10 to exit."},
      {17, "Press a key..."},
  };
  std::string box = ui::MAKEBOX(app.kit, 2, 2, 18, 76, app.kit.v.C_POPCOL);
  for (const auto& line : kLines) app.con.Say(line.row, 3, line.text);
  app.con.WaitKey();
  ui::UNBOX(app.kit, box);
}

// One run of the grid.
class Review {
 public:
  Review(App& app, db::WorkArea& summary, const std::string& file)
      : app_(app),
        summary_(summary),
        file_(file),
        source_(summary),
        grid_(app.con, source_, kGridTop, kGridLeft, kGridBottom, kGridRight),
        printout_(app, file) {
    for (const ReviewColumn& c : kReviewColumns) {
      con::BrowseColumn column;
      column.heading = c.heading;
      column.cell = [this, field = c.field] {
        return con::FormatField(summary_.Get(field), con::Picture{});
      };
      grid_.AddColumn(std::move(column));
    }
  }

  void Run() {
    inventory::HotKeyBinding ins(app_.con, keys::kIns,
                                 [this](const con::HotKeyContext&) { shell::TOG_INSERT(app_); });
    app_.con.ClearScreen();
    DrawTitle();
    {
      inventory::KeptColour kept(app_.con);
      ui::C7(app_.kit);
      inventory::DrawGridFrame(app_);
      DrawBanner();
    }
    inventory::ShowKeyLine(app_, "F1Help   F4Print   F6Lock   F10Exit",
                           {{39, '\x1B'}, {40, '\x19'}, {41, '\x18'}, {42, '\x1A'}});
    Browse();
    printout_.Finish();
    app_.con.ClearScreen();
  }

 private:
  // The keys of the grid, in the grid's colour, until Escape or F10.
  void Browse() {
    inventory::KeptColour kept(app_.con);
    for (;;) {
      ui::C7(app_.kit);
      grid_.StabilizeUntilKey();
      if (!source_.status().ok()) {  // the table could not be read: the review ends
        shell::ShowFailure(app_, source_.status());
        return;
      }
      const con::Key key = inventory::WaitCommandKey(app_);
      if (grid_.ApplyKey(key)) continue;
      if (key.code == keys::kEscape || key.code == keys::kF10) return;
      switch (key.code) {
        case keys::kF1:
          ShowHelp(app_);
          break;
        case keys::kF4:
          printout_.Print(summary_);
          break;
        case keys::kF6:
          Lock();
          break;
        default:
          Edit(key);
          break;
      }
    }
  }

  // Row 0: the file's name, centred, and the insert mode.
  void DrawTitle() {
    inventory::KeptColour kept(app_.con);
    ui::C1(app_.kit);
    app_.con.Clear(0, 0, 0, 79);
    ui::CENTER(app_.kit, 0, "Review File " + file_);
    con::ShowInsertMode(app_.con);
  }

  // Row 1: the banner centred in a rule of 78 columns.
  void DrawBanner() {
    constexpr size_t kWidth = 78;
    const char rule = '\xC4';  // ─
    const size_t left = (kWidth - shell::RCLIENT.size()) / 2;
    std::string line(left, rule);
    line += shell::RCLIENT;
    line.append(kWidth - line.size(), rule);
    app_.con.Say(1, 1, line);
  }

  // F6: locked columns are released; otherwise the columns up to the
  // highlighted one stay in place, when it is one of the first four.
  void Lock() {
    if (grid_.frozen() > 0) {
      grid_.SetFrozen(0);
      DrawTitle();
      grid_.PanHome();
      return;
    }
    const int col = grid_.col_pos();
    if (col > kLockable) {
      ui::MSGFREEZE(app_.kit);
      return;
    }
    grid_.SetFrozen(col);
    inventory::KeptColour kept(app_.con);
    ui::C1(app_.kit);
    app_.con.Clear(0, 0, 0, 79);
    ui::CENTER(app_.kit, 0, "Columns Frozen At " + std::to_string(col));
    con::ShowInsertMode(app_.con);
  }

  // Enter or a data key: the highlighted cell is corrected in place, then
  // the grid moves as the key that ended the entry asks.
  void Edit(const con::Key& key) {
    if (summary_.Eof()) return;  // an empty table has no cell to correct
    if (!shell::MayEditCell(app_, key.code, noedit_)) return;
    grid_.ForceStable();
    const ReviewColumn& column = kReviewColumns[grid_.col_pos() - 1];
    const con::BrowseGrid::Place place = grid_.current_cell();
    const db::Value old = summary_.Get(column.field);
    db::Value value = old;
    con::GetField field;
    field.row = place.row;
    field.col = place.col;
    field.name = "CELL";
    field.value = &value;
    std::vector<con::GetField> form = {field};
    if (key.code != keys::kEnter) app_.con.PushKey(key);
    // A full cell waits for Enter, so that the Enter is not taken for the
    // start of another entry.
    bool& confirm = app_.con.settings().confirm;
    const bool kept = confirm;
    confirm = true;
    const con::ReadResult read = con::ReadForm(app_.con, form);
    confirm = kept;
    if (read.exit_key == keys::kEscape) return grid_.RefreshCurrent();
    if (read.updated) {
      Status s = summary_.Put(column.field, value);
      if (!s.ok()) shell::ShowFailure(app_, s);
    }
    // A new code or name may move the item in the order.
    const std::string_view name = column.field;
    if (read.updated && (name == "PLU" || name == "PROD")) {
      inventory::RedrawAround(grid_, source_);
    } else {
      grid_.RefreshCurrent();
    }
    if (read.exit_key == keys::kUp) grid_.Up();
    if (read.exit_key == keys::kDown) grid_.Down();
  }

  App& app_;
  db::WorkArea& summary_;
  const std::string file_;
  con::WorkAreaSource source_;
  con::BrowseGrid grid_;
  ReviewPrintout printout_;
  bool noedit_ = true;  // NOEDIT: the browse-only message is still to be shown
};

}  // namespace

void ReviewGrid(App& app, db::WorkArea& summary, const std::string& file) {
  Review(app, summary, file).Run();
}

}  // namespace tillora::yearend
