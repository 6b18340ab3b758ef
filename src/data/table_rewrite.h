// A new table made from the records of another, each record changed on its
// way. The records go to the new table through the engine's table writer, in
// large pieces, so rewriting a whole table costs a few writes rather than one
// for every field changed (the year-end closing changes a hundred fields of
// every item).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/engine/record_format.h"
#include "data/engine/value.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace tillora::data {

// One record of the new table while it is being changed.
class RecordEdit {
 public:
  RecordEdit(const db::RecordFormat& format, std::string& bytes) : format_(format), bytes_(bytes) {}

  // Whether the record is marked for deletion.
  bool deleted() const { return bytes_[0] == db::kDeletedFlag; }
  // A field of the new table as the record holds it; nil for a name the
  // layout does not have, and for a memo field (memo text is copied as it
  // is, never read or changed here).
  db::Value Get(std::string_view field) const;
  // The same by the field's position (from 1) in the new table's layout.
  db::Value Get(int pos) const;
  // Stores `v` in a field, as WorkArea::Put would. InvalidArgument for an
  // unknown field, a memo field or a value of another type.
  Status Put(std::string_view field, const db::Value& v);
  Status Put(int pos, const db::Value& v);

 private:
  const db::RecordFormat& format_;
  std::string& bytes_;
};

// Whether the record goes into the new table; the change's failure stops the
// rewrite.
using RecordChange = std::function<Result<bool>(RecordEdit& record)>;

// Writes `target` (replacing it) with `layout` from the records of the table
// `source`, in record order: each record's fields matched by name, as
// WorkArea::AppendFrom matches them (fields the source lacks, or has with
// another type, stay blank), its deletion mark and its memo text going
// along; then `change` sees it, and the records for which it gives true are
// written. The new table is built under a temporary name and renamed into
// place, so `target` is either as it was or complete. The source is opened
// exclusively and only read. Its failure to open, the first failure of
// `change`, or a failed write.
Status RewriteTable(FileSystem& fs, Clock& clock, std::string_view source, std::string_view target,
                    const db::Layout& layout, const RecordChange& change);

}  // namespace tillora::data
