// A numbered work area: one open dBASE III PLUS table (.DBF, with its .DBT memo
// file), the index files attached to it and the record pointer.
//
// Every change is in the table file before the call that made it returns, and
// in every attached index at once; index files keep their changes in memory
// and write them on Flush, ClearIndexes, SetIndex and Close, after the table
// is synced. Before the first byte of the table (or its memo file) changes,
// every attached index file is marked on disk as being changed, so that
// whenever the program stops, each index file is either complete and right
// for its table or refused as Corruption on the next open, so that it is
// rebuilt. A failed write returns its Status, leaves the table readable and
// the attached index files refused. Whole-file rewrites (Pack, Zap) build a
// temporary file that replaces the old one by rename.
//
// Damage is never a loop: an index entry that points at no record of the
// table is Corruption naming the index, when it is attached and wherever a
// walk or a seek meets one, and no walk takes more steps than the table has
// records.
//
// Memory: an area holds at most the workspace's record_cache_bytes of its
// table's records and index_cache_bytes of its indexes' pages, whatever the
// size of the files. Pack, AppendFrom and index builds read the table in
// large blocks past the cache; walks in record order (copies without an
// index among them) read ahead in large blocks through it. Building an index
// also holds its keys while they are sorted (the key size + 4 bytes per
// record).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/expression.h"
#include "data/engine/value.h"
#include "platform/status.h"

namespace tillora::db {

class Workspace;

class WorkArea {
 public:
  using Condition = std::function<bool(const WorkArea&)>;
  using Action = std::function<Status(WorkArea&)>;
  // One index file to build (IndexTogether).
  struct IndexRequest {
    std::string file;  // ".NTX" added when the name has no extension
    std::string key_expr;
    bool unique = false;
  };

  WorkArea(Workspace& workspace, int number);
  ~WorkArea();
  WorkArea(const WorkArea&) = delete;
  WorkArea& operator=(const WorkArea&) = delete;

  int number() const { return number_; }
  // The workspace the area belongs to (its file system and clock).
  Workspace& workspace() const { return workspace_; }

  // ---- Opening and closing
  // Opens `file` (".DBF" added when the name has no extension) exclusively,
  // after closing what this area held, then attaches `indexes` (".NTX" added
  // when missing) and goes to the first record. NotFound when the table or an
  // index is missing, Corruption naming the file when it is not valid (an
  // index also when an entry points past the table's last record), Busy when
  // it is open elsewhere.
  Status Use(std::string_view file, const std::vector<std::string>& indexes = {});
  // Closes the table and its indexes. Safe to call on a closed area.
  Status Close();
  bool IsOpen() const;
  // Upper-case file name without folder and extension ("SL1INV").
  std::string Alias() const;
  // The table's path as on disk.
  std::string FileName() const;

  // ---- Indexes
  // Builds `file` from `key_expr` over every record (respecting neither filter
  // nor deleted setting, as xBase does), then makes it the only attached index
  // and goes to the first record. With `unique` only the first record of each
  // key value enters. The file is refused by every open until it is complete.
  Status Index(std::string_view file, std::string_view key_expr, bool unique = false);
  // Builds every index of `requests` as Index builds one, from a single pass over
  // the table, their keys made and sorted side by side on several threads;
  // then attaches them all in the order given (the first controls) and goes
  // to the first record. The files are written one after another in that
  // order: when one fails, those before it are complete and those after it
  // untouched; nothing is attached then. InvalidArgument, before any file is
  // touched, for a key expression that does not fit the table.
  Status IndexTogether(const std::vector<IndexRequest>& requests);
  // Pack followed by IndexTogether, with the indexes attached before
  // detached first: reads the table once when there is nothing to remove
  // (twice when there is), the rewrite of the table going on while the keys
  // are sorted. A failure of the pack leaves the area as Pack leaves it; the
  // index files are written only after the packed table is in place, and
  // when one of them fails the area stays open with no index attached.
  Status PackAndIndex(const std::vector<IndexRequest>& requests);
  // Detaches all indexes and attaches `files`; the first controls the order.
  // The record pointer stays on its record. When `files` names just the
  // indexes attached, in another order, they are only put in that order:
  // nothing is opened, read or written (the way to change the order of a
  // table with several indexes attached).
  Status SetIndex(const std::vector<std::string>& files);
  // Detaches all indexes (natural record order).
  Status ClearIndexes();
  int IndexCount() const;
  // The attached index files as they were opened, the controlling one first.
  std::vector<std::string> IndexFiles() const;
  // Key expression of the controlling index; nullptr in natural order.
  const Expression* ControllingKey() const;

  // ---- Layout
  const Layout& layout() const;
  int FieldCount() const;
  // Name of the field at 1-based position; "" out of range.
  std::string FieldName(int pos) const;
  // 1-based position of a field, ignoring case; 0 when there is none.
  int FieldPos(std::string_view name) const;

  // ---- The current record
  // Field values; the phantom record at end of file reads as blanks and zeros.
  // Unknown positions or names give a nil Value.
  Value Get(int pos) const;
  Value Get(std::string_view name) const;
  // The bytes field `pos` holds in the current record, as stored (blanks on
  // the phantom record; for a memo field its block pointer); empty for an
  // unknown position. Valid until the record pointer moves or a field
  // changes. For copying a field into a table with the same field as it is.
  std::string_view FieldBytes(int pos) const;
  // The whole current record as stored, deletion flag first (blanks on the
  // phantom record; empty when closed). Valid as FieldBytes is.
  std::string_view RecordAsStored() const;
  // Assigns a field: text is blank-padded or cut to the field width, numbers
  // rounded half away from zero to the field's decimals (a number too wide for
  // the field is stored as asterisks, as xBase does), dates, logicals and memo
  // text stored as such. InvalidArgument for a wrong type, an unknown field or
  // the phantom record. Attached indexes follow a key change at once.
  Status Put(int pos, const Value& v);
  Status Put(std::string_view name, const Value& v);
  // One field of the current record and its new value (Put of several
  // fields).
  struct FieldWrite {
    std::string name;  // ignoring case
    Value value;
  };
  // Assigns several fields of the current record as Put assigns each, in the
  // order given (of a field named twice the later value stands), with one
  // write to the table: the bytes from the first changed field to the last.
  // InvalidArgument, before anything is written, for an unknown field, a
  // value of the wrong type or the phantom record. Changed memo texts are
  // appended to the memo file first; a failed append leaves the record as it
  // was. Every guarantee of a single Put holds: the change is in the table
  // file when this returns, attached indexes are marked as changing before
  // the first byte changes and follow every key change, and a failed write
  // leaves the table readable and the indexes refused. Values the record
  // already holds cost no write.
  Status Put(const std::vector<FieldWrite>& fields);
  // The current record for evaluating expressions over it (blanks and zeros on
  // the phantom record); valid until the record pointer moves or a field
  // changes.
  const RecordView& CurrentRecord() const;

  // ---- Movement (respecting the controlling index, the filter and the
  // deleted setting of the workspace)
  Status GoTop();
  Status GoBottom();
  // Positions on record `recno` whatever the filter; beyond the last record it
  // goes to the phantom record and sets Eof.
  Status GoTo(uint32_t recno);
  // Moves n records (negative: back). Past the last: Eof and the phantom record;
  // before the first: Bof on the first record.
  Status Skip(int64_t n = 1);
  bool Eof() const;
  bool Bof() const;
  // Set by Seek, Locate and Continue.
  bool Found() const;
  // Current record number; RecCount() + 1 on the phantom record.
  uint32_t RecNo() const;
  uint32_t RecCount() const;

  // Searches the controlling index. A text key shorter than the index key
  // matches as a prefix ("AB" finds the first key beginning "AB"); with the
  // workspace's exact setting on it must match the whole padded key. Hit: first
  // matching record, Found. Miss: Found false and Eof, unless the workspace's
  // soft-seek setting is on, then the next higher key (Eof only when there is
  // none). Numbers seek numeric keys, dates date keys. InvalidArgument without
  // a controlling index.
  Status Seek(const Value& key);

  // ---- Records
  // Appends a record of blanks and zeros and makes it current.
  Status AppendBlank();
  Status Delete();  // sets the deletion mark of the current record
  Status Recall();  // clears it
  bool Deleted() const;
  // Removes every marked record for good, renumbers, rebuilds attached indexes
  // and compacts the memo file; goes to the first record. A table with no
  // marked record and no unused memo blocks is left as it is (only the
  // indexes are rebuilt). A failure before the new table takes the old one's
  // place leaves the old table open; after that, the area is closed.
  Status Pack();
  // Removes all records (and memo text); attached indexes become empty.
  Status Zap();

  // ---- Conditions
  // Movements skip records for which the filter is false. The current record
  // is not moved by setting the filter.
  void SetFilter(Condition filter);
  void ClearFilter();
  // From the first record (index order), positions on the first record meeting
  // `cond`: Found; none: Eof and Found false. Continue searches on from the
  // record after the current one with the same condition.
  Status Locate(Condition cond);
  Status Continue();
  // Runs `action` on every record (from the first, in index order) for which
  // `cond` is true (every record when `cond` is empty); stops at the first
  // failed Status and returns it. The action may change fields of the record,
  // keys included: the records are listed before the first action runs, so
  // each is visited once. Ends at end of file.
  Status ForEach(const Condition& cond, const Action& action);

  // ---- Copying
  // Copies the records (in index order, respecting filter and deleted setting)
  // to a new table `file` with all fields or only `fields`, in the order given.
  // The target is written to a temporary file and renamed into place; Busy
  // when the target is open. Deletion marks and memo text go along. The copy
  // commands end at end of file.
  Status CopyTo(std::string_view file, const std::vector<std::string>& fields = {},
                const Condition& cond = nullptr);
  // Fixed-width text: each field at its full width (text blank-padded, numbers
  // right-aligned, dates YYYYMMDD, logicals T/F), no separators, CR LF after
  // each record.
  Status CopyToSdf(std::string_view file, const std::vector<std::string>& fields = {},
                   const Condition& cond = nullptr);
  // Comma-delimited text: text fields trimmed of trailing blanks and in double
  // quotes, numbers without leading blanks, dates YYYYMMDD, logicals T/F,
  // separated by commas, CR LF after each record. A double quote inside text
  // is doubled. Both text copies leave memo fields out (InvalidArgument when
  // one is named) and replace an existing file only once it is complete.
  Status CopyToDelimited(std::string_view file, const std::vector<std::string>& fields = {},
                         const Condition& cond = nullptr);
  // The lines of a text copy: `first_line` (none when empty) before the
  // records, and `line_end` after every line, the first line's included.
  struct TextLines {
    std::string_view first_line;
    std::string_view line_end = "\r\n";
  };
  Status CopyToDelimited(std::string_view file, const std::vector<std::string>& fields,
                         const Condition& cond, const TextLines& lines);
  // Appends every record of the table `file` (not those marked deleted while
  // the deleted setting is on), matching fields by name; fields the source
  // lacks stay blank. Memo text is copied. Attached indexes are kept current.
  // Fields of the same name but another type stay blank; text is cut or
  // padded and numbers re-rounded to this table's widths. Deletion marks go
  // along. Ends on the last record appended.
  Status AppendFrom(std::string_view file);
  // The same, every appended record getting the values of `fill` as well (as
  // Put would store them), without a write of its own: InvalidArgument,
  // before anything is appended, for an unknown field, a memo field or a
  // value of the wrong type.
  Status AppendFrom(std::string_view file, const std::vector<FieldWrite>& fill);

  // Writes the header (record count, last-update date) and syncs table, memo
  // and index files.
  Status Flush();
  // Last-update date from the table header; the blank date when closed.
  Date LastUpdate() const;

 private:
  struct Impl;
  Workspace& workspace_;
  int number_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tillora::db
