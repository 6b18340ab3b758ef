// Files that replace others all at once: several finished work files (a new
// table with its memo and index files, a summary table beside it) take the
// place of the files they are to replace, so that a stop of the program at
// any moment leaves either every old file or every new one once the program
// has started again. The year-end closing replaces a location's whole
// inventory this way.
//
// The plan names each move, a work file and the file it is to become, one
// name a line:
//   "TILLORA FILE SWAP 1"
//   "MOVE " + work file, "TO " + its new name    (once per move, in order)
//   "END"
// Its file name tells how far the swap got:
//   1. Begin writes the plan as TILLORA.PLAN and syncs it, before the caller
//      writes any work file. While it has that name the swap is not made: a
//      stop leaves the old files, and the next start erases the work files
//      the plan names (with what a cut-off table rewrite left of them), then
//      the plan.
//   2. The caller writes the work files and syncs them.
//   3. Commit renames TILLORA.PLAN to TILLORA.SWAP: from here on the swap
//      counts as made. Each work file is then renamed over the file it
//      replaces, in the plan's order, and the plan is emptied, synced and
//      erased. A stop anywhere in this step is finished at the next start:
//      every work file still there is renamed into place (those already moved
//      are gone), then the plan goes.
// RecoverFileSwap, called at start-up before any table is used, does what a
// stop left to do. As for the change journal, the folder's list of names is
// not synced (the file services have no call for it).
//
//   data::FileSwap swap(fs, {{"SL1NEWINV.DBF", "SL1INV.DBF"}, ...});
//   TILLORA_RETURN_IF_ERROR(swap.Begin());
//   ...   // write and sync the work files
//   Status s = swap.Commit();
//   if (!s.ok() && swap.pending()) ...  // finished when the program starts again
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/status.h"

namespace tillora::data {

// Four letters after the dot, as for the change journal: a three-letter one
// could be a location code, which names order files ("name.SL1").
inline constexpr std::string_view kFileSwapPlan = "TILLORA.PLAN";
inline constexpr std::string_view kFileSwapMade = "TILLORA.SWAP";

struct FileMove {
  std::string from;  // the work file, written after Begin
  std::string to;    // the file it replaces (or becomes, when there is none)
};

class FileSwap {
 public:
  // REQUIRES: every name is a file of the data folder (no folder in it) with
  // no control character; no two moves share a file.
  FileSwap(FileSystem& fs, std::vector<FileMove> moves);
  // A swap begun and neither committed nor abandoned is abandoned; should
  // that fail, the plan stays and the next start rolls the swap back.
  ~FileSwap();
  FileSwap(const FileSwap&) = delete;
  FileSwap& operator=(const FileSwap&) = delete;

  // Finishes what an earlier swap left (RecoverFileSwap), then writes and
  // syncs the plan. InvalidArgument for a name outside the data folder or
  // with a control character in it; otherwise the failure of a write, with
  // nothing changed.
  Status Begin();

  // Makes the swap (step 3 above).
  //   OK: every work file is in place and the plan is gone.
  //   Failed, pending() false: nothing was moved (NotFound when a work file
  //   is missing); the work files stay until Abandon (or the end of the
  //   scope).
  //   Failed, pending() true: the swap counts as made; the files not yet
  //   moved are moved by RecoverFileSwap (at the next start, or when called
  //   now).
  Status Commit();
  bool pending() const { return pending_; }

  // Gives the swap up before Commit: the work files, then the plan, are
  // erased. The first failure; the plan then stays for the next start.
  Status Abandon();

 private:
  enum class Stage { kNew, kBegun, kDone };

  FileSystem& fs_;
  std::vector<FileMove> moves_;
  Stage stage_ = Stage::kNew;
  bool pending_ = false;
};

// Does what a stop left of a swap (see the top of this file): finishes a
// committed one, rolls back one only planned; nothing when there is none.
//   OK: no plan remains.
//   Failed: the plan stays, for the next try. Corruption for a committed
//   plan that is not complete or does not follow its layout, or names a file
//   outside the data folder; the failure of a rename or an erase.
Status RecoverFileSwap(FileSystem& fs);

}  // namespace tillora::data
