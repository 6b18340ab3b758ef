/*
 * Keeps a B-tree of fixed-size entries, each a record number and a key, in which branch pages hold
 * entries of their own and not copies of leaf keys. Searches go down from root_ and record each
 * page and index in a Path; Settle, Next and Prev climb back along it, and Insert and Remove use
 * it to carry splits and merges upward. Emptied pages go to a free list linked through child 0 and
 * are reused from there. Pages stay in memory during a search or change; Walk and Stats trim as
 * they go, and so fetch pages again.
 */
#include "data/engine/ntx_tree.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace tillora::db {

using ntx::GetU32;
using ntx::PageView;
using ntx::PutU32;
using Kind = NtxPages::Kind;

namespace {

// memcmp's sign for keys, eight bytes at a time: searches compare keys many
// times per page, and most keys differ in their first eight bytes.
inline int CompareBytes(const char* a, const char* b, size_t n) {
  for (; n >= 8; a += 8, b += 8, n -= 8) {
    uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    // On a little-endian machine the first byte in memory is the lowest of the integer. Swapping
    // makes it the highest, so that comparing integers gives the order of the bytes.
    if (x != y) return __builtin_bswap64(x) < __builtin_bswap64(y) ? -1 : 1;
  }
  for (; n > 0; ++a, ++b, --n) {
    if (*a != *b) return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b) ? -1 : 1;
  }
  return 0;
}

}  // namespace

NtxTree::NtxTree(const ntx::PageGeometry& g, bool unique, bool descending, NtxPages& pages)
    : g_(g), unique_(unique), descending_(descending), pages_(pages) {
  // Room for two pages' items: a split sees one page and one more entry, a
  // rebalance two pages and the key between them.
  scratch_.resize(static_cast<size_t>(2 * g_.max_keys + 2) * g_.item_size());
}

// ---- Pages

Status NtxTree::View(uint32_t no, PageView* view) const {
  char* page = nullptr;
  TILLORA_RETURN_IF_ERROR(pages_.Get(no, &page));
  *view = PageView(page, g_);
  return Status::OK();
}

Status NtxTree::TooDeep() const {
  return Status::Corruption(pages_.name() + ": the tree is more than " +
                            std::to_string(kMaxHeight) + " levels deep");
}

bool NtxTree::IsPageOffset(uint32_t offset) const {
  // Checked before the subtraction, which would wrap around for a smaller offset. With a header
  // and pages of 1024 bytes each, 3072 is page 2, while 3000 is not the start of a page.
  if (offset < static_cast<uint32_t>(ntx::kHeaderSize)) return false;
  uint32_t rel = offset - ntx::kHeaderSize;
  return rel % static_cast<uint32_t>(g_.page_size) == 0 &&
         rel / static_cast<uint32_t>(g_.page_size) < page_count();
}

Result<uint32_t> NtxTree::AllocPage() {
  if (free_ == 0) return pages_.Append();
  const uint32_t no = PageOf(free_);
  PageView v;
  TILLORA_RETURN_IF_ERROR(View(no, &v));
  // The link has to be read before InitPage sets the page up anew, and the kind has to stay kFree
  // until View has read the page, since it decides how the bytes are arranged.
  free_ = v.child(0);
  ntx::InitPage(pages_.Held(no), g_);
  pages_.SetKind(no, Kind::kTree);
  pages_.MarkDirty(no);
  return no;
}

// The page must be held, and nothing may still be needed from it. It becomes the next one that
// AllocPage hands out.
void NtxTree::FreePage(uint32_t no) {
  ntx::InitPage(pages_.Held(no), g_);
  Held(no).set_child(0, free_);
  free_ = static_cast<uint32_t>(OffsetOf(no));
  pages_.SetKind(no, Kind::kFree);
  pages_.MarkDirty(no);
}

void NtxTree::TakeBuilt(const BuiltTree& built) {
  // Drops the cached pages of the old tree and sets the kinds to unknown, so the new kinds have to
  // be set after it.
  pages_.Reset(built.pages);
  for (uint32_t no = 0; no < built.pages; ++no) pages_.SetKind(no, Kind::kTree);
  root_ = built.root;
  free_ = 0;
  entries_ = built.entries;
  height_ = built.height;
  max_recno_ = built.max_recno;
}

// ---- Order

int NtxTree::CompareKeys(const char* a, const char* b) const {
  int c = CompareBytes(a, b, static_cast<size_t>(g_.key_size));
  return descending_ ? -c : c;
}

// Descending turns round the order of keys but not of record numbers: equal keys with records 5
// and 9 stand as 5, 9 either way.
int NtxTree::Compare(const char* a_key, uint32_t a_recno, const char* b_key,
                     uint32_t b_recno) const {
  int c = CompareKeys(a_key, b_key);
  if (c != 0) return c;
  return a_recno < b_recno ? -1 : (a_recno > b_recno ? 1 : 0);
}

// ---- Searching

template <typename Before>
Status NtxTree::Descend(Before before, Path* path) const {
  // before must hold for the entries up to some point and for none after it; lo ends as the number
  // of those entries, which is also the child to go down to. The descent goes on to a leaf even
  // past a match in a branch page. The leaf's index may then equal its count, and Settle finds the
  // entry.
  path->depth = 0;
  uint32_t no = PageOf(root_);
  for (;;) {
    if (path->depth == kMaxHeight) return TooDeep();
    PageView v;
    TILLORA_RETURN_IF_ERROR(View(no, &v));
    // Binary search written so that the compiler can do without branches on
    // the comparisons, which are as good as random.
    int lo = 0;
    // With 5 entries of which the first 3 come before: entry 2 gives lo 3 and len 2, entry 4
    // leaves len 1, entry 3 leaves len 0, so lo is 3.
    for (int len = v.count(); len > 0;) {
      const int half = len / 2;
      const bool after = before(v, lo + half);
      lo = after ? lo + half + 1 : lo;
      len = after ? len - half - 1 : half;
    }
    path->steps[path->depth++] = Step{no, lo};
    if (v.leaf()) return Status::OK();
    no = PageOf(v.child(lo));
  }
}

// Moves a path that may stand past the last entry of its page to the next entry in order. Entry i
// of a branch page follows everything below child i, so after climbing, the index the path went
// down by is the entry wanted. Depth 0 means there are no more entries.
Status NtxTree::Settle(Path* path, bool* found) const {
  while (path->depth > 0) {
    const Step& s = path->steps[path->depth - 1];
    PageView v;
    TILLORA_RETURN_IF_ERROR(View(s.page, &v));
    if (s.index < v.count()) {
      *found = true;
      return Status::OK();
    }
    --path->depth;
  }
  *found = false;
  return Status::OK();
}

Status NtxTree::DescendLeftmost(uint32_t no, Path* path) const {
  for (;;) {
    if (path->depth == kMaxHeight) return TooDeep();
    PageView v;
    TILLORA_RETURN_IF_ERROR(View(no, &v));
    path->steps[path->depth++] = Step{no, 0};
    if (v.leaf()) return Status::OK();
    no = PageOf(v.child(0));
  }
}

// Branch steps get index count, which is the last child, and the leaf step gets count - 1, its
// last entry. An empty page is refused, as that index would be -1.
Status NtxTree::DescendRightmost(uint32_t no, Path* path) const {
  for (;;) {
    if (path->depth == kMaxHeight) return TooDeep();
    PageView v;
    TILLORA_RETURN_IF_ERROR(View(no, &v));
    if (v.count() == 0) {
      return Status::Corruption(pages_.name() + ": the page at offset " +
                                std::to_string(OffsetOf(no)) + " holds no keys");
    }
    if (v.leaf()) {
      path->steps[path->depth++] = Step{no, v.count() - 1};
      return Status::OK();
    }
    path->steps[path->depth++] = Step{no, v.count()};
    no = PageOf(v.child(v.count()));
  }
}

Status NtxTree::First(Path* path, bool* found) const {
  path->depth = 0;
  TILLORA_RETURN_IF_ERROR(DescendLeftmost(PageOf(root_), path));
  *found = Held(path->steps[path->depth - 1].page).count() > 0;
  return Status::OK();
}

Status NtxTree::Last(Path* path, bool* found) const {
  path->depth = 0;
  PageView root;
  // The empty root is dealt with here because DescendRightmost reports an empty page as
  // corruption.
  TILLORA_RETURN_IF_ERROR(View(PageOf(root_), &root));
  *found = root.count() > 0;
  if (!*found) return Status::OK();
  return DescendRightmost(PageOf(root_), path);
}

// The path must stand on an entry. After entry i of a branch page comes the first entry below
// child i + 1; after the last one of a leaf, Settle climbs to the entry that follows.
Status NtxTree::Next(Path* path, bool* found) const {
  Step& s = path->steps[path->depth - 1];
  PageView v;
  TILLORA_RETURN_IF_ERROR(View(s.page, &v));
  if (!v.leaf()) {
    ++s.index;
    *found = true;
    return DescendLeftmost(PageOf(v.child(s.index)), path);
  }
  if (++s.index < v.count()) {
    *found = true;
    return Status::OK();
  }
  --path->depth;
  return Settle(path, found);
}

// Before entry i of a branch page comes the last entry below child i, so that step keeps its
// index. From the start of a leaf the path climbs until a step has an index i above 0, and entry i
// - 1 is the one before that child.
Status NtxTree::Prev(Path* path, bool* found) const {
  Step& s = path->steps[path->depth - 1];
  PageView v;
  TILLORA_RETURN_IF_ERROR(View(s.page, &v));
  *found = true;
  if (!v.leaf()) return DescendRightmost(PageOf(v.child(s.index)), path);
  if (s.index > 0) {
    --s.index;
    return Status::OK();
  }
  while (--path->depth > 0) {
    Step& up = path->steps[path->depth - 1];
    if (up.index > 0) {
      --up.index;
      return View(up.page, &v);  // read again: it may have left the cache
    }
  }
  *found = false;
  return Status::OK();
}

// found tells that some entry is not before the given key and record number, not that it is equal,
// so Contains and Remove compare again.
Status NtxTree::LowerBound(const char* key, uint32_t recno, Path* path, bool* found) const {
  TILLORA_RETURN_IF_ERROR(Descend(
      [&](const PageView& v, int i) { return Compare(v.key(i), v.recno(i), key, recno) < 0; },
      path));
  return Settle(path, found);
}

Status NtxTree::SeekPrefix(std::string_view prefix, Path* path, bool* found) const {
  // A longer prefix is cut to the key size, and an empty one compares equal to everything and so
  // leads to the first entry. Among equal keys the path stops at the first. The entry found need
  // not begin with the prefix.
  size_t len = std::min(prefix.size(), static_cast<size_t>(g_.key_size));
  TILLORA_RETURN_IF_ERROR(Descend(
      [&](const PageView& v, int i) {
        int c = CompareBytes(v.key(i), prefix.data(), len);
        return (descending_ ? -c : c) < 0;
      },
      path));
  return Settle(path, found);
}

Status NtxTree::Contains(const char* key, uint32_t recno, bool* found) const {
  Path path;
  TILLORA_RETURN_IF_ERROR(LowerBound(key, recno, &path, found));
  *found = *found && Compare(KeyAt(path), RecnoAt(path), key, recno) == 0;
  return Status::OK();
}

const char* NtxTree::KeyAt(const Path& path) const {
  const Step& s = path.steps[path.depth - 1];
  return Held(s.page).key(s.index);
}

uint32_t NtxTree::RecnoAt(const Path& path) const {
  const Step& s = path.steps[path.depth - 1];
  return Held(s.page).recno(s.index);
}

// ---- Changes

void NtxTree::ItemsInsert(char* items, int n, int pos, const char* entry, uint32_t right) const {
  // An item is a 4-byte child offset followed by an entry, and n entries use n + 1 items, the last
  // for its child alone. Inserting at 1 with n = 3 moves items 1 to 3 up to 2 to 4, and right
  // becomes the child of item 2. There must be room for n + 2 items.
  const size_t isz = static_cast<size_t>(g_.item_size());
  char* at = items + pos * isz;
  // Items pos ... n (n being the last child) move up one; item pos keeps its
  // child, which is the new entry's left child.
  std::memmove(at + isz, at, static_cast<size_t>(n + 1 - pos) * isz);
  std::memcpy(at + 4, entry, isz - 4);
  PutU32(at + isz, right);
}

// Meant for the item after a page's last entry: its child is in use, but its entry bytes are left
// over from one that went up to the parent.
void NtxTree::ClearEntry(char* item) const {
  std::memset(item + 4, 0, static_cast<size_t>(g_.item_size()) - 4);
}

void NtxTree::ItemsErase(char* items, int n, int pos) const {
  const size_t isz = static_cast<size_t>(g_.item_size());
  char* at = items + pos * isz;
  // The move puts the child to the right of the entry here. Restoring the left one drops the right
  // child instead, which is the page that a merge empties.
  uint32_t left = GetU32(at);
  std::memmove(at, at + isz, static_cast<size_t>(n - pos) * isz);
  PutU32(at, left);
}

Status NtxTree::Insert(const char* key, uint32_t recno, bool* added) {
  *added = false;
  Path path;
  // With record number 0 the search stops at the first entry with this key, so a unique index
  // finds the key whatever record holds it.
  const uint32_t target = unique_ ? 0 : recno;
  TILLORA_RETURN_IF_ERROR(Descend(
      [&](const PageView& v, int i) { return Compare(v.key(i), v.recno(i), key, target) < 0; },
      &path));
  // An equal entry may stand in a branch page, so a copy of the path climbs to look for it. path
  // itself stays at the leaf, where the insertion starts.
  Path next = path;
  bool after = false;
  TILLORA_RETURN_IF_ERROR(Settle(&next, &after));
  if (after) {
    const char* k = KeyAt(next);
    bool present = unique_ ? CompareKeys(k, key) == 0 : Compare(k, RecnoAt(next), key, recno) == 0;
    if (present) return Status::OK();
  }

  const size_t isz = static_cast<size_t>(g_.item_size());
  char entry[4 + ntx::kMaxKeySize];
  PutU32(entry, recno);
  std::memcpy(entry + 4, key, static_cast<size_t>(g_.key_size));
  uint32_t right = 0;
  // Each round puts entry and right into one page and moves up as long as pages are full. Descend
  // has read the pages of path and nothing is trimmed in between, so Held finds them.
  for (int level = path.depth - 1;; --level) {
    const Step& s = path.steps[level];
    PageView v = Held(s.page);
    const int n = v.count();
    if (n < g_.max_keys) {
      ItemsInsert(v.items(), n, s.index, entry, right);
      v.set_count(n + 1);
      pages_.MarkDirty(s.page);
      break;
    }
    // Split: the lower half stays, the upper half moves to a new page and the
    // entry between them goes up to the parent. Pages are found first, so
    // that a page that cannot be read stops the split before it begins.
    Result<uint32_t> r = AllocPage();
    if (!r.ok()) return r.status();
    uint32_t top = 0;
    if (level == 0) {
      Result<uint32_t> t = AllocPage();
      if (!t.ok()) return t.status();
      top = *t;
    }
    char* all = scratch_.data();
    std::memcpy(all, v.items(), static_cast<size_t>(n + 1) * isz);
    ItemsInsert(all, n, s.index, entry, right);
    // With max_keys 4, the five entries 0 to 4 split at mid 2: entries 0 and 1 stay, entry 2 goes
    // up, and entries 3 and 4 move to the new page. Each half has three children.
    const int m = n + 1, mid = m / 2;
    PageView rv = Held(*r);
    std::memcpy(v.items(), all, static_cast<size_t>(mid + 1) * isz);
    v.set_count(mid);
    ClearEntry(v.item(mid));
    pages_.MarkDirty(s.page);
    std::memcpy(rv.items(), all + (mid + 1) * isz, static_cast<size_t>(m - mid) * isz);
    rv.set_count(m - mid - 1);
    std::memcpy(entry, all + mid * isz + 4, isz - 4);
    right = static_cast<uint32_t>(OffsetOf(*r));
    if (level == 0) {
      PageView q = Held(top);
      q.set_child(0, static_cast<uint32_t>(OffsetOf(s.page)));
      std::memcpy(q.item(0) + 4, entry, isz - 4);
      q.set_child(1, right);
      q.set_count(1);
      // The tree grows at the root, which keeps all leaves on one level.
      root_ = static_cast<uint32_t>(OffsetOf(top));
      ++height_;
      break;
    }
  }
  ++entries_;
  // Remove does not lower this, so after removals it may be above the highest number present.
  max_recno_ = std::max(max_recno_, recno);
  *added = true;
  return Status::OK();
}

Status NtxTree::Remove(const char* key, uint32_t recno, bool* removed) {
  *removed = false;
  Path path;
  bool found = false;
  TILLORA_RETURN_IF_ERROR(LowerBound(key, recno, &path, &found));
  if (!found || Compare(KeyAt(path), RecnoAt(path), key, recno) != 0) return Status::OK();
  const size_t isz = static_cast<size_t>(g_.item_size());
  const Step at_entry = path.steps[path.depth - 1];
  PageView fv = Held(at_entry.page);
  if (!fv.leaf()) {
    // An entry in a branch page gives way to the one before it, which is the
    // last of a leaf.
    TILLORA_RETURN_IF_ERROR(DescendRightmost(PageOf(fv.child(at_entry.index)), &path));
    const Step& pred = path.steps[path.depth - 1];
    std::memcpy(fv.item(at_entry.index) + 4, Held(pred.page).item(pred.index) + 4, isz - 4);
    pages_.MarkDirty(at_entry.page);
  }
  // The path now ends at a leaf in either case, so what is erased is a leaf entry and no child is
  // lost.
  int level = path.depth - 1;
  const Step& at = path.steps[level];
  PageView lv = Held(at.page);
  ItemsErase(lv.items(), lv.count(), at.index);
  lv.set_count(lv.count() - 1);
  pages_.MarkDirty(at.page);
  --entries_;
  *removed = true;
  // The root may hold fewer keys than half_keys(). Sharing out keys leaves the parent's count as
  // it was, so the climb ends there; a merge takes a key from the parent, which may then be short
  // itself.
  while (level > 0 && Held(path.steps[level].page).count() < half_keys()) {
    bool merged = false;
    TILLORA_RETURN_IF_ERROR(Rebalance(&path, level, &merged));
    if (!merged) break;
    --level;
  }
  return Status::OK();
}

// Refills the page at level from a neighbour under the same parent, the left one if there is one.
// merged tells Remove to look at the parent next; it stays false when keys were shared out or the
// root was replaced.
Status NtxTree::Rebalance(Path* path, int level, bool* merged) {
  *merged = false;
  const size_t isz = static_cast<size_t>(g_.item_size());
  const Step& up = path->steps[level - 1];
  PageView q = Held(up.page);
  const int s = up.index > 0 ? up.index - 1 : 0;  // the key between left and right
  const uint32_t ln = PageOf(q.child(s)), rn = PageOf(q.child(s + 1));
  PageView lv, rv;
  // Both pages are read before anything is changed, so a read error here leaves the pages as they
  // were.
  TILLORA_RETURN_IF_ERROR(View(ln, &lv));
  TILLORA_RETURN_IF_ERROR(View(rn, &rv));
  const int nl = lv.count(), nr = rv.count();
  pages_.MarkDirty(up.page);
  pages_.MarkDirty(ln);
  if (nl + nr + 1 <= g_.max_keys) {
    // Merge: left takes the key between them and all of right.
    std::memcpy(lv.item(nl) + 4, q.item(s) + 4, isz - 4);
    // With nl 1 and nr 2, the parent's key becomes entry 1, beside left's last child, and right's
    // three items follow from item 2, which makes 4 entries.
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
      return Status::OK();
    }
    *merged = true;
    return Status::OK();
  }
  // Share out the keys of both pages and the one between them evenly.
  pages_.MarkDirty(rn);
  char* all = scratch_.data();
  std::memcpy(all, lv.items(), static_cast<size_t>(nl + 1) * isz);
  std::memcpy(all + nl * isz + 4, q.item(s) + 4, isz - 4);
  std::memcpy(all + (nl + 1) * isz, rv.items(), static_cast<size_t>(nr + 1) * isz);
  // With nl 1 and nr 4, t is 6 and a is 3: left gets entries 0 to 2, entry 3 goes to the parent,
  // and right keeps the last two.
  const int t = nl + nr + 1, a = t / 2;
  std::memcpy(lv.items(), all, static_cast<size_t>(a + 1) * isz);
  lv.set_count(a);
  ClearEntry(lv.item(a));
  std::memcpy(rv.items(), all + (a + 1) * isz, static_cast<size_t>(t - a) * isz);
  rv.set_count(t - a - 1);
  std::memcpy(q.item(s) + 4, all + a * isz + 4, isz - 4);
  return Status::OK();
}

// ---- Checking

Status NtxTree::Adopt(uint32_t root, uint32_t free_page, std::string_view file) {
  // Walk starts from these two. It sets the kinds of pages as it meets them, and takes over the
  // counts once all checks have passed.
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

  // One walk in key order checks the structure (every page once, children
  // inside the file, leaves on one level) as it reaches each page, and the
  // order of the entries as it passes them. Only page numbers are kept from
  // step to step, so pages may leave the cache on the way.
  enum : uint8_t { kUnseen, kInTree, kFree };
  std::vector<uint8_t> seen(page_count(), kUnseen);
  struct Frame {
    uint32_t page;
    int next;  // the child to go down to next
  };
  std::vector<Frame> stack;
  int leaf_depth = 0;
  uint64_t count = 0;
  uint32_t max_recno = 0;
  std::string prev_key(static_cast<size_t>(g_.key_size), '\0');
  uint32_t prev_recno = 0;

  auto enter = [&](uint32_t no) -> Status {
    const int depth = static_cast<int>(stack.size()) + 1;
    if (depth > kMaxHeight) {
      return bad("the tree is more than " + std::to_string(kMaxHeight) + " levels deep");
    }
    if (seen[no] != kUnseen) return bad(at(no) + " is reached twice");
    seen[no] = kInTree;
    // Set before View, since a page is arranged according to its kind. Trim comes before View too,
    // or it could drop the page just read.
    if (adopt) pages_.SetKind(no, Kind::kTree);
    pages_.Trim();
    PageView v;
    TILLORA_RETURN_IF_ERROR(View(no, &v));
    const int n = v.count();
    // Checked before the loop below, which reads n + 1 items of the page.
    if (n > g_.max_keys) return bad(at(no) + " holds " + std::to_string(n) + " keys");
    const bool leaf = v.leaf();
    if (n == 0 && (no != PageOf(root_) || !leaf)) return bad(at(no) + " holds no keys");
    for (int i = 0; i <= n; ++i) {
      const uint32_t c = v.child(i);
      if ((c == 0) != leaf) return bad(at(no) + " mixes leaf and branch items");
      // With this checked, PageOf gives a number inside seen when the walk goes down to the child.
      if (!leaf && !IsPageOffset(c)) {
        return bad(at(no) + " points to offset " + std::to_string(c) +
                   ", which is not a page of the file");
      }
    }
    if (leaf) {
      if (leaf_depth == 0) leaf_depth = depth;
      if (depth != leaf_depth) return bad("the leaves are not all on one level");
    }
    stack.push_back(Frame{no, 0});
    return Status::OK();
  };
  auto pass = [&](const PageView& v, int i) -> Status {
    const char* key = v.key(i);
    const uint32_t recno = v.recno(i);
    if (recno == 0) return bad("entry " + std::to_string(count + 1) + " has record number 0");
    if (count > 0) {
      const int c = CompareKeys(prev_key.data(), key);
      if (c > 0) return bad("the keys are out of order at entry " + std::to_string(count + 1));
      if (c == 0 && unique_) return bad("a unique index holds a key twice");
      if (c == 0 && prev_recno >= recno) {
        return bad("entries with equal keys are not in record-number order");
      }
    }
    // Copied, because the page may leave memory before the next entry is compared.
    prev_key.assign(key, static_cast<size_t>(g_.key_size));
    prev_recno = recno;
    max_recno = std::max(max_recno, recno);
    ++count;
    return Status::OK();
  };

  TILLORA_RETURN_IF_ERROR(enter(PageOf(root_)));
  while (!stack.empty()) {
    const Frame frame = stack.back();
    PageView v;
    TILLORA_RETURN_IF_ERROR(View(frame.page, &v));
    const int n = v.count();
    if (v.leaf()) {
      for (int i = 0; i < n; ++i) TILLORA_RETURN_IF_ERROR(pass(v, i));
      stack.pop_back();
      continue;
    }
    // Back from child next - 1: the entry after it comes next in order.
    if (frame.next > 0 && frame.next - 1 < n) TILLORA_RETURN_IF_ERROR(pass(v, frame.next - 1));
    // For n = 2 the order is child 0, entry 0, child 1, entry 1, child 2. The last return has next
    // 3, passes no entry and leaves the page.
    if (frame.next > n) {
      stack.pop_back();
      continue;
    }
    // Has to come before enter, which puts the child's frame on top of the stack.
    stack.back().next = frame.next + 1;
    TILLORA_RETURN_IF_ERROR(enter(PageOf(v.child(frame.next))));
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
    // Set before View, so that the page is arranged as a free page and child 0 gives the next
    // link.
    if (adopt) pages_.SetKind(no, Kind::kFree);
    pages_.Trim();
    PageView v;
    TILLORA_RETURN_IF_ERROR(View(no, &v));
    f = v.child(0);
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
  s.file_size = OffsetOf(page_count());
  const uint32_t root = PageOf(root_);
  std::vector<uint32_t> todo{root};
  bool first = true;
  // The bound on pages ends the count even if damaged pages lead back to one another. A page that
  // cannot be read is skipped, with what lies below it.
  while (!todo.empty() && s.pages < page_count()) {
    const uint32_t no = todo.back();
    todo.pop_back();
    pages_.Trim();
    PageView v;
    if (!View(no, &v).ok()) continue;
    ++s.pages;
    // The root is left out because it may hold fewer keys than Remove leaves in other pages.
    if (no != root) {
      s.min_keys = first ? v.count() : std::min(s.min_keys, v.count());
      first = false;
    }
    if (!v.leaf()) {
      for (int i = 0; i <= v.count(); ++i) todo.push_back(PageOf(v.child(i)));
    }
  }
  for (uint32_t f = free_; f != 0 && s.free_pages < page_count();) {
    PageView v;
    if (!View(PageOf(f), &v).ok()) break;
    ++s.free_pages;
    f = v.child(0);
  }
  return s;
}

}  // namespace tillora::db
