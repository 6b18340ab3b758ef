// Index files in the classic .NTX layout.
//
// File layout (all integers little-endian; every page is page_size bytes, 1024
// in real files, smaller in tests to force deep trees):
//   header page at offset 0: signature (u16), version (u16), root page offset
//   (u32), first free page offset (u32), item size (u16 = key size + 8), key
//   size (u16), key decimals (u16), maximum keys per page (u16), half of it
//   (u16), key expression (256 bytes, NUL-terminated), unique flag (u8),
//   descending flag (u8) ...
//   B-tree page: key count (u16), then max_keys + 1 item offsets (u16), then the
//   items: left-child page offset (u32, 0 in a leaf), record number (u32), key
//   bytes. Item max_keys holds only the right-most child pointer.
//   (The exact field list is documented in ntx_index.cpp.)
//
// Keys are fixed-size byte strings compared with memcmp; entries with equal keys
// are ordered by record number. See MakeIndexKey for how values become keys.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/value.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace tillora::db {

struct NtxInfo {
  std::string key_expr;    // as written in the header, e.g. "VAL(PLU)"
  char key_type = 'C';     // 'C', 'N', 'D' or 'L': the type of the key expression
  int key_size = 0;        // bytes per key
  int key_decimals = 0;    // decimals of a numeric key
  bool unique = false;     // only the first record of each key enters
  bool descending = false; // the whole order runs backwards
};

struct IndexEntry {
  std::string key;
  uint32_t recno = 0;
};

// The key bytes of `v` for an index whose keys are `key_size` long:
// text is blank-padded or cut; numbers are digit text with leading zeros and
// negative numbers complemented, so that memcmp order is numeric order; dates
// are "YYYYMMDD" (blanks when empty); logicals "T" / "F".
std::string MakeIndexKey(const Value& v, int key_size, int key_decimals);

class NtxIndex {
 public:
  static constexpr int kPageSize = 1024;

  // Creates (replacing) an empty index file. The key size must fit a page.
  static Result<std::unique_ptr<NtxIndex>> Create(FileSystem& fs, std::string_view file,
                                                  const NtxInfo& info,
                                                  int page_size = kPageSize);
  // Opens an existing file: NotFound when missing, Corruption (naming the file)
  // when it is not a valid .NTX index.
  static Result<std::unique_ptr<NtxIndex>> Open(FileSystem& fs, std::string_view file,
                                                int page_size = kPageSize);
  // Reads only the header's key expression, to decide whether a rebuild is due.
  static Result<NtxInfo> ReadInfo(FileSystem& fs, std::string_view file);

  virtual ~NtxIndex() = default;
  virtual const NtxInfo& info() const = 0;
  virtual const std::string& file_name() const = 0;

  // Replaces the whole content with `entries` (any order; sorted here). With the
  // unique flag only the first record of each key is kept.
  virtual Status Build(std::vector<IndexEntry> entries) = 0;
  // Adds one entry. With the unique flag a key already present is not added.
  virtual Status Insert(std::string_view key, uint32_t recno) = 0;
  // Removes the entry (key, recno); NotFound when it is not in the index.
  virtual Status Remove(std::string_view key, uint32_t recno) = 0;
  virtual Status Flush() = 0;

  // The cursor. After every positioning call valid() tells whether it rests on
  // an entry; moving past either end leaves it invalid.
  virtual Status First() = 0;
  virtual Status Last() = 0;
  // First entry (in index order) whose key is >= `prefix`, comparing only the
  // prefix's length: a seek for "AB" rests on the first key beginning "AB", or
  // on the next higher key when there is none.
  virtual Status SeekFirst(std::string_view prefix) = 0;
  // Rests on exactly (key, recno); NotFound when absent.
  virtual Status Find(std::string_view key, uint32_t recno) = 0;
  virtual Status Next() = 0;
  virtual Status Prev() = 0;
  virtual bool valid() const = 0;
  virtual std::string_view key() const = 0;
  virtual uint32_t recno() const = 0;

  // Walks the whole tree checking page structure, key order and counts.
  virtual Status CheckIntegrity() = 0;
};

}  // namespace tillora::db
