#include "data/engine/ntx_tree.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace tillora::db {

using ntx::GetU16;
using ntx::GetU32;
using ntx::PageView;
using ntx::PutU32;

NtxTree::NtxTree(const ntx::PageGeometry& g, bool unique, bool descending)
    : g_(g), unique_(unique), descending_(descending) {
  // Room for two pages' items: a split sees one page and one more entry, a
  // rebalance two pages and the key between them.
  scratch_.resize(static_cast<size_t>(2 * g_.max_keys + 2) * g_.item_size());
}

// ---- Pages

char* NtxTree::Run(uint32_t first, uint32_t* n) const {
  uint32_t in_chunk = kPagesPerChunk - first % kPagesPerChunk;
  *n = std::min({*n, in_chunk, page_count_ - first});
  return page(first);
}

void NtxTree::Reset(uint32_t pages) {
  chunks_.clear();
  dirty_.clear();
  root_ = free_ = 0;
  entries_ = 0;
  height_ = 0;
  max_recno_ = 0;
  const size_t chunk_bytes = kPagesPerChunk * static_cast<size_t>(g_.page_size);
  for (uint32_t i = 0; i < pages; i += kPagesPerChunk) {
    chunks_.emplace_back(new char[chunk_bytes]);
  }
  page_count_ = pages;
  is_dirty_.assign(pages, false);
}

uint32_t NtxTree::AppendPage() {
  if (page_count_ == chunks_.size() * kPagesPerChunk) {
    chunks_.emplace_back(new char[kPagesPerChunk * static_cast<size_t>(g_.page_size)]);
  }
  uint32_t no = page_count_++;
  is_dirty_.push_back(false);
  ntx::InitPage(page(no), g_);
  return no;
}

uint32_t NtxTree::AllocPage() {
  uint32_t no;
  if (free_ != 0) {
    no = PageOf(free_);
    free_ = View(no).child(0);
    ntx::InitPage(page(no), g_);
  } else {
    no = AppendPage();
  }
  MarkDirty(no);
  return no;
}

void NtxTree::FreePage(uint32_t no) {
  ntx::InitPage(page(no), g_);
  View(no).set_child(0, free_);
  free_ = static_cast<uint32_t>(OffsetOf(no));
  MarkDirty(no);
}

void NtxTree::MarkDirty(uint32_t no) {
  if (!is_dirty_[no]) {
    is_dirty_[no] = true;
    dirty_.push_back(no);
  }
}

void NtxTree::ClearDirty() {
  for (uint32_t no : dirty_) is_dirty_[no] = false;
  dirty_.clear();
}

bool NtxTree::IsPageOffset(uint32_t offset) const {
  if (offset < static_cast<uint32_t>(ntx::kHeaderSize)) return false;
  uint32_t rel = offset - ntx::kHeaderSize;
  return rel % static_cast<uint32_t>(g_.page_size) == 0 &&
         rel / static_cast<uint32_t>(g_.page_size) < page_count_;
}

// ---- Order

int NtxTree::CompareKeys(const char* a, const char* b) const {
  int c = std::memcmp(a, b, static_cast<size_t>(g_.key_size));
  return descending_ ? -c : c;
}

int NtxTree::Compare(const char* a_key, uint32_t a_recno, const char* b_key,
                     uint32_t b_recno) const {
  int c = CompareKeys(a_key, b_key);
  if (c != 0) return c;
  return a_recno < b_recno ? -1 : (a_recno > b_recno ? 1 : 0);
}

// ---- Searching

template <typename Before>
void NtxTree::Descend(Before before, Path* path) const {
  path->depth = 0;
  uint32_t no = PageOf(root_);
  for (;;) {
    PageView v = View(no);
    int lo = 0, hi = v.count();
    while (lo < hi) {
      int mid = (lo + hi) / 2;
      if (before(v, mid)) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    path->steps[path->depth++] = Step{no, lo};
    if (v.leaf()) return;
    no = PageOf(v.child(lo));
  }
}

bool NtxTree::Settle(Path* path) const {
  while (path->depth > 0) {
    const Step& s = path->steps[path->depth - 1];
    if (s.index < View(s.page).count()) return true;
    --path->depth;
  }
  return false;
}

void NtxTree::DescendLeftmost(uint32_t no, Path* path) const {
  for (;;) {
    PageView v = View(no);
    path->steps[path->depth++] = Step{no, 0};
    if (v.leaf()) return;
    no = PageOf(v.child(0));
  }
}

void NtxTree::DescendRightmost(uint32_t no, Path* path) const {
  for (;;) {
    PageView v = View(no);
    if (v.leaf()) {
      path->steps[path->depth++] = Step{no, v.count() - 1};
      return;
    }
    path->steps[path->depth++] = Step{no, v.count()};
    no = PageOf(v.child(v.count()));
  }
}

bool NtxTree::First(Path* path) const {
  path->depth = 0;
  DescendLeftmost(PageOf(root_), path);
  return View(path->steps[0].page).count() > 0;
}

bool NtxTree::Last(Path* path) const {
  path->depth = 0;
  if (View(PageOf(root_)).count() == 0) return false;
  DescendRightmost(PageOf(root_), path);
  return true;
}

bool NtxTree::Next(Path* path) const {
  Step& s = path->steps[path->depth - 1];
  PageView v = View(s.page);
  if (!v.leaf()) {
    ++s.index;
    DescendLeftmost(PageOf(v.child(s.index)), path);
    return true;
  }
  if (++s.index < v.count()) return true;
  --path->depth;
  return Settle(path);
}

bool NtxTree::Prev(Path* path) const {
  Step& s = path->steps[path->depth - 1];
  PageView v = View(s.page);
  if (!v.leaf()) {
    DescendRightmost(PageOf(v.child(s.index)), path);
    return true;
  }
  if (s.index > 0) {
    --s.index;
    return true;
  }
  while (--path->depth > 0) {
    Step& up = path->steps[path->depth - 1];
    if (up.index > 0) {
      --up.index;
      return true;
    }
  }
  return false;
}

bool NtxTree::LowerBound(const char* key, uint32_t recno, Path* path) const {
  Descend([&](const PageView& v, int i) { return Compare(v.key(i), v.recno(i), key, recno) < 0; },
          path);
  return Settle(path);
}

bool NtxTree::SeekPrefix(std::string_view prefix, Path* path) const {
  size_t len = std::min(prefix.size(), static_cast<size_t>(g_.key_size));
  Descend(
      [&](const PageView& v, int i) {
        int c = std::memcmp(v.key(i), prefix.data(), len);
        return (descending_ ? -c : c) < 0;
      },
      path);
  return Settle(path);
}

bool NtxTree::Contains(const char* key, uint32_t recno) const {
  Path path;
  return LowerBound(key, recno, &path) && Compare(KeyAt(path), RecnoAt(path), key, recno) == 0;
}

const char* NtxTree::KeyAt(const Path& path) const {
  const Step& s = path.steps[path.depth - 1];
  return View(s.page).key(s.index);
}

uint32_t NtxTree::RecnoAt(const Path& path) const {
  const Step& s = path.steps[path.depth - 1];
  return View(s.page).recno(s.index);
}

// ---- Changes

void NtxTree::ItemsInsert(char* items, int n, int pos, const char* entry, uint32_t right) const {
  const size_t isz = static_cast<size_t>(g_.item_size());
  char* at = items + pos * isz;
  // Items pos ... n (n being the last child) move up one; item pos keeps its
  // child, which is the new entry's left child.
  std::memmove(at + isz, at, static_cast<size_t>(n + 1 - pos) * isz);
  std::memcpy(at + 4, entry, isz - 4);
  PutU32(at + isz, right);
}

void NtxTree::ClearEntry(char* item) const {
  std::memset(item + 4, 0, static_cast<size_t>(g_.item_size()) - 4);
}

void NtxTree::ItemsErase(char* items, int n, int pos) const {
  const size_t isz = static_cast<size_t>(g_.item_size());
  char* at = items + pos * isz;
  uint32_t left = GetU32(at);
  std::memmove(at, at + isz, static_cast<size_t>(n - pos) * isz);
  PutU32(at, left);
}

bool NtxTree::Insert(const char* key, uint32_t recno) {
  Path path;
  const uint32_t target = unique_ ? 0 : recno;
  Descend([&](const PageView& v, int i) { return Compare(v.key(i), v.recno(i), key, target) < 0; },
          &path);
  Path next = path;
  if (Settle(&next)) {
    const char* k = KeyAt(next);
    bool present = unique_ ? CompareKeys(k, key) == 0 : Compare(k, RecnoAt(next), key, recno) == 0;
    if (present) return false;
  }

  const size_t isz = static_cast<size_t>(g_.item_size());
  char entry[4 + ntx::kMaxKeySize];
  PutU32(entry, recno);
  std::memcpy(entry + 4, key, static_cast<size_t>(g_.key_size));
  uint32_t right = 0;
  for (int level = path.depth - 1;; --level) {
    const Step& s = path.steps[level];
    PageView v = View(s.page);
    const int n = v.count();
    MarkDirty(s.page);
    if (n < g_.max_keys) {
      ItemsInsert(v.items(), n, s.index, entry, right);
      v.set_count(n + 1);
      break;
    }
    // Split: the lower half stays, the upper half moves to a new page and the
    // entry between them goes up to the parent.
    char* all = scratch_.data();
    std::memcpy(all, v.items(), static_cast<size_t>(n + 1) * isz);
    ItemsInsert(all, n, s.index, entry, right);
    const int m = n + 1, mid = m / 2;
    uint32_t r = AllocPage();
    PageView rv = View(r);
    std::memcpy(v.items(), all, static_cast<size_t>(mid + 1) * isz);
    v.set_count(mid);
    ClearEntry(v.item(mid));
    std::memcpy(rv.items(), all + (mid + 1) * isz, static_cast<size_t>(m - mid) * isz);
    rv.set_count(m - mid - 1);
    std::memcpy(entry, all + mid * isz + 4, isz - 4);
    right = static_cast<uint32_t>(OffsetOf(r));
    if (level == 0) {
      uint32_t top = AllocPage();
      PageView q = View(top);
      q.set_child(0, static_cast<uint32_t>(OffsetOf(s.page)));
      std::memcpy(q.item(0) + 4, entry, isz - 4);
      q.set_child(1, right);
      q.set_count(1);
      root_ = static_cast<uint32_t>(OffsetOf(top));
      ++height_;
      break;
    }
  }
  ++entries_;
  max_recno_ = std::max(max_recno_, recno);
  return true;
}

bool NtxTree::Remove(const char* key, uint32_t recno) {
  Path path;
  if (!LowerBound(key, recno, &path) || Compare(KeyAt(path), RecnoAt(path), key, recno) != 0) {
    return false;
  }
  const size_t isz = static_cast<size_t>(g_.item_size());
  const Step& found = path.steps[path.depth - 1];
  PageView fv = View(found.page);
  if (!fv.leaf()) {
    // An entry in a branch page gives way to the one before it, which is the
    // last of a leaf.
    DescendRightmost(PageOf(fv.child(found.index)), &path);
    const Step& pred = path.steps[path.depth - 1];
    std::memcpy(fv.item(found.index) + 4, View(pred.page).item(pred.index) + 4, isz - 4);
    MarkDirty(found.page);
  }
  int level = path.depth - 1;
  const Step& at = path.steps[level];
  PageView lv = View(at.page);
  ItemsErase(lv.items(), lv.count(), at.index);
  lv.set_count(lv.count() - 1);
  MarkDirty(at.page);
  --entries_;
  while (level > 0 && View(path.steps[level].page).count() < half_keys()) {
    if (!Rebalance(&path, level)) break;
    --level;
  }
  return true;
}

bool NtxTree::Rebalance(Path* path, int level) {
  const size_t isz = static_cast<size_t>(g_.item_size());
  const Step& up = path->steps[level - 1];
  PageView q = View(up.page);
  const int s = up.index > 0 ? up.index - 1 : 0;  // the key between left and right
  const uint32_t ln = PageOf(q.child(s)), rn = PageOf(q.child(s + 1));
  PageView lv = View(ln), rv = View(rn);
  const int nl = lv.count(), nr = rv.count();
  MarkDirty(up.page);
  MarkDirty(ln);
  if (nl + nr + 1 <= g_.max_keys) {
    // Merge: left takes the key between them and all of right.
    std::memcpy(lv.item(nl) + 4, q.item(s) + 4, isz - 4);
    std::memcpy(lv.item(nl + 1), rv.items(), static_cast<size_t>(nr + 1) * isz);
    lv.set_count(nl + nr + 1);
    const int qn = q.count();
    ItemsErase(q.items(), qn, s);
    q.set_count(qn - 1);
    FreePage(rn);
    if (level == 1 && qn == 1) {
      // The root lost its last key: the merged page becomes the root.
      FreePage(up.page);
      root_ = static_cast<uint32_t>(OffsetOf(ln));
      --height_;
      return false;
    }
    return true;
  }
  // Share out the keys of both pages and the one between them evenly.
  MarkDirty(rn);
  char* all = scratch_.data();
  std::memcpy(all, lv.items(), static_cast<size_t>(nl + 1) * isz);
  std::memcpy(all + nl * isz + 4, q.item(s) + 4, isz - 4);
  std::memcpy(all + (nl + 1) * isz, rv.items(), static_cast<size_t>(nr + 1) * isz);
  const int t = nl + nr + 1, a = t / 2;
  std::memcpy(lv.items(), all, static_cast<size_t>(a + 1) * isz);
  lv.set_count(a);
  ClearEntry(lv.item(a));
  std::memcpy(rv.items(), all + (a + 1) * isz, static_cast<size_t>(t - a) * isz);
  rv.set_count(t - a - 1);
  std::memcpy(q.item(s) + 4, all + a * isz + 4, isz - 4);
  return false;
}

// ---- Checking

Status NtxTree::Adopt(uint32_t root, uint32_t free_page, std::string_view file) {
  root_ = root;
  free_ = free_page;
  return Walk(file, true);
}

Status NtxTree::Verify(std::string_view file) {
  return Walk(file, false);
}

Status NtxTree::Walk(std::string_view file, bool adopt) {
  auto bad = [&](const std::string& what) {
    return Status::Corruption(std::string(file) + ": " + what);
  };
  auto at = [&](uint32_t no) { return "page at offset " + std::to_string(OffsetOf(no)); };
  if (!IsPageOffset(root_)) {
    return bad("root page offset " + std::to_string(root_) + " is not a page of the file");
  }

  // Structure: every page once, children inside the file, leaves on one level.
  enum : uint8_t { kUnseen, kInTree, kFree };
  std::vector<uint8_t> seen(page_count_, kUnseen);
  const uint32_t root = PageOf(root_);
  std::vector<std::pair<uint32_t, int>> todo{{root, 1}};
  int leaf_depth = 0;
  while (!todo.empty()) {
    auto [no, depth] = todo.back();
    todo.pop_back();
    if (depth > kMaxHeight)
      return bad("the tree is more than " + std::to_string(kMaxHeight) + " levels deep");
    if (seen[no] != kUnseen) return bad(at(no) + " is reached twice");
    seen[no] = kInTree;
    if (adopt) TILLORA_RETURN_IF_ERROR(ntx::NormalizePage(page(no), g_, file, OffsetOf(no)));
    PageView v = View(no);
    const int n = v.count();
    if (n > g_.max_keys) return bad(at(no) + " holds " + std::to_string(n) + " keys");
    const bool leaf = v.leaf();
    if (n == 0 && (no != root || !leaf)) return bad(at(no) + " holds no keys");
    for (int i = 0; i <= n; ++i) {
      const uint32_t c = v.child(i);
      if ((c == 0) != leaf) return bad(at(no) + " mixes leaf and branch items");
      if (leaf) continue;
      if (!IsPageOffset(c)) {
        return bad(at(no) + " points to offset " + std::to_string(c) +
                   ", which is not a page of the file");
      }
      todo.emplace_back(PageOf(c), depth + 1);
    }
    if (leaf) {
      if (leaf_depth == 0) leaf_depth = depth;
      if (depth != leaf_depth) return bad("the leaves are not all on one level");
    }
  }

  // Order of the entries, and their record numbers.
  uint64_t count = 0;
  uint32_t max_recno = 0;
  Path path;
  auto no_record = [&] {
    return bad("entry " + std::to_string(count + 1) + " has record number 0");
  };
  if (First(&path)) {
    const char* prev_key = KeyAt(path);
    uint32_t prev_recno = RecnoAt(path);
    if (prev_recno == 0) return no_record();
    max_recno = prev_recno;
    count = 1;
    while (Next(&path)) {
      const char* key = KeyAt(path);
      const uint32_t recno = RecnoAt(path);
      if (recno == 0) return no_record();
      max_recno = std::max(max_recno, recno);
      const int c = CompareKeys(prev_key, key);
      if (c > 0) return bad("the keys are out of order at entry " + std::to_string(count + 1));
      if (c == 0 && unique_) return bad("a unique index holds a key twice");
      if (c == 0 && prev_recno >= recno) {
        return bad("entries with equal keys are not in record-number order");
      }
      prev_key = key;
      prev_recno = recno;
      ++count;
    }
  }

  // The free list: pages outside the tree, each once.
  for (uint32_t f = free_; f != 0;) {
    if (!IsPageOffset(f)) {
      return bad("free page offset " + std::to_string(f) + " is not a page of the file");
    }
    const uint32_t no = PageOf(f);
    if (seen[no] == kInTree) return bad(at(no) + " is in the tree and on the free list");
    if (seen[no] == kFree) return bad("the free page list runs in a circle");
    seen[no] = kFree;
    if (adopt) {
      // The link is in the child field of the item that offset 0 locates.
      char* p = page(no);
      const int item0 = GetU16(p + 2);
      if (item0 < g_.items_offset() || item0 > g_.page_size - g_.item_size()) {
        return bad("free " + at(no) + " has an impossible item offset");
      }
      f = GetU32(p + item0);
      ntx::InitPage(p, g_);
      View(no).set_child(0, f);
    } else {
      f = View(no).child(0);
    }
  }

  if (adopt) {
    entries_ = count;
    height_ = leaf_depth;
    max_recno_ = max_recno;
  } else if (count != entries_ || leaf_depth != height_) {
    return bad("holds " + std::to_string(count) + " entries on " + std::to_string(leaf_depth) +
               " levels, where " + std::to_string(entries_) + " on " + std::to_string(height_) +
               " were counted");
  }
  return Status::OK();
}

NtxStats NtxTree::Stats() const {
  NtxStats s;
  s.height = height_;
  s.entries = entries_;
  s.file_size = OffsetOf(page_count_);
  const uint32_t root = PageOf(root_);
  std::vector<uint32_t> todo{root};
  bool first = true;
  while (!todo.empty()) {
    uint32_t no = todo.back();
    todo.pop_back();
    PageView v = View(no);
    ++s.pages;
    if (no != root) {
      s.min_keys = first ? v.count() : std::min(s.min_keys, v.count());
      first = false;
    }
    if (!v.leaf()) {
      for (int i = 0; i <= v.count(); ++i) todo.push_back(PageOf(v.child(i)));
    }
  }
  for (uint32_t f = free_; f != 0; f = View(PageOf(f)).child(0)) ++s.free_pages;
  return s;
}

}  // namespace tillora::db
