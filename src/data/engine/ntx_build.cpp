/*
 * Streams sorted entries into a tree whose shape the constructor has already worked out from their
 * number. Add fills the open leaf and passes an entry upwards when a page has its share;
 * FinishPage numbers the full page and appends it to block_, which WriteBlock hands to the sink.
 * Finish must come last, to close the page still open on each level.
 */
#include "data/engine/ntx_build.h"

#include <algorithm>
#include <cstring>

namespace tillora::db {

NtxBuilder::NtxBuilder(const ntx::PageGeometry& g, uint64_t entries, Sink sink)
    : g_(g), sink_(std::move(sink)) {
  const uint64_t fan = static_cast<uint64_t>(g_.max_keys) + 1;
  std::vector<uint64_t> pages_on;  // pages on each level, leaves first
  // The division gives ceil((entries + 1) / fan). With 4 keys a page and 12 entries that is 17 / 5
  // = 3 leaves, which keep 10 entries in shares of 4, 3 and 3; the other 2 go to the root. No
  // entries still make one empty leaf.
  uint64_t p = entries <= static_cast<uint64_t>(g_.max_keys) ? 1 : (entries + fan) / fan;
  pages_on.push_back(p);
  while (p > 1) {
    p = (p + fan - 1) / fan;
    pages_on.push_back(p);
  }
  levels_.resize(pages_on.size());
  for (size_t l = 0; l < levels_.size(); ++l) {
    Level& lv = levels_[l];
    lv.pages = pages_on[l];
    lv.keys = l == 0 ? entries - (pages_on[0] - 1) : pages_on[l - 1] - pages_on[l];
    lv.items.assign(static_cast<size_t>(g_.max_keys + 1) * g_.item_size(), '\0');
    lv.NextShare();
  }
  block_.reserve(kBlockBytes);
}

Status NtxBuilder::WriteBlock() {
  if (block_.empty()) return Status::OK();
  TILLORA_RETURN_IF_ERROR(sink_(block_first_, block_));
  // pages_ already counts the pages just written, so it is the number of the next page to enter
  // the block.
  block_first_ = pages_;
  block_.clear();
  return Status::OK();
}

Result<uint32_t> NtxBuilder::FinishPage(Level& lv, uint32_t right) {
  const size_t isz = static_cast<size_t>(g_.item_size());
  // The item after the last entry carries only the last child (readers take
  // a record number there for an entry, so it is zero).
  char* last = lv.items.data() + lv.count * isz;
  std::memset(last, 0, isz);
  ntx::PutU32(last, right);
  const size_t at = block_.size();
  block_.resize(at + static_cast<size_t>(g_.page_size));
  char* page = block_.data() + at;
  ntx::InitPage(page, g_);
  ntx::PageView v(page, g_);
  std::memcpy(v.items(), lv.items.data(), static_cast<size_t>(lv.count + 1) * isz);
  v.set_count(lv.count);
  const uint32_t no = pages_++;
  ++lv.page;
  lv.count = 0;
  if (lv.page < lv.pages) lv.NextShare();
  // The block is written out as soon as another page would take it past kBlockBytes.
  if (block_.size() + static_cast<size_t>(g_.page_size) > kBlockBytes) {
    TILLORA_RETURN_IF_ERROR(WriteBlock());
  }
  return static_cast<uint32_t>(ntx::kHeaderSize +
                               static_cast<uint64_t>(no) * static_cast<uint64_t>(g_.page_size));
}

Status NtxBuilder::Add(const char* key, uint32_t recno) {
  const size_t isz = static_cast<size_t>(g_.item_size());
  uint32_t left = 0;
  // The climb has no bound of its own: it stops because the shares add up to the promised number
  // of entries. In the 12-entry example, entry 5 finds the first leaf full, closes it and lands in
  // the root with that leaf as its left child.
  for (Level* lv = levels_.data();; ++lv) {
    if (lv->count < lv->share) {
      char* item = lv->items.data() + lv->count * isz;
      ntx::PutU32(item, left);
      ntx::PutU32(item + 4, recno);
      std::memcpy(item + 8, key, static_cast<size_t>(g_.key_size));
      ++lv->count;
      break;
    }
    Result<uint32_t> finished = FinishPage(*lv, left);
    if (!finished.ok()) return finished.status();
    left = *finished;
  }
  ++added_;
  max_recno_ = std::max(max_recno_, recno);
  return Status::OK();
}

Status NtxBuilder::Finish(BuiltTree* built) {
  uint32_t last = 0;
  // Working upwards, each closed page becomes the last child of the open page above it. The leaf
  // gets 0, and the last offset returned is the root's.
  for (Level& lv : levels_) {
    Result<uint32_t> finished = FinishPage(lv, last);
    if (!finished.ok()) return finished.status();
    last = *finished;
  }
  TILLORA_RETURN_IF_ERROR(WriteBlock());
  built->pages = pages_;
  built->root = last;
  built->height = static_cast<int>(levels_.size());
  built->entries = added_;
  built->max_recno = max_recno_;
  return Status::OK();
}

}  // namespace tillora::db
