#include "data/change_journal.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "data/durable_file.h"
#include "data/engine/ntx_index.h"
#include "data/engine/table_names.h"
#include "data/journal_format.h"
#include "data/location_files.h"
#include "data/table_scope.h"

namespace tillora::data {
namespace {

// A file name in the data folder itself: the journal never names another.
bool InDataFolder(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// Whether the write's value can be stored in its field as it is: the field
// exists and has the value's type, and a number has no more digits than the
// field's width holds.
Status CheckWrite(const db::WorkArea& area, const FieldWrite& write) {
  int pos = area.FieldPos(write.name);
  if (pos == 0) return Status::InvalidArgument(area.FileName() + ": no field " + write.name);
  const db::FieldDef& field = area.layout()[pos - 1];
  const db::Value& v = write.value;
  bool type_ok = false;
  switch (field.type) {
    case db::FieldType::kCharacter:
    case db::FieldType::kMemo:
      type_ok = v.is_text();
      break;
    case db::FieldType::kNumeric:
      type_ok = v.is_number();
      break;
    case db::FieldType::kDate:
      type_ok = v.is_date();
      break;
    case db::FieldType::kLogical:
      type_ok = v.is_logical();
      break;
  }
  if (!type_ok) {
    return Status::InvalidArgument(area.FileName() + ": field " + field.name +
                                   " cannot hold a value of another type");
  }
  if (v.is_number() &&
      db::FormatNumber(v.number(), field.width, field.decimals).find('*') != std::string::npos) {
    std::string shown = db::FormatNumber(v.number(), 30, field.decimals);
    shown.erase(0, shown.find_first_not_of(' '));
    return Status::InvalidArgument(area.FileName() + ": " + field.name + " cannot hold " + shown +
                                   " (" + std::to_string(field.width) + " places)");
  }
  return Status::OK();
}

// Step 2: writes every record into the table of `areas[record.table]`, then
// flushes every table.
Status Apply(const std::vector<db::WorkArea*>& areas, const std::vector<JournalRecord>& records) {
  for (const JournalRecord& record : records) {
    db::WorkArea& area = *areas[record.table];
    if (record.append && record.recno == area.RecCount() + 1) {
      TILLORA_RETURN_IF_ERROR(area.AppendBlank());
    } else if (record.recno > area.RecCount()) {
      return Status::Corruption(area.FileName() + ": the change journal writes record " +
                                std::to_string(record.recno) + ", the table has " +
                                std::to_string(area.RecCount()));
    } else {
      TILLORA_RETURN_IF_ERROR(area.GoTo(record.recno));
    }
    TILLORA_RETURN_IF_ERROR(PutFields(area, record.fields));
  }
  for (db::WorkArea* area : areas) TILLORA_RETURN_IF_ERROR(area->Flush());
  return Status::OK();
}

// The index files of `files` that open as sound indexes.
std::vector<std::string> SoundIndexes(FileSystem& fs, const std::vector<std::string>& files) {
  std::vector<std::string> sound;
  for (const std::string& file : files) {
    if (db::NtxIndex::Open(fs, file).ok()) sound.push_back(file);
  }
  return sound;
}

// The key of index `file` of `table`: a location's three indexes have their
// known keys (a stop may have left their headers unreadable); any other index
// the key its header names. Empty when neither tells.
std::string KeyOf(FileSystem& fs, const std::string& table, const std::string& file) {
  const std::string alias = db::AliasOf(table);
  if (alias.size() > 3 && alias.compare(alias.size() - 3, 3, "INV") == 0) {
    auto location = LocationFiles::For(alias.substr(0, alias.size() - 3));
    const std::string index = db::AliasOf(file);
    if (location.ok() && index == db::AliasOf(location->name_index)) return std::string(kNameKey);
    if (location.ok() && index == db::AliasOf(location->code_index)) return std::string(kCodeKey);
    if (location.ok() && index == db::AliasOf(location->alpha_index)) {
      return std::string(kAlphaKey);
    }
  }
  Result<db::NtxInfo> info = db::NtxIndex::ReadInfo(fs, file);
  return info.ok() ? info->key_expr : std::string();
}

// Builds the index files `files` of the table in `area` afresh from their
// keys, then attaches them all in that order. One whose key cannot be known
// stays out, refused, for the routine that uses it to rebuild.
Status RebuildIndexes(FileSystem& fs, db::WorkArea& area, const std::vector<std::string>& files) {
  if (files.empty()) return Status::OK();
  const std::string table = area.FileName();
  TILLORA_RETURN_IF_ERROR(area.ClearIndexes());
  std::vector<std::string> built;
  for (const std::string& file : files) {
    std::string key = KeyOf(fs, table, file);
    if (key.empty()) continue;
    bool unique = false;
    if (Result<db::NtxInfo> info = db::NtxIndex::ReadInfo(fs, file); info.ok()) {
      unique = info->unique;
    }
    TILLORA_RETURN_IF_ERROR(area.Index(file, key, unique));
    built.push_back(file);
  }
  TILLORA_RETURN_IF_ERROR(area.SetIndex(built));
  return area.Flush();
}

// Applies a complete journal's change, through the areas that hold its tables
// or in free areas closed again afterwards. A stop may have fallen between a
// table's append and the entry of its indexes, or left an index half-changed
// (refused, so it is not attached for the redo): the indexes of a table the
// change appends to, or of one with an index left out, are built afresh.
Status Redo(db::Workspace& ws, const JournalContent& content) {
  std::vector<db::WorkArea*> areas;
  std::vector<std::unique_ptr<TableScope>> opened;
  for (const JournalTable& table : content.tables) {
    bool plain = InDataFolder(table.file) &&
                 std::all_of(table.indexes.begin(), table.indexes.end(), InDataFolder);
    if (!plain) {
      return Status::Corruption(std::string(kChangeJournalFile) +
                                ": names a file outside the data folder");
    }
    db::WorkArea* area = ws.FindAlias(db::AliasOf(table.file));
    if (area == nullptr) {
      int free = ws.FreeArea();
      if (free == 0) return Status::Busy("no work area is free to finish the change journal");
      area = &ws.area(free);
      opened.push_back(std::make_unique<TableScope>(*area));
      TILLORA_RETURN_IF_ERROR(area->Use(table.file, SoundIndexes(ws.fs(), table.indexes)));
    }
    areas.push_back(area);
  }
  Status s = Apply(areas, content.records);
  for (size_t t = 0; t < areas.size() && s.ok(); ++t) {
    bool appends = std::any_of(content.records.begin(), content.records.end(),
                               [&](const JournalRecord& r) { return r.table == t && r.append; });
    bool left_out = areas[t]->IndexCount() != static_cast<int>(content.tables[t].indexes.size());
    if (appends || left_out) s = RebuildIndexes(ws.fs(), *areas[t], content.tables[t].indexes);
  }
  for (std::unique_ptr<TableScope>& scope : opened) s = scope->Finish(s);
  return s;
}

}  // namespace

void ChangeJournal::Update(db::WorkArea& area, std::vector<FieldWrite> fields) {
  records_.push_back({&area, area.RecNo(), false, std::move(fields)});
}

void ChangeJournal::Append(db::WorkArea& area, std::vector<FieldWrite> fields) {
  records_.push_back({&area, 0, true, std::move(fields)});
}

Status ChangeJournal::Commit() {
  pending_ = false;
  std::vector<Pending> records = std::move(records_);
  records_.clear();
  if (records.empty()) return Status::OK();
  FileSystem& fs = ws_.fs();
  if (fs.Exists(kChangeJournalFile)) TILLORA_RETURN_IF_ERROR(RecoverChanges(ws_));

  JournalContent content;
  std::vector<db::WorkArea*> areas;
  std::map<db::WorkArea*, uint32_t> appended;
  for (Pending& p : records) {
    if (!p.area->IsOpen()) return Status::InvalidArgument("a change names a closed work area");
    auto known = std::find(areas.begin(), areas.end(), p.area);
    size_t table = static_cast<size_t>(known - areas.begin());
    if (known == areas.end()) {
      JournalTable entry{p.area->FileName(), p.area->IndexFiles()};
      if (!InDataFolder(entry.file) ||
          !std::all_of(entry.indexes.begin(), entry.indexes.end(), InDataFolder)) {
        return Status::InvalidArgument(entry.file +
                                       ": a change is made only to tables of the data folder");
      }
      areas.push_back(p.area);
      content.tables.push_back(std::move(entry));
    }
    if (p.append) {
      p.recno = p.area->RecCount() + ++appended[p.area];
    } else if (p.recno < 1 || p.recno > p.area->RecCount()) {
      return Status::InvalidArgument(p.area->FileName() + ": a change of no record");
    }
    for (const FieldWrite& write : p.fields) TILLORA_RETURN_IF_ERROR(CheckWrite(*p.area, write));
    content.records.push_back({table, p.recno, p.append, std::move(p.fields)});
  }

  Status s = WriteDurably(fs, kChangeJournalFile, EncodeJournal(content));
  if (!s.ok()) {
    // A journal that may be complete on disk would be redone at the next start.
    pending_ = !EmptyAndErase(fs, kChangeJournalFile).ok();
    return s;
  }
  pending_ = true;
  TILLORA_RETURN_IF_ERROR(Apply(areas, content.records));
  TILLORA_RETURN_IF_ERROR(EmptyAndErase(fs, kChangeJournalFile));
  pending_ = false;
  return Status::OK();
}

Status RecoverChanges(db::Workspace& ws) {
  Recovery found;
  return RecoverChanges(ws, &found);
}

Status RecoverChanges(db::Workspace& ws, Recovery* found) {
  *found = Recovery::kNone;
  FileSystem& fs = ws.fs();
  if (!fs.Exists(kChangeJournalFile)) return Status::OK();
  Result<std::string> bytes = ReadWhole(fs, kChangeJournalFile);
  if (!bytes.ok()) return bytes.status();
  Result<std::optional<JournalContent>> content = DecodeJournal(*bytes);
  if (!content.ok()) return content.status();
  if (*content) TILLORA_RETURN_IF_ERROR(Redo(ws, **content));
  TILLORA_RETURN_IF_ERROR(EmptyAndErase(fs, kChangeJournalFile));
  *found = *content ? Recovery::kFinished : Recovery::kDropped;
  return Status::OK();
}

}  // namespace tillora::data
