// The .DBF table reader and writer: an input is the bytes of a table T.DBF
// (its memo file, when the layout has memo fields, is a small valid one). A
// table that opens is walked both ways reading every field, indexed on a
// field and searched, changed, appended to and packed, then opened again.
#include <string>

#include "data/engine/record_format.h"
#include "data/engine/workspace.h"
#include "fuzz_support.h"
#include "memory_file_system.h"

namespace tillora::fuzz {
namespace {

using db::FieldDef;
using db::FieldType;
using db::Value;
using db::WorkArea;

Value::Type ValueTypeOf(FieldType type) {
  switch (type) {
    case FieldType::kCharacter:
      return Value::Type::kCharacter;
    case FieldType::kNumeric:
      return Value::Type::kNumeric;
    case FieldType::kDate:
      return Value::Type::kDate;
    case FieldType::kLogical:
      return Value::Type::kLogical;
    case FieldType::kMemo:
      return Value::Type::kMemo;
  }
  return Value::Type::kNil;
}

// A value that `field` can hold, unlike the blank record's.
Value NewValueFor(const FieldDef& field) {
  switch (field.type) {
    case FieldType::kCharacter:
      return Value::Char("FUZZED");
    case FieldType::kNumeric:
      return Value::Number(-12.5, field.width, field.decimals);
    case FieldType::kDate:
      return Value::FromDate(Today());
    case FieldType::kLogical:
      return Value::Logical(true);
    case FieldType::kMemo:
      return Value::Memo("a note written over the fuzzed one");
  }
  return Value();
}

// Every field of the current record reads as a value of its type, and every
// name leads back to its field (or to an earlier one of the same name).
void ReadRecord(WorkArea& area) {
  const db::Layout& layout = area.layout();
  for (int pos = 1; pos <= area.FieldCount(); ++pos) {
    const FieldDef& field = layout[pos - 1];
    Value v = area.Get(pos);
    TILLORA_FUZZ_CHECK(v.type() == ValueTypeOf(field.type),
                       "field " + field.name + " read as a value of another type");
    if (field.type == FieldType::kCharacter) {
      TILLORA_FUZZ_CHECK(v.text().size() == static_cast<size_t>(field.width),
                         "field " + field.name + " read at another width");
    }
    const int found = area.FieldPos(area.FieldName(pos));
    TILLORA_FUZZ_CHECK(found >= 1 && found <= pos, "field " + field.name + " is not found by name");
  }
  TILLORA_FUZZ_CHECK(area.Get(0).is_nil() && area.Get(area.FieldCount() + 1).is_nil(),
                     "a position outside the layout reads as a value");
}

// A field whose name, alone, is a key expression for that field.
int IndexableField(const WorkArea& area) {
  for (int pos = 1; pos <= area.FieldCount(); ++pos) {
    const FieldDef& field = area.layout()[pos - 1];
    if (field.type == FieldType::kMemo || field.width > 100) continue;
    if (db::ValidateLayout({field}).ok()) return pos;
  }
  return 0;
}

uint32_t CountDeleted(WorkArea& area) {
  uint32_t deleted = 0;
  for (uint32_t r = 1; r <= area.RecCount(); ++r) {
    if (area.GoTo(r).ok() && area.Deleted()) ++deleted;
  }
  return deleted;
}

// With the table indexed on field `pos`: the value of the current record's
// field is found.
Status ExpectFound(WorkArea& area, int pos) {
  Value v = area.Get(pos);
  const uint32_t recno = area.RecNo();
  TILLORA_RETURN_IF_ERROR(area.Seek(v));
  TILLORA_FUZZ_CHECK(area.Found(), "the value of record " + std::to_string(recno) + " in field " +
                                       area.FieldName(pos) + " is not found in its index");
  return Status::OK();
}

Status Exercise(db::Workspace& ws) {
  WorkArea& area = ws.Select(1);
  TILLORA_RETURN_IF_ERROR(area.Use("T"));
  const uint32_t count = area.RecCount();

  auto walked = WalkForward(area, count, ReadRecord);
  if (!walked.ok()) return walked.status();
  TILLORA_FUZZ_CHECK(*walked == count, "a walk in record order missed records");
  walked = WalkBackward(area, count, ReadRecord);
  if (!walked.ok()) return walked.status();
  TILLORA_FUZZ_CHECK(*walked == count, "a walk back in record order missed records");
  TILLORA_RETURN_IF_ERROR(area.GoTo(count + 7));
  TILLORA_FUZZ_CHECK(area.Eof(), "a record number past the table is not end of file");
  ReadRecord(area);

  const int key = IndexableField(area);
  if (key != 0) {
    TILLORA_RETURN_IF_ERROR(area.Index("T.NTX", area.FieldName(key)));
    walked = WalkForward(area, count);
    if (!walked.ok()) return walked.status();
    TILLORA_FUZZ_CHECK(*walked == count, "a walk in index order missed records");
    if (count > 0) {
      TILLORA_RETURN_IF_ERROR(area.GoTo(count / 2 + 1));
      TILLORA_RETURN_IF_ERROR(ExpectFound(area, key));
    }
  }

  // Changes: every field of the first record, then an appended one.
  TILLORA_RETURN_IF_ERROR(area.GoTop());
  for (int pos = 1; pos <= area.FieldCount() && !area.Eof(); ++pos) {
    const FieldDef& field = area.layout()[pos - 1];
    const Value v = NewValueFor(field);
    if (!area.Put(pos, v).ok()) continue;
    if (field.type == FieldType::kMemo) {
      TILLORA_FUZZ_CHECK(area.Get(pos) == v, "memo text written is not read back");
    }
    if (pos == key) TILLORA_RETURN_IF_ERROR(ExpectFound(area, key));
  }
  TILLORA_RETURN_IF_ERROR(area.AppendBlank());
  TILLORA_FUZZ_CHECK(area.RecCount() == count + 1 && area.RecNo() == count + 1,
                     "an appended record is not the last one");
  for (int pos = 1; pos <= area.FieldCount(); ++pos) {
    (void)area.Put(pos, NewValueFor(area.layout()[pos - 1]));
  }
  ReadRecord(area);

  TILLORA_RETURN_IF_ERROR(area.GoTop());
  TILLORA_RETURN_IF_ERROR(area.Delete());
  const uint32_t kept = area.RecCount() - CountDeleted(area);
  TILLORA_RETURN_IF_ERROR(area.Pack());
  TILLORA_FUZZ_CHECK(area.RecCount() == kept, "a pack kept " + std::to_string(area.RecCount()) +
                                                  " records of " + std::to_string(kept));
  walked = WalkForward(area, kept, ReadRecord);
  if (!walked.ok()) return walked.status();
  TILLORA_FUZZ_CHECK(*walked == kept, "a walk after the pack missed records");
  return area.Close();
}

}  // namespace
}  // namespace tillora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tillora;
  fuzz::MemoryFileSystem fs;
  fs.SetFile("T.DBF", std::string(fuzz::AsText(data, size)));
  fs.SetFile("T.DBT", fuzz::SampleMemoFile());
  VirtualClock clock(fuzz::Today());
  db::Workspace ws(fs, clock);
  const bool opened = ws.Select(1).Use("T").ok();
  (void)ws.CloseAll();
  if (!opened) return 0;

  (void)fuzz::Exercise(ws);
  (void)ws.CloseAll();
  // Whatever the changes did, or where they failed, the table still opens.
  Status reopened = ws.Select(1).Use("T");
  TILLORA_FUZZ_CHECK(reopened.ok(), "the table no longer opens: " + reopened.ToString());
  return 0;
}
