// A table written afresh, record by record: the records are gathered in a
// temporary file that takes the place of the table of that name only once
// they are all there, so that a stop or a failure on the way leaves the old
// table exactly as it was (the engine's whole-table rewrite, table_writer.h).
// For tables without memo fields.
//
//   Result<data::NewTable> order = data::NewTable::Begin(ws, "AB0517.SL1", "ORDER");
//   order->Put(order->FieldPos("PLU"), Value::Char("101"));
//   order->Add();
//   return order->Commit();
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/engine/table_writer.h"
#include "data/engine/value.h"
#include "data/engine/workspace.h"
#include "platform/status.h"

namespace tillora::data {

class NewTable {
 public:
  // Starts `file` (".DBF" added when the name has no extension) anew with the
  // layout `kind` names (LayoutFor). An existing table of that name is held
  // open until Commit, so one open elsewhere is Busy now. InvalidArgument for
  // an unknown kind or one with memo fields. Nothing of the old table changes
  // before Commit.
  static Result<NewTable> Begin(db::Workspace& ws, std::string_view file, std::string_view kind);

  // 1-based position of a field, ignoring case; 0 when there is none.
  int FieldPos(std::string_view name) const;

  // Assigns a field of the record being built, which is all blanks at first
  // and after each Add: text blank-padded or cut, numbers rounded half away
  // from zero to the field's decimals, dates and logicals as they are.
  // InvalidArgument for an unknown position, a value of another type, or a
  // number too wide for its field (which a table would hold as asterisks):
  // the record keeps its old value then.
  Status Put(int pos, const db::Value& v);

  // Assigns a field the bytes a field of the same type, width and decimals
  // stores (WorkArea::FieldBytes), as they are. InvalidArgument for an
  // unknown position or bytes of another width.
  Status PutBytes(int pos, std::string_view bytes);

  // The definition of field `pos`. REQUIRES: 1 <= pos <= the field count.
  const db::FieldDef& field(int pos) const { return writer_->format().field(pos); }

  // Adds the record built to the new table and starts the next one blank.
  Status Add();
  uint32_t count() const { return writer_->count(); }

  // The new table replaces the old one (or is created): when this returns OK
  // it is on disk, synced. On failure before the replacement the old table is
  // as it was; the temporary file is removed when the NewTable goes.
  Status Commit();

 private:
  explicit NewTable(std::unique_ptr<db::TableWriter> writer);

  std::unique_ptr<db::TableWriter> writer_;
  std::string record_;
};

}  // namespace tillora::data
