/*
 * Creates an empty table from a named layout; an unknown layout is refused before any open table
 * is closed.
 */
#include "data/mkdbf.h"

#include <string>

#include "data/layouts.h"

namespace tillora::data {

Status MKDBF(db::Workspace& ws, std::string_view kind, std::string_view file) {
  const db::Layout* layout = LayoutFor(kind);
  if (layout == nullptr) {
    return Status::InvalidArgument("no table layout \"" + std::string(kind) + "\" for " +
                                   std::string(file));
  }
  TILLORA_RETURN_IF_ERROR(ws.CloseAll());
  std::string name(file);
  size_t slash = name.rfind('/');
  // The search starts after the last slash, so "v1.2/STOCK" becomes "v1.2/STOCK.DBF" despite the
  // dot in its directory.
  if (name.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos) {
    name += ".DBF";
  }
  return db::CreateTable(ws.fs(), ws.clock(), name, *layout);
}

}  // namespace tillora::data
