// The bytes of an .NTX index file: the header page and the B-tree pages.
//
// All integers are little-endian. Offsets in the file are byte offsets.
//
// Header (the first 1024 bytes of the file):
//     0  u16  signature: 6 (3 in the oldest files; Harbour adds flag bits);
//             0 while this program is changing the file (see ntx_index.h)
//     2  u16  version: counts header writes
//     4  u32  offset of the root page
//     8  u32  offset of the first free page, 0 when none
//    12  u16  item size = key size + 8
//    14  u16  key size (1 ... 256)
//    16  u16  key decimals (numeric keys)
//    18  u16  maximum keys per page
//    20  u16  half of that (rounded down)
//    22  256  key expression, NUL-terminated
//   278  u8   unique flag (non-zero: unique)
//   279  u8   unused
//   280  u8   descending flag (non-zero: descending)
//   281  u8   unused
//   282  256  FOR condition (empty: none)
//   538  12   tag name
//   550  u8   custom flag
//   551  473  unused, zero
//
// B-tree page (page_size bytes, 1024 in real files; page n of the file is at
// 1024 + n * page_size):
//     0  u16  key count n (0 ... max keys)
//     2  u16  item offsets, max keys + 1 of them, from the start of the page;
//             offset i locates the i-th item in key order
//  then the items, item size bytes each: left-child page offset (u32, 0 in
//  a leaf), record number (u32), key bytes. Item n carries only the child to
//  the right of the last key. Every key of a child lies between the keys on
//  either side of it in the parent; the keys in interior pages are entries too.
//  All leaves are on the same level.
//
// The default maximum is (page_size - 2) / (key size + 10) - 1, made even when
// above 2: with 1024-byte pages, 24 keys of 30 bytes or 46 keys of 10 bytes.
//
// A free page keeps in its first item's child field the offset of the next
// free page (0 ends the list).
//
// Pages in memory are kept in the canonical arrangement used when a page is
// first set up: offset i = 2 * (max keys + 2) + i * item size. Pages read from
// files written by other programs may have their items in any arrangement and
// are rearranged on reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace tillora::db::ntx {

inline constexpr int kHeaderSize = 1024;
inline constexpr int kMaxKeySize = 256;
// Bytes of the key expression field; the text itself must leave room for the NUL.
inline constexpr int kExprField = 256;
inline constexpr uint16_t kSignature = 6;
// The signature written while the file is being changed: no reader accepts it.
inline constexpr uint16_t kUpdatingSignature = 0;
inline constexpr int kSignatureSize = 2;

inline uint16_t GetU16(const char* p) {
  return static_cast<uint16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1])
                                                                      << 8);
}
inline uint32_t GetU32(const char* p) {
  return static_cast<uint32_t>(static_cast<unsigned char>(p[0])) |
         static_cast<uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(p[2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(p[3])) << 24;
}
inline void PutU16(char* p, uint16_t v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>(v >> 8);
}
inline void PutU32(char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

struct Header {
  uint16_t signature = kSignature;
  uint16_t version = 0;
  uint32_t root = 0;
  uint32_t free_page = 0;
  int key_size = 0;
  int key_decimals = 0;
  int max_keys = 0;
  std::string key_expr;
  bool unique = false;
  bool descending = false;
};

// The header page of `h`: kHeaderSize bytes.
std::string EncodeHeader(const Header& h);

// Decodes and checks a header page (`bytes` is the start of the file, at least
// what was read of it). Corruption names `file` and what is wrong. Page offsets
// are checked by the caller, which knows the page size and the file length.
Result<Header> DecodeHeader(std::string_view bytes, std::string_view file);

// Maximum keys per page for a key size and page size; below 2 when the key does
// not fit.
int DefaultMaxKeys(int key_size, int page_size);

// Where things are in a page.
struct PageGeometry {
  int page_size = 0;
  int key_size = 0;
  int max_keys = 0;

  int item_size() const { return key_size + 8; }
  // Start of the items (the end of the offset table).
  int items_offset() const { return 2 * (max_keys + 2); }
  // True when max_keys + 1 items and the offset table fit the page.
  bool Fits() const {
    return max_keys >= 2 && items_offset() + (max_keys + 1) * item_size() <= page_size;
  }
};

// Accessors of a page in the canonical arrangement.
class PageView {
 public:
  PageView() = default;
  PageView(char* page, const PageGeometry& g)
      : p_(page), items_(page + g.items_offset()), isz_(g.item_size()) {}
  int count() const { return GetU16(p_); }
  void set_count(int n) { PutU16(p_, static_cast<uint16_t>(n)); }
  char* items() const { return items_; }
  char* item(int i) const { return items_ + static_cast<std::ptrdiff_t>(i) * isz_; }
  uint32_t child(int i) const { return GetU32(item(i)); }
  void set_child(int i, uint32_t off) { PutU32(item(i), off); }
  uint32_t recno(int i) const { return GetU32(item(i) + 4); }
  const char* key(int i) const { return item(i) + 8; }
  bool leaf() const { return child(0) == 0; }

 private:
  char* p_ = nullptr;
  char* items_ = nullptr;
  int isz_ = 0;
};

// Sets up an empty page: no keys, the canonical offsets, zero items.
void InitPage(char* page, const PageGeometry& g);

// Checks a page as read from a file (key count, item offsets inside the page and
// not overlapping) and rearranges its items canonically. Corruption names
// `file` and the page offset.
Status NormalizePage(char* page, const PageGeometry& g, std::string_view file, uint64_t offset);
// The same for a page of the free list: only its link to the next free page
// counts, which is kept in the child field of the item that offset 0 locates
// (wherever that is); the page is set up empty with the link in item 0.
Status NormalizeFreePage(char* page, const PageGeometry& g, std::string_view file, uint64_t offset);

}  // namespace tillora::db::ntx
