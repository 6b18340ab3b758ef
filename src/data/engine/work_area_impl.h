// The state behind a WorkArea, shared by the files that implement it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/expression.h"
#include "data/engine/index_keys.h"
#include "data/engine/key_maker.h"
#include "data/engine/ntx_index.h"
#include "data/engine/ntx_pages.h"
#include "data/engine/record_format.h"
#include "data/engine/table_file.h"
#include "data/engine/table_writer.h"
#include "data/engine/work_area.h"

namespace tillora::db {

struct AttachedIndex {
  std::unique_ptr<NtxIndex> ntx;
  KeyMaker key;  // from the file's key expression
  char type;     // 'C', 'N', 'D' or 'L': the key expression's (the file keeps no type)
};

struct WorkArea::Impl {
  Impl(WorkArea& self, Workspace& workspace) : self(self), workspace(workspace) {}

  bool open() const { return table != nullptr; }
  // On a record (not the phantom record past the end).
  bool at_record() const { return table && recno >= 1 && recno <= table->count(); }
  // The current record's bytes, or the blank record on the phantom record.
  std::string_view CurrentBytes() const;
  // The key bytes of `record` for `index`.
  std::string KeyOf(const AttachedIndex& index, std::string_view record) const;

  // Movement in the controlling order, ignoring filter and deleted setting:
  // each yields a record number, or 0 when there is none.
  Status First(uint32_t* r);
  Status Last(uint32_t* r);
  Status Next(uint32_t* r);
  Status Prev(uint32_t* r);
  // Puts the controlling index's cursor on the current record's entry.
  Status SyncCursor(bool* found);
  // The record of the entry the controlling index's cursor rests on, 0 when
  // it rests on none. Corruption naming the index for an entry that points at
  // no record of the table (0 or past the last), wherever a walk or a seek
  // meets one.
  Status CursorRecord(uint32_t* r) const;
  // A walk in the controlling order meets each record at most once, so one
  // that takes more steps than there are records is going round through
  // damage: this counts the steps of one walk and turns that into Corruption.
  class WalkBound {
   public:
    explicit WalkBound(const Impl& area) : area_(area), limit_(uint64_t{area.table->count()} + 1) {}
    Status Step();

   private:
    const Impl& area_;
    uint64_t limit_;
    uint64_t steps_ = 0;
  };

  // Makes `r` current and reads it (0 or past the end: the phantom record).
  Status Load(uint32_t r);
  // Whether the current record passes the deleted setting and the filter.
  bool Passes() const;
  // From candidate `r` on, moves forward (or back) to the first record that
  // passes; *r becomes 0 when none does. Leaves that record current.
  Status ForwardToPassing(uint32_t* r);
  Status BackToPassing(uint32_t* r);
  void ToPhantom();

  // Every attached index is marked as changing (NtxIndex::MarkChanging)
  // before the first byte of the table or its memo file changes, so that a
  // stop at any moment leaves each index file either complete and right for
  // the table, or refused when it is next opened.
  Status MarkIndexesChanging();
  // For a failed write to the table or an index: the attached indexes can no
  // longer be known to match the table, so they are abandoned (left refused
  // on disk, to be rebuilt). Returns `st`.
  Status Failed(Status st);
  // Makes the table's changes durable, then completes the attached indexes,
  // so that no index is on disk as complete before the table it describes.
  // A failed table flush abandons the indexes.
  Status FlushAll();
  // Adds the entries of record `recno` (bytes `record`) to every index.
  Status IndexInsert(std::string_view record, uint32_t recno);
  // Replaces every index's entries with those of the whole table, from one
  // pass over it (BuildIndexKeys).
  Status RebuildIndexes();
  // Builds new index files over the table (see WorkArea::IndexTogether):
  // compiles every key, then detaches the indexes attached, then builds;
  // what is built is attached, in that order.
  Status BuildNew(const std::vector<IndexSpec>& specs);
  // Whether packing would change the table: a record is marked for deletion,
  // or the memo file holds blocks that no record's text uses.
  Result<bool> PackNeeded();
  // Commits a rewrite of this area's table, opens the new table, rebuilds
  // the attached indexes and goes to the first record. The indexes are
  // marked as changing before the commit. A rewrite that fails before its
  // commit point leaves the old table open; after it, the area is closed and
  // the indexes are left refused, to be rebuilt.
  Status ReplaceTable(TableWriter& writer);
  // Closes the table and its indexes; the first failure is returned.
  Status CloseAll();

  // Layout of `fields` (every field when empty) for copies; memo fields are
  // left out or refused when `text_copy` is set.
  Status ChooseFields(const std::vector<std::string>& fields, bool text_copy,
                      std::vector<int>* positions) const;
  // Writes the records that Scan visits as lines of text: the chosen fields
  // made by `append`, separated by `separator` unless it is '\0'.
  using AppendField = void (*)(const FieldDef&, std::string_view, std::string*);
  Status CopyToText(std::string_view file, const std::vector<std::string>& fields,
                    const Condition& cond, AppendField append, char separator);
  // Visits, from the first record in the controlling order, each record that
  // passes (and meets `cond` when given), ending at end of file.
  Status Scan(const Condition& cond, const std::function<Status()>& visit);

  WorkArea& self;
  Workspace& workspace;
  std::unique_ptr<TableFile> table;
  std::unique_ptr<RecordBytes> view;  // over the current record, for CurrentRecord
  std::vector<AttachedIndex> indexes;
  // The cache the attached indexes share (the workspace's budget).
  std::shared_ptr<PagePool> pages;
  uint32_t recno = 0;
  bool eof = true;
  bool bof = true;
  bool found = false;
  // The controlling index's cursor rests on the current record's entry.
  bool cursor_synced = false;
  Condition filter;
  Condition locate;
};

}  // namespace tillora::db
