// The free-text note of an item (NOTES), edited below the item form's TEXT
// line.
#pragma once

#include "data/engine/work_area.h"

namespace tillora::shell {
class App;
}

namespace tillora::inventory {

// Edits NOTES of the current record of `inv` in rows 17-22, columns 2-78,
// word-wrapped, in insert mode, with row 24 showing the editor's keys (F10
// saves, F4 deletes the line, F5 reformats the paragraph, Escape abandons; F1
// gives the help and then the text-editing keys). A text saved with F10 is
// written into NOTES for a user of access level 2 or more, and dropped
// without a message at level 1. After Escape, and after the dropped text, the
// stored note is shown again.
void TEXTEDIT(shell::App& app, db::WorkArea& inv);

}  // namespace tillora::inventory
