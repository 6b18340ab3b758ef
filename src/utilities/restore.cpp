/*
 * Brings one location's table and memo file back from a floppy drive and makes the shop's other
 * data agree with them. RESTORE picks the drive and loops over location codes; RestoreLocation
 * makes one attempt, and its Next value decides whether the loop asks again or ends. Within an
 * attempt the checks of the diskette run before the copy, and the location list and index files
 * are touched only after the copy has succeeded.
 */
#include <string>
#include <vector>

#include "data/location_files.h"
#include "platform/cp437.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/menu_v.h"
#include "screen/message.h"
#include "screen/one_read.h"
#include "screen/text_utils.h"
#include "screen/wait_box.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/locations.h"
#include "utilities/backup.h"
#include "utilities/drives.h"
#include "utilities/restored_location.h"
#include "utilities/whole_file_copy.h"
#include "utilities/work_screen.h"

namespace tillora::utilities {
namespace {

bool Escaped(shell::App& app) {
  return app.con.LastKey() == con::keys::kEscape;
}

// The code typed, "" when the user wants no more (Escape, or fewer than three
// characters before the trailing blanks).
std::string ReadCode(shell::App& app) {
  db::Value buloc = db::Value::Char("   ");
  app.con.settings().confirm = true;
  ui::ONE_READ(app.kit, {{"Location To Restore (F1 For Help)", "buloc", &buloc, "!!!", false}});
  app.con.settings().confirm = false;
  std::string code = ui::ADDSPACE(buloc.text(), 3);
  // The last nonblank must be at index 2: "AB " gives 1 and counts as no code, while "AB1" gives 2
  // and is returned. An entry of blanks alone gives npos.
  size_t last = code.find_last_not_of(' ');
  if (Escaped(app) || last == std::string::npos || last < 2) return "";
  return code;
}

// kAskAgain goes back to the code prompt with the same drive, kQuit leaves RESTORE with the
// current location unchanged, and kRestored ends the loop so that XLOC is blanked.
enum class Next { kAskAgain, kQuit, kRestored };

// Steps 3 on of restoring `code`.
Next RestoreLocation(shell::App& app, const Drive& drive, const std::string& code) {
  ui::MSG(app.kit, {"Place Diskette For " + code + " In Drive " + drive.letter,
                    "Then Press ENTER Or ESCAPE To Quit"});
  // The key that closed the message tells ENTER from ESCAPE, so this test must come before another
  // prompt replaces the last key.
  if (Escaped(app)) return Next::kQuit;
  auto files = data::LocationFiles::For(code);
  if (!files.ok()) return Next::kAskAgain;  // ValidLocationCode refused such codes already
  const std::vector<FileCopy> copies = {{drive.File(files->TableFile()), files->TableFile()},
                                        {drive.File(files->MemoFile()), files->MemoFile()}};

  ui::PLSWAIT(app.kit, true, " Reading Drive...");
  for (const std::string& name : {files->TableFile(), files->MemoFile()}) {
    if (!app.fs.Exists(drive.File(name))) {
      ui::PLSWAIT(app.kit, false);
      ui::BEEP(app.kit, 1);
      ui::MSG(app.kit,
              {"File " + drive.letter + name + " Not Found", "File Or Disk Not Available"});
      return Next::kAskAgain;
    }
  }
  // Opening the table on the diskette finds unreadable files while the shop's own files are still
  // untouched.
  Status readable = CheckReadableTable(app.db, copies[0].from);
  ui::PLSWAIT(app.kit, false);
  const std::string failed = code + " Inventory Was Not Restored";
  if (!readable.ok()) {
    shell::ShowFailure(app, readable, failed);
    return Next::kAskAgain;
  }
  // No free space is passed, so the default maximum applies: both copies are staged and compared
  // before either target is replaced.
  if (!shell::RunUnderWaitBox(
          app, " Restoring " + code + " Inventory", [&] { return CopyWholeFiles(app.fs, copies); },
          failed)) {
    return Next::kAskAgain;
  }

  auto added = AddLocationIfMissing(app.db, code);
  if (!added.ok()) {
    shell::ShowFailure(app, added.status(), code + " Was Not Added To The Location List");
  } else if (*added) {
    ui::MSG(app.kit,
            {"If You Use The Point-Of-Sale Feature", "In Tillora+ Please Use The POS Setup",
             "Screen To Enter Your Preferences For", "This Location."});
  }
  // The old indexes were built from the table just replaced and no longer match it. A failure is
  // shown but the result stays kRestored, because the data files are already in place.
  Status erased = EraseIndexFiles(app.fs, *files);
  if (!erased.ok()) shell::ShowFailure(app, erased, "The Old Index Files Were Not Erased");
  return Next::kRestored;
}

}  // namespace

void RESTORE(shell::App& app) {
  con::Console::RoutineScope scope(app.con, "RESTORE");
  ClearWorkArea(app, 21);
  int choice = ui::MENU_V(app.kit, Cp437("┤ RESTORE FROM ├"),
                          {" A: Floppy Drive ", " B: Floppy Drive ", " Quit            "});
  if (choice != 1 && choice != 2) return;
  const Drive drive = DriveFor(app.settings, choice);
  if (!DriveIsApart(app, drive)) return;
  for (;;) {
    app.con.Clear(4, 0, 24, 79);
    std::string code = ReadCode(app);
    if (code.empty()) return;
    if (!shell::ValidLocationCode(code)) {
      ui::MSG(app.kit, 10, {"Invalid Location Code"});
      continue;
    }
    Next next = RestoreLocation(app, drive, code);
    if (next == Next::kQuit) return;
    if (next == Next::kRestored) break;
  }
  // No location is current: the bar asks for one, whose files are then opened
  // (and indexed) afresh.
  app.g.XLOC = "   ";
  app.con.Clear(4, 0, 24, 79);
}

}  // namespace tillora::utilities
