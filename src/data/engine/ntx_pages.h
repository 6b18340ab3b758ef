// The pages of .NTX index files held in memory within a fixed budget that the
// index files of one work area share (PagePool), so that an open index costs
// the same memory whatever its size.
//
// A page is read from its file when first used and kept until the pool needs
// its room; the least recently used page of any file goes first. A page read
// right after the page before it starts a read-ahead of up to kReadAhead
// pages in one call, so that a walk over a file laid out in order (as builds
// write them) reads it in large blocks.
//
// Pages are held in the canonical arrangement of ntx_format.h: each is
// rearranged as it is read, as a tree page or as a free page according to
// what its owner said it is (SetKind). A page of no known kind is held as
// read until its kind is set.
//
// Changed ("dirty") pages are written back to their file when their room is
// needed, but only while their owner allows it (AllowWriteBack): pages may
// reach the disk ahead of a complete flush only once the file there is
// marked as being changed. A page that cannot be written back stays in
// memory, and Flush writes it later.
//
// Reading never makes room: every page read during one operation on a tree
// stays in memory until the owner calls Trim between operations, so that
// pointers to pages stay valid for the whole of an operation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/ntx_format.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace tillora::db {

class NtxPages;

class PagePool {
 public:
  // The budget of the index files of one work area.
  static constexpr size_t kDefaultBytes = size_t{14} << 20;

  explicit PagePool(size_t bytes = kDefaultBytes);
  PagePool(const PagePool&) = delete;
  PagePool& operator=(const PagePool&) = delete;

  size_t limit() const { return limit_; }
  // Bytes of the pages held now.
  size_t used() const { return used_; }

 private:
  friend class NtxPages;
  struct Slot {
    std::unique_ptr<char[]> bytes;  // nullptr while the slot is unused
    NtxPages* owner = nullptr;
    uint32_t page = 0;
    int32_t prev = -1;  // the list of slots in use, most recently used first
    int32_t next = -1;
    bool dirty = false;
    bool raw = false;  // as read from the file, not yet arranged
  };

  int32_t Take(NtxPages* owner, uint32_t page, size_t size);
  void Release(int32_t slot, size_t size);
  void Touch(int32_t slot) {
    if (slot != head_) MoveToFront(slot);
  }
  void MoveToFront(int32_t slot);
  void Unlink(int32_t slot);
  void PushFront(int32_t slot);
  // Drops least recently used pages until the pool is within its limit,
  // writing dirty ones back first; pages that cannot be written stay.
  void Trim();

  std::vector<Slot> slots_;
  std::vector<int32_t> unused_;
  int32_t head_ = -1;
  int32_t tail_ = -1;
  size_t limit_;
  size_t used_ = 0;
};

class NtxPages {
 public:
  enum class Kind : uint8_t { kUnknown, kTree, kFree };
  // Pages read ahead at most in one call.
  static constexpr uint32_t kReadAhead = 64;

  // `file` (named `name` in errors) must outlive this object.
  NtxPages(File& file, std::string name, const ntx::PageGeometry& g,
           std::shared_ptr<PagePool> pool);
  // Gives back every page (changes not yet written are lost).
  ~NtxPages();
  NtxPages(const NtxPages&) = delete;
  NtxPages& operator=(const NtxPages&) = delete;

  const std::string& name() const { return name_; }
  uint32_t count() const { return static_cast<uint32_t>(slot_of_.size()); }
  uint64_t OffsetOf(uint32_t no) const {
    return ntx::kHeaderSize + static_cast<uint64_t>(no) * static_cast<uint64_t>(g_.page_size);
  }

  // Forgets every page held and takes the file to hold `pages` pages, of
  // no known kind, as they are on disk.
  void Reset(uint32_t pages);
  // Page `no` (< count()), read when needed. IOError when it cannot be read,
  // Corruption naming the file when it is cut short or cannot be arranged.
  Status Get(uint32_t no, char** page) {
    if (no >= slot_of_.size()) return NoSuchPage(no);
    if (char* held = Held(no)) {
      *page = held;
      return Status::OK();
    }
    return Load(no, page);
  }
  // Page `no` when it is held and arranged; nullptr otherwise.
  char* Held(uint32_t no) {
    const int32_t s = slot_of_[no];
    if (s < 0 || pool_->slots_[s].raw) return nullptr;
    pool_->Touch(s);
    return pool_->slots_[s].bytes.get();
  }
  // A new page at the end, set up empty (InitPage), dirty and held.
  uint32_t Append();
  // REQUIRES: page `no` is held (got by Get or Append in this operation).
  void MarkDirty(uint32_t no);
  Kind kind(uint32_t no) const { return kinds_[no]; }
  void SetKind(uint32_t no, Kind kind) { kinds_[no] = kind; }

  // Whether any page changed since ClearModified (NoteChange: pages were
  // written to the file past the cache, by a build).
  bool modified() const { return modified_; }
  void ClearModified() { modified_ = false; }
  void NoteChange() { modified_ = true; }
  // Forgets which held pages were changed and writes none back any more: for
  // a tree that is given up.
  void DropChanges();
  void AllowWriteBack(bool on) { write_back_ = on; }
  // Writes every dirty page, adjacent ones together; then the file holds
  // every page as it is in memory.
  Status WriteDirty();
  // Makes room in the pool down to its limit (see the top of this file).
  void Trim() { pool_->Trim(); }

 private:
  friend class PagePool;
  Status Load(uint32_t no, char** page);
  Status NoSuchPage(uint32_t no) const;
  Status Arrange(uint32_t no, char* bytes);
  // Called by the pool to make room: writes a dirty page, when allowed.
  bool WriteBack(uint32_t no, const char* bytes);
  void Forget(uint32_t no) { slot_of_[no] = -1; }

  File& file_;
  std::string name_;
  ntx::PageGeometry g_;
  std::shared_ptr<PagePool> pool_;
  std::vector<int32_t> slot_of_;  // page -> slot of the pool, -1 when not held
  std::vector<Kind> kinds_;
  uint32_t last_read_ = UINT32_MAX;  // the last page read from the file
  std::string block_;                // what was read last
  bool modified_ = false;
  bool write_back_ = false;
};

}  // namespace tillora::db
