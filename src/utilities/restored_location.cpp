/*
 * Gives a restore its table work: a trial open, the location list record and the removal of old
 * indexes. Both functions that open a table here go through InFreeArea, so they borrow an unused
 * work area and leave the tables open in other areas alone.
 */
#include "utilities/restored_location.h"

#include <algorithm>
#include <functional>

#include "data/ascii_case.h"
#include "data/layouts.h"
#include "data/location_records.h"
#include "data/start_tables.h"
#include "data/table_scope.h"

namespace tillora::utilities {
namespace {

// Area 0 means that none is free. The result of `work` passes through Finish, so callers get one
// status for the whole use of the table.
Status InFreeArea(db::Workspace& ws, const std::function<Status(db::WorkArea&)>& work) {
  int area = ws.FreeArea();
  if (area == 0) return Status::Busy("every work area is in use");
  data::TableScope table(ws.Select(area));
  return table.Finish(work(*table));
}

}  // namespace

Status CheckReadableTable(db::Workspace& ws, std::string_view table) {
  return InFreeArea(ws, [&](db::WorkArea& area) { return area.Use(table); });
}

Result<bool> AddLocationIfMissing(db::Workspace& ws, std::string_view code) {
  auto codes = data::LocationCodes(ws);
  if (!codes.ok()) return codes.status();
  // Both sides are compared in upper case, so a listed "ab1" counts as "AB1" and no second record
  // is added.
  const std::string wanted = data::UpperAscii(code);
  if (std::any_of(codes->begin(), codes->end(),
                  [&](const std::string& c) { return data::UpperAscii(c) == wanted; })) {
    return false;
  }
  TILLORA_RETURN_IF_ERROR(InFreeArea(ws, [&](db::WorkArea& list) {
    TILLORA_RETURN_IF_ERROR(list.Use(data::kLocationListFile));
    TILLORA_RETURN_IF_ERROR(list.AppendBlank());
    TILLORA_RETURN_IF_ERROR(list.Put("LOC", db::Value::Char(std::string(code))));
    return data::PutLocationStartValues(list);
  }));
  return true;
}

Status EraseIndexFiles(FileSystem& fs, const data::LocationFiles& files) {
  for (const std::string& index :
       {files.NameIndexFile(), files.CodeIndexFile(), files.AlphaIndexFile()}) {
    // A missing index is skipped, not a failure; the first failed erase stops the loop and leaves
    // the later indexes in place.
    if (fs.Exists(index)) TILLORA_RETURN_IF_ERROR(fs.Erase(index));
  }
  return Status::OK();
}

}  // namespace tillora::utilities
