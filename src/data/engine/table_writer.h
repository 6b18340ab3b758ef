// Whole-table rewrites (create, pack, zap, copy): the new table is written to
// temporary files that then replace the old ones by rename, so a rewrite cut
// off at any point leaves the old table or the new one, never a broken one.
//
// Protocol, for table T with memo file M (temporary names T' and M', see
// TempNameFor):
//   1. T' is removed, then M'.
//   2. M' is written (when the layout has memo fields), then T'; both synced.
//   3. M' is renamed to M: from here on the new table counts as written.
//   4. T' is renamed to T.
// A cut-off rewrite is finished on the next open (FinishInterruptedRewrite):
// T' without M' beside it, holding a valid memo table, is a rewrite cut off
// between steps 3 and 4 and is renamed to T; any other T' is the remains of a
// rewrite that never reached step 3 and is removed with M', leaving the old
// table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/memo_file.h"
#include "data/engine/record_format.h"
#include "platform/date.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace tillora::db {

class TableWriter {
 public:
  // Starts a new table that will replace `target` (a name with extension).
  // With `lock_target` an existing target and its memo file are held open
  // exclusively until Commit, so a table in use elsewhere is not replaced
  // (Busy). IOError naming the target when it (or the memo file to be
  // written) is a folder. REQUIRES: ValidateLayout(layout) is OK.
  static Result<std::unique_ptr<TableWriter>> Begin(FileSystem& fs, std::string_view target,
                                                    const Layout& layout, Date today,
                                                    bool lock_target);
  // Removes the temporary files it made unless Commit got past step 3.
  ~TableWriter();

  const RecordFormat& format() const { return format_; }
  // The new memo file; nullptr without memo fields. Memo texts for the new
  // records are appended here and their blocks put into the records.
  MemoFile* memo() { return memo_.get(); }
  uint32_t count() const { return count_; }
  // Adds one record (format().record_length() bytes, deletion flag first).
  Status Add(std::string_view record);
  // Adds whole records at once (a multiple of the record length).
  Status AddRecords(std::string_view records);
  // Writes the header and end mark, syncs, and renames into place.
  Status Commit();
  // The on-disk name of the table once committed.
  const std::string& target() const { return target_; }
  // True once Commit reached step 3: the old table is gone even if Commit
  // then failed (the next open finishes the rename).
  bool past_commit_point() const { return past_commit_point_; }

 private:
  TableWriter(FileSystem& fs, const Layout& layout, Date today);
  Status FlushBuffer();

  FileSystem& fs_;
  RecordFormat format_;
  Date today_;
  std::string target_;
  std::string memo_target_;
  std::vector<std::unique_ptr<File>> locks_;
  std::unique_ptr<File> file_;
  std::unique_ptr<MemoFile> memo_;
  uint64_t written_ = 0;  // bytes of T' on disk
  std::string buffer_;
  uint32_t count_ = 0;
  // True while the temporary files are this writer's to remove.
  bool owns_temps_ = false;
  bool past_commit_point_ = false;
};

// What a cut-off rewrite of a table left behind (see the protocol above).
enum class LeftoverRewrite {
  kNone,     // nothing
  kFinish,   // a rewrite past its commit point: T' is to be renamed to T
  kDiscard,  // the remains of a rewrite that never got there: T' and M' go
};
// Looks for the remains of a cut-off rewrite of `table`, changing nothing.
Result<LeftoverRewrite> FindLeftoverRewrite(FileSystem& fs, std::string_view table);
// Finishes or discards a cut-off rewrite of `table` (see the protocol above).
Status FinishInterruptedRewrite(FileSystem& fs, std::string_view table);

}  // namespace tillora::db
