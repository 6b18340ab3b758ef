/*
 * Collects fixed-size items of key bytes and record number, then orders them in place and squeezes
 * out repeats. Sort works through a list of pending groups: large ones are split by one byte in
 * Spread, which queues the parts, and small ones are finished by InsertionSort. Both look only at
 * bytes from the group's position on, since the earlier ones are already equal. Dedupe runs last
 * because it compares neighbours only.
 */
#include "data/engine/index_keys.h"

#include <array>
#include <utility>

namespace tillora::db {
namespace {

// Groups this small are put in order by insertion sort.
constexpr size_t kSmallGroup = 32;

// Items are a few dozen bytes whose size is known only at run time: moved and
// compared eight bytes at a time, which the compiler keeps inline.
void CopyItem(char* to, const char* from, size_t width) {
  size_t i = 0;
  for (; i + 8 <= width; i += 8) std::memcpy(to + i, from + i, 8);
  for (; i < width; ++i) to[i] = from[i];
}

void SwapItems(char* a, char* b, size_t width) {
  size_t i = 0;
  for (; i + 8 <= width; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    std::memcpy(a + i, &y, 8);
    std::memcpy(b + i, &x, 8);
  }
  for (; i < width; ++i) std::swap(a[i], b[i]);
}

// memcmp's sign.
int CompareItems(const char* a, const char* b, size_t n) {
  for (; n >= 8; a += 8, b += 8, n -= 8) {
    uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    // The first byte in memory must weigh most, so the words, loaded on a little-endian machine,
    // are byte-swapped before they are compared.
    if (x != y) return __builtin_bswap64(x) < __builtin_bswap64(y) ? -1 : 1;
  }
  for (; n > 0; ++a, ++b, --n) {
    if (*a != *b) return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b) ? -1 : 1;
  }
  return 0;
}

struct Group {
  char* base;
  size_t n;
  size_t byte;  // items agree on the bytes before this one
};

// `spare` must hold one whole item: it keeps the item being placed while larger ones shift up a
// slot. Items are compared from g.byte on but moved whole.
void InsertionSort(const Group& g, size_t width, char* spare) {
  const size_t rest = width - g.byte;
  for (size_t i = 1; i < g.n; ++i) {
    char* item = g.base + i * width;
    if (CompareItems(item - width + g.byte, item + g.byte, rest) <= 0) continue;
    CopyItem(spare, item, width);
    size_t j = i;
    do {
      CopyItem(g.base + j * width, g.base + (j - 1) * width, width);
      --j;
    } while (j > 0 && CompareItems(g.base + (j - 1) * width + g.byte, spare + g.byte, rest) > 0);
    CopyItem(g.base + j * width, spare, width);
  }
}

// Spreads the items of `g` over 256 groups by their byte g.byte, in place,
// and queues the groups that still need sorting.
void Spread(const Group& g, size_t width, std::vector<Group>* todo) {
  std::array<size_t, 256> count{};
  for (size_t i = 0; i < g.n; ++i) {
    ++count[static_cast<unsigned char>(g.base[i * width + g.byte])];
  }
  std::array<size_t, 256> next{}, end{};
  size_t at = 0;
  for (int b = 0; b < 256; ++b) {
    // Each byte value gets the range next[b] to end[b] of item slots. With two items of byte 'A'
    // and one of 'B', 'A' owns slots 0 and 1 and 'B' owns slot 2.
    next[b] = at;
    at += count[b];
    end[b] = at;
  }
  for (int b = 0; b < 256; ++b) {
    while (next[b] < end[b]) {
      char* item = g.base + next[b] * width;
      const unsigned char c = static_cast<unsigned char>(item[g.byte]);
      if (c == b) {
        ++next[b];
        continue;
      }
      // The item goes to the next open slot of its own group, and whatever was there is looked at
      // next in this slot. Each swap settles one item for good, so the loop ends.
      SwapItems(g.base + next[c]++ * width, item, width);
    }
  }
  // This was the last byte, so items sharing a group are identical and need no more sorting.
  if (g.byte + 1 == width) return;
  size_t first = 0;
  for (int b = 0; b < 256; ++b) {
    if (count[b] > 1) todo->push_back(Group{g.base + first * width, count[b], g.byte + 1});
    first += count[b];
  }
}

}  // namespace

IndexKeys::IndexKeys(int key_size, bool descending)
    : key_size_(key_size), descending_(descending), item_size_(static_cast<size_t>(key_size) + 4) {}

// New slots hold no meaningful entries until they are filled, which must happen before Sort.
void IndexKeys::Resize(size_t n) {
  items_.resize(n * item_size_);
  count_ = n;
  sorted_ = false;
}

void IndexKeys::Add(std::string_view key, uint32_t recno) {
  items_.resize((count_ + 1) * item_size_);
  Set(count_++, key, recno);
  sorted_ = false;
}

void IndexKeys::ComplementKeys() {
  for (size_t i = 0; i < count_; ++i) {
    char* k = items_.data() + i * item_size_;
    for (int j = 0; j < key_size_; ++j) k[j] = static_cast<char>(~k[j]);
  }
}

void IndexKeys::Sort(bool unique) {
  // Complementing reverses the order of the keys: 'A' (0x41) becomes 0xBE and 'B' (0x42) becomes
  // 0xBD, so 'B' comes first. Record numbers are left alone, so equal keys still run by ascending
  // number. The second call after the loop restores the keys.
  if (descending_) ComplementKeys();
  std::vector<char> spare(item_size_);
  std::vector<Group> todo;
  if (count_ > 1) todo.push_back(Group{items_.data(), count_, 0});
  while (!todo.empty()) {
    Group g = todo.back();
    todo.pop_back();
    // Leading bytes all items share need no spreading.
    while (g.byte < item_size_ && g.n > kSmallGroup) {
      const char c = g.base[g.byte];
      size_t i = 1;
      while (i < g.n && g.base[i * item_size_ + g.byte] == c) ++i;
      if (i < g.n) break;
      ++g.byte;
    }
    // The items proved identical to their last byte, so there is nothing left to order.
    if (g.byte == item_size_) continue;
    if (g.n <= kSmallGroup) {
      InsertionSort(g, item_size_, spare.data());
    } else {
      Spread(g, item_size_, &todo);
    }
  }
  if (descending_) ComplementKeys();
  Dedupe(unique);
  sorted_ = true;
}

void IndexKeys::Dedupe(bool unique) {
  // With `unique` the record number is left out of the comparison, so the entry kept for a key is
  // the first in order, the one with the lowest number.
  const size_t compared = unique ? static_cast<size_t>(key_size_) : item_size_;
  size_t kept = 0;
  for (size_t i = 0; i < count_; ++i) {
    const char* item = items_.data() + i * item_size_;
    if (kept > 0 && std::memcmp(items_.data() + (kept - 1) * item_size_, item, compared) == 0) {
      continue;
    }
    // Here kept < i, so the two items never overlap and memcpy is allowed.
    if (kept != i) std::memcpy(items_.data() + kept * item_size_, item, item_size_);
    ++kept;
  }
  count_ = kept;
  items_.resize(kept * item_size_);
}

}  // namespace tillora::db
