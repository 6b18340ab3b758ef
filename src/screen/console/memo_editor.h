// The memo editor: a text edited in a window, word-wrapped.
//
// Keys: Up/Down a line; Left/Right a character; Ctrl-Left/Ctrl-Right a word;
// Home/End the start and end of the line; Ctrl-Home/Ctrl-End the top and
// bottom of the window; PgUp/PgDn a window up or down; Ctrl-PgUp/Ctrl-PgDn
// the start and end of the text; Enter a new paragraph (insert mode) or the
// start of the next line (overwrite); Del, Backspace, Tab (to the next tab
// stop), Ctrl-T (delete the word right), Ctrl-Y (delete the line); Ctrl-B
// reformats the paragraph: the lines from the blank line above to the blank
// line below become one paragraph that wraps again (so text stored with a
// line break at the end of every line flows again). Ins flips the insert mode
// shared with entry forms. Ctrl-W saves, Escape abandons.
//
// Ctrl-Right and Ctrl-B, Ctrl-End and Ctrl-W share their codes: the
// navigation key (Key::nav) moves, the Ctrl-letter (typed, or pushed by a hot
// key such as F10's) is the command.
//
// In read-only mode the text only scrolls: the movement keys move the window
// over it, any other key ends the editor.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "screen/console/console.h"

namespace tillora::con {

// What the key hook tells the editor to do with a key.
enum class MemoKeyAction {
  kEdit,     // handle the key as the editor does
  kIgnore,   // drop it
  kSave,     // end the editor, returning the edited text
  kAbandon,  // end the editor, returning the text unchanged
};

struct MemoOptions {
  bool read_only = false;
  int line_length = 0;  // wrap width; 0 (or less) wraps at the window width
  int tab_size = 4;
  // Called with every key before the editor handles it (hot keys have run by then).
  std::function<MemoKeyAction(const Key&)> key_hook;
};

struct MemoResult {
  std::string text;  // the edited text after a save, the text given otherwise
  bool saved = false;
  int exit_key = 0;  // the key that ended the editor
};

// Edits `text` (code page 437, paragraphs separated by CR LF) in the window
// from (top, left) to (bottom, right), in the standard colour, from the start
// of the text. A saved text has CR LF between its paragraphs and no stored
// soft line breaks. The cursor is on while editing (off in read-only mode) and
// as the caller had it afterwards.
MemoResult MemoEdit(Console& con, std::string_view text, int top, int left, int bottom, int right,
                    const MemoOptions& options = {});

}  // namespace tillora::con
