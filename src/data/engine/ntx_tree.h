// The B-tree of one .NTX index (see ntx_format.h), its pages reached through
// the index's page cache (NtxPages), which reads them from the file when they
// are first needed. Every call that reaches a page can therefore fail with
// the Status of a page that cannot be read; such a failure in the middle of a
// change leaves the tree in memory unusable, and the caller must give it up.
// The tree keeps the free-page list and marks the pages it changes dirty.
//
// Order: keys compare with memcmp (reversed in a descending index); equal keys
// are ordered by record number, lowest first, in either direction.
//
// Invariants once Adopt or TakeBuilt has succeeded, kept by Insert and
// Remove: every page reachable from the root is used once; all leaves are on
// one level; only the root may be empty, and only when it is a leaf; the
// entries read in order strictly increase; the free list holds only pages
// outside the tree. Pages that Insert and Remove touch keep at least
// half_keys() keys. Pages read again after they left the cache are checked
// as far as needed to stay inside memory (a page number inside the file, a
// key count a page can hold, a path no deeper than kMaxHeight).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/engine/ntx_build.h"
#include "data/engine/ntx_format.h"
#include "data/engine/ntx_index.h"
#include "data/engine/ntx_pages.h"
#include "platform/status.h"

namespace tillora::db {

class NtxTree {
 public:
  // Deeper than any tree whose pages fit 32-bit offsets.
  static constexpr int kMaxHeight = 40;

  struct Step {
    uint32_t page = 0;
    // In the last step: the entry. Above it: the child taken, which is also the
    // entry that follows that child.
    int index = 0;
  };
  // The way from the root to one entry.
  struct Path {
    std::array<Step, kMaxHeight> steps;
    int depth = 0;
  };

  NtxTree(const ntx::PageGeometry& g, bool unique, bool descending, NtxPages& pages);

  const ntx::PageGeometry& geometry() const { return g_; }
  int half_keys() const { return g_.max_keys / 2; }
  uint32_t root_offset() const { return root_; }
  uint32_t free_offset() const { return free_; }
  uint64_t entries() const { return entries_; }
  int height() const { return height_; }
  // The highest record number of any entry (0 when empty): exact after Adopt
  // and TakeBuilt, raised by Insert, kept by Remove.
  uint32_t max_recno() const { return max_recno_; }
  uint32_t page_count() const { return pages_.count(); }
  uint64_t OffsetOf(uint32_t no) const { return pages_.OffsetOf(no); }

  // ---- Taking over a tree
  // Checks the whole structure of the file's pages from `root` and the free
  // list from `free_page` (file offsets) and counts the entries; pages are
  // arranged canonically as they are read. An entry with record number 0 is
  // Corruption too. Corruption names `file` and what is wrong.
  Status Adopt(uint32_t root, uint32_t free_page, std::string_view file);
  // The same checks once more, and that the counts still hold.
  Status Verify(std::string_view file);
  // Pages that cannot be read are left out of the figures.
  NtxStats Stats() const;
  // Takes over the tree that a build wrote as the file's pages 0 ... built.pages - 1.
  void TakeBuilt(const BuiltTree& built);

  // ---- Searching; each sets *found to whether the path rests on an entry
  Status First(Path* path, bool* found) const;
  Status Last(Path* path, bool* found) const;
  Status Next(Path* path, bool* found) const;
  Status Prev(Path* path, bool* found) const;
  // The first entry not before (key, recno); `key` is key_size bytes.
  Status LowerBound(const char* key, uint32_t recno, Path* path, bool* found) const;
  // The first entry whose first prefix.size() key bytes are not before
  // `prefix` (at most key_size bytes).
  Status SeekPrefix(std::string_view prefix, Path* path, bool* found) const;
  Status Contains(const char* key, uint32_t recno, bool* found) const;
  // The entry a path rests on. REQUIRES: the call that set the path found an
  // entry, and no other call on the tree came since.
  const char* KeyAt(const Path& path) const;
  uint32_t RecnoAt(const Path& path) const;

  // ---- Changes
  // Adds (key, recno); *added is false when that entry, or in a unique index
  // that key, is already there.
  Status Insert(const char* key, uint32_t recno, bool* added);
  // Removes (key, recno); *removed is false when it is not there.
  Status Remove(const char* key, uint32_t recno, bool* removed);
  // <0, 0, >0 as (a_key, a_recno) comes before, with or after (b_key, b_recno).
  int Compare(const char* a_key, uint32_t a_recno, const char* b_key, uint32_t b_recno) const;

 private:
  uint32_t PageOf(uint32_t offset) const {
    return static_cast<uint32_t>((offset - ntx::kHeaderSize) / static_cast<uint32_t>(g_.page_size));
  }
  // True when `offset` is the start of a page of the file.
  bool IsPageOffset(uint32_t offset) const;
  Status View(uint32_t no, ntx::PageView* view) const;
  // REQUIRES: page `no` was read in this operation.
  ntx::PageView Held(uint32_t no) const { return ntx::PageView(pages_.Held(no), g_); }
  Status TooDeep() const;
  int CompareKeys(const char* a, const char* b) const;

  // Descends to a leaf, taking at each page the first entry not before the
  // target: `before(view, i)` tells whether entry i comes before it.
  template <typename Before>
  Status Descend(Before before, Path* path) const;
  // From a path that ends in a leaf position, moves up to the entry at or
  // after it; *found is false when there is none.
  Status Settle(Path* path, bool* found) const;
  Status DescendLeftmost(uint32_t no, Path* path) const;
  Status DescendRightmost(uint32_t no, Path* path) const;

  Result<uint32_t> AllocPage();
  void FreePage(uint32_t no);
  // Inserts `entry` (record number and key) at position pos of an
  // item array holding n entries, with `right` as the child after it.
  void ItemsInsert(char* items, int n, int pos, const char* entry, uint32_t right) const;
  // Zeroes the record number and key of an item: the item after the last
  // entry of a page carries only a child (readers take a record number there
  // for an entry).
  void ClearEntry(char* item) const;
  // Removes entry pos and the child after it from an item array of n entries.
  void ItemsErase(char* items, int n, int pos) const;
  // Refills an underfull page at path level `level` from a sibling; *merged
  // is true when the parent lost an entry (the two pages were merged).
  Status Rebalance(Path* path, int level, bool* merged);
  // The checks of Adopt and Verify; with `adopt` the counts are taken over.
  Status Walk(std::string_view file, bool adopt);

  ntx::PageGeometry g_;
  bool unique_;
  bool descending_;
  NtxPages& pages_;
  uint32_t root_ = 0;
  uint32_t free_ = 0;
  uint64_t entries_ = 0;
  int height_ = 0;
  uint32_t max_recno_ = 0;
  mutable std::vector<char> scratch_;
};

}  // namespace tillora::db
