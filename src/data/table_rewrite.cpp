/*
 * Rebuilds a table record by record under a new layout. RewriteTable pairs the fields of both
 * layouts once through MatchFields, then fills a blank record from each source record, hands it to
 * the caller's change as a RecordEdit, and adds it to the writer if the change keeps it.
 * RecordEdit works directly on the bytes of that one record buffer, so a Put shows in the next Get
 * and in what is written. Memo text is copied last, and Commit runs only after every source record
 * has been handled.
 */
#include "data/table_rewrite.h"

#include <memory>
#include <vector>

#include "data/engine/memo_file.h"
#include "data/engine/table_file.h"
#include "data/engine/table_names.h"
#include "data/engine/table_writer.h"

namespace tillora::data {
namespace {

// How each field of the new table is filled from a source record.
struct FieldSource {
  int from = 0;       // the source field's position; 0: the field stays blank
  bool same = false;  // the same definition: the bytes are copied
};

// The result is indexed by the new table's field positions, which start at 1, so entry 0 is a
// filler. A field whose name is found but whose type differs keeps `from` at 0, as if the name
// were missing.
std::vector<FieldSource> MatchFields(const db::RecordFormat& in, const db::RecordFormat& out) {
  std::vector<FieldSource> sources(out.field_count() + 1);
  for (int pos = 1; pos <= out.field_count(); ++pos) {
    const int from = in.Find(out.field(pos).name);
    if (from != 0 && in.field(from).type == out.field(pos).type) {
      sources[pos] = {from, in.field(from) == out.field(pos)};
    }
  }
  return sources;
}

}  // namespace

db::Value RecordEdit::Get(std::string_view field) const {
  // Find gives 0 for an unknown name, which the overload by position turns into nil.
  return Get(format_.Find(field));
}

db::Value RecordEdit::Get(int pos) const {
  if (pos < 1 || pos > format_.field_count()) return db::Value();
  const db::FieldDef& def = format_.field(pos);
  if (def.type == db::FieldType::kMemo) return db::Value();
  return db::DecodeField(def, std::string_view(bytes_).substr(format_.offset(pos), def.width),
                         nullptr);
}

Status RecordEdit::Put(std::string_view field, const db::Value& v) {
  const int pos = format_.Find(field);
  if (pos == 0)
    return Status::InvalidArgument("a rewritten record has no field " + std::string(field));
  return Put(pos, v);
}

Status RecordEdit::Put(int pos, const db::Value& v) {
  // Memo fields are refused because RewriteTable fills in their block numbers after the change has
  // run and would overwrite anything put here.
  if (pos < 1 || pos > format_.field_count() || format_.field(pos).type == db::FieldType::kMemo) {
    return Status::InvalidArgument("a rewritten record has no field " + std::to_string(pos) +
                                   " to change");
  }
  return db::EncodeField(format_.field(pos), v, bytes_.data() + format_.offset(pos));
}

Status RewriteTable(FileSystem& fs, Clock& clock, std::string_view source, std::string_view target,
                    const db::Layout& layout, const RecordChange& change) {
  TILLORA_RETURN_IF_ERROR(db::ValidateLayout(layout));
  auto in = db::TableFile::Open(fs, clock, db::WithDefaultExtension(source, ".DBF"));
  if (!in.ok()) return in.status();
  db::TableFile& from = **in;
  auto writer = db::TableWriter::Begin(fs, db::WithDefaultExtension(target, ".DBF"), layout,
                                       clock.Today(), true);
  if (!writer.ok()) return writer.status();
  db::TableWriter& to = **writer;
  const db::RecordFormat& in_format = from.format();
  const db::RecordFormat& out = to.format();
  const std::vector<FieldSource> sources = MatchFields(in_format, out);

  std::string record;
  for (uint32_t recno = 1; recno <= from.count(); ++recno) {
    Result<std::string_view> bytes = from.Record(recno);
    if (!bytes.ok()) return bytes.status();
    const std::string_view src = *bytes;
    // Starting from a blank record each time keeps values of the previous record out of fields
    // that have no source.
    record = out.blank_record();
    record[0] = src[0];
    std::vector<std::pair<int, uint32_t>> memos;  // position, source block
    for (int pos = 1; pos <= out.field_count(); ++pos) {
      const FieldSource& s = sources[pos];
      if (s.from == 0) continue;
      const db::FieldDef& field = out.field(pos);
      const db::FieldDef& in_field = in_format.field(s.from);
      const std::string_view value = src.substr(in_format.offset(s.from), in_field.width);
      if (field.type == db::FieldType::kMemo) {
        // Only the source block is noted here. The text is copied once the change has kept the
        // record, so a dropped record adds nothing to the new memo file.
        memos.emplace_back(pos, db::DecodeMemoBlock(value));
      } else if (s.same) {
        record.replace(out.offset(pos), field.width, value);
      } else {
        // Same type but another width or decimals: the value is decoded with the old definition
        // and encoded with the new one. A value that fails to encode ends the whole rewrite.
        TILLORA_RETURN_IF_ERROR(db::EncodeField(field, db::DecodeField(in_field, value, nullptr),
                                                record.data() + out.offset(pos)));
      }
    }
    RecordEdit edit(out, record);
    Result<bool> keep = change(edit);
    if (!keep.ok()) return keep.status();
    if (!*keep) continue;
    for (const auto& [pos, block] : memos) {
      if (block == 0 || from.memo() == nullptr) continue;
      Result<std::string> text = from.memo()->Read(block);
      if (!text.ok()) return text.status();
      Result<uint32_t> copied = to.memo()->Append(*text);
      if (!copied.ok()) return copied.status();
      // The source's block number means nothing in the new memo file, so the field gets the block
      // that Append returned, over its 10 bytes.
      record.replace(out.offset(pos), 10, db::EncodeMemoBlock(*copied));
    }
    TILLORA_RETURN_IF_ERROR(to.Add(record));
  }
  return to.Commit();
}

}  // namespace tillora::data
