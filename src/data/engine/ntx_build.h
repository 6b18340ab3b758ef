// Bulk loading: a tree laid out bottom-up from entries given in index order,
// each page written out as soon as it is finished, so that a build holds only
// one page per level and a block of finished pages, whatever the size of the
// index.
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
// page as its left child. Pages are therefore numbered, and written, in the
// order they are finished, which is the order of the file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/ntx_format.h"
#include "data/engine/write_block.h"
#include "platform/status.h"

namespace tillora::db {

// What a build wrote: pages 0 ... pages - 1 of the file, all in the tree.
struct BuiltTree {
  uint32_t pages = 0;
  uint32_t root = 0;  // file offset of the root page
  int height = 0;
  uint64_t entries = 0;
  uint32_t max_recno = 0;
};

class NtxBuilder {
 public:
  // Receives finished pages: whole pages in file order, starting at page
  // number `first`.
  using Sink = std::function<Status(uint32_t first, std::string_view pages)>;
  // Pages handed to the sink at once (see write_block.h).
  static constexpr size_t kBlockBytes = kWriteBlockBytes;

  // A tree of exactly `entries` entries.
  NtxBuilder(const ntx::PageGeometry& g, uint64_t entries, Sink sink);

  // REQUIRES: entries come in index order, `entries` of them in all.
  Status Add(const char* key, uint32_t recno);
  Status Finish(BuiltTree* built);

 private:
  struct Level {
    uint64_t keys = 0;   // entries this level keeps
    uint64_t pages = 0;  // pages on this level
    uint64_t page = 0;   // the page being filled
    int count = 0;       // its entries so far
    int share = 0;       // its share of `keys`
    std::vector<char> items;
    void NextShare() { share = static_cast<int>(keys / pages + (page < keys % pages ? 1 : 0)); }
  };
  // Finishes the open page of `level` with the page at offset `right` as its
  // last child, and returns the finished page's offset.
  Result<uint32_t> FinishPage(Level& level, uint32_t right);
  Status WriteBlock();

  ntx::PageGeometry g_;
  Sink sink_;
  std::vector<Level> levels_;
  std::string block_;         // finished pages not yet handed to the sink
  uint32_t block_first_ = 0;  // page number of the first of them
  uint32_t pages_ = 0;        // pages finished
  uint64_t added_ = 0;
  uint32_t max_recno_ = 0;
};

}  // namespace tillora::db
