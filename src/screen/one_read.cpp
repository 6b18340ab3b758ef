/*
 * Measures the prompts and the current values to size a box, paints each prompt and builds its
 * form field in the same pass, then runs all the fields as one form and hands back its exit key.
 */
#include "screen/one_read.h"

#include <algorithm>

#include "screen/box.h"
#include "screen/console/entry_form.h"
#include "screen/text_utils.h"
#include "screen/xbase_int.h"

namespace tillora::ui {

int ONE_READ(Kit& kit, const std::vector<ReadEntry>& entries) {
  constexpr size_t kMaxEntries = 4;
  size_t n = std::min(entries.size(), kMaxEntries);
  if (n == 0) return 0;
  INITSUP(kit);
  int depth = std::min(2 * static_cast<int>(n) + 2, 20);
  int w = 4;
  for (size_t i = 0; i < n; ++i) {
    const ReadEntry& e = entries[i];
    int shown = e.value != nullptr ? static_cast<int>(VAR2CHAR(*e.value).size()) : 0;
    w = std::max({w, static_cast<int>(e.prompt.size()) + 2, shown + 2});
  }
  w = std::min(w, 75);
  // With two entries depth is 6 and top is 10: the prompts fall on rows 11 and 13, their fields on
  // 12 and 14, and the box ends at row 16.
  int top = INT((24 - depth) / 2.0) + 1;
  int left = INT((79 - w) / 2.0) + 1;

  std::string box = MAKEBOX(kit, top, left, top + depth, left + w + 1, kit.v.C_POPCOL);
  std::vector<con::GetField> fields;
  int row = top;
  for (size_t i = 0; i < n; ++i) {
    const ReadEntry& e = entries[i];
    kit.con.Say(++row, left + 2, e.prompt);
    con::GetField field;
    field.row = ++row;
    field.col = left + 2;
    field.name = e.name;
    field.value = e.value;
    field.picture = e.picture;
    field.hidden = e.hidden;
    fields.push_back(std::move(field));
  }
  CURSON(kit);
  con::ReadResult read = con::ReadForm(kit.con, fields, 1);
  CURSOFF(kit);
  UNBOX(kit, box);
  return read.exit_key;
}

}  // namespace tillora::ui
