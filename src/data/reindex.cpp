#include "data/reindex.h"

#include "data/ascii_case.h"
#include "data/location_files.h"

namespace tillora::data {
namespace {

Status PackAndIndex(db::WorkArea& area, const LocationFiles& files) {
  TILLORA_RETURN_IF_ERROR(area.Use(files.TableFile()));
  TILLORA_RETURN_IF_ERROR(area.Pack());
  TILLORA_RETURN_IF_ERROR(area.Index(files.NameIndexFile(), kNameKey));
  TILLORA_RETURN_IF_ERROR(area.Index(files.CodeIndexFile(), kCodeKey));
  return area.Index(files.AlphaIndexFile(), kAlphaKey);
}

}  // namespace

Status RebuildLocationIndexes(db::Workspace& ws, std::string_view xloc) {
  Result<LocationFiles> files = LocationFiles::For(xloc);
  if (!files.ok()) return files.status();
  db::WorkArea* area = ws.FindAlias(UpperAscii(files->table));
  if (area == nullptr) {
    int free = ws.FreeArea();
    area = &(free != 0 ? ws.area(free) : ws.current());
  }
  Status status = PackAndIndex(*area, *files);
  Status closed = area->Close();
  return status.ok() ? closed : status;
}

}  // namespace tillora::data
