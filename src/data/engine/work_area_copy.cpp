// Copying records out of a work area (to tables and text files) and in from
// other tables.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "data/engine/copy_text.h"
#include "data/engine/table_names.h"
#include "data/engine/table_writer.h"
#include "data/engine/work_area.h"
#include "data/engine/work_area_impl.h"
#include "data/engine/workspace.h"

namespace tillora::db {
namespace {

// Records gathered per append while copying in, so that a large copy makes few
// writes and every batch still ends with the count updated.
constexpr size_t kAppendBatchBytes = 256 * 1024;

}  // namespace

// Fills `positions` with 1-based field positions in copy order. An empty list means all fields,
// and a text copy then drops memo fields silently, whereas a memo field named outright is an
// error. The table must already be open, which both callers check first.
Status WorkArea::Impl::ChooseFields(const std::vector<std::string>& fields, bool text_copy,
                                    std::vector<int>* positions) const {
  const RecordFormat& format = table->format();
  positions->clear();
  if (fields.empty()) {
    for (int pos = 1; pos <= format.field_count(); ++pos) {
      if (!text_copy || format.field(pos).type != FieldType::kMemo) positions->push_back(pos);
    }
    return Status::OK();
  }
  for (const std::string& name : fields) {
    int pos = format.Find(name);
    if (pos == 0) return Status::InvalidArgument(table->path() + ": no field " + name);
    if (text_copy && format.field(pos).type == FieldType::kMemo) {
      return Status::InvalidArgument(table->path() + ": memo field " + name +
                                     " cannot be copied to a text file");
    }
    positions->push_back(pos);
  }
  return Status::OK();
}

// Drives every copy out of the area. GoTop and Skip apply the index order, the filter and the
// deleted setting, so `cond` only narrows what they already let through. `visit` must leave the
// record pointer where it is, because Skip(1) continues from there. The first failure ends the
// walk at once; a full walk ends at end of file.
Status WorkArea::Impl::Scan(const Condition& cond, const std::function<Status()>& visit) {
  TILLORA_RETURN_IF_ERROR(self.GoTop());
  WalkBound bound(*this);
  while (!eof) {
    // Counts each step, so an index whose entries lead in a circle ends in an error instead of an
    // endless copy.
    TILLORA_RETURN_IF_ERROR(bound.Step());
    if (!cond || cond(self)) TILLORA_RETURN_IF_ERROR(visit());
    TILLORA_RETURN_IF_ERROR(self.Skip(1));
  }
  return Status::OK();
}

Status WorkArea::CopyTo(std::string_view file, const std::vector<std::string>& fields,
                        const Condition& cond) {
  if (!impl_->open()) return Status::InvalidArgument("no table is open in this work area");
  std::vector<int> positions;
  TILLORA_RETURN_IF_ERROR(impl_->ChooseFields(fields, false, &positions));
  const RecordFormat& format = impl_->table->format();
  Layout layout;
  // The new table's fields follow the order of `positions`, so output field i + 1 corresponds to
  // source position positions[i].
  for (int pos : positions) layout.push_back(format.field(pos));
  TILLORA_RETURN_IF_ERROR(ValidateLayout(layout));
  Result<std::unique_ptr<TableWriter>> writer =
      TableWriter::Begin(workspace_.fs(), WithDefaultExtension(file, ".DBF"), layout,
                         workspace_.clock().Today(), true);
  if (!writer.ok()) return writer.status();
  TableWriter& w = **writer;
  const RecordFormat& out = w.format();
  // One buffer serves all records. It needs no clearing between them, since the flag and each
  // output field are overwritten every time.
  std::string record(out.record_length(), ' ');
  TILLORA_RETURN_IF_ERROR(impl_->Scan(cond, [&]() -> Status {
    std::string_view in;
    TILLORA_RETURN_IF_ERROR(impl_->Current(&in));
    record[0] = in[0];  // the deletion mark goes along
    for (size_t i = 0; i < positions.size(); ++i) {
      const int from = positions[i];
      const FieldDef& field = format.field(from);
      // With positions {3, 1}, the first pass reads source field 3 and writes output field 1, the
      // second reads field 1 and writes field 2.
      char* to = record.data() + out.offset(static_cast<int>(i) + 1);
      if (field.type == FieldType::kMemo) {
        // A memo field holds a block number that means something only in its own memo file. The
        // text is therefore read from the source, appended to the new memo file, and the block
        // number returned there is stored instead.
        Result<std::string> text =
            impl_->table->memo()->Read(DecodeMemoBlock(in.substr(format.offset(from), 10)));
        if (!text.ok()) return text.status();
        Result<uint32_t> block = w.memo()->Append(*text);
        if (!block.ok()) return block.status();
        std::memcpy(to, EncodeMemoBlock(*block).data(), 10);
      } else {
        // Both sides share the same field definition, so the stored bytes are copied undecoded; a
        // number held as asterisks stays as it is.
        std::memcpy(to, in.data() + format.offset(from), field.width);
      }
    }
    return w.Add(record);
  }));
  // Reached only when every record was added; any earlier return leaves without committing the new
  // table.
  return w.Commit();
}

// Shared body of the text copies. `append` formats one field onto the line, and a `separator` of
// '\0' means none is written.
Status WorkArea::Impl::CopyToText(std::string_view file, const std::vector<std::string>& fields,
                                  const Condition& cond, AppendField append, char separator,
                                  const TextLines& lines) {
  if (!open()) return Status::InvalidArgument("no table is open in this work area");
  std::vector<int> positions;
  TILLORA_RETURN_IF_ERROR(ChooseFields(fields, true, &positions));
  // The text file replaces its target by rename, which must never be the
  // open table or its memo file.
  const std::string target = workspace.fs().Resolve(file);
  if (target == table->path() || (table->memo() != nullptr && target == table->memo()->path())) {
    return Status::InvalidArgument(target + ": a table cannot be copied onto itself");
  }
  Result<std::unique_ptr<TextFileWriter>> writer = TextFileWriter::Begin(workspace.fs(), file);
  if (!writer.ok()) return writer.status();
  const RecordFormat& format = table->format();
  // An empty first line also leaves out its line end, so the output then starts directly with the
  // first record.
  if (!lines.first_line.empty()) {
    TILLORA_RETURN_IF_ERROR((*writer)->Add(lines.first_line));
    TILLORA_RETURN_IF_ERROR((*writer)->Add(lines.line_end));
  }
  std::string line;
  TILLORA_RETURN_IF_ERROR(Scan(cond, [&]() -> Status {
    std::string_view in;
    TILLORA_RETURN_IF_ERROR(Current(&in));
    line.clear();
    for (size_t i = 0; i < positions.size(); ++i) {
      // Goes before each field but the first, so three fields get two separators and no line ends
      // with one.
      if (separator != '\0' && i > 0) line.push_back(separator);
      const FieldDef& field = format.field(positions[i]);
      append(field, in.substr(format.offset(positions[i]), field.width), &line);
    }
    line.append(lines.line_end);
    return (*writer)->Add(line);
  }));
  return (*writer)->Commit();
}

Status WorkArea::CopyToSdf(std::string_view file, const std::vector<std::string>& fields,
                           const Condition& cond) {
  return impl_->CopyToText(file, fields, cond, &AppendSdfField, '\0', TextLines{});
}

Status WorkArea::CopyToDelimited(std::string_view file, const std::vector<std::string>& fields,
                                 const Condition& cond) {
  return CopyToDelimited(file, fields, cond, TextLines{});
}

Status WorkArea::CopyToDelimited(std::string_view file, const std::vector<std::string>& fields,
                                 const Condition& cond, const TextLines& lines) {
  return impl_->CopyToText(file, fields, cond, &AppendDelimitedField, ',', lines);
}

Status WorkArea::AppendFrom(std::string_view file) {
  return AppendFrom(file, {});
}

Status WorkArea::AppendFrom(std::string_view file, const std::vector<FieldWrite>& fill) {
  if (!impl_->open()) return Status::InvalidArgument("no table is open in this work area");
  // The bytes of every fill value, encoded once: position and bytes.
  std::vector<std::pair<int, std::string>> filled;
  // Runs before the source is opened, so a bad fill value is reported with nothing appended.
  for (const FieldWrite& f : fill) {
    const int pos = FieldPos(f.name);
    if (pos == 0) return Status::InvalidArgument(impl_->table->path() + ": no field " + f.name);
    const FieldDef& field = impl_->table->format().field(pos);
    if (field.type == FieldType::kMemo) {
      return Status::InvalidArgument(impl_->table->path() + ": memo field " + field.name +
                                     " cannot be filled");
    }
    std::string bytes(field.width, ' ');
    TILLORA_RETURN_IF_ERROR(EncodeField(field, f.value, bytes.data()));
    filled.emplace_back(pos, std::move(bytes));
  }
  Result<std::unique_ptr<TableFile>> opened =
      TableFile::Open(workspace_.fs(), workspace_.clock(), WithDefaultExtension(file, ".DBF"));
  if (!opened.ok()) return opened.status();
  TableFile& source = **opened;
  TableFile& table = *impl_->table;
  const RecordFormat& in = source.format();
  const RecordFormat& out = table.format();
  // For each field of this table, the source field of the same name and type.
  std::vector<int> from(out.field_count() + 1, 0);
  // Slot 0 of `from` is unused because positions start at 1. A value of 0 marks a field without a
  // match, which the copy loop leaves blank.
  for (int pos = 1; pos <= out.field_count(); ++pos) {
    int src = in.Find(out.field(pos).name);
    if (src != 0 && in.field(src).type == out.field(pos).type) from[pos] = src;
  }

  std::string batch;
  const uint32_t before = table.count();
  uint32_t first = before + 1;
  // Appends the gathered records to the table first, then enters their keys, so index entries
  // never point past the table's end. `first` carries on across batches: with 100 records before,
  // a batch of 3 is indexed as 101 to 103 and the next starts at 104.
  auto flush = [&]() -> Status {
    if (batch.empty()) return Status::OK();
    Status appended = table.Append(batch);
    if (!appended.ok()) return impl_->Failed(appended);
    for (size_t at = 0; at < batch.size(); at += out.record_length()) {
      TILLORA_RETURN_IF_ERROR(
          impl_->IndexInsert(std::string_view(batch).substr(at, out.record_length()), first++));
    }
    batch.clear();
    return Status::OK();
  };
  // Memo texts go into this table's memo file before their records follow.
  if (source.count() > 0) TILLORA_RETURN_IF_ERROR(impl_->MarkIndexesChanging());
  std::string record;
  const size_t in_length = static_cast<size_t>(in.record_length());
  // The loop relies on each block holding whole source records. A failure partway stops the
  // stream, and batches flushed before it stay in the table.
  TILLORA_RETURN_IF_ERROR(source.Stream(1, [&](uint32_t, std::string_view records) -> Status {
    for (size_t at = 0; at < records.size(); at += in_length) {
      const std::string_view src = records.substr(at, in_length);
      if (workspace_.deleted && src[0] == kDeletedFlag) continue;
      // Starting from the blank record keeps values of the previous record out of unmatched
      // fields.
      record = out.blank_record();
      record[0] = src[0];
      for (int pos = 1; pos <= out.field_count(); ++pos) {
        if (from[pos] == 0) continue;
        const FieldDef& field = out.field(pos);
        std::string_view value = src.substr(in.offset(from[pos]), in.field(from[pos]).width);
        char* to = record.data() + out.offset(pos);
        if (field.type == FieldType::kMemo) {
          Result<std::string> text = source.memo()->Read(DecodeMemoBlock(value));
          if (!text.ok()) return text.status();
          Result<uint32_t> block = table.memo()->Append(*text);
          if (!block.ok()) return block.status();
          std::memcpy(to, EncodeMemoBlock(*block).data(), 10);
        } else if (field == in.field(from[pos])) {
          std::memcpy(to, value.data(), field.width);
        } else {
          // Differing widths or decimals go through a decoded value: 2.75 from a field with two
          // decimals is stored as 2.8 in one with a single decimal.
          TILLORA_RETURN_IF_ERROR(
              EncodeField(field, DecodeField(in.field(from[pos]), value, nullptr), to));
        }
      }
      // Comes after the source fields, so a fill value replaces what the source held; for a field
      // filled twice, the later value stands.
      for (const auto& [pos, bytes] : filled) record.replace(out.offset(pos), bytes.size(), bytes);
      batch.append(record);
      // With 100-byte records the batch is written at the 2,622nd record, when it reaches 262,200
      // bytes and passes the limit of 262,144.
      if (batch.size() >= kAppendBatchBytes) TILLORA_RETURN_IF_ERROR(flush());
    }
    return Status::OK();
  }));
  // Writes the last, partly filled batch; does nothing when it is empty.
  TILLORA_RETURN_IF_ERROR(flush());
  // When no record was added, the record pointer stays where it was.
  return table.count() > before ? GoTo(table.count()) : Status::OK();
}

}  // namespace tillora::db
