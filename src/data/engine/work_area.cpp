/*
 * Keeps one open table, the indexes attached to it and a current record that moves in table order
 * or in the order of the first index. Movement starts in Impl, where First, Last, Next and Prev
 * name a candidate record, 0 for none, and ForwardToPassing or BackToPassing carries it on to one
 * that the deletion setting and the filter let through. The position is shared through recno, the
 * eof, bof and found flags, and cursor_synced, which says whether the first index's cursor stands
 * for the current record. Changes mark the indexes first, then write the table, then update the
 * keys. Pack and Zap may replace the whole table.
 */
#include "data/engine/work_area.h"

#include <algorithm>
#include <cstring>

#include "data/engine/index_build.h"
#include "data/engine/table_names.h"
#include "data/engine/table_writer.h"
#include "data/engine/work_area_impl.h"
#include "data/engine/workspace.h"

namespace tillora::db {
namespace {

Status NotOpen() {
  return Status::InvalidArgument("no table is open in this work area");
}

// Memo and nil values give '\0'. Callers take that as "cannot be a key", so a new type that should
// be indexable needs its own letter here.
char KeyTypeOf(Value::Type type) {
  switch (type) {
    case Value::Type::kCharacter:
      return 'C';
    case Value::Type::kNumeric:
      return 'N';
    case Value::Type::kDate:
      return 'D';
    case Value::Type::kLogical:
      return 'L';
    default:
      return '\0';
  }
}

// The positions of the memo fields of `format`.
std::vector<int> MemoFields(const RecordFormat& format) {
  std::vector<int> memos;
  // Field positions count from 1, so the loop includes field_count() itself.
  for (int pos = 1; pos <= format.field_count(); ++pos) {
    if (format.field(pos).type == FieldType::kMemo) memos.push_back(pos);
  }
  return memos;
}

// An entry of `ntx` points at record `recno`, which a table of `count`
// records does not have.
Status NoSuchRecord(const NtxIndex& ntx, uint32_t recno, uint32_t count) {
  return Status::Corruption(ntx.file_name() + ": an entry points at record " +
                            std::to_string(recno) + ", but the table holds " +
                            std::to_string(count) + " records");
}

}  // namespace

// ---- Impl: positioning

std::string_view WorkArea::Impl::CurrentBytes() const {
  // The result has no room for an error, so a record that cannot be read shows as a blank one.
  // Code that must tell the two apart, such as Assign and SyncCursor, calls Current instead.
  std::string_view bytes;
  if (Current(&bytes).ok()) return bytes;
  return table->format().blank_record();
}

Status WorkArea::Impl::Current(std::string_view* bytes) const {
  // Past the end there is no stored record. The blank one stands in and the status is OK.
  if (!at_record()) {
    *bytes = table->format().blank_record();
    return Status::OK();
  }
  Result<std::string_view> read = table->Record(recno);
  if (!read.ok()) return read.status();
  *bytes = *read;
  return Status::OK();
}

std::string WorkArea::Impl::KeyOf(const AttachedIndex& index, std::string_view record) const {
  return index.key.Make(table->format(), record);
}

// Turns the controlling index's cursor into a record number, 0 when the cursor is off the entries.
// At least one index must be attached. An entry for record 0, or for one past the table's count,
// is reported as corruption and never loaded.
Status WorkArea::Impl::CursorRecord(uint32_t* r) const {
  const NtxIndex& ntx = *indexes.front().ntx;
  *r = 0;
  if (!ntx.valid()) return Status::OK();
  if (ntx.recno() == 0 || ntx.recno() > table->count()) {
    return NoSuchRecord(ntx, ntx.recno(), table->count());
  }
  *r = ntx.recno();
  return Status::OK();
}

// Counts one step of a walk and fails after limit_ of them. Links in a damaged index could lead
// back to entries already met, and a loop over the record order would then never end.
Status WorkArea::Impl::WalkBound::Step() {
  if (++steps_ <= limit_) return Status::OK();
  const std::string name =
      area_.indexes.empty() ? area_.table->path() : area_.indexes.front().ntx->file_name();
  return Status::Corruption(name + ": the record order runs in a circle (more than " +
                            std::to_string(limit_ - 1) + " records met in one pass)");
}

// Gives the first record in the controlling order, before any filter. The cursor counts as synced
// from here on although recno has not moved yet, so the caller must load the result or go to the
// phantom record.
Status WorkArea::Impl::First(uint32_t* r) {
  if (indexes.empty()) {
    *r = table->count() > 0 ? 1 : 0;
    return Status::OK();
  }
  NtxIndex& ntx = *indexes.front().ntx;
  TILLORA_RETURN_IF_ERROR(ntx.First());
  cursor_synced = true;
  return CursorRecord(r);
}

// The mirror of First. An empty table needs no case of its own, as count() is then 0, which
// already means "no record".
Status WorkArea::Impl::Last(uint32_t* r) {
  if (indexes.empty()) {
    *r = table->count();
    return Status::OK();
  }
  NtxIndex& ntx = *indexes.front().ntx;
  TILLORA_RETURN_IF_ERROR(ntx.Last());
  cursor_synced = true;
  return CursorRecord(r);
}

// Brings the controlling index's cursor back to the current record after one moved without the
// other. With *found false the record has no entry of its own, and the cursor rests where the next
// greater key begins, or past the last entry.
Status WorkArea::Impl::SyncCursor(bool* found) {
  *found = true;
  if (cursor_synced) return Status::OK();
  NtxIndex& ntx = *indexes.front().ntx;
  std::string_view record;
  TILLORA_RETURN_IF_ERROR(Current(&record));
  std::string key = KeyOf(indexes.front(), record);
  // The record number is searched for along with the key, since several records may share a key
  // and only this record's own entry will do.
  Status st = ntx.Find(key, recno);
  if (st.IsNotFound()) {
    // The record has no entry (a unique index keeps one record per key): the
    // cursor goes to the first entry with a greater key.
    *found = false;
    TILLORA_RETURN_IF_ERROR(ntx.SeekFirst(key));
    WalkBound bound(*this);
    // Steps over the entries other records hold for the same key. With entries A, B, C and a
    // record whose key B belongs to another record, the cursor ends on C.
    while (ntx.valid() && ntx.key() == key) {
      TILLORA_RETURN_IF_ERROR(bound.Step());
      TILLORA_RETURN_IF_ERROR(ntx.Next());
    }
    // Having no entry is not a failure; the caller learns of it through *found.
    st = Status::OK();
  }
  TILLORA_RETURN_IF_ERROR(st);
  cursor_synced = true;
  return Status::OK();
}

// Gives the record after the current one without changing recno. Filters are left to
// ForwardToPassing.
Status WorkArea::Impl::Next(uint32_t* r) {
  if (indexes.empty()) {
    *r = recno < table->count() ? recno + 1 : 0;
    return Status::OK();
  }
  NtxIndex& ntx = *indexes.front().ntx;
  bool on_entry = false;
  TILLORA_RETURN_IF_ERROR(SyncCursor(&on_entry));
  // Without an entry of its own the record lies just before the cursor, which therefore already
  // shows the next record. Another step would skip it.
  if (on_entry) TILLORA_RETURN_IF_ERROR(ntx.Next());
  return CursorRecord(r);
}

Status WorkArea::Impl::Prev(uint32_t* r) {
  if (indexes.empty()) {
    *r = recno > 1 ? recno - 1 : 0;
    return Status::OK();
  }
  NtxIndex& ntx = *indexes.front().ntx;
  bool on_entry = false;
  TILLORA_RETURN_IF_ERROR(SyncCursor(&on_entry));
  // One step back is right both from the record's own entry and from the first greater one.
  if (on_entry || ntx.valid()) {
    TILLORA_RETURN_IF_ERROR(ntx.Prev());
  } else {
    TILLORA_RETURN_IF_ERROR(ntx.Last());  // every key is smaller
  }
  return CursorRecord(r);
}

// Makes r the current record, or goes to the phantom record when r is 0 or past the end. For a
// real record cursor_synced stays as it is, which suits walks along the index; a caller that
// jumps, such as GoTo, has to clear it first.
void WorkArea::Impl::Load(uint32_t r) {
  if (r == 0 || r > table->count()) {
    ToPhantom();
    return;
  }
  recno = r;
}

// The phantom record is numbered one past the last: with 5 records, recno becomes 6. No index
// entry belongs to it, so the cursor cannot count as synced.
void WorkArea::Impl::ToPhantom() {
  recno = table->count() + 1;
  cursor_synced = false;
}

// Tells whether the current record is visible. The filter reads the record through the area
// itself, so a candidate has to be loaded before this is asked.
bool WorkArea::Impl::Passes() const {
  if (!at_record()) return false;
  // The first byte of a record is its deletion flag. Marked records are hidden only while the
  // workspace's deleted setting is on.
  if (workspace.deleted && CurrentBytes()[0] == kDeletedFlag) return false;
  return !filter || filter(self);
}

// Walks forward from *r, which is itself tried first, until a record passes or *r becomes 0. Each
// candidate is made current, because Passes and Next both work from recno. When *r ends at 0 the
// last record tried is still current, so the caller must move to the phantom record.
Status WorkArea::Impl::ForwardToPassing(uint32_t* r) {
  WalkBound bound(*this);
  while (*r != 0) {
    TILLORA_RETURN_IF_ERROR(bound.Step());
    Load(*r);
    if (Passes()) return Status::OK();
    TILLORA_RETURN_IF_ERROR(Next(r));
  }
  return Status::OK();
}

// Works like ForwardToPassing in the other direction. On 0 GoBottom goes to the phantom record,
// while Skip returns to the top.
Status WorkArea::Impl::BackToPassing(uint32_t* r) {
  WalkBound bound(*this);
  while (*r != 0) {
    TILLORA_RETURN_IF_ERROR(bound.Step());
    Load(*r);
    if (Passes()) return Status::OK();
    TILLORA_RETURN_IF_ERROR(Prev(r));
  }
  return Status::OK();
}

// ---- Impl: indexes and closing

Status WorkArea::Impl::MarkIndexesChanging() {
  // Has to succeed before the table is written, so that the index files already carry the mark
  // while table and keys disagree. If one cannot be marked, the caller stops with the table
  // untouched.
  for (AttachedIndex& index : indexes) TILLORA_RETURN_IF_ERROR(index.ntx->MarkChanging());
  return Status::OK();
}

// Gives up the attached indexes after a change that failed part of the way, when their entries may
// no longer match the table. It hands st back so that callers can return it in one step.
Status WorkArea::Impl::Failed(Status st) {
  for (AttachedIndex& index : indexes) index.ntx->Abandon();
  return st;
}

// The table goes first: if its flush fails, the indexes are abandoned before their own flush is
// called. The loop goes on after an error so that each index gets its turn, and the first error is
// the one returned.
Status WorkArea::Impl::FlushAll() {
  Status first = table->Flush();
  if (!first.ok()) (void)Failed(first);
  for (AttachedIndex& index : indexes) {
    Status st = index.ntx->Flush();
    if (first.ok() && !st.ok()) first = st;
  }
  return first;
}

// Adds record r to each attached index. The cursor is given up beforehand, because the current
// record is a new one and the inserts may shift entries under it.
Status WorkArea::Impl::IndexInsert(std::string_view record, uint32_t r) {
  cursor_synced = false;
  for (AttachedIndex& index : indexes) {
    Status st = index.ntx->Insert(KeyOf(index, record), r);
    if (!st.ok()) return Failed(st);
  }
  return Status::OK();
}

// The plans point at the key makers inside `indexes`, so that vector must stay as it is while they
// are in use.
std::vector<IndexPlan> WorkArea::Impl::AttachedPlans() const {
  std::vector<IndexPlan> plans;
  for (const AttachedIndex& index : indexes) {
    plans.push_back(IndexPlan{&index.key, index.ntx->info().unique, index.ntx->info().descending});
  }
  return plans;
}

Status WorkArea::Impl::RebuildInto(size_t i, IndexKeys keys) {
  return indexes[i].ntx->Build(std::move(keys));
}

Status WorkArea::Impl::RebuildIndexes() {
  cursor_synced = false;
  if (indexes.empty()) return Status::OK();
  return BuildIndexKeys(*table, AttachedPlans(), KeyPass{},
                        [&](size_t i, IndexKeys keys) { return RebuildInto(i, std::move(keys)); });
}

// Compiles and checks the requests without writing or detaching anything. Callers run it first, so
// a bad key expression leaves the area and its indexes as they were.
Status WorkArea::Impl::CompileRequests(const std::vector<IndexRequest>& requests,
                                       std::vector<NewIndex>* out) const {
  for (const IndexRequest& request : requests) {
    Result<Expression> key = Expression::Compile(request.key_expr, table->format().layout());
    if (!key.ok()) return key.status();
    NtxInfo info;
    info.key_expr = request.key_expr;
    info.key_type = KeyTypeOf(key->type());
    info.key_size = key->width();
    info.key_decimals = key->decimals();
    info.unique = request.unique;
    if (info.key_type == '\0') {
      return Status::InvalidArgument("key expression " + info.key_expr +
                                     " must give text, a number, a date or a logical");
    }
    // The expression moves into the maker, which is why its type, width and decimals were copied
    // to `info` before.
    KeyMaker maker(std::move(key).value(), info, table->format());
    out->push_back(NewIndex{WithDefaultExtension(request.file, ".NTX"), info, std::move(maker)});
  }
  return Status::OK();
}

// As with AttachedPlans, the plans point into the vector given, which must not change until the
// build is over.
std::vector<IndexPlan> WorkArea::Impl::PlansOf(const std::vector<NewIndex>& built) {
  std::vector<IndexPlan> plans;
  for (const NewIndex& n : built) {
    plans.push_back(IndexPlan{&n.key, n.info.unique, n.info.descending});
  }
  return plans;
}

Status WorkArea::Impl::CreateInto(NewIndex& index, IndexKeys keys,
                                  std::vector<std::unique_ptr<NtxIndex>>* files) {
  // The file is made whole with its entries: until it is complete it is
  // refused, so a stop half-way never leaves an index that passes for built.
  Result<std::unique_ptr<NtxIndex>> ntx = NtxIndex::Create(
      workspace.fs(), index.file, index.info, std::move(keys), NtxIndex::kPageSize, pages);
  if (!ntx.ok()) return ntx.status();
  // AttachNew pairs files with requests by position, so the files must be added in the order of
  // the requests.
  files->push_back(std::move(ntx).value());
  return Status::OK();
}

// Takes the files and key makers out of both vectors. The callers have cleared `indexes` by then,
// so the first request becomes the controlling index.
void WorkArea::Impl::AttachNew(std::vector<NewIndex>& built,
                               std::vector<std::unique_ptr<NtxIndex>>& files) {
  for (size_t i = 0; i < built.size(); ++i) {
    indexes.push_back(
        AttachedIndex{std::move(files[i]), std::move(built[i].key), built[i].info.key_type});
  }
  cursor_synced = false;
}

// Copies the table without its marked records and puts the copy in its place. Memo texts are
// copied record by record into the new memo file, so blocks that no kept record points at are left
// behind.
Status WorkArea::Impl::Rewrite() {
  const RecordFormat& format = table->format();
  Result<std::unique_ptr<TableWriter>> writer = TableWriter::Begin(
      workspace.fs(), table->path(), format.layout(), workspace.clock().Today(), false);
  if (!writer.ok()) return writer.status();
  TableWriter& w = **writer;
  // The records kept go from the table, read in large blocks, straight to the
  // new one, their memo texts along with them.
  const size_t length = static_cast<size_t>(format.record_length());
  const std::vector<int> memos = MemoFields(format);
  std::string kept;
  TILLORA_RETURN_IF_ERROR(table->Stream(1, [&](uint32_t, std::string_view records) -> Status {
    kept.clear();
    for (size_t at = 0; at < records.size(); at += length) {
      if (records[at] == kDeletedFlag) continue;
      if (memos.empty()) {
        // A run of records kept goes along in one piece.
        size_t end = at + length;
        while (end < records.size() && records[end] != kDeletedFlag) end += length;
        kept.append(records.substr(at, end - at));
        // The loop adds `length` once more, so `at` is set to the last record of the run. With
        // records of 20 bytes and a run from 40 to 100 it becomes 80, and the next turn starts at
        // 100.
        at = end - length;
        continue;
      }
      kept.append(records.substr(at, length));
      // Taken afresh for each record, as the append above may have moved the buffer.
      char* record = kept.data() + kept.size() - length;
      for (int pos : memos) {
        char* field = record + format.offset(pos);
        Result<std::string> text =
            table->memo()->Read(DecodeMemoBlock(std::string_view(field, 10)));
        if (!text.ok()) return text.status();
        Result<uint32_t> moved = w.memo()->Append(*text);
        if (!moved.ok()) return moved.status();
        // The text has another block number in the new memo file, so the pointer copied with the
        // record is overwritten in place.
        std::memcpy(field, EncodeMemoBlock(*moved).data(), 10);
      }
    }
    return w.AddRecords(kept);
  }));
  return ReplaceTable(w);
}

// Reads the table both to make the keys of `plans` and to find out whether a rewrite is worth it,
// then does the rewrite after the reading. *rewritten becomes true once the new table is in place
// and stays so if a later step fails, which tells Pack how to deal with the error.
Status WorkArea::Impl::PackAndBuild(const std::vector<IndexPlan>& plans,
                                    const std::function<Status(size_t i, IndexKeys keys)>& ready,
                                    bool* rewritten) {
  *rewritten = false;
  const RecordFormat& format = table->format();
  const size_t length = static_cast<size_t>(format.record_length());
  // The pack rewrites the table when a record is marked for deletion or the
  // memo file holds blocks that no record's text uses.
  bool marked = false;
  uint64_t memo_blocks = 1;  // the header block
  const std::vector<int> memos = MemoFields(format);
  KeyPass pass;
  pass.as_packed = true;
  pass.visit = [&](std::string_view records) -> Status {
    // One marked record settles that the table is rewritten, so the memo blocks need no more
    // counting.
    for (size_t at = 0; at < records.size() && !marked; at += length) {
      const std::string_view bytes = records.substr(at, length);
      if (bytes[0] == kDeletedFlag) {
        marked = true;
        break;
      }
      for (int pos : memos) {
        const uint32_t block = DecodeMemoBlock(bytes.substr(format.offset(pos), 10));
        if (block == 0) continue;
        Result<std::string> text = table->memo()->Read(block);
        if (!text.ok()) return text.status();
        // The text and two more bytes, rounded up to whole blocks. If blocks were 512 bytes, a
        // text of 510 would take one block and a text of 511 would take two.
        memo_blocks += (text->size() + 2 + MemoFile::kBlockSize - 1) / MemoFile::kBlockSize;
      }
    }
    return Status::OK();
  };
  pass.after_pass = [&]() -> Status {
    // With no marked record and no spare memo block a rewrite would gain nothing, so the table is
    // left alone.
    if (!marked && (!format.has_memo() || memo_blocks >= table->memo()->block_count())) {
      return Status::OK();
    }
    // `format` belongs to the table that Rewrite replaces, so it must not be used past this call.
    TILLORA_RETURN_IF_ERROR(Rewrite());
    *rewritten = true;
    return Status::OK();
  };
  // With keys to make, BuildIndexKeys does the reading and is handed the pass. The loop below
  // stands in for it when there are none.
  if (!plans.empty()) return BuildIndexKeys(*table, plans, pass, ready);
  // No keys to make: the reading stops at the first record marked.
  const uint32_t per_block =
      static_cast<uint32_t>(std::max<size_t>(1, TableFile::kStreamBytes / length));
  std::string block;
  // The last block is cut to the records left. With 250 records and 100 to a block, the reads
  // start at 1, 101 and 201, and the last one takes 50.
  for (uint32_t first = 1; first <= table->count() && !marked; first += per_block) {
    TILLORA_RETURN_IF_ERROR(
        table->ReadRecords(first, std::min(per_block, table->count() - first + 1), &block));
    TILLORA_RETURN_IF_ERROR(pass.visit(block));
  }
  // BuildIndexKeys is not involved on this path, so the decision about the rewrite has to be
  // called for here.
  return pass.after_pass();
}

// Commits the new table and reopens it under the same path. Before the commit point a failure
// leaves the old table open; after it, the area is closed. On success the indexes are still
// attached but hold the old table's entries, so the caller has to rebuild them.
Status WorkArea::Impl::ReplaceTable(TableWriter& writer) {
  cursor_synced = false;
  // Kept in a variable because the table that knows the path is gone by the time it is opened
  // again.
  const std::string path = table->path();
  // From the commit on, the indexes describe a table that is gone.
  Status st = MarkIndexesChanging();
  if (st.ok()) st = writer.Commit();
  if (!st.ok()) {
    if (writer.past_commit_point()) {
      (void)Failed(st);
      (void)CloseAll();
    }
    return st;
  }
  // The view was made from the table's format and memo file, so it goes first. The old table is
  // closed before its path is opened again.
  view.reset();
  table.reset();
  Result<std::unique_ptr<TableFile>> reopened =
      TableFile::Open(workspace.fs(), workspace.clock(), path, workspace.record_cache_bytes);
  if (!reopened.ok()) {
    (void)Failed(reopened.status());
    (void)CloseAll();
    return reopened.status();
  }
  table = std::move(reopened).value();
  view = std::make_unique<RecordBytes>(table->format(), table->memo());
  return Status::OK();
}

// The last step of Pack and Zap once the new table is in place, with `st` the outcome of the index
// rebuild. Success goes to the top, as the old record number may now name another record.
Status WorkArea::Impl::Replaced(Status st) {
  if (st.ok()) return self.GoTop();
  // An index whose rebuild did not get as far as its new entries still holds
  // those of the old table.
  (void)Failed(st);
  (void)CloseAll();
  return st;
}

// Writes out what is pending and returns the area to its closed state. It may be called with no
// table open, and closes the area even when the flush fails, returning that first error.
Status WorkArea::Impl::CloseAll() {
  Status first = table ? FlushAll() : Status::OK();
  // Users go before what they use: the indexes before their page pool, the view before its table.
  indexes.clear();
  pages.reset();
  view.reset();
  table.reset();
  recno = 0;
  // A closed area is at both ends at once, so a loop that runs until Eof stops immediately.
  eof = bof = true;
  found = false;
  cursor_synced = false;
  filter = nullptr;
  locate = nullptr;
  return first;
}

// ---- Opening and closing

WorkArea::WorkArea(Workspace& workspace, int number)
    : workspace_(workspace), number_(number), impl_(std::make_unique<Impl>(*this, workspace)) {}

// A destructor cannot return a status, so a flush error is dropped here. Callers who need to know
// of it must call Close themselves.
WorkArea::~WorkArea() {
  (void)impl_->CloseAll();
}

// Closes what was open, opens the table with its indexes and goes to the first passing record. An
// error while closing the old table ends the call before the new one is opened, and an index that
// cannot be attached leaves the area closed.
Status WorkArea::Use(std::string_view file, const std::vector<std::string>& indexes) {
  TILLORA_RETURN_IF_ERROR(Close());
  Result<std::unique_ptr<TableFile>> table =
      TableFile::Open(workspace_.fs(), workspace_.clock(), WithDefaultExtension(file, ".DBF"),
                      workspace_.record_cache_bytes);
  if (!table.ok()) return table.status();
  impl_->table = std::move(table).value();
  // One page pool serves the indexes of this area. It must exist before SetIndex, which passes it
  // to each file it opens.
  impl_->pages = std::make_shared<PagePool>(workspace_.index_cache_bytes);
  impl_->view = std::make_unique<RecordBytes>(impl_->table->format(), impl_->table->memo());
  Status st = SetIndex(indexes);
  if (!st.ok()) {
    (void)impl_->CloseAll();
    return st;
  }
  return GoTop();
}

Status WorkArea::Close() {
  return impl_->CloseAll();
}

bool WorkArea::IsOpen() const {
  return impl_->open();
}

std::string WorkArea::Alias() const {
  return impl_->open() ? AliasOf(impl_->table->path()) : std::string();
}

std::string WorkArea::FileName() const {
  return impl_->open() ? impl_->table->path() : std::string();
}

// ---- Indexes

Status WorkArea::Index(std::string_view file, std::string_view key_expr, bool unique) {
  return IndexTogether({IndexRequest{std::string(file), std::string(key_expr), unique}});
}

// Builds all the requested indexes through one BuildIndexKeys call and attaches them in the order
// given, the first controlling. The old indexes are detached before the build, so a failure there
// leaves the table open with none attached.
Status WorkArea::IndexTogether(const std::vector<IndexRequest>& requests) {
  if (!impl_->open()) return NotOpen();
  std::vector<Impl::NewIndex> built;
  TILLORA_RETURN_IF_ERROR(impl_->CompileRequests(requests, &built));
  // A file may be attached here; it is detached before it is replaced.
  TILLORA_RETURN_IF_ERROR(ClearIndexes());
  std::vector<std::unique_ptr<NtxIndex>> files;
  TILLORA_RETURN_IF_ERROR(
      BuildIndexKeys(*impl_->table, Impl::PlansOf(built), KeyPass{}, [&](size_t i, IndexKeys keys) {
        return impl_->CreateInto(built[i], std::move(keys), &files);
      }));
  impl_->AttachNew(built, files);
  return GoTop();
}

// Like IndexTogether, but the table is packed on the way. The new indexes are attached only after
// the pack, so replacing the table finds none to mark.
Status WorkArea::PackAndIndex(const std::vector<IndexRequest>& requests) {
  if (!impl_->open()) return NotOpen();
  std::vector<Impl::NewIndex> built;
  TILLORA_RETURN_IF_ERROR(impl_->CompileRequests(requests, &built));
  TILLORA_RETURN_IF_ERROR(ClearIndexes());
  std::vector<std::unique_ptr<NtxIndex>> files;
  bool rewritten = false;  // either way the area stays open, with no index attached
  Status st = impl_->PackAndBuild(
      Impl::PlansOf(built),
      [&](size_t i, IndexKeys keys) {
        return impl_->CreateInto(built[i], std::move(keys), &files);
      },
      &rewritten);
  TILLORA_RETURN_IF_ERROR(st);
  impl_->AttachNew(built, files);
  return GoTop();
}

// Puts the attached indexes into the order of `files` if the names match them one to one, ignoring
// ASCII case. The first loop only checks and the second one moves, so a false result means that
// nothing has changed.
bool WorkArea::Impl::Reorder(const std::vector<std::string>& files) {
  if (files.size() != indexes.size()) return false;
  std::vector<AttachedIndex> ordered;
  // Lets each index be claimed once. With A and B attached, the list A, A is refused because the
  // second A finds no index left.
  std::vector<bool> taken(indexes.size(), false);
  for (const std::string& file : files) {
    const std::string wanted = UpperAscii(WithDefaultExtension(file, ".NTX"));
    size_t i = 0;
    while (i < indexes.size() && (taken[i] || UpperAscii(indexes[i].ntx->file_name()) != wanted)) {
      ++i;
    }
    if (i == indexes.size()) return false;
    taken[i] = true;
  }
  for (const std::string& file : files) {
    const std::string wanted = UpperAscii(WithDefaultExtension(file, ".NTX"));
    for (AttachedIndex& index : indexes) {
      // An index already moved out has a null `ntx` and is passed over.
      if (index.ntx && UpperAscii(index.ntx->file_name()) == wanted) {
        ordered.push_back(std::move(index));
        break;
      }
    }
  }
  indexes = std::move(ordered);
  // Another index may control the order now, and its cursor has not followed the current record.
  cursor_synced = false;
  return true;
}

Status WorkArea::SetIndex(const std::vector<std::string>& files) {
  // With no table open, an empty list asks for nothing and succeeds; only a request for actual
  // files is an error.
  if (!impl_->open()) return files.empty() ? Status::OK() : NotOpen();
  // Only another order of the indexes attached: they stay open as they are
  // (opening one reads and checks the whole file).
  if (!files.empty() && impl_->Reorder(files)) return Status::OK();
  TILLORA_RETURN_IF_ERROR(ClearIndexes());
  // The new indexes are gathered here and attached only when all have opened and passed the
  // checks. After a failure the table is still open but has no index, as the old ones are already
  // detached.
  std::vector<AttachedIndex> attached;
  for (const std::string& file : files) {
    Result<std::unique_ptr<NtxIndex>> ntx = NtxIndex::Open(
        workspace_.fs(), WithDefaultExtension(file, ".NTX"), NtxIndex::kPageSize, impl_->pages);
    if (!ntx.ok()) return ntx.status();
    const NtxInfo& info = (*ntx)->info();
    // The expression stored in the file is compiled against this table's layout, which turns away
    // an index that names fields the table lacks.
    Result<Expression> key = Expression::Compile(info.key_expr, layout());
    if (!key.ok()) {
      return Status::Corruption((*ntx)->file_name() + ": key expression " + info.key_expr +
                                " does not fit the table: " + key.status().message());
    }
    const char type = KeyTypeOf(key->type());
    if (type == '\0') {
      return Status::Corruption((*ntx)->file_name() + ": key expression " + info.key_expr +
                                " gives no key");
    }
    // An index that reaches past the end of the table is refused on opening, not only when a walk
    // comes upon the entry.
    if ((*ntx)->highest_recno() > impl_->table->count()) {
      return NoSuchRecord(**ntx, (*ntx)->highest_recno(), impl_->table->count());
    }
    KeyMaker maker(std::move(key).value(), (*ntx)->info(), impl_->table->format());
    attached.push_back(AttachedIndex{std::move(ntx).value(), std::move(maker), type});
  }
  impl_->indexes = std::move(attached);
  impl_->cursor_synced = false;
  return Status::OK();
}

// Flushes the table and the indexes, then detaches the indexes even if that failed. The current
// record stays where it is; only the order of movement changes.
Status WorkArea::ClearIndexes() {
  Status first = impl_->open() ? impl_->FlushAll() : Status::OK();
  impl_->indexes.clear();
  impl_->cursor_synced = false;
  return first;
}

int WorkArea::IndexCount() const {
  return static_cast<int>(impl_->indexes.size());
}

std::vector<std::string> WorkArea::IndexFiles() const {
  std::vector<std::string> files;
  for (const AttachedIndex& index : impl_->indexes) files.push_back(index.ntx->file_name());
  return files;
}

// The pointer leads into the attached index, so it is good only until the indexes are changed or
// the area is closed.
const Expression* WorkArea::ControllingKey() const {
  return impl_->indexes.empty() ? nullptr : &impl_->indexes.front().key.expression();
}

// ---- Layout

const Layout& WorkArea::layout() const {
  // The method returns a reference, so a closed area needs an empty layout that outlives the call.
  static const Layout kNone;
  return impl_->open() ? impl_->table->format().layout() : kNone;
}

int WorkArea::FieldCount() const {
  return impl_->open() ? impl_->table->format().field_count() : 0;
}

std::string WorkArea::FieldName(int pos) const {
  // FieldCount() is 0 for a closed area, so any position fails this test before the table is
  // touched. Get and FieldBytes rely on the same thing.
  if (pos < 1 || pos > FieldCount()) return "";
  return impl_->table->format().field(pos).name;
}

int WorkArea::FieldPos(std::string_view name) const {
  return impl_->open() ? impl_->table->format().Find(name) : 0;
}

// ---- The current record

Value WorkArea::Get(int pos) const {
  if (pos < 1 || pos > FieldCount()) return Value();
  const RecordFormat& format = impl_->table->format();
  const FieldDef& field = format.field(pos);
  // At end of file a field reads as the empty value of its own type, so an expression still gets
  // the type and width it expects.
  if (!impl_->at_record()) return Value::BlankOf(field);
  return DecodeField(field, impl_->CurrentBytes().substr(format.offset(pos), field.width),
                     impl_->table->memo());
}

Value WorkArea::Get(std::string_view name) const {
  // An unknown name gives position 0, which ends as a nil value.
  return Get(FieldPos(name));
}

// Gives a view of the stored bytes, not a copy, so use it before the area moves or changes a
// record.
std::string_view WorkArea::FieldBytes(int pos) const {
  if (pos < 1 || pos > FieldCount()) return {};
  const RecordFormat& format = impl_->table->format();
  return impl_->CurrentBytes().substr(format.offset(pos), format.field(pos).width);
}

std::string_view WorkArea::RecordAsStored() const {
  if (!impl_->open()) return {};
  return impl_->CurrentBytes();
}

const RecordView& WorkArea::CurrentRecord() const {
  if (!impl_->open()) {
    // kNone is built on kNoFields, so the format has to be static as well and be declared first.
    static const RecordFormat kNoFields{Layout{}};
    static const RecordBytes kNone(kNoFields, nullptr);
    return kNone;
  }
  // One view object is pointed at the current record on each call, so a reference kept from an
  // earlier call shows the new record too.
  impl_->view->Reset(impl_->CurrentBytes());
  return *impl_->view;
}

// Changes several fields of the current record as one step: encode into a copy, append the changed
// memo texts, write the bytes that differ, then replace the affected keys. Positions must already
// be in range, which the Put methods see to.
Status WorkArea::Impl::Assign(std::span<const Assignment> fields) {
  if (!at_record()) {
    return Status::InvalidArgument(table->path() + ": no current record to assign (end of file)");
  }
  const RecordFormat& format = table->format();
  std::string_view current;
  TILLORA_RETURN_IF_ERROR(Current(&current));
  // The old contents are needed to the end, first to find the bytes that changed and then to make
  // the keys to remove.
  const std::string before(current);
  std::string record = before;
  // Every value is checked and encoded before anything is written; memo texts
  // that change are only noted, as appending them is a write.
  std::vector<const Assignment*> memos;
  for (const Assignment& a : fields) {
    const FieldDef& field = format.field(a.pos);
    if (field.type != FieldType::kMemo) {
      TILLORA_RETURN_IF_ERROR(EncodeField(field, *a.value, record.data() + format.offset(a.pos)));
      continue;
    }
    if (!a.value->is_text()) {
      return Status::InvalidArgument(table->path() + ": memo field " + field.name +
                                     " takes only text");
    }
    // The last assignment to a field wins. Other types get this by overwriting their bytes in
    // `record`; a memo has to drop the earlier entry, even when the later text equals the stored
    // one and nothing is to be appended.
    memos.erase(std::remove_if(memos.begin(), memos.end(),
                               [&](const Assignment* m) { return m->pos == a.pos; }),
                memos.end());
    if (self.Get(a.pos).text() != a.value->text()) memos.push_back(&a);
  }
  // Assigning what is already stored neither marks the indexes nor writes to the table.
  if (memos.empty() && record == before) return Status::OK();
  TILLORA_RETURN_IF_ERROR(MarkIndexesChanging());
  // A failed append leaves the record pointing at the old texts.
  for (const Assignment* m : memos) {
    Result<uint32_t> block = table->memo()->Append(m->value->text());
    if (!block.ok()) return block.status();
    const std::string pointer = EncodeMemoBlock(*block);
    record.replace(static_cast<size_t>(format.offset(m->pos)), pointer.size(), pointer);
  }

  // Only the span between the first and last differing byte is written. If bytes 5 and 9 differ,
  // `first` is 5, `last` becomes 10 and five bytes are written.
  size_t first = 0;
  while (first < record.size() && record[first] == before[first]) ++first;
  // A damaged pointer may name the very block the new text went to.
  if (first == record.size()) return Status::OK();
  // At least one byte differs, or the line above would have returned, so the loop stops before
  // `last` reaches 0.
  size_t last = record.size();
  while (record[last - 1] == before[last - 1]) --last;
  Status written = table->Write(recno, static_cast<uint32_t>(first),
                                std::string_view(record).substr(first, last - first));
  if (!written.ok()) return Failed(written);
  for (size_t i = 0; i < indexes.size(); ++i) {
    AttachedIndex& index = indexes[i];
    // Only the keys made from the fields assigned can change.
    if (std::none_of(fields.begin(), fields.end(),
                     [&](const Assignment& a) { return index.key.Reads(a.pos); })) {
      continue;
    }
    std::string old_key = KeyOf(index, before);
    std::string key = KeyOf(index, record);
    if (key == old_key) continue;
    // Only the first index's cursor stands for the current record; changes to the others do not
    // disturb it.
    if (i == 0) cursor_synced = false;
    Status st = index.ntx->Remove(old_key, recno);
    // A unique index may hold another record for the old key instead.
    if (st.ok() || st.IsNotFound()) st = index.ntx->Insert(key, recno);
    if (!st.ok()) return Failed(st);
  }
  return Status::OK();
}

Status WorkArea::Put(int pos, const Value& v) {
  if (!impl_->open()) return NotOpen();
  if (pos < 1 || pos > FieldCount()) {
    return Status::InvalidArgument(impl_->table->path() + ": no field " + std::to_string(pos));
  }
  const Impl::Assignment one{pos, &v};
  return impl_->Assign(std::span(&one, 1));
}

Status WorkArea::Put(std::string_view name, const Value& v) {
  int pos = FieldPos(name);
  // A closed area also gives position 0. That case goes on to the other Put, which answers that no
  // table is open.
  if (pos == 0 && impl_->open()) {
    return Status::InvalidArgument(impl_->table->path() + ": no field " + std::string(name));
  }
  return Put(pos, v);
}

// Resolves all the names before assigning anything, so one unknown name leaves the record
// unchanged. The assignments point at the caller's values, which only have to last for this call.
Status WorkArea::Put(const std::vector<FieldWrite>& fields) {
  if (!impl_->open()) return NotOpen();
  std::vector<Impl::Assignment> assignments;
  assignments.reserve(fields.size());
  for (const FieldWrite& field : fields) {
    const int pos = FieldPos(field.name);
    if (pos == 0) {
      return Status::InvalidArgument(impl_->table->path() + ": no field " + field.name);
    }
    assignments.push_back({pos, &field.value});
  }
  return impl_->Assign(assignments);
}

// ---- Movement

Status WorkArea::GoTop() {
  if (!impl_->open()) return NotOpen();
  impl_->found = false;
  uint32_t r = 0;
  TILLORA_RETURN_IF_ERROR(impl_->First(&r));
  TILLORA_RETURN_IF_ERROR(impl_->ForwardToPassing(&r));
  if (r == 0) impl_->ToPhantom();
  // Both flags are set together when no record passes, be it that the table is empty or that all
  // its records are hidden.
  impl_->eof = impl_->bof = r == 0;
  return Status::OK();
}

// Works like GoTop from the other end, and with no passing record it too ends on the phantom
// record with both flags set.
Status WorkArea::GoBottom() {
  if (!impl_->open()) return NotOpen();
  impl_->found = false;
  uint32_t r = 0;
  TILLORA_RETURN_IF_ERROR(impl_->Last(&r));
  TILLORA_RETURN_IF_ERROR(impl_->BackToPassing(&r));
  if (r == 0) impl_->ToPhantom();
  impl_->eof = impl_->bof = r == 0;
  return Status::OK();
}

// Jumps to a record by number, whether or not the filter or the deletion setting would hide it. A
// number of 0 or past the end is no error but gives the phantom record and Eof. The index cursor
// is left behind, to be synced by the next move.
Status WorkArea::GoTo(uint32_t recno) {
  if (!impl_->open()) return NotOpen();
  impl_->found = false;
  impl_->cursor_synced = false;
  impl_->Load(recno);
  impl_->eof = !impl_->at_record();
  impl_->bof = false;
  return Status::OK();
}

// Moves over n passing records, backwards if n is negative. With records 1 to 3, all visible, and
// 2 current, Skip(5) stops on phantom record 4 with Eof, and Skip(-5) ends on record 1 with Bof.
Status WorkArea::Skip(int64_t n) {
  if (!impl_->open()) return NotOpen();
  Impl& s = *impl_;
  s.found = false;
  s.bof = false;
  Impl::WalkBound bound(s);
  for (; n > 0; --n) {
    if (!s.at_record()) break;  // already at end of file
    TILLORA_RETURN_IF_ERROR(bound.Step());
    uint32_t r = 0;
    TILLORA_RETURN_IF_ERROR(s.Next(&r));
    TILLORA_RETURN_IF_ERROR(s.ForwardToPassing(&r));
    if (r == 0) s.ToPhantom();
  }
  for (; n < 0; ++n) {
    TILLORA_RETURN_IF_ERROR(bound.Step());
    uint32_t r = 0;
    // The phantom record has no place in the order to step back from, so the first step back from
    // it leads to the last record.
    if (s.at_record()) {
      TILLORA_RETURN_IF_ERROR(s.Prev(&r));
    } else {
      TILLORA_RETURN_IF_ERROR(s.Last(&r));
    }
    TILLORA_RETURN_IF_ERROR(s.BackToPassing(&r));
    if (r == 0) {
      // Before the first record: Bof, resting on the first record.
      TILLORA_RETURN_IF_ERROR(GoTop());
      // Set after GoTop, which clears the flag when it finds a record.
      s.bof = true;
      return Status::OK();
    }
  }
  s.eof = !s.at_record();
  return Status::OK();
}

bool WorkArea::Eof() const {
  return impl_->eof;
}
bool WorkArea::Bof() const {
  return impl_->bof;
}
bool WorkArea::Found() const {
  return impl_->found;
}
uint32_t WorkArea::RecNo() const {
  return impl_->open() ? impl_->recno : 0;
}
uint32_t WorkArea::RecCount() const {
  return impl_->open() ? impl_->table->count() : 0;
}

// Finds the first passing record at or after the key in the controlling index. Without a match,
// softseek keeps the area on that next record; otherwise it goes to the phantom record with Eof.
Status WorkArea::Seek(const Value& key) {
  if (!impl_->open()) return NotOpen();
  if (impl_->indexes.empty()) {
    return Status::InvalidArgument(impl_->table->path() + ": seek needs a controlling index");
  }
  Impl& s = *impl_;
  NtxIndex& ntx = *s.indexes.front().ntx;
  const NtxInfo& info = ntx.info();
  const char type = s.indexes.front().type;
  std::string needle;
  // With `exact` on, the text is made into a whole key and must match in full. Otherwise it is
  // only cut to the key size and matches as a prefix, so AB finds a key ABC, and an empty text
  // matches whichever passing record comes first.
  if (type == 'C' && key.is_text()) {
    needle = workspace_.exact ? MakeIndexKey(Value::Char(key.text()), info.key_size, 0)
                              : key.text().substr(0, info.key_size);
  } else if (type != 'C' && KeyTypeOf(key.type()) == type) {
    needle = MakeIndexKey(key, info.key_size, info.key_decimals);
  } else {
    return Status::InvalidArgument(ntx.file_name() + ": seek value of the wrong type for key " +
                                   info.key_expr);
  }
  s.found = false;
  s.bof = false;
  TILLORA_RETURN_IF_ERROR(ntx.SeekFirst(needle));
  s.cursor_synced = true;
  uint32_t r = 0;
  TILLORA_RETURN_IF_ERROR(s.CursorRecord(&r));
  TILLORA_RETURN_IF_ERROR(s.ForwardToPassing(&r));
  // The key is compared after the walk, as hidden records may have carried the cursor on to a
  // greater key. The cursor still stands on record r here, so ntx.key() is that record's key.
  if (r != 0 && ntx.key().substr(0, needle.size()) == needle) {
    s.found = true;
  } else if (r == 0 || !workspace_.softseek) {
    s.ToPhantom();
  }
  s.eof = !s.at_record();
  return Status::OK();
}

// ---- Records

Status WorkArea::AppendBlank() {
  if (!impl_->open()) return NotOpen();
  const std::string& blank = impl_->table->format().blank_record();
  TILLORA_RETURN_IF_ERROR(impl_->MarkIndexesChanging());
  Status st = impl_->table->Append(blank);
  if (!st.ok()) return impl_->Failed(st);
  // An appended record is the last one, so its number is the new count. Position and flags are set
  // before the keys are inserted, so the area stands on the new record even if an insert fails.
  impl_->recno = impl_->table->count();
  impl_->eof = impl_->bof = false;
  return impl_->IndexInsert(blank, impl_->recno);
}

// The deletion mark is no part of any key, but it is a change of the table
// like any other: the indexes are marked first all the same.
Status WorkArea::Delete() {
  if (!impl_->open()) return NotOpen();
  if (!impl_->at_record()) return Status::OK();
  TILLORA_RETURN_IF_ERROR(impl_->MarkIndexesChanging());
  // The mark is the record's first byte, so one byte at offset 0 is written. The record keeps its
  // place and its index entries until Pack.
  Status st = impl_->table->Write(impl_->recno, 0, std::string_view(&kDeletedFlag, 1));
  return st.ok() ? st : impl_->Failed(st);
}

// Takes the mark off by writing the live flag over it, whether or not the record was marked. At
// end of file it does nothing and succeeds, like Delete.
Status WorkArea::Recall() {
  if (!impl_->open()) return NotOpen();
  if (!impl_->at_record()) return Status::OK();
  TILLORA_RETURN_IF_ERROR(impl_->MarkIndexesChanging());
  Status st = impl_->table->Write(impl_->recno, 0, std::string_view(&kLiveFlag, 1));
  return st.ok() ? st : impl_->Failed(st);
}

bool WorkArea::Deleted() const {
  return impl_->at_record() && impl_->CurrentBytes()[0] == kDeletedFlag;
}

Status WorkArea::Pack() {
  if (!impl_->open()) return NotOpen();
  bool rewritten = false;
  Status st = impl_->PackAndBuild(
      impl_->AttachedPlans(),
      [&](size_t i, IndexKeys keys) { return impl_->RebuildInto(i, std::move(keys)); }, &rewritten);
  // No new table was put in place, so there is no half-finished replacement to close down and an
  // error is passed on as it is.
  if (!rewritten) {
    TILLORA_RETURN_IF_ERROR(st);
    return GoTop();
  }
  // Once the new table took the old one's place, a failure closes the area.
  return impl_->Replaced(st);
}

// Puts a table with the same layout and no records in place of the old one, then rebuilds the
// attached indexes over it, so they stay attached.
Status WorkArea::Zap() {
  if (!impl_->open()) return NotOpen();
  TableFile& table = *impl_->table;
  Result<std::unique_ptr<TableWriter>> writer = TableWriter::Begin(
      workspace_.fs(), table.path(), table.format().layout(), workspace_.clock().Today(), false);
  if (!writer.ok()) return writer.status();
  // `table` refers to the file that this call replaces and must not be used after it.
  TILLORA_RETURN_IF_ERROR(impl_->ReplaceTable(**writer));
  return impl_->Replaced(impl_->RebuildIndexes());
}

// ---- Conditions

void WorkArea::SetFilter(Condition filter) {
  // Does not move the area: the current record may fail the new filter and stays current until the
  // next move.
  impl_->filter = std::move(filter);
}
void WorkArea::ClearFilter() {
  impl_->filter = nullptr;
}

// Keeps the condition for Continue and tries the passing records from the top. No match leaves the
// area at Eof with Found false. An empty condition drops the earlier one and just goes to the top.
Status WorkArea::Locate(Condition cond) {
  impl_->locate = std::move(cond);
  TILLORA_RETURN_IF_ERROR(GoTop());
  if (!impl_->locate) return Status::OK();
  Impl::WalkBound bound(*impl_);
  while (!impl_->eof) {
    TILLORA_RETURN_IF_ERROR(bound.Step());
    if (impl_->locate(*this)) {
      // Set last, since GoTop and Skip both clear the flag.
      impl_->found = true;
      return Status::OK();
    }
    TILLORA_RETURN_IF_ERROR(Skip(1));
  }
  return Status::OK();
}

Status WorkArea::Continue() {
  if (!impl_->open()) return NotOpen();
  impl_->found = false;
  // With no earlier Locate, or at end of file, there is nothing to go on with; the call succeeds
  // with Found false.
  if (!impl_->locate || impl_->eof) return Status::OK();
  Impl::WalkBound bound(*impl_);
  // Moves before it tests, so that the record the last search stopped on is not found again.
  do {
    TILLORA_RETURN_IF_ERROR(bound.Step());
    TILLORA_RETURN_IF_ERROR(Skip(1));
    if (!impl_->eof && impl_->locate(*this)) {
      impl_->found = true;
      return Status::OK();
    }
  } while (!impl_->eof);
  return Status::OK();
}

Status WorkArea::ForEach(const Condition& cond, const Action& action) {
  if (!impl_->open()) return NotOpen();
  // The records are listed first, so that an action that changes a key of
  // the controlling index neither repeats nor skips a record.
  std::vector<uint32_t> order;
  TILLORA_RETURN_IF_ERROR(GoTop());
  Impl::WalkBound bound(*impl_);
  while (!impl_->eof) {
    TILLORA_RETURN_IF_ERROR(bound.Step());
    order.push_back(impl_->recno);
    TILLORA_RETURN_IF_ERROR(Skip(1));
  }
  for (uint32_t r : order) {
    // GoTo ignores the filter, so a listed record is still visited when an earlier action has made
    // it fail.
    TILLORA_RETURN_IF_ERROR(GoTo(r));
    if (cond && !cond(*this)) continue;
    TILLORA_RETURN_IF_ERROR(action(*this));
  }
  // Ends on the phantom record with Eof set. The count is read now, so records appended by the
  // action are passed as well. An error returns earlier and leaves the area on the record it arose
  // at.
  return GoTo(RecCount() + 1);
}

Status WorkArea::Flush() {
  if (!impl_->open()) return Status::OK();
  return impl_->FlushAll();
}

Date WorkArea::LastUpdate() const {
  return impl_->open() ? impl_->table->last_update() : Date();
}

}  // namespace tillora::db
