#include "screen/file_size.h"

namespace tillora::ui {

int64_t FILESIZE(FileSystem& fs, std::string_view name) {
  if (name.empty() || name.find_first_of("*?") != std::string_view::npos) return -1;
  // A listing of the name itself: it matches the file whatever its case, and
  // it needs no open, so a file in use elsewhere still has a size.
  auto listed = fs.List(name);
  if (!listed.ok() || listed->empty()) return -1;
  return static_cast<int64_t>(listed->front().size);
}

int64_t FILESIZE(FileSystem& fs, const db::Value& name) {
  if (!name.is_char()) return -1;
  return FILESIZE(fs, name.text());
}

}  // namespace tillora::ui
