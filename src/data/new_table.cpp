/*
 * Builds a table in memory one record at a time and leaves the file work to a TableWriter. Begin
 * creates the writer, Put and PutBytes fill slots of the single record image record_, Add hands
 * that image over and blanks it, and Commit puts the new table in place. Values put after the last
 * Add never reach the table.
 */
#include "data/new_table.h"

#include <cstring>

#include "data/engine/record_format.h"
#include "data/engine/table_names.h"
#include "data/layouts.h"

namespace tillora::data {

// record_ is initialised through writer_, which works only because writer_ is declared first in
// the class.
NewTable::NewTable(std::unique_ptr<db::TableWriter> writer)
    : writer_(std::move(writer)), record_(writer_->format().blank_record()) {}

Result<NewTable> NewTable::Begin(db::Workspace& ws, std::string_view file, std::string_view kind) {
  const db::Layout* layout = LayoutFor(kind);
  const std::string name = db::WithDefaultExtension(file, ".DBF");
  if (layout == nullptr) {
    return Status::InvalidArgument("no table layout \"" + std::string(kind) + "\" for " + name);
  }
  for (const db::FieldDef& field : *layout) {
    if (field.type == db::FieldType::kMemo) {
      return Status::InvalidArgument(name + ": a table with memo text is not written anew");
    }
  }
  Result<std::unique_ptr<db::TableWriter>> writer =
      db::TableWriter::Begin(ws.fs(), name, *layout, ws.clock().Today(), /*lock_target=*/true);
  if (!writer.ok()) return writer.status();
  return NewTable(std::move(writer).value());
}

int NewTable::FieldPos(std::string_view name) const {
  return writer_->format().Find(name);
}

Status NewTable::Put(int pos, const db::Value& v) {
  const db::RecordFormat& format = writer_->format();
  if (pos < 1 || pos > format.field_count()) {
    return Status::InvalidArgument(writer_->target() + ": no field " + std::to_string(pos));
  }
  const db::FieldDef& field = format.field(pos);
  char buffer[256];
  // The view refers to buffer itself, so it shows what EncodeField writes there later.
  std::string_view bytes(buffer, static_cast<size_t>(field.width));
  std::memset(buffer, ' ', bytes.size());
  // Encoding goes to the scratch buffer, so a failure here or below leaves record_ untouched.
  TILLORA_RETURN_IF_ERROR(db::EncodeField(field, v, buffer));
  // A number too wide is encoded as asterisks: 1234.5 in a field of width 5 with 2 decimals needs
  // the 7 places of "1234.50". Text may hold a real '*', hence the test for the numeric type.
  if (field.type == db::FieldType::kNumeric && bytes.find('*') != std::string_view::npos) {
    std::string shown = db::FormatNumber(v.number(), 30, field.decimals);
    shown.erase(0, shown.find_first_not_of(' '));
    return Status::InvalidArgument(writer_->target() + ": " + field.name + " cannot hold " + shown +
                                   " (" + std::to_string(field.width) + " places)");
  }
  std::memcpy(record_.data() + format.offset(pos), bytes.data(), bytes.size());
  return Status::OK();
}

// Only position and length are tested; matching type and decimals is up to the caller.
Status NewTable::PutBytes(int pos, std::string_view bytes) {
  const db::RecordFormat& format = writer_->format();
  if (pos < 1 || pos > format.field_count() ||
      bytes.size() != static_cast<size_t>(format.field(pos).width)) {
    return Status::InvalidArgument(writer_->target() + ": no field " + std::to_string(pos) +
                                   " of " + std::to_string(bytes.size()) + " bytes");
  }
  std::memcpy(record_.data() + format.offset(pos), bytes.data(), bytes.size());
  return Status::OK();
}

Status NewTable::Add() {
  TILLORA_RETURN_IF_ERROR(writer_->Add(record_));
  // Reached only after a successful Add; after a failed one the record keeps its values.
  record_ = writer_->format().blank_record();
  return Status::OK();
}

Status NewTable::Commit() {
  return writer_->Commit();
}

}  // namespace tillora::data
