/*
 * Keeps one header text per location in a file and lets the user edit it before an order is
 * printed. AskHeader reads the stored text, has EditHeader run the editor on it, puts the screen
 * back and stores the text if it was changed. What it returns is the text for this order, whether
 * or not storing worked.
 */
#include "orders/order_header.h"

#include "data/engine/copy_text.h"
#include "inventory/screen_parts.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/console/memo_editor.h"
#include "screen/kit.h"
#include "screen/question.h"
#include "screen/text_utils.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/key_helpers.h"

namespace tillora::orders {
namespace {

using shell::App;
namespace keys = con::keys;

// The flags the help key reads while the header is edited, and insert mode,
// for the scope.
class EditingHeader {
 public:
  explicit EditingHeader(App& app) : app_(app) {
    app_.g.INFIELD = true;
    app_.g.TEXTHELP = true;
    app_.con.settings().insert = true;
  }
  // Switches all three off and does not bring back earlier values, so such scopes must not be
  // nested.
  ~EditingHeader() {
    app_.g.INFIELD = false;
    app_.g.TEXTHELP = false;
    app_.con.settings().insert = false;
  }
  EditingHeader(const EditingHeader&) = delete;
  EditingHeader& operator=(const EditingHeader&) = delete;

 private:
  App& app_;
};

con::MemoResult EditHeader(App& app, const std::string& text) {
  con::Console::ReadingScope reading(app.con, "HEADER");
  ui::CENTER(app.kit, 5, "HEADER TEXT FOR THE PRINTED ORDER");
  inventory::ShowKeyLine(app, "F1Help    F4Delete Line    F10Accept    ESCAbandon", {}, 19);
  app.con.Clear(20, 0, 24, 79);
  std::string box = ui::MAKEBOX(app.kit, 6, 0, 18, 79);
  // The bindings are local objects holding `app` by reference; they last until this function
  // returns and so cover the whole edit.
  inventory::HotKeyBinding f10(app.con, keys::kF10,
                               [&app](const con::HotKeyContext&) { shell::CTRL_W(app); });
  inventory::HotKeyBinding f4(app.con, keys::kF4,
                              [&app](const con::HotKeyContext&) { shell::CTRL_Y(app); });
  inventory::HotKeyBinding f5(app.con, keys::kF5,
                              [&app](const con::HotKeyContext&) { shell::CTRL_B(app); });
  // Declared outside the block so that the result outlives `flags`, whose end switches the help
  // flags and insert mode off before the box is closed.
  con::MemoResult edited;
  {
    EditingHeader flags(app);
    edited = con::MemoEdit(app.con, text, 7, 1, 17, 78);
  }
  ui::UNBOX(app.kit, box);
  ui::CURSOFF(app.kit);
  return edited;
}

// True for an empty text too, as nothing is found in it. A tab counts as content.
bool Blank(const std::string& text) {
  return text.find_first_not_of(" \r\n") == std::string::npos;
}

}  // namespace

std::string HeaderFile(const std::string& location) {
  return location + "PO.HDR";
}

Result<std::string> ReadHeader(FileSystem& fs, const std::string& location) {
  const std::string name = HeaderFile(location);
  // No file means no header has been stored yet; that is an empty text, not a failure.
  if (!fs.Exists(name)) return std::string();
  Result<std::unique_ptr<File>> file = fs.Open(name, OpenMode::kRead);
  if (!file.ok()) return file.status();
  Result<uint64_t> size = (*file)->Size();
  if (!size.ok()) return size.status();
  std::string text(*size, '\0');
  size_t got = 0;
  TILLORA_RETURN_IF_ERROR((*file)->ReadAt(0, text.size(), text.data(), &got));
  // ReadAt may deliver less than the size asked for; cutting to `got` keeps the zero bytes of the
  // fill out of the header.
  text.resize(got);
  return text;
}

Status WriteHeader(FileSystem& fs, const std::string& location, const std::string& text) {
  Result<std::unique_ptr<db::TextFileWriter>> writer =
      db::TextFileWriter::Begin(fs, HeaderFile(location));
  if (!writer.ok()) return writer.status();
  TILLORA_RETURN_IF_ERROR((*writer)->Add(text));
  return (*writer)->Commit();
}

// The two empty results differ: nullopt means Escape, at the question or in the editor, while an
// empty string means going on without a header.
std::optional<std::string> AskHeader(App& app) {
  const bool wanted =
      ui::MSG_YN(app.kit, "  Enter Shipping Instructions (or any first page header) ? ");
  if (app.con.LastKey() == keys::kEscape) return std::nullopt;
  if (!wanted) return std::string();
  Result<std::string> stored = ReadHeader(app.fs, app.g.XLOC);
  if (!stored.ok()) {
    shell::ShowFailure(app, stored.status(), "The Order Header Could Not Be Read");
    // An unreadable header does not stop the caller, which goes on without one.
    return std::string();
  }
  // A full copy, because EditHeader also draws on rows 5 and 19 and clears rows 20-24, outside its
  // box on rows 6-18.
  const con::ScreenBuffer screen = app.con.screen();
  con::MemoResult edited = EditHeader(app, *stored);
  app.con.screen() = screen;
  if (edited.exit_key == keys::kEscape) return std::nullopt;
  // Returns before the store, so blanking the text drops the header for this order while the
  // stored one stays for the next.
  if (Blank(edited.text)) return std::string();
  if (edited.saved && edited.text != *stored) {
    Status s = WriteHeader(app.fs, app.g.XLOC, edited.text);
    if (!s.ok()) shell::ShowFailure(app, s, "The Order Header Could Not Be Stored");
  }
  return edited.text;
}

}  // namespace tillora::orders
