// Bulk loading: the tree is laid out bottom-up from sorted entries in one pass.
//
// The shape is fixed first. With F = max keys + 1 children per page, N entries
// need P0 = ceil((N + 1) / F) leaves (one leaf when N fits a page), and level
// L + 1 needs ceil(P(L) / F) pages for the P(L) pages below it, up to a single
// root. Level 0 keeps N - (P0 - 1) entries, level L >= 1 keeps P(L-1) - P(L):
// one entry between each two neighbouring pages below. Each level's entries are
// shared out evenly over its pages, so every page but the root is at least
// half full.
//
// The entries then stream through the levels: an entry goes into the open page
// of level 0; when that page already has its share, the page is finished (it
// gets the next page number) and the entry moves up a level, with the finished
// page as its left child. Pages are therefore numbered, and later written, in
// the order they are finished, which is the order of the file.
#include <algorithm>
#include <cstring>
#include <vector>

#include "data/engine/ntx_tree.h"

namespace tillora::db {

void NtxTree::SortForBuild(std::vector<EntryRef>* entries) const {
  // Sorting on the first 16 key bytes held as two numbers keeps most
  // comparisons away from the keys themselves, which lie all over memory.
  struct Item {
    uint64_t head[2];
    EntryRef entry;
  };
  const size_t ks = static_cast<size_t>(g_.key_size);
  const size_t head_len = std::min<size_t>(ks, 16);
  std::vector<Item> items;
  items.reserve(entries->size());
  for (const EntryRef& e : *entries) {
    Item item{{0, 0}, e};
    for (size_t i = 0; i < 16; ++i) {
      uint64_t& h = item.head[i / 8];
      h = h << 8 | (i < head_len ? static_cast<unsigned char>(e.key[i]) : 0);
    }
    if (descending_) item.head[0] = ~item.head[0], item.head[1] = ~item.head[1];
    items.push_back(item);
  }
  std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
    if (a.head[0] != b.head[0]) return a.head[0] < b.head[0];
    if (a.head[1] != b.head[1]) return a.head[1] < b.head[1];
    if (ks > 16) {
      int c = std::memcmp(a.entry.key + 16, b.entry.key + 16, ks - 16);
      if (c != 0) return (descending_ ? -c : c) < 0;
    }
    return a.entry.recno < b.entry.recno;
  });
  entries->clear();
  for (const Item& item : items) {
    if (!entries->empty()) {
      const EntryRef& last = entries->back();
      if (std::memcmp(last.key, item.entry.key, ks) == 0 &&
          (unique_ || last.recno == item.entry.recno)) {
        continue;
      }
    }
    entries->push_back(item.entry);
  }
}

void NtxTree::Build(const std::vector<EntryRef>& sorted) {
  Reset(0);
  const uint64_t n = sorted.size();
  const uint64_t fan = static_cast<uint64_t>(g_.max_keys) + 1;
  const size_t isz = static_cast<size_t>(g_.item_size());

  std::vector<uint64_t> pages_on;  // pages on each level, leaves first
  uint64_t p = n <= static_cast<uint64_t>(g_.max_keys) ? 1 : (n + fan) / fan;
  pages_on.push_back(p);
  while (p > 1) {
    p = (p + fan - 1) / fan;
    pages_on.push_back(p);
  }

  struct Level {
    uint64_t keys = 0;   // entries this level keeps
    uint64_t pages = 0;  // pages on this level
    uint64_t page = 0;   // the page being filled
    int count = 0;       // its entries so far
    int share = 0;       // its share of `keys`
    std::vector<char> items;
    void NextShare() { share = static_cast<int>(keys / pages + (page < keys % pages ? 1 : 0)); }
  };
  std::vector<Level> levels(pages_on.size());
  for (size_t l = 0; l < levels.size(); ++l) {
    Level& lv = levels[l];
    lv.pages = pages_on[l];
    lv.keys = l == 0 ? n - (pages_on[0] - 1) : pages_on[l - 1] - pages_on[l];
    lv.items.assign(static_cast<size_t>(g_.max_keys + 1) * isz, '\0');
    lv.NextShare();
  }

  // Finishes the open page of a level with `right` as its last child.
  auto finish = [&](Level& lv, uint32_t right) {
    char* last = lv.items.data() + lv.count * isz;
    ntx::PutU32(last, right);
    ClearEntry(last);
    uint32_t no = AppendPage();
    ntx::PageView v = View(no);
    std::memcpy(v.items(), lv.items.data(), static_cast<size_t>(lv.count + 1) * isz);
    v.set_count(lv.count);
    MarkDirty(no);
    ++lv.page;
    lv.count = 0;
    if (lv.page < lv.pages) lv.NextShare();
    return static_cast<uint32_t>(OffsetOf(no));
  };

  for (const EntryRef& e : sorted) {
    uint32_t left = 0;
    for (Level* lv = levels.data();; ++lv) {
      if (lv->count < lv->share) {
        char* item = lv->items.data() + lv->count * isz;
        ntx::PutU32(item, left);
        ntx::PutU32(item + 4, e.recno);
        std::memcpy(item + 8, e.key, static_cast<size_t>(g_.key_size));
        ++lv->count;
        break;
      }
      left = finish(*lv, left);
    }
  }
  uint32_t last = 0;
  for (Level& lv : levels) last = finish(lv, last);

  root_ = last;
  height_ = static_cast<int>(levels.size());
  entries_ = n;
  for (const EntryRef& e : sorted) max_recno_ = std::max(max_recno_, e.recno);
}

}  // namespace tillora::db
