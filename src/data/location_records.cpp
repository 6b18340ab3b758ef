/*
 * Reads and edits the location list and one location's inventory through the database engine. Each
 * function takes a free work area, puts it under a TableScope, opens its table with Use, works on
 * it and ends with Finish, so a failure to finish is a failure of the call. Where a code names
 * inventory files, LocationFiles::For checks it before an area is taken or a table touched.
 */
#include "data/location_records.h"

#include "data/ascii_case.h"
#include "data/layouts.h"
#include "data/location_files.h"
#include "data/table_scope.h"

namespace tillora::data {
namespace {

using db::Value;

// A work area with no table open, for a call that opens and closes its own.
Result<db::WorkArea*> FreeArea(db::Workspace& ws) {
  // Area numbers start at 1, so 0 can stand for "none free".
  int n = ws.FreeArea();
  if (n == 0) return Status::Busy("every work area holds an open table");
  return &ws.area(n);
}

// Gives 43 names plus one for each of the kInvWeeks weeks: 11 listed here, 24 for the months of
// two years, and YTD1, PRICE1 to YTD4, PRICE4.
std::vector<std::string> ResetFields() {
  std::vector<std::string> names = {"RECVD",    "ONHAND",   "ONORDER",  "BKORDER",
                                    "LASTUPD",  "ORDATE",   "LASTSHIP", "BKRECV",
                                    "YTDTOTAL", "YTDGROSS", "PRTFLAG"};
  for (int m = 1; m <= 12; ++m) {
    names.push_back(InvMonthField(m));
    names.push_back(InvLastYearField(m));
  }
  for (int i = 1; i <= 4; ++i) {
    names.push_back("YTD" + std::to_string(i));
    names.push_back("PRICE" + std::to_string(i));
  }
  for (int n = 1; n <= kInvWeeks; ++n) names.push_back(InvWeekField(n));
  return names;
}

}  // namespace

Result<std::vector<std::string>> LocationCodes(db::Workspace& ws) {
  auto area = FreeArea(ws);
  if (!area.ok()) return area.status();
  TableScope list(**area);
  TILLORA_RETURN_IF_ERROR(list->Use(kLocationListFile));
  std::vector<std::string> codes;
  TILLORA_RETURN_IF_ERROR(list->ForEach(nullptr, [&](db::WorkArea& a) {
    codes.push_back(a.Get("LOC").text());
    return Status::OK();
  }));
  TILLORA_RETURN_IF_ERROR(list.Finish());
  return codes;
}

Result<uint32_t> CountLocations(db::Workspace& ws) {
  auto area = FreeArea(ws);
  if (!area.ok()) return area.status();
  TableScope list(**area);
  TILLORA_RETURN_IF_ERROR(list->Use(kLocationListFile));
  // Records marked as deleted are still counted until a pack removes them.
  uint32_t count = list->RecCount();
  TILLORA_RETURN_IF_ERROR(list.Finish());
  return count;
}

Status AddLocationRecord(db::Workspace& ws, std::string_view code) {
  auto area = FreeArea(ws);
  if (!area.ok()) return area.status();
  TableScope list(**area);
  TILLORA_RETURN_IF_ERROR(list->Use(kLocationListFile));
  TILLORA_RETURN_IF_ERROR(list->AppendBlank());
  TILLORA_RETURN_IF_ERROR(list->Put("LOC", Value::Char(std::string(code))));
  return list.Finish();
}

Status DropLastLocationRecord(db::Workspace& ws) {
  auto area = FreeArea(ws);
  if (!area.ok()) return area.status();
  TableScope list(**area);
  TILLORA_RETURN_IF_ERROR(list->Use(kLocationListFile));
  // Delete marks the current record, so the move to the last one has to come first; Pack then
  // takes the marked record out of the count.
  TILLORA_RETURN_IF_ERROR(list->GoBottom());
  TILLORA_RETURN_IF_ERROR(list->Delete());
  TILLORA_RETURN_IF_ERROR(list->Pack());
  return list.Finish();
}

// The list is built on the first call and kept, so the reference stays valid until the program
// ends.
const std::vector<std::string>& ProductLineResetFields() {
  static const std::vector<std::string> names = ResetFields();
  return names;
}

Status CopyProductLine(db::Workspace& ws, std::string_view source, std::string_view target) {
  auto from = LocationFiles::For(source);
  if (!from.ok()) return from.status();
  auto to = LocationFiles::For(target);
  if (!to.ok()) return to.status();
  auto area = FreeArea(ws);
  if (!area.ok()) return area.status();
  TableScope inv(**area);
  TILLORA_RETURN_IF_ERROR(inv->Use(to->table));
  std::vector<int> reset;
  for (const std::string& name : ProductLineResetFields()) {
    // FieldPos gives 0 for a field the table lacks, and such a name is passed over. Looking the
    // positions up once here saves a search by name for every record.
    if (int pos = inv->FieldPos(name)) reset.push_back(pos);
  }
  // The append comes before the blanking, since the walk below is what clears the figures brought
  // over from the source.
  TILLORA_RETURN_IF_ERROR(inv->AppendFrom(from->TableFile()));
  TILLORA_RETURN_IF_ERROR(inv->ForEach(nullptr, [&](db::WorkArea& a) {
    // Positions count from 1 but the layout from 0: position 5 is described by layout()[4].
    for (int pos : reset) TILLORA_RETURN_IF_ERROR(a.Put(pos, Value::BlankOf(a.layout()[pos - 1])));
    return Status::OK();
  }));
  return inv.Finish();
}

Status DeleteLocation(db::Workspace& ws, std::string_view code) {
  auto files = LocationFiles::For(code);
  if (!files.ok()) return files.status();
  auto area = FreeArea(ws);
  if (!area.ok()) return area.status();
  TableScope list(**area);
  TILLORA_RETURN_IF_ERROR(list->Use(kLocationListFile));
  const std::string wanted = UpperAscii(code);
  TILLORA_RETURN_IF_ERROR(list->Locate(
      [&](const db::WorkArea& a) { return UpperAscii(a.Get("LOC").text()) == wanted; }));
  // A code not in the list is no error: the files are still erased, so a deletion that stopped
  // halfway can be finished by calling again.
  if (list->Found()) TILLORA_RETURN_IF_ERROR(list->Delete());
  TILLORA_RETURN_IF_ERROR(list->Pack());
  TILLORA_RETURN_IF_ERROR(list.Finish());
  // Any area, the caller's included, may hold one of these files open, so all are closed before
  // the first is erased.
  TILLORA_RETURN_IF_ERROR(ws.CloseAll());
  // The indexes go before the table: a failure among them leaves a table whose indexes can be
  // rebuilt, not indexes without a table.
  for (const std::string& name : {files->CodeIndexFile(), files->NameIndexFile(),
                                  files->AlphaIndexFile(), files->TableFile(), files->MemoFile()}) {
    if (ws.fs().Exists(name)) TILLORA_RETURN_IF_ERROR(ws.fs().Erase(name));
  }
  return Status::OK();
}

}  // namespace tillora::data
