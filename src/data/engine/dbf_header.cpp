/*
 * Turns a table's layout, date and record count into header bytes, and header bytes back into a
 * checked DbfHeader. Reading goes from the fixed prefix to the descriptors and then to the sums
 * over them, and each stage relies on the limits the one before has proved. The first mismatch
 * ends the read with a Corruption status that starts with the file's path. Both directions share
 * the little-endian helpers and the stamp layout, so a change to an offset must be made on both
 * sides.
 */
#include "data/engine/dbf_header.h"

#include <cstdio>

#include "data/engine/record_format.h"

namespace tillora::db {
namespace {

constexpr size_t kPrefixSize = 32;
constexpr size_t kDescriptorSize = 32;
constexpr char kTerminator = 0x0D;
constexpr uint8_t kLanguageCp437 = 0x01;

uint32_t GetU16(const char* p) {
  // The casts to uint8_t matter where char is signed: a byte of 0x80 or more would otherwise
  // spread its sign over the higher bits. Bytes 0x61 0x01 give 0x61 + 0x100 = 353.
  return static_cast<uint8_t>(p[0]) | (static_cast<uint32_t>(static_cast<uint8_t>(p[1])) << 8);
}

uint32_t GetU32(const char* p) {
  return GetU16(p) | (GetU16(p + 2) << 16);
}

void PutU16(char* p, uint32_t v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>((v >> 8) & 0xFF);
}

void PutU32(char* p, uint32_t v) {
  PutU16(p, v & 0xFFFF);
  PutU16(p + 2, v >> 16);
}

std::string Hex(uint8_t b) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", b);
  return buf;
}

Status Bad(const File& file, const std::string& what) {
  return Status::Corruption(file.path() + ": " + what);
}

// Checks one descriptor and appends its field to `fields`.
Status ReadDescriptor(const File& file, const char* d, int number, Layout* fields) {
  // A name may fill all 11 bytes without a NUL, so the length is bounded here rather than left to
  // a string function.
  size_t len = 0;
  while (len < 11 && d[len] != '\0') ++len;
  std::string name = UpperAscii(std::string_view(d, len));
  std::string where = "field " + std::to_string(number);
  if (name.empty()) return Bad(file, where + " has no name");
  for (char c : name) {
    // Compared unsigned, so control characters and blanks are refused while bytes from 0x80 up
    // pass.
    if (static_cast<uint8_t>(c) <= ' ') return Bad(file, where + " has an unreadable name");
  }
  where += " (" + name + ")";
  FieldDef f;
  f.name = name;
  f.width = static_cast<uint8_t>(d[16]);
  f.decimals = static_cast<uint8_t>(d[17]);
  bool ok = false;
  switch (d[11]) {
    case 'C':
      f.type = FieldType::kCharacter;
      // Byte 17 is the high byte of a text width: 44 with 1 there makes 44 + 256 = 300. It is then
      // cleared so that the field does not claim decimals.
      f.width += f.decimals * 256;
      f.decimals = 0;
      ok = f.width >= 1;
      break;
    case 'N':
      f.type = FieldType::kNumeric;
      ok = f.width >= 1 && f.width <= 20 && f.decimals < f.width;
      break;
    case 'D':
      f.type = FieldType::kDate;
      ok = f.width == 8;
      break;
    case 'L':
      f.type = FieldType::kLogical;
      ok = f.width == 1;
      break;
    case 'M':
      f.type = FieldType::kMemo;
      ok = f.width == 10;
      break;
    default:
      return Bad(file, where + " has the unsupported type " + Hex(static_cast<uint8_t>(d[11])));
  }
  if (!ok) {
    return Bad(file, where + ": width " + std::to_string(f.width) + "." +
                         std::to_string(f.decimals) + " does not fit type " +
                         std::string(1, d[11]));
  }
  fields->push_back(std::move(f));
  return Status::OK();
}

}  // namespace

std::string EncodeStamp(Date last_update, uint32_t record_count) {
  std::string s(kStampSize, '\0');
  if (!last_update.IsBlank()) {
    int y = last_update.year() - 1900;
    // The year has one byte, so it is clamped to 1900 through 2155; 2024 is stored as 124. A blank
    // date leaves all three bytes zero.
    s[0] = static_cast<char>(y < 0 ? 0 : (y > 255 ? 255 : y));
    s[1] = static_cast<char>(last_update.month());
    s[2] = static_cast<char>(last_update.day());
  }
  PutU32(s.data() + 3, record_count);
  return s;
}

std::string EncodeDbfHeader(const Layout& layout, Date last_update, uint32_t record_count) {
  bool memo = false;
  uint32_t record_length = 1;
  for (const FieldDef& f : layout) {
    memo = memo || f.type == FieldType::kMemo;
    record_length += static_cast<uint32_t>(f.width);
  }
  // The 1 is the terminator byte: two fields give 32 + 64 + 1 = 97.
  const size_t header_length = kPrefixSize + kDescriptorSize * layout.size() + 1;
  std::string h(header_length, '\0');
  h[0] = static_cast<char>(memo ? kVersionWithMemo : kVersionPlain);
  h.replace(kStampOffset, kStampSize, EncodeStamp(last_update, record_count));
  PutU16(h.data() + 8, static_cast<uint32_t>(header_length));
  PutU16(h.data() + 10, record_length);
  h[29] = static_cast<char>(kLanguageCp437);
  char* d = h.data() + kPrefixSize;
  for (const FieldDef& f : layout) {
    std::string name = UpperAscii(f.name);
    // Copying at most 10 characters leaves the eleventh byte as the NUL the string was filled
    // with.
    name.copy(d, name.size() < 10 ? name.size() : 10);
    d[11] = static_cast<char>(f.type);
    d[16] = static_cast<char>(f.width & 0xFF);
    d[17] = static_cast<char>(f.decimals);
    d += kDescriptorSize;
  }
  *d = kTerminator;
  return h;
}

Result<DbfHeader> ReadDbfHeader(File& file) {
  Result<uint64_t> size = file.Size();
  if (!size.ok()) return size.status();
  char prefix[kPrefixSize];
  size_t got = 0;
  TILLORA_RETURN_IF_ERROR(file.ReadAt(0, kPrefixSize, prefix, &got));
  if (got < kPrefixSize) {
    return Bad(file, "too short for a table header (" + std::to_string(*size) + " bytes)");
  }
  DbfHeader h;
  h.version = static_cast<uint8_t>(prefix[0]);
  if (h.version != kVersionPlain && h.version != kVersionWithMemo) {
    return Bad(file, "not a dBASE III table (version byte " + Hex(h.version) + ")");
  }
  h.last_update = Date::FromYmd(1900 + static_cast<uint8_t>(prefix[1]),
                                static_cast<uint8_t>(prefix[2]), static_cast<uint8_t>(prefix[3]));
  h.record_count = GetU32(prefix + 4);
  h.header_length = GetU16(prefix + 8);
  h.record_length = GetU16(prefix + 10);
  // The smallest header is 65 bytes, one descriptor and the terminator. This bound also makes the
  // first look at header[pos] below a valid one.
  if (h.header_length < kPrefixSize + kDescriptorSize + 1 || h.header_length > *size) {
    return Bad(file, "header length " + std::to_string(h.header_length) +
                         " does not fit the file (" + std::to_string(*size) + " bytes)");
  }
  std::string header(h.header_length, '\0');
  TILLORA_RETURN_IF_ERROR(file.ReadAt(0, header.size(), header.data(), &got));
  if (got < header.size()) return Bad(file, "header cut short");

  size_t pos = kPrefixSize;
  while (header[pos] != kTerminator) {
    // A descriptor must leave at least one byte after it, so the loop's next test stays inside the
    // buffer. With a length of 65, the descriptor at 32 passes (64 < 65), but a byte at 64 that is
    // not the terminator fails (96 >= 65).
    if (pos + kDescriptorSize >= header.size()) {
      return Bad(file,
                 "field descriptors run past the header length " + std::to_string(h.header_length));
    }
    TILLORA_RETURN_IF_ERROR(ReadDescriptor(file, header.data() + pos,
                                           static_cast<int>(h.fields.size()) + 1, &h.fields));
    pos += kDescriptorSize;
  }
  if (h.fields.empty()) return Bad(file, "the table has no fields");

  // Starts at 1 for the deletion flag. As every accepted field is at least one byte wide, a record
  // length that equals this sum is at least 2, and the division below cannot be by zero.
  uint64_t widths = 1;
  for (const FieldDef& f : h.fields) widths += static_cast<uint64_t>(f.width);
  if (widths != h.record_length) {
    return Bad(file, "record length " + std::to_string(h.record_length) +
                         " does not match the fields (" + std::to_string(widths) + ")");
  }
  // Whole records only: with a header of 97, records of 20 and a file of 150 bytes, 53 / 20 gives
  // 2, so a count of 3 is refused.
  uint64_t present = (*size - h.header_length) / h.record_length;
  if (present < h.record_count) {
    return Bad(file, "header counts " + std::to_string(h.record_count) +
                         " records but the file holds " + std::to_string(present));
  }
  return h;
}

}  // namespace tillora::db
