/*
 * Rebuilds the three inventory indexes of a location and tests whether the present ones can be
 * used. The rebuild chooses a work area and leaves the pack and the index building to the engine.
 * The test runs IndexFitsTable on each index file in turn. Both take their key expressions from
 * the same constants, so changing one makes existing indexes fail the test until they are rebuilt.
 */
#include "data/reindex.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/ascii_case.h"
#include "data/engine/ntx_index.h"
#include "data/location_files.h"

namespace tillora::data {
namespace {

Status PackAndIndex(db::Workspace& ws, db::WorkArea& area, const LocationFiles& files) {
  // The table is opened first: if that fails, the old index files are still there.
  TILLORA_RETURN_IF_ERROR(area.Use(files.TableFile()));
  for (const std::string& index :
       {files.NameIndexFile(), files.CodeIndexFile(), files.AlphaIndexFile()}) {
    if (ws.fs().Exists(index)) TILLORA_RETURN_IF_ERROR(ws.fs().Erase(index));
  }
  return area.PackAndIndex({{files.NameIndexFile(), std::string(kNameKey)},
                            {files.CodeIndexFile(), std::string(kCodeKey)},
                            {files.AlphaIndexFile(), std::string(kAlphaKey)}});
}

// " val(plu) " becomes "VAL(PLU)": the first character is at 1, the last at 8, so 8 are kept.
// Blanks inside the text stay and count as a difference; text of blanks alone gives "".
std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return UpperAscii(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The records of `table`, opened in a free area and closed again.
Result<uint32_t> RecordCount(db::Workspace& ws, std::string_view table) {
  const int free = ws.FreeArea();
  if (free == 0) return Status::Busy("no free work area to open " + std::string(table));
  db::WorkArea& area = ws.area(free);
  TILLORA_RETURN_IF_ERROR(area.Use(table));
  const uint32_t count = area.RecCount();
  TILLORA_RETURN_IF_ERROR(area.Close());
  return count;
}

}  // namespace

Status RebuildLocationIndexes(db::Workspace& ws, std::string_view xloc) {
  Result<LocationFiles> files = LocationFiles::For(xloc);
  if (!files.ok()) return files.status();
  db::WorkArea* area = ws.FindAlias(UpperAscii(files->table));
  if (area == nullptr) {
    int free = ws.FreeArea();
    // With every area taken, the current one is used, and the table it held is no longer open
    // afterwards.
    area = &(free != 0 ? ws.area(free) : ws.current());
  }
  Status status = PackAndIndex(ws, *area, *files);
  // The close runs whether or not the rebuild worked, and the rebuild's failure is reported ahead
  // of the close's.
  Status closed = area->Close();
  return status.ok() ? closed : status;
}

bool SameKeyExpression(std::string_view a, std::string_view b) {
  return Trimmed(a) == Trimmed(b);
}

Result<bool> IndexFitsTable(db::Workspace& ws, std::string_view table, std::string_view index,
                            std::string_view key) {
  // The table comes first because its failure is an error for the caller, while trouble with the
  // index below just means false.
  Result<uint32_t> records = RecordCount(ws, table);
  if (!records.ok()) return records.status();
  if (!ws.fs().Exists(index)) return false;
  Result<std::unique_ptr<db::NtxIndex>> opened = db::NtxIndex::Open(ws.fs(), index);
  if (!opened.ok()) return false;
  db::NtxIndex& ntx = **opened;
  if (!SameKeyExpression(ntx.info().key_expr, key)) return false;
  // One entry per record: as many entries as records, none twice, none
  // pointing past the table (Open refuses record number 0).
  if (ntx.highest_recno() > *records) return false;
  std::vector<bool> seen(static_cast<size_t>(*records) + 1, false);
  uint64_t entries = 0;
  if (!ntx.First().ok()) return false;
  for (; ntx.valid(); ++entries) {
    // With 3 records, the order 2, 3, 1 passes; 2, 3, 2 fails at the repeat, and 2, 3 alone fails
    // at the final count. Stopping at a surplus entry also ends the walk if the index's links run
    // in a circle.
    if (entries == *records || seen[ntx.recno()]) return false;
    seen[ntx.recno()] = true;
    if (!ntx.Next().ok()) return false;
  }
  return entries == *records;
}

Result<bool> LocationIndexesUsable(db::Workspace& ws, std::string_view xloc) {
  Result<LocationFiles> files = LocationFiles::For(xloc);
  if (!files.ok()) return files.status();
  const std::pair<std::string, std::string_view> indexes[] = {{files->NameIndexFile(), kNameKey},
                                                              {files->CodeIndexFile(), kCodeKey},
                                                              {files->AlphaIndexFile(), kAlphaKey}};
  for (const auto& [index, key] : indexes) {
    Result<bool> fits = IndexFitsTable(ws, files->TableFile(), index, key);
    // The first index that fails settles the answer, and an error is passed on as it is.
    if (!fits.ok() || !*fits) return fits;
  }
  return true;
}

}  // namespace tillora::data
