/*
 * Keeps index pages in memory slots that several files share, and moves them between slots and
 * files. NtxPages maps a page number to a slot in slot_of_, while the slot names its owner and
 * page, so both sides change together when a page comes or goes. Load fills slots, past the limit
 * if need be; Trim, run between operations, takes pages off the old end of the list and calls back
 * into each owner to write and forget them. WriteDirty instead writes all changed pages of one
 * file and keeps them held.
 */
#include "data/engine/ntx_pages.h"

#include <algorithm>
#include <cstring>

#include "data/engine/write_block.h"

namespace tillora::db {

// ---- PagePool

PagePool::PagePool(size_t bytes) : limit_(bytes) {}

// Growing slots_ can move the slots, so a Slot reference must not be kept across this call. The
// page bytes are allocated on their own and stay where they are.
int32_t PagePool::Take(NtxPages* owner, uint32_t page, size_t size) {
  int32_t s;
  if (!unused_.empty()) {
    s = unused_.back();
    unused_.pop_back();
  } else {
    s = static_cast<int32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[s];
  slot.bytes.reset(new char[size]);
  slot.owner = owner;
  slot.page = page;
  slot.dirty = false;
  slot.raw = false;
  PushFront(s);
  used_ += size;
  return s;
}

// size must be what Take was given, or used_ drifts. The owner's slot_of_ is left alone here: Trim
// calls Forget for it, and Reset refills the whole map.
void PagePool::Release(int32_t s, size_t size) {
  Unlink(s);
  Slot& slot = slots_[s];
  slot.bytes.reset();
  slot.owner = nullptr;
  unused_.push_back(s);
  used_ -= size;
}

void PagePool::Unlink(int32_t s) {
  Slot& slot = slots_[s];
  if (slot.prev >= 0) {
    slots_[slot.prev].next = slot.next;
  } else {
    head_ = slot.next;
  }
  if (slot.next >= 0) {
    slots_[slot.next].prev = slot.prev;
  } else {
    tail_ = slot.prev;
  }
  slot.prev = slot.next = -1;
}

void PagePool::PushFront(int32_t s) {
  Slot& slot = slots_[s];
  slot.prev = -1;
  slot.next = head_;
  if (head_ >= 0) slots_[head_].prev = s;
  head_ = s;
  if (tail_ < 0) tail_ = s;
}

void PagePool::MoveToFront(int32_t s) {
  Unlink(s);
  PushFront(s);
}

void PagePool::Trim() {
  for (int32_t s = tail_; s >= 0 && used_ > limit_;) {
    const int32_t before = slots_[s].prev;
    Slot& slot = slots_[s];
    NtxPages& owner = *slot.owner;
    // WriteBack looks the slot up in slot_of_, so Forget has to come after it. A page that cannot
    // be written is passed over and the walk goes on to newer ones.
    if (!slot.dirty || owner.WriteBack(slot.page, slot.bytes.get())) {
      owner.Forget(slot.page);
      Release(s, static_cast<size_t>(owner.g_.page_size));
    }
    s = before;
  }
}

// ---- NtxPages

NtxPages::NtxPages(File& file, std::string name, const ntx::PageGeometry& g,
                   std::shared_ptr<PagePool> pool)
    : file_(file), name_(std::move(name)), g_(g), pool_(std::move(pool)) {}

NtxPages::~NtxPages() {
  Reset(0);
}

void NtxPages::Reset(uint32_t pages) {
  for (int32_t s : slot_of_) {
    if (s >= 0) pool_->Release(s, static_cast<size_t>(g_.page_size));
  }
  slot_of_.assign(pages, -1);
  kinds_.assign(pages, Kind::kUnknown);
  last_read_ = UINT32_MAX;
}

Status NtxPages::NoSuchPage(uint32_t no) const {
  return Status::Corruption(name_ + ": a page offset " + std::to_string(OffsetOf(no)) +
                            " lies past the end of the file");
}

Status NtxPages::Arrange(uint32_t no, char* bytes) {
  switch (kinds_[no]) {
    case Kind::kTree:
      return ntx::NormalizePage(bytes, g_, name_, OffsetOf(no));
    case Kind::kFree:
      return ntx::NormalizeFreePage(bytes, g_, name_, OffsetOf(no));
    case Kind::kUnknown:
      break;
  }
  return Status::OK();
}

Status NtxPages::Load(uint32_t no, char** page) {
  const size_t ps = static_cast<size_t>(g_.page_size);
  int32_t s = slot_of_[no];
  if (s < 0) {
    // A page right after the last one read begins (or continues) a walk in
    // file order: read on ahead, as far as the pool has room to spare.
    uint32_t run = 1;
    if (last_read_ != UINT32_MAX && no == last_read_ + 1) {
      // With 1024-byte pages and the default budget, a quarter of the pool is 3584 pages, so
      // kReadAhead decides: after page 9, asking for page 10 reads up to page 73.
      const uint32_t room = static_cast<uint32_t>(std::max<size_t>(1, pool_->limit() / ps / 4));
      run = std::min({kReadAhead, room, count() - no});
    }
    block_.resize(run * ps);
    size_t got = 0;
    TILLORA_RETURN_IF_ERROR(file_.ReadAt(OffsetOf(no), block_.size(), block_.data(), &got));
    if (got < ps) {
      return Status::Corruption(name_ + ": the file ends inside the page at offset " +
                                std::to_string(OffsetOf(no)));
    }
    run = static_cast<uint32_t>(got / ps);
    for (uint32_t i = 0; i < run; ++i) {
      if (slot_of_[no + i] >= 0) continue;  // held already, perhaps changed
      const int32_t t = pool_->Take(this, no + i, ps);
      std::memcpy(pool_->slots_[t].bytes.get(), block_.data() + i * ps, ps);
      pool_->slots_[t].raw = true;
      slot_of_[no + i] = t;
    }
    // Set to the end of the run, so that a walk reaching the page after it reads ahead again.
    last_read_ = no + run - 1;
    s = slot_of_[no];
  }
  PagePool::Slot& slot = pool_->slots_[s];
  pool_->Touch(s);
  // A page read before its kind was set is arranged here, on the first Get after SetKind. Until
  // then Held refuses it and each Get comes through Load.
  if (slot.raw && kinds_[no] != Kind::kUnknown) {
    TILLORA_RETURN_IF_ERROR(Arrange(no, slot.bytes.get()));
    slot.raw = false;
  }
  *page = slot.bytes.get();
  return Status::OK();
}

uint32_t NtxPages::Append() {
  const uint32_t no = count();
  slot_of_.push_back(-1);
  kinds_.push_back(Kind::kTree);
  const int32_t s = pool_->Take(this, no, static_cast<size_t>(g_.page_size));
  slot_of_[no] = s;
  ntx::InitPage(pool_->slots_[s].bytes.get(), g_);
  MarkDirty(no);
  return no;
}

void NtxPages::MarkDirty(uint32_t no) {
  pool_->slots_[slot_of_[no]].dirty = true;
  modified_ = true;
}

void NtxPages::DropChanges() {
  for (int32_t s : slot_of_) {
    if (s >= 0) pool_->slots_[s].dirty = false;
  }
  write_back_ = false;
}

bool NtxPages::WriteBack(uint32_t no, const char* bytes) {
  if (!write_back_) return false;
  // The error is dropped here: the page stays dirty, and WriteDirty tries it again and reports its
  // own result.
  if (!file_.WriteAt(OffsetOf(no), std::string_view(bytes, static_cast<size_t>(g_.page_size)))
           .ok()) {
    return false;
  }
  pool_->slots_[slot_of_[no]].dirty = false;
  return true;
}

Status NtxPages::WriteDirty() {
  // The pages held are few (the pool's share), the pages of the file may be
  // many: a pass over the map finds the dirty ones in file order.
  std::vector<uint32_t> pages;
  for (uint32_t no = 0; no < count(); ++no) {
    const int32_t s = slot_of_[no];
    if (s >= 0 && pool_->slots_[s].dirty) pages.push_back(no);
  }
  const size_t ps = static_cast<size_t>(g_.page_size);
  const size_t most = std::max<size_t>(1, kWriteBlockBytes / ps);  // pages in one write
  std::string run;
  // If most is at least 3, dirty pages 3, 4, 5 and 9 go out as two writes, 3 to 5 and then 9.
  for (size_t i = 0; i < pages.size();) {
    size_t n = 1;
    while (i + n < pages.size() && n < most && pages[i + n] == pages[i] + n) ++n;
    run.clear();
    for (size_t k = 0; k < n; ++k) {
      run.append(pool_->slots_[slot_of_[pages[i + k]]].bytes.get(), ps);
    }
    TILLORA_RETURN_IF_ERROR(file_.WriteAt(OffsetOf(pages[i]), run));
    // Cleared after the write has succeeded, so the pages of a failed run stay dirty for another
    // try.
    for (size_t k = 0; k < n; ++k) pool_->slots_[slot_of_[pages[i + k]]].dirty = false;
    i += n;
  }
  return Status::OK();
}

}  // namespace tillora::db
