// The B-tree of one .NTX index, held in memory page for page as in the file
// (see ntx_format.h), with the free-page list and the set of pages changed
// since they were last written. It does no I/O: NtxIndex reads the pages in,
// and writes the changed ones out.
//
// Order: keys compare with memcmp (reversed in a descending index); equal keys
// are ordered by record number, lowest first, in either direction.
//
// Invariants once Adopt or Build has succeeded, kept by Insert and Remove:
// every page reachable from the root is used once; all leaves are on one level;
// only the root may be empty, and only when it is a leaf; the entries read in
// order strictly increase; the free list holds only pages outside the tree.
// Pages that Insert and Remove touch keep at least half_keys() keys.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "data/engine/ntx_format.h"
#include "data/engine/ntx_index.h"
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
  struct EntryRef {
    const char* key;
    uint32_t recno;
  };

  NtxTree(const ntx::PageGeometry& g, bool unique, bool descending);

  const ntx::PageGeometry& geometry() const { return g_; }
  int half_keys() const { return g_.max_keys / 2; }
  uint32_t root_offset() const { return root_; }
  uint32_t free_offset() const { return free_; }
  uint64_t entries() const { return entries_; }
  int height() const { return height_; }
  // The highest record number of any entry (0 when empty): exact after Adopt
  // and Build, raised by Insert, kept by Remove.
  uint32_t max_recno() const { return max_recno_; }

  // ---- Pages
  uint32_t page_count() const { return page_count_; }
  char* page(uint32_t no) const {
    return chunks_[no / kPagesPerChunk].get() +
           static_cast<size_t>(no % kPagesPerChunk) * static_cast<size_t>(g_.page_size);
  }
  static uint64_t OffsetOf(uint32_t no, int page_size) {
    return ntx::kHeaderSize + static_cast<uint64_t>(no) * static_cast<uint64_t>(page_size);
  }
  uint64_t OffsetOf(uint32_t no) const { return OffsetOf(no, g_.page_size); }
  // The pages [first, first + *n) that lie together in memory, *n cut to the
  // end of their block: for reading and writing runs of pages at once.
  char* Run(uint32_t first, uint32_t* n) const;
  // Drops every page and makes room for `pages` uninitialised ones.
  void Reset(uint32_t pages);

  // ---- Taking over pages read from a file
  // Checks the whole structure from `root` and the free list from `free_page`
  // (file offsets), rearranges the pages canonically and counts the entries.
  // An entry with record number 0 is Corruption too.
  // Corruption names `file` and what is wrong.
  Status Adopt(uint32_t root, uint32_t free_page, std::string_view file);
  // The same checks on the pages in memory, and the entry count.
  Status Verify(std::string_view file);
  NtxStats Stats() const;

  // ---- Searching; each returns whether the path rests on an entry
  bool First(Path* path) const;
  bool Last(Path* path) const;
  bool Next(Path* path) const;
  bool Prev(Path* path) const;
  // The first entry not before (key, recno); `key` is key_size bytes.
  bool LowerBound(const char* key, uint32_t recno, Path* path) const;
  // The first entry whose first prefix.size() key bytes are not before
  // `prefix` (at most key_size bytes).
  bool SeekPrefix(std::string_view prefix, Path* path) const;
  bool Contains(const char* key, uint32_t recno) const;
  const char* KeyAt(const Path& path) const;
  uint32_t RecnoAt(const Path& path) const;

  // ---- Changes
  // Adds (key, recno); false when that entry, or in a unique index that key,
  // is already there.
  bool Insert(const char* key, uint32_t recno);
  // Removes (key, recno); false when it is not there.
  bool Remove(const char* key, uint32_t recno);
  // Puts `entries` (keys of key_size bytes) in index order and drops repeats:
  // an entry given twice, and in a unique index every entry after the first of
  // its key.
  void SortForBuild(std::vector<EntryRef>* entries) const;
  // Replaces every page with a tree of `sorted` (as SortForBuild leaves it),
  // pages numbered in the order they are completed.
  void Build(const std::vector<EntryRef>& sorted);
  // <0, 0, >0 as (a_key, a_recno) comes before, with or after (b_key, b_recno).
  int Compare(const char* a_key, uint32_t a_recno, const char* b_key, uint32_t b_recno) const;

  // ---- Pages changed since ClearDirty, in no particular order
  const std::vector<uint32_t>& dirty() const { return dirty_; }
  void ClearDirty();

 private:
  static constexpr uint32_t kPagesPerChunk = 64;

  uint32_t PageOf(uint32_t offset) const {
    return static_cast<uint32_t>((offset - ntx::kHeaderSize) / static_cast<uint32_t>(g_.page_size));
  }
  // True when `offset` is the start of a page of the file.
  bool IsPageOffset(uint32_t offset) const;
  ntx::PageView View(uint32_t no) const { return ntx::PageView(page(no), g_); }
  int CompareKeys(const char* a, const char* b) const;

  // Descends to a leaf, taking at each page the first entry not before the
  // target: `before(view, i)` tells whether entry i comes before it.
  template <typename Before>
  void Descend(Before before, Path* path) const;
  // From a path that ends in a leaf position, moves to the entry at or after
  // it; false when there is none.
  bool Settle(Path* path) const;
  void DescendLeftmost(uint32_t no, Path* path) const;
  void DescendRightmost(uint32_t no, Path* path) const;

  uint32_t AppendPage();
  uint32_t AllocPage();
  void FreePage(uint32_t no);
  void MarkDirty(uint32_t no);
  // Inserts `entry` (record number and key) at position pos of an
  // item array holding n entries, with `right` as the child after it.
  void ItemsInsert(char* items, int n, int pos, const char* entry, uint32_t right) const;
  // Zeroes the record number and key of an item: the item after the last
  // entry of a page carries only a child (readers take a record number there
  // for an entry).
  void ClearEntry(char* item) const;
  // Removes entry pos and the child after it from an item array of n entries.
  void ItemsErase(char* items, int n, int pos) const;
  // Refills an underfull page at path level `level` from a sibling; returns
  // true when the parent lost an entry (the two pages were merged).
  bool Rebalance(Path* path, int level);
  // The checks of Adopt and Verify; with `adopt` pages are rearranged
  // canonically as they are reached, and the counts taken over.
  Status Walk(std::string_view file, bool adopt);

  ntx::PageGeometry g_;
  bool unique_;
  bool descending_;
  std::vector<std::unique_ptr<char[]>> chunks_;
  uint32_t page_count_ = 0;
  uint32_t root_ = 0;
  uint32_t free_ = 0;
  uint64_t entries_ = 0;
  int height_ = 0;
  uint32_t max_recno_ = 0;
  std::vector<uint32_t> dirty_;
  std::vector<bool> is_dirty_;
  mutable std::vector<char> scratch_;
};

}  // namespace tillora::db
