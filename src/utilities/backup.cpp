/*
 * Copies store locations to a removable drive, one after another, until the user stops or the
 * drive fails. BU settles the drive once and then loops: each location picked goes to
 * BackUpLocation, whose Next value decides whether the chooser comes up again. BackUpLocation
 * weighs the free space against what the copies need and, when it falls short, has DeleteOneFile
 * erase files from the drive between fresh readings. The list of copies is built once per location
 * and serves both the space reckoning and the copying, so the two cannot disagree about which
 * files are meant.
 */
#include "utilities/backup.h"

#include <string>
#include <vector>

#include "data/layouts.h"
#include "data/location_files.h"
#include "platform/cp437.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/file_chooser.h"
#include "screen/kit.h"
#include "screen/menu_v.h"
#include "screen/message.h"
#include "screen/question.h"
#include "screen/wait_box.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/location_pick.h"
#include "utilities/drives.h"
#include "utilities/whole_file_copy.h"
#include "utilities/work_screen.h"

namespace tillora::utilities {
namespace {

// The slack the deleting of files allows for before it stops asking.
constexpr uint64_t kDeleteSlack = 100;

// The files of one location's backup, in the order they are copied.
std::vector<FileCopy> BackupCopies(FileSystem& fs, const data::LocationFiles& files,
                                   const Drive& drive) {
  std::vector<FileCopy> copies = {{files.TableFile(), drive.File(files.TableFile())},
                                  {files.MemoFile(), drive.File(files.MemoFile())}};
  std::string list(data::kLocationListFile);
  // The location list goes along only when the shop has one; the table itself was checked by
  // BackUpLocation before this is called.
  if (fs.Exists(list)) copies.push_back({list, drive.File("TILLOC.DBF")});
  return copies;
}

void DriveError(shell::App& app, const std::string& first_line) {
  ui::BEEP(app.kit, 1);
  ui::MSG(app.kit, {first_line, "Cannot Proceed"});
}

// Tells the loop in BackUpLocation how to go on after one round of deleting.
enum class Deleting {
  kDeleted,      // a file was erased: the free space is to be read again
  kNothingLeft,  // the medium holds no file to delete
  kStopped,      // Escape, or a failure shown: the backup ends
};

// One file the user picks on the drive is erased.
Deleting DeleteOneFile(shell::App& app, const Drive& drive, uint64_t need, uint64_t free) {
  auto on_drive = app.fs.List(drive.File("*.*"));
  // Only a listing that succeeded and is empty counts as nothing left. A listing that failed goes
  // on to the chooser, whose own failure is shown below.
  if (on_drive.ok() && on_drive->empty()) return Deleting::kNothingLeft;
  std::string box = ui::MAKEBOX(app.kit, 8, 1, 21, 25, app.kit.v.C_POPCOL, 3);
  app.con.Say(9, 2, " DELETE A FILE");
  app.con.Say(11, 2, " Space Needed On " + drive.letter);
  app.con.Say(12, 10, std::to_string(need));
  app.con.Say(14, 2, " Space Available On " + drive.letter);
  app.con.Say(15, 10, std::to_string(free));
  app.con.Say(17, 2, " Select A File To");
  app.con.Say(18, 2, " Delete Then Press");
  app.con.Say(19, 2, " ENTER Or ESCAPE");
  app.con.Say(20, 2, " To Cancel.");
  app.con.Say(7, 31, "FILE NAME         SIZE    DATE      TIME");
  auto picked = ui::CHOOSEFL(app.kit, drive.File("*.*"), 8, 30, 22);
  app.con.Clear(7, 0, 7, 79);
  // The box is taken down before the outcome is looked at, so none of the returns below leaves it
  // on the screen.
  ui::UNBOX(app.kit, box);
  if (!picked.ok()) {
    shell::ShowFailure(app, picked.status(), "The Files On " + drive.letter + " Cannot Be Read");
    return Deleting::kStopped;
  }
  // Leaving the chooser without a file ends the whole backup, not just this location.
  if (picked->empty()) return Deleting::kStopped;
  const bool erased = shell::RunUnderWaitBox(
      app, " Deleting " + *picked + " ", [&] { return app.fs.Erase(drive.File(*picked)); },
      "The File Was Not Deleted");
  return erased ? Deleting::kDeleted : Deleting::kStopped;
}

// What BU does after a location: kAnotherLocation brings the location chooser up again, also when
// this location could not be backed up, while kEnd leaves the routine.
enum class Next { kAnotherLocation, kEnd };

// Steps 3 on of one location's backup.
Next BackUpLocation(shell::App& app, const Drive& drive, const std::string& code) {
  ui::MSG(app.kit, {"Place Backup Diskette For " + code, "In Drive " + drive.letter, " ",
                    "Press ENTER Or ESCAPE To Quit"});
  // The message box gives no answer of its own, so the key that closed it is looked up here,
  // before another prompt can replace it.
  if (app.con.LastKey() == con::keys::kEscape) return Next::kEnd;
  auto files = data::LocationFiles::For(code);
  // A code that yields no file names and a table that is missing are treated alike: the user is
  // told and may pick another location.
  if (!files.ok() || !app.fs.Exists(files->TableFile())) {
    ui::BEEP(app.kit, 1);
    ui::MSG(app.kit, {"File For " + code + " Not Found"});
    return Next::kAnotherLocation;
  }

  ui::PLSWAIT(app.kit, true, " Reading Drive...");
  // Read anew for each location and only after the diskette prompt, since the user may have just
  // changed the medium.
  auto free = ReadFreeSpace(app.fs, drive);
  ui::PLSWAIT(app.kit, false);
  if (!free.ok()) {
    DriveError(app, "Error On Drive " + drive.letter);
    return Next::kEnd;
  }
  const std::vector<FileCopy> copies = BackupCopies(app.fs, *files, drive);
  // Files already on the drive that these copies replace lower this figure, so it depends on what
  // the drive holds at the moment.
  uint64_t need = SpaceNeeded(app.fs, copies);
  if (*free < need) {
    ui::BEEP(app.kit, 1);
    if (!ui::MSG_YN(app.kit, "  Insufficient Disk Space - Choose Files To Delete On " +
                                 drive.letter + " ?")) {
      // Declining to delete gives up this location only.
      return Next::kAnotherLocation;
    }
    // With 5000 bytes needed and 3000 free, a file is asked for. If that brings the free space to
    // 4500, another is asked for, as 4600 is still below 5000; at 5100 the loop ends and the
    // copying starts.
    while (*free + kDeleteSlack < need) {
      // A medium emptied without room enough is reported below as not
      // backed up.
      Deleting deleting = DeleteOneFile(app, drive, need, *free);
      if (deleting == Deleting::kStopped) return Next::kEnd;
      if (deleting == Deleting::kNothingLeft) break;
      free = ReadFreeSpace(app.fs, drive);
      if (!free.ok()) {
        DriveError(app, "Error Reading Drive " + drive.letter);
        return Next::kEnd;
      }
      need = SpaceNeeded(app.fs, copies);  // the file deleted may have been a target
    }
    if (*free < need) {
      ui::BEEP(app.kit, 1);
      ui::MSG(app.kit, {"Insufficient Disk Space", " ", code + " Inventory Was Not Backed Up"});
      return Next::kAnotherLocation;
    }
  }

  // The result is not looked at because a failure has already been shown under the last text;
  // either way the user may go on with another location. The free space passed on is the latest
  // reading, taken after any deletions.
  shell::RunUnderWaitBox(
      app, " Backing Up Location " + code, [&] { return CopyWholeFiles(app.fs, copies, *free); },
      code + " Inventory Was Not Backed Up");
  return Next::kAnotherLocation;
}

}  // namespace

void BU(shell::App& app) {
  con::Console::RoutineScope scope(app.con, "BU");
  ClearWorkArea(app, 21);
  app.con.Clear(23, 0, 23, 79);
  int choice =
      ui::MENU_V(app.kit, Cp437("┤ TO DRIVE ├"), {" A: Drive  ", " B: Drive  ", " Quit      "});
  if (choice == 3) app.con.Clear(4, 0, 24, 79);
  // Any choice other than the two drives, leaving the menu included, ends here before a Drive is
  // made.
  if (choice != 1 && choice != 2) return;
  const Drive drive = DriveFor(app.settings, choice);
  // Checked once, ahead of the loop, because the drive stays the same for all locations of this
  // run.
  if (!DriveIsApart(app, drive)) return;
  for (;;) {
    ui::C1(app.kit);
    app.con.Clear(4, 0, 24, 79);
    auto code =
        shell::PickLocation(app, {14,
                                  25,
                                  " FILE BACKUP",
                                  {" Select A Location", " Then Press ENTER", " Or ESCAPE To Quit"},
                                  Cp437("┤ LOCATION ├")});
    if (!code.ok()) return shell::ShowFailure(app, code.status());
    // An empty code means that no location was picked, which is the normal way out of the loop.
    if (code->empty()) return;
    if (BackUpLocation(app, drive, *code) == Next::kEnd) return;
  }
}

}  // namespace tillora::utilities
