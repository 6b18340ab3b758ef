/*
 * Edits or scrolls a word-wrapped text held as a list of paragraphs, each with the offsets at
 * which its wrapped lines start. The loop in Run brings the window to the cursor, draws, waits for
 * a key, lets the hook decide on it, then scrolls, edits or ends. Line numbers count wrapped lines
 * over the whole text and are worked out from the paragraphs on each use. A change to a
 * paragraph's text must therefore be followed by Rewrap before a line is looked up, and must leave
 * the cursor offset within the text.
 */
#include "screen/console/memo_editor.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "screen/console/entry_form.h"
#include "screen/console/text_wrap.h"

namespace tillora::con {
namespace {

// An empty string counts as blank too, since the search then finds nothing. A tab does not.
bool IsBlank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

// The text as paragraphs, each with the starts of the lines it wraps into, and
// a cursor at (paragraph, offset). Lines are counted over the whole text.
//
// Invariant: paras_ is never empty; every paragraph's starts are
// WrapStarts(text, wrap_); 0 <= co_ <= paras_[cp_].text.size().
class MemoEditor {
 public:
  MemoEditor(Console& con, std::string_view text, int top, int left, int bottom, int right,
             const MemoOptions& options)
      : con_(con),
        original_(text),
        options_(options),
        top_(top),
        left_(left),
        height_(std::max(bottom - top + 1, 1)),
        width_(std::max(right - left + 1, 1)) {
    // A wrap width above the window width is allowed; Follow then scrolls sideways.
    wrap_ = options.line_length > 0 ? options.line_length : width_;
    for (std::string& p : SplitParagraphs(text)) paras_.push_back({std::move(p), {}});
    for (int p = 0; p < count(); ++p) Rewrap(p);
  }

  MemoResult Run() {
    const CursorState caller = con_.cursor();
    con_.SetCursorVisible(!options_.read_only);
    if (!options_.read_only) ShowInsertMode(con_);
    for (;;) {
      if (!options_.read_only) Follow();
      Draw();
      Key key = con_.WaitKey();
      if (key.none()) continue;
      MemoKeyAction action = options_.key_hook ? options_.key_hook(key) : MemoKeyAction::kEdit;
      // Scroll does its work inside this condition: a movement key moves the window and keeps the
      // action at kEdit, and a key it turns down ends the display.
      if (action == MemoKeyAction::kEdit && options_.read_only && !Scroll(key)) {
        action = MemoKeyAction::kAbandon;
      } else if (action == MemoKeyAction::kEdit && !options_.read_only) {
        if (key.code == keys::kEscape) action = MemoKeyAction::kAbandon;
        if (key.code == keys::kCtrlW && !key.nav) action = MemoKeyAction::kSave;
      }
      // The hook can ask for either ending, in read-only mode as well. Abandoning returns the text
      // as it was given, while saving joins the paragraphs again.
      if (action == MemoKeyAction::kSave || action == MemoKeyAction::kAbandon) {
        con_.SetCursorVisible(caller.visible);
        con_.MoveCursor(caller.row, caller.col);
        bool saved = action == MemoKeyAction::kSave;
        return {saved ? Text() : std::string(original_), saved, key.code};
      }
      if (action == MemoKeyAction::kEdit && !options_.read_only) Edit(key);
    }
  }

 private:
  struct Para {
    std::string text;
    std::vector<int> starts;
  };

  int count() const { return static_cast<int>(paras_.size()); }
  std::string& text() { return paras_[cp_].text; }
  int length() const { return static_cast<int>(paras_[cp_].text.size()); }
  void Rewrap(int p) { paras_[p].starts = WrapStarts(paras_[p].text, wrap_); }

  std::string Text() const {
    std::vector<std::string> texts;
    texts.reserve(paras_.size());
    for (const Para& p : paras_) texts.push_back(p.text);
    return JoinParagraphs(texts);
  }

  // ---- Lines
  int LineIn(int p, int offset) const {
    const std::vector<int>& s = paras_[p].starts;
    return static_cast<int>(std::upper_bound(s.begin(), s.end(), offset) - s.begin()) - 1;
  }
  // The largest cursor offset on line k of paragraph p: its last character
  // (or the blank it broke at); the end of the text on the last line.
  int LineEnd(int p, int k) const {
    const Para& para = paras_[p];
    return k + 1 < static_cast<int>(para.starts.size()) ? para.starts[k + 1] - 1
                                                        : static_cast<int>(para.text.size());
  }
  int TotalLines() const {
    int total = 0;
    for (const Para& p : paras_) total += static_cast<int>(p.starts.size());
    return total;
  }
  int CursorLine() const {
    int line = LineIn(cp_, co_);
    for (int p = 0; p < cp_; ++p) line += static_cast<int>(paras_[p].starts.size());
    return line;
  }
  int CursorCol() const { return co_ - paras_[cp_].starts[LineIn(cp_, co_)]; }
  // Paragraph and line within it of line `line` of the text (clamped).
  std::pair<int, int> Locate(int line) const {
    // A negative line gives the first line and one past the end gives the last, so callers such as
    // PgUp can pass line - height_ unchecked.
    line = std::max(line, 0);
    for (int p = 0; p < count(); ++p) {
      int lines = static_cast<int>(paras_[p].starts.size());
      if (line < lines) return {p, line};
      line -= lines;
    }
    return {count() - 1, static_cast<int>(paras_.back().starts.size()) - 1};
  }
  void GoLine(int line, int col) {
    auto [p, k] = Locate(line);
    int start = paras_[p].starts[k];
    cp_ = p;
    // A column beyond the line's end is cut to the end: column 30 on a last line of 12 characters
    // puts the cursor at column 12.
    co_ = start + std::clamp(col, 0, LineEnd(p, k) - start);
  }

  // ---- Window
  void Follow() {
    int line = CursorLine();
    if (line < first_line_) first_line_ = line;
    if (line >= first_line_ + height_) first_line_ = line - height_ + 1;
    if (wrap_ <= width_) {
      first_col_ = 0;  // the cursor after a full line stays on the window's last column
      return;
    }
    int col = CursorCol();
    if (col < first_col_) first_col_ = col;
    if (col >= first_col_ + width_) first_col_ = col - width_ + 1;
  }

  void Draw() {
    auto [p, k] = Locate(first_line_);
    bool more = first_line_ < TotalLines();
    for (int r = 0; r < height_; ++r) {
      std::string line;
      if (more) {
        const Para& para = paras_[p];
        int begin = para.starts[k];
        int end = k + 1 < static_cast<int>(para.starts.size()) ? para.starts[k + 1]
                                                               : static_cast<int>(para.text.size());
        // A line that ends left of the first shown column stays empty here and is padded to blanks
        // below.
        if (first_col_ < end - begin) {
          line = para.text.substr(begin + first_col_, end - begin - first_col_);
        }
        // Steps to the next wrapped line without a new search. Once the last paragraph is done,
        // more turns false, which keeps the next row from reading past the end of paras_.
        if (++k == static_cast<int>(para.starts.size())) {
          k = 0;
          more = ++p < count();
        }
      }
      line.resize(width_, ' ');
      con_.screen().Text(top_ + r, left_, line, con_.standard());
    }
    if (!options_.read_only) {
      con_.MoveCursor(top_ + CursorLine() - first_line_,
                      left_ + std::min(CursorCol() - first_col_, width_ - 1));
    }
  }

  // Read-only movement: the window moves over the text. False for any other key.
  bool Scroll(const Key& key) {
    // The highest top line that still fills the window; 0 when the whole text fits.
    int last = std::max(TotalLines() - height_, 0);
    switch (key.code) {
      case keys::kUp:
        first_line_ -= 1;
        break;
      case keys::kDown:
        first_line_ += 1;
        break;
      case keys::kPgUp:
        first_line_ -= height_;
        break;
      case keys::kPgDn:
        first_line_ += height_;
        break;
      case keys::kHome:
      case keys::kCtrlHome:
      case keys::kCtrlPgUp:
        first_line_ = 0;
        break;
      case keys::kEnd:
      case keys::kCtrlPgDn:
        first_line_ = last;
        break;
      case keys::kCtrlEnd:
        // The same code without nav is a typed Ctrl-W, which is no movement and so ends the
        // display.
        if (!key.nav) return false;
        first_line_ = last;
        break;
      case keys::kCtrlRight:
        if (!key.nav) return false;
        break;
      // Sideways keys move nothing here but count as handled, so they do not end the display.
      case keys::kLeft:
      case keys::kRight:
      case keys::kCtrlLeft:
        break;
      default:
        return false;
    }
    first_line_ = std::clamp(first_line_, 0, last);
    return true;
  }

  // ---- Editing
  void Edit(const Key& key) {
    const int code = key.code;
    bool vertical =
        code == keys::kUp || code == keys::kDown || code == keys::kPgUp || code == keys::kPgDn;
    // The kept column lasts through a run of vertical keys. From column 30, Down onto a
    // 5-character line shows the cursor at 5, and the next Down returns to 30 if that line is long
    // enough. Any other key that gets here forgets it.
    if (!vertical) want_col_ = -1;
    if (vertical && want_col_ < 0) want_col_ = CursorCol();
    const bool insert = con_.settings().insert;
    int line = CursorLine();
    switch (code) {
      case keys::kUp:
        if (line > 0) GoLine(line - 1, want_col_);
        break;
      case keys::kDown:
        if (line + 1 < TotalLines()) GoLine(line + 1, want_col_);
        break;
      case keys::kPgUp:
        first_line_ = std::max(first_line_ - height_, 0);
        GoLine(line - height_, want_col_);
        break;
      case keys::kPgDn: {
        int total = TotalLines();
        first_line_ = std::clamp(first_line_ + height_, 0, std::max(total - height_, 0));
        GoLine(std::min(line + height_, total - 1), want_col_);
        break;
      }
      case keys::kLeft:
        if (co_ > 0) {
          --co_;
        } else if (cp_ > 0) {
          --cp_;
          co_ = length();
        }
        break;
      case keys::kRight:
        if (co_ < length()) {
          ++co_;
        } else if (cp_ + 1 < count()) {
          ++cp_;
          co_ = 0;
        }
        break;
      case keys::kHome:
        co_ = paras_[cp_].starts[LineIn(cp_, co_)];
        break;
      case keys::kEnd:
        co_ = LineEnd(cp_, LineIn(cp_, co_));
        break;
      case keys::kCtrlHome:
        GoLine(first_line_, 0);
        break;
      case keys::kCtrlEnd:  // the navigation key: Ctrl-W has ended the editor
        // wrap_ serves as a column at or beyond the end of the line, and GoLine cuts it to the
        // line's real end.
        GoLine(std::min(first_line_ + height_, TotalLines()) - 1, wrap_);
        break;
      case keys::kCtrlPgUp:
        cp_ = co_ = 0;
        break;
      case keys::kCtrlPgDn:
        cp_ = count() - 1;
        co_ = length();
        break;
      case keys::kCtrlLeft:
        WordLeft();
        break;
      case keys::kCtrlRight:
        if (key.nav) {
          WordRight();
        } else {
          Reformat();
        }
        break;
      case keys::kEnter:
        NewLine(insert);
        break;
      case keys::kBackspace:
        if (co_ > 0) {
          Erase(co_ - 1, 1);
          --co_;
        } else if (cp_ > 0) {
          --cp_;
          // The offset is taken before JoinNext lengthens the text, so the cursor stands at the
          // seam between the two old paragraphs.
          co_ = length();
          JoinNext();
        }
        break;
      case keys::kDel:
        if (co_ < length()) {
          Erase(co_, 1);
        } else {
          JoinNext();
        }
        break;
      case keys::kCtrlT:
        DeleteWord();
        break;
      case keys::kCtrlY:
        DeleteLine();
        break;
      case keys::kTab: {
        // Tab stops count from the start of the wrapped line. With size 4, column 5 gives n = 3
        // and column 4 gives n = 4, both reaching column 8. A size of 0 or less gives one blank.
        int n = options_.tab_size > 0 ? options_.tab_size - CursorCol() % options_.tab_size : 1;
        if (insert) {
          text().insert(static_cast<size_t>(co_), static_cast<size_t>(n), ' ');
        } else if (co_ + n > length()) {
          // Overwrite mode passes over existing characters and adds just the blanks missing at the
          // end: length 10, offset 8 and n = 4 append 2, so the new offset 12 is still within the
          // text.
          text().append(static_cast<size_t>(co_ + n - length()), ' ');
        }
        co_ += n;
        Rewrap(cp_);
        break;
      }
      case keys::kIns:
        con_.settings().insert = !insert;
        ShowInsertMode(con_);
        break;
      default:
        if (key.printable()) {
          char ch = static_cast<char>(key.code);
          // At the end of the paragraph there is no character to replace, so overwrite mode
          // inserts as well.
          if (insert || co_ >= length()) {
            text().insert(text().begin() + co_, ch);
          } else {
            text()[co_] = ch;
          }
          ++co_;
          Rewrap(cp_);
        }
        break;
    }
  }

  // Leaves co_ alone; a caller that erases before the cursor must move it itself.
  void Erase(int at, int n) {
    text().erase(static_cast<size_t>(at), static_cast<size_t>(n));
    Rewrap(cp_);
  }

  // Joins the next paragraph to the current one, if there is one.
  void JoinNext() {
    if (cp_ + 1 >= count()) return;
    // The texts meet with no blank added between them.
    text() += paras_[cp_ + 1].text;
    paras_.erase(paras_.begin() + cp_ + 1);
    Rewrap(cp_);
  }

  // Insert mode splits the paragraph at the cursor. Overwrite mode goes to the start of the next
  // wrapped line and adds an empty paragraph when there is none.
  void NewLine(bool insert) {
    if (insert) {
      // The tail is copied out before the text is cut and before the insertion, which can move the
      // paragraphs in memory. Both halves need new starts.
      std::string rest = text().substr(static_cast<size_t>(co_));
      text().resize(static_cast<size_t>(co_));
      Rewrap(cp_);
      paras_.insert(paras_.begin() + cp_ + 1, Para{std::move(rest), {}});
      Rewrap(++cp_);
      co_ = 0;
      return;
    }
    int line = CursorLine();
    if (line + 1 < TotalLines()) {
      GoLine(line + 1, 0);
      return;
    }
    paras_.push_back({});
    Rewrap(count() - 1);
    cp_ = count() - 1;
    co_ = 0;
  }

  void WordRight() {
    const std::string& t = text();
    if (co_ >= length()) {
      if (cp_ + 1 < count()) {
        ++cp_;
        co_ = 0;
      }
      return;
    }
    while (co_ < length() && t[co_] != ' ') ++co_;
    while (co_ < length() && t[co_] == ' ') ++co_;
  }

  void WordLeft() {
    if (co_ == 0) {
      if (cp_ == 0) return;
      --cp_;
      co_ = length();
    }
    // Bound after the possible step to the previous paragraph, since t must be the text that co_
    // refers to.
    const std::string& t = text();
    while (co_ > 0 && t[co_ - 1] == ' ') --co_;
    while (co_ > 0 && t[co_ - 1] != ' ') --co_;
  }

  // Deletes from the cursor through the blanks before the next word: at the start of "one two" it
  // leaves "two". At the end of a paragraph it joins the next one.
  void DeleteWord() {
    if (co_ >= length()) {
      JoinNext();
      return;
    }
    const std::string& t = text();
    int end = co_;
    while (end < length() && t[end] != ' ') ++end;
    while (end < length() && t[end] == ' ') ++end;
    Erase(co_, end - co_);
  }

  // Deletes the line the cursor is on; the cursor goes to the start of what
  // now stands there.
  void DeleteLine() {
    Para& para = paras_[cp_];
    int k = LineIn(cp_, co_);
    int lines = static_cast<int>(para.starts.size());
    if (lines == 1) {
      // The sole paragraph is emptied instead of removed, which keeps paras_ from becoming empty.
      if (count() == 1) {
        para.text.clear();
        Rewrap(cp_);
        co_ = 0;
        return;
      }
      // From here on para no longer names the deleted paragraph, so this branch returns without
      // using it again.
      paras_.erase(paras_.begin() + cp_);
      if (cp_ < count()) {
        co_ = 0;
      } else {
        --cp_;
        co_ = paras_[cp_].starts.back();
      }
      return;
    }
    int begin = para.starts[k];
    int end = k + 1 < lines ? para.starts[k + 1] : length();
    Erase(begin, end - begin);
    // After the last wrapped line of a paragraph goes, the line that moves up is the first of the
    // next paragraph.
    if (k + 1 == lines && cp_ + 1 < count()) {
      ++cp_;
      co_ = 0;
    } else {
      co_ = std::min(begin, length());
    }
  }

  // Joins the paragraphs between the blank lines around the cursor into one:
  // each line's trailing blanks and the next line's leading blanks become one
  // blank. The cursor stays on its character.
  void Reformat() {
    if (IsBlank(text())) return;
    int first = cp_;
    while (first > 0 && !IsBlank(paras_[first - 1].text)) --first;
    int last = cp_;
    while (last + 1 < count() && !IsBlank(paras_[last + 1].text)) ++last;
    // A lone paragraph has nothing to join and is wrapped already.
    if (first == last) return;
    std::string joined;
    int cursor = 0;
    for (int p = first; p <= last; ++p) {
      std::string_view s = paras_[p].text;
      // The first paragraph keeps its leading blanks as an indent. No paragraph in the range is
      // blank, so both searches find a character.
      size_t lead = p == first ? 0 : s.find_first_not_of(' ');
      size_t end = s.find_last_not_of(' ') + 1;
      s = s.substr(lead, end - lead);
      if (!joined.empty()) joined += ' ';
      if (p == cp_) {
        // Turns the cursor into an offset in the trimmed text: in "  abc" offset 3 becomes 1. A
        // cursor in the trimmed blanks goes to the nearer end.
        int at = std::clamp(co_ - static_cast<int>(lead), 0, static_cast<int>(s.size()));
        cursor = static_cast<int>(joined.size()) + at;
      }
      joined += s;
    }
    // The paragraph at first stays to take the joined text, and the erase must come after the
    // loop, whose views point into these paragraphs.
    paras_.erase(paras_.begin() + first + 1, paras_.begin() + last + 1);
    paras_[first].text = std::move(joined);
    Rewrap(first);
    cp_ = first;
    co_ = cursor;
  }

  Console& con_;
  // A view, not a copy: the caller's text must outlive the editor. The same goes for options_.
  std::string_view original_;
  const MemoOptions& options_;
  int top_, left_, height_, width_;
  int wrap_ = 0;
  std::vector<Para> paras_;
  int cp_ = 0;          // cursor paragraph
  int co_ = 0;          // cursor offset in it
  int want_col_ = -1;   // column Up/Down keep to, -1 when none is kept yet
  int first_line_ = 0;  // first line shown
  int first_col_ = 0;   // first column shown (lines longer than the window)
};

}  // namespace

MemoResult MemoEdit(Console& con, std::string_view text, int top, int left, int bottom, int right,
                    const MemoOptions& options) {
  return MemoEditor(con, text, top, left, bottom, right, options).Run();
}

}  // namespace tillora::con
