// The header of a dBASE III PLUS table (.DBF).
//
// Byte layout (integers little-endian):
//   0      version: 0x03, or 0x83 when the table has a memo (.DBT) file
//   1-3    date of the last update: year - 1900, month, day
//   4-7    record count (u32)
//   8-9    header length (u16): 32 + 32 * fields + 1
//   10-11  record length (u16): 1 (the deletion flag) + the field widths
//   12-28  reserved, zero
//   29     language driver: 0x01 (code page 437)
//   30-31  reserved, zero
//   32     one 32-byte descriptor per field:
//            0-10   name, upper case, NUL-padded
//            11     type: 'C', 'N', 'D', 'L' or 'M'
//            12-15  reserved, zero
//            16     width
//            17     decimals (for a C field other writers keep the high byte
//                   of a width above 255 here; it is read that way)
//            18-31  reserved, zero
//   then   0x0D ends the descriptors; records start at the header length and
//          0x1A follows the last one.
//
// Reading is strict about the structure and names the file in every error;
// the header's record count is what counts: bytes past the last counted record
// (the remains of an append cut off before it updated the count) are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/engine/value.h"
#include "platform/date.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace tillora::db {

inline constexpr uint8_t kVersionPlain = 0x03;
inline constexpr uint8_t kVersionWithMemo = 0x83;
inline constexpr char kEndOfFile = 0x1A;
// Offset and size of the last-update date and record count, rewritten as a
// table grows.
inline constexpr uint64_t kStampOffset = 1;
inline constexpr size_t kStampSize = 7;

struct DbfHeader {
  uint8_t version = kVersionPlain;
  Date last_update;
  uint32_t record_count = 0;
  uint32_t header_length = 0;
  uint32_t record_length = 0;
  Layout fields;
};

// The whole header (descriptors and terminator) of a table with `layout`.
// REQUIRES: ValidateLayout(layout) is OK.
std::string EncodeDbfHeader(const Layout& layout, Date last_update, uint32_t record_count);
// Bytes kStampOffset .. + kStampSize: the date and the record count.
std::string EncodeStamp(Date last_update, uint32_t record_count);

// Reads and checks the header of `file`: the version byte, the descriptors,
// the header and record lengths against the descriptors, and the file length
// against the record count. Corruption naming `file.path()` when any is wrong.
Result<DbfHeader> ReadDbfHeader(File& file);

}  // namespace tillora::db
