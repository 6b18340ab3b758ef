// The entries of an index being built, held as fixed-size items in one block
// of memory and sorted in place, so that building an index of N entries takes
// N * (key size + 4) bytes and no more: the key bytes, then the record number
// stored big-endian, so that the bytes of whole items compare in index order
// (equal keys by record number).
//
// Sorting is a radix sort on the items' bytes, most significant first, in
// place (American flag sort), with insertion sort for small groups; in a
// descending index the key bytes are complemented while the items are
// sorted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace tillora::db {

class IndexKeys {
 public:
  IndexKeys(int key_size, bool descending);

  int key_size() const { return key_size_; }
  size_t size() const { return count_; }
  bool sorted() const { return sorted_; }

  // Makes room for `n` entries, to be filled by Set (slots may be filled in
  // any order, by several threads at once as long as each fills its own).
  void Resize(size_t n);
  // REQUIRES: key.size() == key_size(), i < size().
  void Set(size_t i, std::string_view key, uint32_t recno) {
    char* item = items_.data() + i * item_size_;
    std::memcpy(item, key.data(), key.size());
    PutRecno(item + key_size_, recno);
  }
  // The key bytes of slot i, to be written in place (then SetRecno).
  char* KeyAt(size_t i) { return items_.data() + i * item_size_; }
  void SetRecno(size_t i, uint32_t recno) {
    PutRecno(items_.data() + i * item_size_ + key_size_, recno);
  }
  void Add(std::string_view key, uint32_t recno);

  // Puts the entries in index order and drops repeats: an entry given twice,
  // and with `unique` every entry after the first (lowest record number) of
  // its key.
  void Sort(bool unique);

  const char* key(size_t i) const { return items_.data() + i * item_size_; }
  uint32_t recno(size_t i) const {
    const unsigned char* p =
        reinterpret_cast<const unsigned char*>(items_.data() + i * item_size_ + key_size_);
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
  }

 private:
  static void PutRecno(char* p, uint32_t recno) {
    p[0] = static_cast<char>(recno >> 24);
    p[1] = static_cast<char>(recno >> 16);
    p[2] = static_cast<char>(recno >> 8);
    p[3] = static_cast<char>(recno);
  }
  void ComplementKeys();
  void Dedupe(bool unique);

  int key_size_;
  bool descending_;
  size_t item_size_;
  size_t count_ = 0;
  bool sorted_ = false;
  std::vector<char> items_;
};

}  // namespace tillora::db
