// The two views of the inventory, the edit screen and the browse grid: F2 in
// either starts the other on top of it, on the same table and record.
#pragma once

namespace tillora::inventory {

// How a view started by F2 of the other one ended.
enum class ViewEnd {
  kBack,     // F2: the first view goes on, on the record the second one left current
  kEndBoth,  // F10 or Escape: the first view ends too
};

}  // namespace tillora::inventory
