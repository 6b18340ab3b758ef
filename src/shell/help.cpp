/*
 * Answers the help key with a screen that suits what the user is doing. BindHelpKeys ties F1 to
 * HELP, which receives the routine and variable active when the key was pressed. HELP picks a
 * fixed screen if a flag asks for one; otherwise HelpContext maps the pair to the names the texts
 * are filed under, ReadHelpText fetches the text through the index, and ShowContextHelp displays
 * it in a window whose corners come from the same record. The help table is opened and closed
 * again for each request.
 */
#include "shell/help.h"

#include <optional>

#include "data/engine/ntx_index.h"
#include "data/table_scope.h"
#include "platform/cp437.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/console/memo_editor.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/text_utils.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/help_window.h"
#include "shell/hot_key_restore.h"
#include "shell/routines.h"
#include "shell/text.h"

namespace tillora::shell {
namespace {

using con::keys::kF1;

// The key ShowContextHelp builds must follow this expression: routine first, then field.
constexpr char kHelpKey[] = "H_MOD+H_VAR";

bool EndsWith(const std::string& s, std::string_view tail) {
  // The size test comes first because the subtraction would wrap round for a string shorter than
  // the tail.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The routine and field a help text is kept under: every pull-down shares
// the Inventory pull-down's text, the week fields share WK1's, the item
// form's working-copy fields (read by New Item, and by the grid's monthly
// history) are looked up under the edit screen, and the edit screen's month
// fields share one text per kind.
std::pair<std::string, std::string> HelpContext(std::string routine, std::string field) {
  // Upper case first, since the comparisons below and the key looked up in the index depend on it.
  routine = Upper(routine);
  field = Upper(field);
  if (routine == "WEEKDATES" && field.rfind("WK", 0) == 0) field = "WK1";
  // This must come before the EDREC step below, which then shortens the field further: ADDREC with
  // a field XAPRO becomes EDREC with XAPRO, and finally EDREC with PRO.
  if ((routine == "ADDREC" || routine == "T_BRWS") && field.rfind("X", 0) == 0) {
    routine = "EDREC";
  }
  if (routine == "INVMOD" || routine == "COMP" || routine == "UTILS" || routine == "SYSACC" ||
      routine == "QUIT") {
    // Only the menu answer field is redirected; other fields read under these routine names keep
    // their own texts.
    if (field == "ANS1") routine = "LIS";
  }
  if (routine == "EDREC") {
    for (const char* kind : {"PRO", "ACT", "LST"}) {
      if (EndsWith(field, kind)) field = kind;
    }
  }
  return {routine, field};
}

void ShowPickHelp(App& app) {
  ui::MSG(app.kit, {"                          CHOOSE A FILE", " ",
                    "> Press the up and down arrow keys to select the file you want",
                    "then press ENTER.", " ", "> Press ESCAPE to cancel."});
}

void ShowMissingHelp(App& app) {
  ui::MSG(app.kit, {" HELP FILE MISSING", " ", " Copy Them From The", " Distribution Disk.", " ",
                    " You Should Have:", " HELP.DBF", " HELP.DBT"});
}

void ShowTextEditingKeys(App& app) {
  // F1 is off while this screen waits for its key, so the help cannot open on top of itself.
  con::Console::HotKeyPause no_help(app.con, kF1);
  std::string box = ui::MAKEBOX(app.kit, 3, 8, 22, 72, app.kit.v.C_POPCOL, 3);
  static const char* const kLines[] = {"> UP or DOWN ARROW - move up or down one line.",
                                       "> LEFT or RIGHT ARROW - move left or right one character.",
                                       "> CTRL-LEFT ARROW - move left one word.",
                                       "> CTRL-RIGHT ARROW - move right one word.",
                                       "> HOME / END - move to the beginning or end of the line.",
                                       "> CTRL-HOME - move to the top of the window.",
                                       "> CTRL-END - move to the bottom of the window.",
                                       "> PAGEUP / PAGEDOWN - scroll window up or down.",
                                       "> CTRL-PAGEUP - move to the beginning of the text.",
                                       "> CTRL-PAGEDOWN - move to the end of the text.",
                                       "> ENTER - move to the beginning of the next line.",
                                       "> DELETE - delete the character at the cursor.",
                                       "> BACKSPACE - delete the character left of the cursor.",
                                       "> TAB - move to the next tab position."};
  app.con.Say(4, 9, "                         TEXT EDITING KEYS");
  // The 14 lines fill rows 6 to 19, between the title on row 4 and the prompt on row 21. A line
  // added to the array needs a higher count here and a check that row 21 stays free.
  for (int i = 0; i < 14; ++i) app.con.Say(6 + i, 9, kLines[i]);
  app.con.Say(21, 9, "Press a key..");
  app.con.WaitKey();
  ui::UNBOX(app.kit, box);
}

// One text of the help table with the corners of its window.
struct HelpText {
  HelpWindow window;
  std::string text;
};

// The text the help table in `folder` keeps under `key` (routine and field,
// each padded to 10), read in `area`; nullopt when there is none. The index is
// built when it is missing or unreadable.
Result<std::optional<HelpText>> ReadHelpText(App& app, db::WorkArea& area,
                                             const std::string& folder, const std::string& key) {
  const std::string table = folder + "/HELP.DBF";
  const std::string index = folder + "/HELP.NTX";
  data::TableScope help(area);
  // Reading the index header is the test for a usable index. If it fails, the table is opened
  // without one and the index is built beside it, so the first request in a folder may write
  // HELP.NTX there.
  if (db::NtxIndex::ReadInfo(app.fs, index).ok()) {
    TILLORA_RETURN_IF_ERROR(help->Use(table, {index}));
  } else {
    TILLORA_RETURN_IF_ERROR(help->Use(table));
    TILLORA_RETURN_IF_ERROR(help->Index(index, kHelpKey));
  }
  TILLORA_RETURN_IF_ERROR(help->Seek(db::Value::Char(key)));
  // The corners and text are copied out before Finish closes the table, so the caller needs no
  // open work area while the window is shown. No match is not an error: the result is ok and holds
  // nullopt.
  std::optional<HelpText> found;
  if (help->Found()) {
    found = HelpText{HelpWindow{static_cast<int>(help->Get("HW_T").number()),
                                static_cast<int>(help->Get("HW_L").number()),
                                static_cast<int>(help->Get("HW_B").number()),
                                static_cast<int>(help->Get("HW_R").number())},
                     help->Get("H_MEMO").text()};
  }
  TILLORA_RETURN_IF_ERROR(help.Finish());
  return found;
}

// The context help from the help table; false when the table is missing.
bool ShowContextHelp(App& app, const std::string& routine, const std::string& field) {
  std::string folder = HelpFolder(app);
  if (folder.empty()) {
    ShowMissingHelp(app);
    return false;
  }
  int free = app.db.FreeArea();
  // With no free work area the help is skipped silently rather than taking an area whose table the
  // interrupted routine may be using. The result is true because the table does exist.
  if (free == 0) return true;
  // The key is always 20 characters: LIS and ANS1 are each filled up to 10, so the field part
  // starts at position 10 whatever the length of the routine name.
  auto help = ReadHelpText(app, app.db.Select(free), folder,
                           ui::ADDSPACE(routine, 10) + ui::ADDSPACE(field, 10));
  if (!help.ok()) {
    ShowFailure(app, help.status(), "The Help File Could Not Be Read");
    return true;
  }
  // The outer Result was fine; this tests the optional inside it, which is empty when no text is
  // kept for the key.
  if (!*help) {
    ui::MSG(app.kit, {" ", "No More Help Information", "For This Item", " "});
    return true;
  }
  const HelpWindow& window = (*help)->window;
  std::string box = ui::MAKEBOX(app.kit, window.top, window.left, window.bottom, window.right,
                                app.kit.v.C_POPCOL);
  // The memo editor serves as a viewer here. Since the hook abandons it at any key, text that does
  // not fit the window cannot be scrolled into view.
  con::MemoOptions read_only;
  read_only.read_only = true;
  read_only.key_hook = [](const con::Key&) { return con::MemoKeyAction::kAbandon; };  // any key
  con::MemoEdit(app.con, (*help)->text, window.text_top(), window.text_left(), window.text_bottom(),
                window.text_right(), read_only);
  ui::UNBOX(app.kit, box);
  return true;
}

}  // namespace

std::string HelpFolder(App& app) {
  // Both files must be in the same folder, as the texts are in the memo file HELP.DBT. The current
  // directory comes first, then the help folders in their order; an empty string means none has
  // the pair.
  if (app.fs.Exists("HELP.DBF") && app.fs.Exists("HELP.DBT")) return ".";
  for (const std::string& folder : app.help_folders) {
    if (app.fs.Exists(folder + "/HELP.DBF") && app.fs.Exists(folder + "/HELP.DBT")) return folder;
  }
  return "";
}

void BindHelpKeys(App& app) {
  // The handlers keep a reference to the App, which owns the console they are stored in and cannot
  // be copied.
  app.con.SetHotKey(kF1, [&app](const con::HotKeyContext& ctx) {
    HELP(app, ctx.routine, ctx.line, ctx.variable);
  });
  app.con.SetHotKey(con::keys::kF3,
                    [&app](const con::HotKeyContext&) { RunRoutine(app, "LOOKUP"); });
}

void HELP(App& app, const std::string& routine, int /*line*/, const std::string& variable) {
  HotKeyRestore restore(app);
  ui::C1(app.kit);
  app.con.Clear(0, 0, 0, 79);

  Globals& g = app.g;
  // The order sets the priority: the ordering help wins over the file-pick help, and both replace
  // the context help.
  if (g.ORHELP2) {
    con::Console::HotKeyPause no_help(app.con, kF1);
    RunRoutine(app, "ORHELP2");
  } else if (app.kit.v.PICKFL) {
    ShowPickHelp(app);
  } else {
    auto [help_routine, help_field] = HelpContext(routine, variable);
    // The editing keys follow even when no text was found for the field, but not after the
    // missing-file message, for which ShowContextHelp returns false.
    if (ShowContextHelp(app, help_routine, help_field) && g.TEXTHELP) ShowTextEditingKeys(app);
  }
}

}  // namespace tillora::shell
