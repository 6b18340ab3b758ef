#include "inventory/item_notes.h"

#include <string>

#include "inventory/item_form.h"
#include "inventory/screen_parts.h"
#include "screen/console/key.h"
#include "screen/console/memo_editor.h"
#include "screen/kit.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/key_helpers.h"

namespace tillora::inventory {
namespace {

namespace keys = con::keys;

constexpr int kLineLength = 76;  // as the form shows the note

// The flags the help key reads while the note is edited, and insert mode,
// for the scope.
class EditingNote {
 public:
  explicit EditingNote(shell::App& app) : app_(app) {
    app_.g.INFIELD = true;
    app_.g.TEXTHELP = true;
    app_.con.settings().insert = true;
  }
  ~EditingNote() {
    app_.g.INFIELD = false;
    app_.g.TEXTHELP = false;
    app_.con.settings().insert = false;
  }
  EditingNote(const EditingNote&) = delete;
  EditingNote& operator=(const EditingNote&) = delete;

 private:
  shell::App& app_;
};

}  // namespace

void TEXTEDIT(shell::App& app, db::WorkArea& inv) {
  con::Console::RoutineScope scope(app.con, "TEXTEDIT");
  con::Console::ReadingScope reading(app.con, "NOTES");
  ShowKeyLine(app, "F1Help   F4Delete Line   F5Reformat   F10Save    ESCAbandon");
  const std::string stored = inv.Get("NOTES").text();
  con::MemoResult edited;
  {
    HotKeyBinding f10(app.con, keys::kF10,
                      [&app](const con::HotKeyContext&) { shell::CTRL_W(app); });
    HotKeyBinding f4(app.con, keys::kF4, [&app](const con::HotKeyContext&) { shell::CTRL_Y(app); });
    HotKeyBinding f5(app.con, keys::kF5, [&app](const con::HotKeyContext&) { shell::CTRL_B(app); });
    EditingNote flags(app);
    con::MemoOptions options;
    options.line_length = kLineLength;
    edited = con::MemoEdit(app.con, stored, 17, 2, 22, 78, options);
  }
  ui::CURSOFF(app.kit);
  app.con.Clear(0, 0, 0, 79);
  // Abandoned, or typed by a user who may not change it: the stored note
  // stands again where the edit was.
  if (!edited.saved || app.g.XPRV < 2) {
    ShowItemNotes(app, stored);
    return;
  }
  if (edited.text == stored) return;
  Status written = inv.Put("NOTES", db::Value::Memo(edited.text));
  if (!written.ok()) shell::ShowFailure(app, written);
}

}  // namespace tillora::inventory
