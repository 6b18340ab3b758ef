// How much the engine hands to one write when it writes a lot at once (a
// table or index being built, changed index pages going back to their file).
//
// Large enough that a build takes few calls, small enough that the page
// cache keeps the file in folios of that size: on ext4 a later small write
// (a record's field, an index page) costs in proportion to the folio it
// lands in. Measured on the development machine, a 1 KiB write into a file
// written in 64 KiB pieces took about 4 us, in 1 MiB pieces 7 to 25 us; 16
// KiB pieces made such writes some 2 us cheaper again, but a pack of a large
// table a quarter slower.
#pragma once

#include <cstddef>

namespace tillora::db {

inline constexpr size_t kWriteBlockBytes = 64 * 1024;

}  // namespace tillora::db
