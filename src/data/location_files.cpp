/*
 * Derives a location's table and index names from its code: "SL1" gives "SL1INV", "SL1NAME" and so
 * on, without extensions.
 */
#include "data/location_files.h"

namespace tillora::data {

Result<LocationFiles> LocationFiles::For(std::string_view xloc) {
  // The length 2 keeps the NUL in the set.
  if (xloc.empty() || xloc.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
    return Status::InvalidArgument("location code \"" + std::string(xloc) +
                                   "\" cannot name a file in the program's directory");
  }
  std::string code(xloc);
  return LocationFiles{code, code + "INV", code + "NAME", code + "CODE", code + "ALPHA"};
}

}  // namespace tillora::data
