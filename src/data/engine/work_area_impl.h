// The state behind a WorkArea, shared by the files that implement it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/expression.h"
#include "data/engine/index_build.h"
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
  // The current record's bytes, or the blank record on the phantom record;
  // valid until another record is read. The record is read when first
  // needed, not when it becomes current, so that positioning (a seek that
  // only tests whether a key is there) costs no read of the table. Current
  // reports a record that cannot be read; CurrentBytes, for the calls that
  // cannot report (Get), gives the blank record then. Calls that write or
  // copy what they read use Current.
  std::string_view CurrentBytes() const;
  Status Current(std::string_view* bytes) const;
  // The key bytes of `record` for `index`.
  std::string KeyOf(const AttachedIndex& index, std::string_view record) const;

  // Movement in the controlling order, ignoring filter and deleted setting:
  // each yields a record number, or 0 when there is none.
  Status First(uint32_t* r);
  Status Last(uint32_t* r);
  Status Next(uint32_t* r);
  Status Prev(uint32_t* r);
  // The attached indexes put in the order of `files` when `files` names
  // exactly them, each once (no file opened, nothing written); false, with
  // nothing moved, otherwise.
  bool Reorder(const std::vector<std::string>& files);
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

  // Makes `r` current (0 or past the end: the phantom record).
  void Load(uint32_t r);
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
  // The attached indexes as plans of a build, and the build of index i
  // into its file.
  std::vector<IndexPlan> AttachedPlans() const;
  Status RebuildInto(size_t i, IndexKeys keys);
  // Replaces every index's entries with those of the whole table, from one
  // pass over it (BuildIndexKeys).
  Status RebuildIndexes();

  // Assigns fields of the current record with one write of the changed
  // bytes (WorkArea::Put). REQUIRES: the table is open and every position is
  // a field of it.
  struct Assignment {
    int pos;
    const Value* value;
  };
  Status Assign(std::span<const Assignment> fields);

  // A new index file to build (IndexTogether, PackAndIndex).
  struct NewIndex {
    std::string file;
    NtxInfo info;
    KeyMaker key;
  };
  // Compiles the keys of `requests`: InvalidArgument for one that does not fit.
  Status CompileRequests(const std::vector<IndexRequest>& requests,
                         std::vector<NewIndex>* out) const;
  static std::vector<IndexPlan> PlansOf(const std::vector<NewIndex>& built);
  // Writes `index` from its sorted keys, into the area's page pool.
  Status CreateInto(NewIndex& index, IndexKeys keys, std::vector<std::unique_ptr<NtxIndex>>* files);
  // Attaches what CreateInto made, in order.
  void AttachNew(std::vector<NewIndex>& built, std::vector<std::unique_ptr<NtxIndex>>& files);

  // The pack: one pass over the table makes the keys of `plans` as the
  // packed table will have them and tells whether the pack must rewrite the
  // table (a record marked for deletion, or memo blocks no text uses); if so
  // the table is rewritten while the keys are sorted (*rewritten once the new
  // table is in place); then `ready` gets each plan's keys.
  Status PackAndBuild(const std::vector<IndexPlan>& plans,
                      const std::function<Status(size_t i, IndexKeys keys)>& ready,
                      bool* rewritten);
  // Writes the table without its marked records (and their memo texts) and
  // puts it in place (ReplaceTable).
  Status Rewrite();
  // Commits a rewrite of this area's table and opens the new table; the
  // attached indexes are marked as changing before the commit, and are to be
  // rebuilt by the caller. A rewrite that fails before its commit point
  // leaves the old table open; after it, the area is closed and the indexes
  // are left refused, to be rebuilt.
  Status ReplaceTable(TableWriter& writer);
  // After ReplaceTable and the rebuild of the indexes with result `st`: goes
  // to the first record, or closes the area, leaving the indexes refused.
  Status Replaced(Status st);
  // Closes the table and its indexes; the first failure is returned.
  Status CloseAll();

  // Layout of `fields` (every field when empty) for copies; memo fields are
  // left out or refused when `text_copy` is set.
  Status ChooseFields(const std::vector<std::string>& fields, bool text_copy,
                      std::vector<int>* positions) const;
  // Writes the records that Scan visits as lines of text: the chosen fields
  // made by `append`, separated by `separator` unless it is '\0', framed as
  // `lines` says.
  using AppendField = void (*)(const FieldDef&, std::string_view, std::string*);
  Status CopyToText(std::string_view file, const std::vector<std::string>& fields,
                    const Condition& cond, AppendField append, char separator,
                    const WorkArea::TextLines& lines);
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
