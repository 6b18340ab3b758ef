/*
 * Converts the index header to and from its bytes and brings pages into one standard layout. A
 * page is an entry count, a table of item offsets and the items themselves. InitPage writes that
 * table with the items in sequence; the two normalizing functions check a page from a file and
 * rebuild it that way, so later code can find items by position. Damage is reported as Corruption
 * naming the file.
 */
#include "data/engine/ntx_format.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tillora::db::ntx {
namespace {

// Header field offsets.
constexpr int kVersionAt = 2;
constexpr int kRootAt = 4;
constexpr int kFreeAt = 8;
constexpr int kItemSizeAt = 12;
constexpr int kKeySizeAt = 14;
constexpr int kKeyDecAt = 16;
constexpr int kMaxKeysAt = 18;
constexpr int kHalfPageAt = 20;
constexpr int kExprAt = 22;
constexpr int kUniqueAt = 278;
constexpr int kDescendAt = 280;
constexpr int kForExprAt = 282;

// Harbour's flag bits that leave the layout and the meaning of the file as
// they are: its lock scheme and its record-number order of equal keys (which
// is this program's order too).
constexpr uint16_t kHarmlessFlags = 0x0010 | 0x0100;

// Apart from the plain value 3, a signature needs all the bits of kSignature and may add only the
// harmless flags; any other bit refuses the file.
bool AcceptedSignature(uint16_t sig) {
  if (sig == 3) return true;
  return (sig & kSignature) == kSignature && (sig & ~(kSignature | kHarmlessFlags)) == 0;
}

Status Bad(std::string_view file, const std::string& what) {
  return Status::Corruption(std::string(file) + ": " + what);
}

}  // namespace

std::string EncodeHeader(const Header& h) {
  std::string b(kHeaderSize, '\0');
  PutU16(&b[0], h.signature);
  PutU16(&b[kVersionAt], h.version);
  PutU32(&b[kRootAt], h.root);
  PutU32(&b[kFreeAt], h.free_page);
  // An item is a 4-byte child offset, a 4-byte record number and the key, hence key size + 8.
  PutU16(&b[kItemSizeAt], static_cast<uint16_t>(h.key_size + 8));
  PutU16(&b[kKeySizeAt], static_cast<uint16_t>(h.key_size));
  PutU16(&b[kKeyDecAt], static_cast<uint16_t>(h.key_decimals));
  PutU16(&b[kMaxKeysAt], static_cast<uint16_t>(h.max_keys));
  PutU16(&b[kHalfPageAt], static_cast<uint16_t>(h.max_keys / 2));
  // At most kExprField - 1 bytes are copied, so a zero from the initial fill always ends the
  // expression. A longer expression is cut.
  std::memcpy(&b[kExprAt], h.key_expr.data(), std::min<size_t>(h.key_expr.size(), kExprField - 1));
  b[kUniqueAt] = h.unique ? 1 : 0;
  b[kDescendAt] = h.descending ? 1 : 0;
  return b;
}

Result<Header> DecodeHeader(std::string_view bytes, std::string_view file) {
  if (bytes.size() < static_cast<size_t>(kHeaderSize)) {
    return Bad(
        file, "file of " + std::to_string(bytes.size()) + " bytes is shorter than an index header");
  }
  const char* p = bytes.data();
  Header h;
  h.signature = GetU16(p);
  // Tested before the general signature check, so that an interrupted update gets its own message.
  if (h.signature == kUpdatingSignature) {
    return Bad(file, "an update of the index did not complete");
  }
  if (!AcceptedSignature(h.signature)) {
    return Bad(file, "signature " + std::to_string(h.signature) + " is not that of an .NTX index");
  }
  h.version = GetU16(p + kVersionAt);
  h.root = GetU32(p + kRootAt);
  h.free_page = GetU32(p + kFreeAt);
  int item_size = GetU16(p + kItemSizeAt);
  h.key_size = GetU16(p + kKeySizeAt);
  h.key_decimals = GetU16(p + kKeyDecAt);
  h.max_keys = GetU16(p + kMaxKeysAt);
  int half = GetU16(p + kHalfPageAt);
  if (h.key_size < 1 || h.key_size > kMaxKeySize) {
    return Bad(file, "key size " + std::to_string(h.key_size) + " is out of range");
  }
  if (item_size != h.key_size + 8) {
    return Bad(file, "item size " + std::to_string(item_size) + " does not match key size " +
                         std::to_string(h.key_size));
  }
  // Decimals must be fewer than the key's width: a key of size 5 may have 4 but not 5.
  if (h.key_decimals != 0 && h.key_decimals >= h.key_size) {
    return Bad(file, "key decimals " + std::to_string(h.key_decimals) + " do not fit key size " +
                         std::to_string(h.key_size));
  }
  if (h.max_keys < 2 || half > h.max_keys) {
    return Bad(file, "page size figures " + std::to_string(h.max_keys) + "/" +
                         std::to_string(half) + " are impossible");
  }
  const char* expr = p + kExprAt;
  // The scan stops at the field's end, so an expression that fills the field without a closing
  // zero is still read within bounds.
  size_t len = 0;
  while (len < static_cast<size_t>(kExprField) && expr[len] != '\0') ++len;
  if (len == 0 || static_cast<unsigned char>(expr[0]) < 0x20) {
    return Bad(file, "the key expression is missing");
  }
  h.key_expr.assign(expr, len);
  if (p[kForExprAt] != '\0') {
    return Bad(file, "a conditional (FOR) index cannot be kept up to date here");
  }
  h.unique = p[kUniqueAt] != 0;
  h.descending = p[kDescendAt] != 0;
  return h;
}

int DefaultMaxKeys(int key_size, int page_size) {
  // Two bytes go to the count, and each item costs key size + 8 plus 2 for its offset. One item is
  // held back for the last child, which has no key. Key size 8 in a 1024-byte page gives 1022 / 18
  // = 56, less 1 is 55, and the odd number is lowered to 54.
  int n = (page_size - 2) / (key_size + 10) - 1;
  if (n > 2 && (n & 1)) --n;
  return n;
}

void InitPage(char* page, const PageGeometry& g) {
  std::memset(page, 0, static_cast<size_t>(g.page_size));
  int off = g.items_offset();
  // The loop includes max_keys itself, since a full page has one more child than keys. The count
  // stays 0 from the memset.
  for (int i = 0; i <= g.max_keys; ++i, off += g.item_size()) {
    PutU16(page + 2 + 2 * i, static_cast<uint16_t>(off));
  }
}

Status NormalizePage(char* page, const PageGeometry& g, std::string_view file, uint64_t offset) {
  auto bad = [&](const std::string& what) {
    return Bad(file, "page at offset " + std::to_string(offset) + " " + what);
  };
  int n = GetU16(page);
  if (n > g.max_keys) {
    return bad("holds " + std::to_string(n) + " keys, more than the " + std::to_string(g.max_keys) +
               " a page can hold");
  }
  const int base = g.items_offset();
  const int isz = g.item_size();
  // A page already in standard layout is left untouched. One offset out of place, even in an
  // unused slot, sends it through the rebuild.
  bool canonical = true;
  for (int i = 0; i <= g.max_keys && canonical; ++i) {
    canonical = GetU16(page + 2 + 2 * i) == base + i * isz;
  }
  if (canonical) return Status::OK();

  // Only the n + 1 offsets in use are checked and kept; InitPage writes the unused ones anew.
  std::vector<uint16_t> o(static_cast<size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    o[i] = GetU16(page + 2 + 2 * i);
    if (o[i] < base || o[i] > g.page_size - isz) {
      return bad("has item " + std::to_string(i) + " at impossible offset " + std::to_string(o[i]));
    }
  }
  std::vector<uint16_t> sorted = o;
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 1; i < sorted.size(); ++i) {
    // In sorted order, neighbours must lie at least one item apart. This also catches two slots
    // with the same offset, whose difference is 0.
    if (sorted[i] - sorted[i - 1] < isz) return bad("has overlapping items");
  }
  // The items are gathered in slot order, which is key order, into a separate buffer because
  // InitPage clears the page. The checks come before this, so a refused page is unchanged.
  std::string items(static_cast<size_t>(n + 1) * isz, '\0');
  for (int i = 0; i <= n; ++i) std::memcpy(&items[static_cast<size_t>(i) * isz], page + o[i], isz);
  InitPage(page, g);
  PutU16(page, static_cast<uint16_t>(n));
  std::memcpy(page + base, items.data(), items.size());
  return Status::OK();
}

Status NormalizeFreePage(char* page, const PageGeometry& g, std::string_view file,
                         uint64_t offset) {
  const int item0 = GetU16(page + 2);
  if (item0 < g.items_offset() || item0 > g.page_size - g.item_size()) {
    return Bad(file,
               "free page at offset " + std::to_string(offset) + " has an impossible item offset");
  }
  // A free page keeps the link to the next free page in the child field of item 0. It must be read
  // before InitPage wipes the page, and is then stored at the standard place.
  const uint32_t next = GetU32(page + item0);
  InitPage(page, g);
  PutU32(page + g.items_offset(), next);
  return Status::OK();
}

}  // namespace tillora::db::ntx
