// The small entry dialog: one to four prompts with their entry fields in a
// box.
#pragma once

#include <string>
#include <vector>

#include "data/engine/value.h"
#include "screen/kit.h"

namespace tillora::ui {

struct ReadEntry {
  std::string prompt;
  std::string name;            // the variable's name, for help ("ALOC")
  db::Value* value = nullptr;  // the caller's variable
  std::string picture;         // the field's template ("!!!")
  bool hidden = false;         // typed characters are not shown (passwords)
};

// Reads the first four entries as one entry form in a box and returns the key
// that ended it (0 when there is no entry). Layout, with n entries: depth d =
// min(2n + 2, 20); width w = the largest of 4, each prompt's length + 2 and
// each value as text (VAR2CHAR) + 2, at most 75; rows top = INT((24 - d) / 2)
// + 1 to top + d; columns left = INT((79 - w) / 2) + 1 to left + w + 1; colour
// C_POPCOL. Each prompt is on the next row at column left + 2, its field on
// the row after. The variables keep what was typed; after Escape they are
// unchanged. The cursor is on while reading and off afterwards.
int ONE_READ(Kit& kit, const std::vector<ReadEntry>& entries);

}  // namespace tillora::ui
