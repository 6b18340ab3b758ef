// Which taxes and charges a sale pays: the selection XTC of the location
// ("1" tax 1, "2" tax 2, "3" charge 1, "4" charge 2, "0" alone or nothing for
// none), which counts only while taxes and charges are optional.
#pragma once

#include <string_view>

namespace tillora::pos {

struct Applied {
  bool tax1 = false;     // INCTAX1
  bool tax2 = false;     // INCTAX2
  bool charge1 = false;  // INCCHRG1
  bool charge2 = false;  // INCCHRG2

  bool any_tax() const { return tax1 || tax2; }
  bool operator==(const Applied&) const = default;
};

// The four flags: while `optional`, each is set when its digit stands in
// `selection`; otherwise all four are set whatever it holds.
Applied AppliedOf(std::string_view selection, bool optional);

// Whether `typed` may become the selection: once trimmed, every character is
// one of 0 ... 4, and a "0" stands alone. An empty one is taken (it applies
// nothing, as "0" does).
bool ValidSelection(std::string_view typed);

}  // namespace tillora::pos
