/*
 * Cuts the first field out of every record, going by the counts and lengths in the table's header,
 * and stops early when the file is cut short.
 */
#include "index/index_test_util.h"

#include "support/temp_dir.h"

namespace tillora::testing {

std::vector<std::string> ReadFirstFieldOfDbf(const std::string& path) {
  const std::string b = ReadFileBytes(path);
  std::vector<std::string> out;
  if (b.size() < 64) return out;
  const uint32_t count = U32(b, 4);
  const size_t header = U16(b, 8), record = U16(b, 10);
  const size_t width = static_cast<unsigned char>(b[32 + 16]);
  for (uint32_t r = 0; r < count; ++r) {
    const size_t at = header + r * record + 1;  // after the deletion flag
    if (at + width > b.size()) break;
    // Deleted records are included, so element i stays record i + 1.
    out.push_back(b.substr(at, width));
  }
  return out;
}

}  // namespace tillora::testing
