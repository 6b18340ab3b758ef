// Changes of several records, in one table or in several, made so that a stop
// of the program at any moment (a crash, a kill, a full disk) leaves each
// change either wholly made or not made at all once the program has started
// again. Stock moved between two locations leaves the one exactly when it
// reaches the other; a sale, an import, an order posting or the year-end
// closing is booked completely or not at all.
//
// The mechanism is a redo journal of absolute values, the file TILLORA.JRNL in
// the data folder (its bytes: journal_format.h):
//   1. Commit first writes the whole change to the journal: for each table its
//      file and the index files attached to it, for each record its number
//      (for an append, the number the new record gets) and the new value of
//      every field it writes, behind a header holding the length and SHA-256
//      digest of all that. The journal is synced before any table is touched.
//   2. The records are written through the caller's work areas, so that the
//      attached indexes follow every key that changes, and every table
//      touched is flushed (table, memo and index files synced).
//   3. The journal is emptied, synced and erased. (Emptied first: should the
//      disk bring back the name of an erased file after a power cut, an empty
//      journal is one that was never complete, and nothing is redone.)
// RecoverChanges, called at start-up before any table is used, finishes what
// a stop interrupted. A complete journal (length and digest right) is applied
// again from step 2: a stop during steps 2 or 3 may have left any part of the
// change on disk, and writing absolute values a second time changes nothing,
// while an append whose record already exists is not made again. A journal
// that is not complete was cut short during step 1, before any table was
// touched, and is erased.
//
// The contents of the journal and the tables are synced; the folder's list of
// names is not (the file services have no call for it). A power cut in the
// moments after the journal was created may therefore lose its name with it,
// and the disk may then hold the part of the change written since.
//
//   data::ChangeJournal change(ws);
//   change.Update(source, {{"ONHAND", Value::Number(3)}});
//   change.Update(destination, {{"ONHAND", Value::Number(9)}});
//   Status s = change.Commit();
//   if (!s.ok() && change.pending()) ...  // finished when the program starts again
#pragma once

#include <string_view>
#include <vector>

#include "data/engine/workspace.h"
#include "data/put_fields.h"
#include "platform/status.h"

namespace tillora::data {

// Four letters after the dot: a three-letter one could be a location code,
// which names order files ("name.SL1").
inline constexpr std::string_view kChangeJournalFile = "TILLORA.JRNL";

class ChangeJournal {
 public:
  explicit ChangeJournal(db::Workspace& ws) : ws_(ws) {}

  // ---- Building the change (nothing is written yet)
  // The current record of `area` takes `fields`. The values are absolute: a
  // record listed twice ends with the later value of each field.
  void Update(db::WorkArea& area, std::vector<FieldWrite> fields);
  // A new record after the last one of `area`'s table takes `fields`.
  void Append(db::WorkArea& area, std::vector<FieldWrite> fields);
  bool empty() const { return records_.empty(); }

  // ---- Making it
  // Makes the change as the header describes. A journal an earlier failed
  // commit left on disk is finished first (RecoverChanges); when that fails,
  // its failure is returned and nothing of this change is written. Before
  // anything is written every area must hold a table of the data folder
  // (opened by its name alone, as the journal names it) open on its record,
  // every field must exist in its table and take its value's type, and every
  // number must fit its field's width: InvalidArgument otherwise.
  //   OK: every record is written, every table touched is synced, and the
  //   journal is gone: the change is durable.
  //   Failed, pending() false: nothing of the change reached a table.
  //   Failed, pending() true: the journal may hold the whole change on disk;
  //   until RecoverChanges runs (at the next start, or first thing in the next
  //   Commit) the tables may show part of it, and then all of it.
  // Each area is left on the record of its last change.
  Status Commit();
  bool pending() const { return pending_; }

 private:
  struct Pending {
    db::WorkArea* area;
    uint32_t recno;
    bool append;
    std::vector<FieldWrite> fields;
  };

  db::Workspace& ws_;
  std::vector<Pending> records_;
  bool pending_ = false;
};

// Finishes the change of a journal found on disk (see the top of this file)
// and erases the journal; nothing to do when there is none. The tables it
// names are written through the work areas that hold them open, or opened in
// a free area with their recorded index files and closed again. An index file
// that does not open as a sound index (a stop left it half-changed) is left
// out of the redo and then built afresh, with the table's other indexes: a
// location's three from their known keys, any other from the key its header
// names; one whose key cannot be known stays refused, for the routine that
// uses it to rebuild. The indexes of a table the change appends to are built
// afresh too.
//   OK: no journal remains, and a complete one's change is written and synced.
//   Failed: the journal stays on disk, for the next try. Corruption for a
//   complete journal that does not follow its layout, names a file outside
//   the data folder or a record its table cannot have; NotFound for a table
//   that is missing; the failure of a write.
Status RecoverChanges(db::Workspace& ws);

// What a journal found on disk held, so that start-up can tell the user.
enum class Recovery {
  kNone,      // there was none: no change was left unfinished
  kFinished,  // a complete one: its change is now made in full
  kDropped,   // one cut short before any table was touched: none of its change was made
};
// RecoverChanges, setting `found` (when it returns OK) to what it found.
Status RecoverChanges(db::Workspace& ws, Recovery* found);

}  // namespace tillora::data
