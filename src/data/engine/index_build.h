// The keys of several indexes of one table from a single pass over it: the
// table is read in large blocks past its cache while worker threads make the
// keys of the block before; then each index's keys are sorted on a thread of
// their own. The caller's `ready` writes each index as soon as its keys are
// sorted, on the calling thread and in the order given, while the others may
// still be sorting; all file access stays on the calling thread, so the
// calls on the file system come in the same order however the threads run.
//
// Memory: the keys of all the indexes (key size + 4 bytes per record and
// index), two blocks of the table, and nothing else that grows with it.
// Small tables are done on the calling thread alone; so is everything when
// the process may run on one processor only.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "data/engine/index_keys.h"
#include "data/engine/key_maker.h"
#include "data/engine/table_file.h"
#include "platform/status.h"

namespace tillora::db {

struct IndexPlan {
  const KeyMaker* key;
  bool unique = false;
  bool descending = false;
};

// What else the pass over the table does (all on the calling thread).
struct KeyPass {
  // Records marked for deletion get no keys, and the others are numbered as
  // a pack would number them.
  bool as_packed = false;
  // Sees each block of records read, while the keys of the block are made.
  std::function<Status(std::string_view records)> visit;
  // Runs once the pass is over, while the keys are sorted. The table is not
  // used after the pass, so this may replace it.
  std::function<Status()> after_pass;
};

// Makes the keys of every plan for every record of `table` (records marked
// for deletion too, unless `pass` says otherwise), sorts them
// (IndexKeys::Sort) and calls ready(i, keys) for plan 0, 1, ... in turn. The
// first failure (of a read, of `pass` or of `ready`) is returned; the plans
// after it are not handed to `ready`.
Status BuildIndexKeys(TableFile& table, const std::vector<IndexPlan>& plans, const KeyPass& pass,
                      const std::function<Status(size_t i, IndexKeys keys)>& ready);

}  // namespace tillora::db
