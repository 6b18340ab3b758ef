/*
 * Shows records as a scrolling table while tracking which parts of the screen are out of date.
 * Movement methods move the source and the highlight and mark rows, layout or anchor as due;
 * Stabilize does one due piece per call until none is left. Between calls the source stands on the
 * current record: DrawRow and the anchor step move it to look at other rows and then bring it
 * back. Layout decides which columns are shown, and drawing and highlight both rely on its result.
 */
#include "screen/console/browse_grid.h"

#include <algorithm>

#include "platform/cp437.h"

namespace tillora::con {
namespace {

// The separators, as code page 437. The column separator and the middle of
// the heading and footing separators line up.
const std::string& ColumnSeparator() {
  // In code page 437 each character is one byte, so size() is also the width in screen cells.
  // Layout and drawing count on that.
  static const std::string s = Cp437(" │ ");
  return s;
}
const std::string& HeadingSeparator() {
  static const std::string s = Cp437("═╤═");
  return s;
}
const std::string& FootingSeparator() {
  static const std::string s = Cp437("═╧═");
  return s;
}

// The lines of a heading or footing: ";" starts a new one; none when empty.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  size_t start = 0;
  for (;;) {
    size_t semi = text.find(';', start);
    // Without another ";" the count is still larger than what remains, so substr takes the rest.
    // "QTY;SOLD" gives two lines, and "QTY;" gives "QTY" and an empty one.
    out.push_back(text.substr(start, semi - start));
    if (semi == std::string::npos) return out;
    start = semi + 1;
  }
}

}  // namespace

BrowseGrid::BrowseGrid(Console& con, BrowseSource& source, int top, int left, int bottom, int right)
    : con_(con), source_(source), top_(top), left_(left), bottom_(bottom), right_(right) {
  // Corners in the wrong order still leave a grid one column wide.
  if (right_ < left_) right_ = left_;
  row_ok_.assign(static_cast<size_t>(rows_), false);
}

void BrowseGrid::AddColumn(BrowseColumn column) {
  int width = column.width;
  // The cell is called here once to measure it, so the source should already stand on a record
  // typical in width. Longer cells met later are cut.
  if (width <= 0) {
    for (const std::string& line : Lines(column.heading)) {
      width = std::max(width, static_cast<int>(line.size()));
    }
    for (const std::string& line : Lines(column.footing)) {
      width = std::max(width, static_cast<int>(line.size()));
    }
    if (column.cell) width = std::max(width, static_cast<int>(column.cell().size()));
  }
  widths_.push_back(std::max(width, 1));
  head_lines_ = std::max(head_lines_, static_cast<int>(Lines(column.heading).size()));
  foot_lines_ = std::max(foot_lines_, static_cast<int>(Lines(column.footing).size()));
  columns_.push_back(std::move(column));

  data_top_ = top_ + head_lines_ + 1;
  // Two rows go to the separators. With top 3, bottom 23, one heading line and no footing,
  // data_top_ is 5 and 21 - 1 - 2 leaves 18 rows, 5 to 22, with the footing separator on 23.
  rows_ = std::max(bottom_ - top_ + 1 - head_lines_ - 2 - foot_lines_, 1);
  row_ = std::min(row_, rows_ - 1);
  row_ok_.assign(static_cast<size_t>(rows_), false);
  layout_due_ = true;
  anchor_due_ = true;
}

void BrowseGrid::SetFrozen(int n) {
  // Columns have to be added before they are frozen, since n is limited to those present.
  frozen_ = std::clamp(n, 0, column_count());
  // Panning starts behind the frozen columns; a smaller first_ would show a frozen column twice.
  first_ = std::max(first_, frozen_);
  layout_due_ = true;
  EnsureVisible();
}

void BrowseGrid::SetColPos(int col) {
  if (columns_.empty()) return;
  col_ = std::clamp(col - 1, 0, column_count() - 1);
  EnsureVisible();
}

// ---- Vertical movement

void BrowseGrid::Moved() {
  hit_top_ = hit_bottom_ = false;
}

// Moves the picture instead of redrawing it. `lines` must be 1 or -1, because row_ok_ shifts by
// exactly one entry: the rows kept stay valid and only the one coming in is due.
void BrowseGrid::ScrollRows(int lines) {
  con_.Scroll(data_top_, left_, data_top_ + rows_ - 1, right_, lines);
  if (lines > 0) {
    row_ok_.erase(row_ok_.begin());
    row_ok_.push_back(false);
  } else {
    row_ok_.pop_back();
    row_ok_.insert(row_ok_.begin(), false);
  }
  // The painted highlight travels with the picture. After scrolling up by one from row 9 it is on
  // row 8, where Stabilize will find and clear it; once off the grid there is nothing to clear.
  if (painted_row_ >= 0) {
    painted_row_ -= lines;
    if (painted_row_ < 0 || painted_row_ >= rows_) painted_row_ = -1;
  }
}

void BrowseGrid::Down() {
  Moved();
  // The source moves first, and row_ or the picture follows only if it did, so that row_ keeps
  // naming the row of the current record.
  if (source_.Skip(1) == 0) {
    hit_bottom_ = true;
    return;
  }
  if (row_ < rows_ - 1) {
    row_ok_[++row_] = false;
  } else {
    ScrollRows(1);
  }
}

void BrowseGrid::Up() {
  Moved();
  if (source_.Skip(-1) == 0) {
    hit_top_ = true;
    return;
  }
  if (row_ > 0) {
    row_ok_[--row_] = false;
  } else {
    ScrollRows(-1);
  }
}

void BrowseGrid::PageDown() {
  Moved();
  int moved = source_.Skip(rows_);
  if (moved == 0) {
    hit_bottom_ = true;
    return;
  }
  // With 10 rows, the highlight on row 3 and 4 records left, the highlight goes to row 7 and no
  // scrolling is needed.
  if (moved < rows_ && row_ + moved < rows_) {  // the last record is on the screen
    row_ += moved;
    row_ok_[row_] = false;
    return;
  }
  // The last record was reached but lies below the screen, so it is put on the bottom row. After a
  // full page the highlight keeps its row and the records change around it.
  if (moved < rows_) row_ = rows_ - 1;
  RefreshAll();
}

void BrowseGrid::PageUp() {
  Moved();
  // Skip returns the count with the sign of the direction, so it is negated to compare it with
  // rows_.
  int moved = -source_.Skip(-rows_);
  if (moved == 0) {
    hit_top_ = true;
    return;
  }
  if (moved < rows_ && row_ - moved >= 0) {  // the first record is on the screen
    row_ -= moved;
    row_ok_[row_] = false;
    return;
  }
  if (moved < rows_) row_ = 0;
  RefreshAll();
}

void BrowseGrid::GoTop() {
  Moved();
  source_.GoTop();
  row_ = 0;
  RefreshAll();
}

void BrowseGrid::GoBottom() {
  Moved();
  source_.GoBottom();
  // Only a wish: with fewer records than rows, the anchor step in Stabilize moves the highlight
  // up.
  row_ = rows_ - 1;
  RefreshAll();
}

// ---- Columns

int BrowseGrid::ColumnWidth(int c) const {
  return std::min(widths_[c], right_ - left_ + 1);
}

// Fills shown_ from the left edge, frozen columns first, then those from first_ on. It only
// computes, so callers may run it as often as they need fresh positions.
void BrowseGrid::Layout() {
  shown_.clear();
  const int gap = static_cast<int>(ColumnSeparator().size());
  const int limit = right_ + 1;
  int x = left_;
  // A column that does not fit is left out, except the first of the frozen
  // and of the panning ones, which are cut instead.
  auto place = [&](int c, bool may_cut) {
    // The separator counts only between columns. With right_ 78 the limit is 79: after a column
    // ending before x 70, a width of 6 fits (70 + 3 + 6 = 79) and 7 does not.
    int before = shown_.empty() ? 0 : gap;
    int width = ColumnWidth(c);
    if (x + before + width > limit) {
      // Even a column that may be cut needs at least one cell of room.
      if (!may_cut || x + before >= limit) return false;
      width = limit - x - before;
    }
    x += before;
    shown_.push_back({c, x, width});
    x += width;
    return true;
  };
  for (int c = 0; c < frozen_; ++c) {
    if (!place(c, c == 0)) break;
  }
  for (int c = first_; c < column_count(); ++c) {
    // Stopping at the first misfit keeps the columns in sequence; a narrower one further right is
    // not pulled forward.
    if (!place(c, c == first_)) break;
  }
}

bool BrowseGrid::Fits(int from, int to) const {
  const int gap = static_cast<int>(ColumnSeparator().size());
  // Each column adds its width and a gap, one gap too many, hence the start at -gap: widths 5 and
  // 8 give -3 + 8 + 11 = 16.
  int total = -gap;
  for (int c = 0; c < frozen_; ++c) total += widths_[c] + gap;
  for (int c = from; c <= to; ++c) total += widths_[c] + gap;
  return total <= right_ - left_ + 1;
}

const BrowseGrid::Shown* BrowseGrid::ShownColumn(int column) const {
  for (const Shown& s : shown_) {
    if (s.column == column) return &s;
  }
  return nullptr;
}

void BrowseGrid::EnsureVisible() {
  if (columns_.empty()) return;
  // frozen_, first_ or the columns may have changed since the last layout, so shown_ is rebuilt
  // before it is asked.
  Layout();
  if (col_ < frozen_ || ShownColumn(col_)) return;
  // A column left of the view becomes the first panning one. For one on the right, first_ goes
  // back from it as far as whole columns fit, which pans no further than needed.
  int first = col_;
  if (col_ > first_) {  // the column comes in at the right edge
    while (first - 1 >= frozen_ && Fits(first - 1, col_)) --first;
  }
  first_ = first;
  layout_due_ = true;
  Layout();
}

void BrowseGrid::Left() {
  Moved();
  if (col_ == 0) return;
  // From the first panning column the highlight steps onto the frozen ones.
  col_ = frozen_ > 0 && col_ == first_ ? frozen_ - 1 : col_ - 1;
  EnsureVisible();
}

void BrowseGrid::Right() {
  Moved();
  if (col_ >= column_count() - 1) return;
  // The counterpart of Left: from the last frozen column the highlight jumps over those panned
  // away. With 2 frozen and first_ 5, column 1 leads to 5, not 2.
  col_ = col_ == frozen_ - 1 ? first_ : col_ + 1;
  EnsureVisible();
}

void BrowseGrid::Home() {
  Moved();
  Layout();
  if (!shown_.empty()) col_ = shown_.front().column;
}

void BrowseGrid::End() {
  Moved();
  // Which column is last depends on the present pan and widths, so the layout is renewed first.
  Layout();
  if (!shown_.empty()) col_ = shown_.back().column;
}

void BrowseGrid::PanLeft() {
  Moved();
  if (first_ <= frozen_) return;
  --first_;
  layout_due_ = true;
  Layout();
  // Panning pushes columns out at the right edge; a highlight that was on one moves to the last
  // still shown. Frozen columns keep it.
  if (col_ >= frozen_ && !ShownColumn(col_)) col_ = shown_.back().column;
}

void BrowseGrid::PanRight() {
  Moved();
  Layout();
  // Once the last column is in view, further panning would only empty the right side.
  if (shown_.empty() || shown_.back().column >= column_count() - 1) return;
  ++first_;
  layout_due_ = true;
  Layout();
  // The column just panned away may have held the highlight, which then goes to the new first one.
  if (col_ >= frozen_ && col_ < first_) col_ = first_;
}

void BrowseGrid::PanHome() {
  Moved();
  col_ = 0;
  // The frame and all rows are drawn again only if the pan really changes.
  if (first_ != frozen_) {
    first_ = frozen_;
    layout_due_ = true;
  }
  Layout();
}

void BrowseGrid::PanEnd() {
  Moved();
  if (columns_.empty()) return;
  col_ = column_count() - 1;
  // Brings the last column in at the right edge, with as many whole ones before it as fit.
  EnsureVisible();
}

bool BrowseGrid::ApplyKey(const Key& key) {
  switch (key.code) {
    case keys::kDown:
      Down();
      break;
    case keys::kUp:
      Up();
      break;
    case keys::kPgDn:
      PageDown();
      break;
    case keys::kPgUp:
      PageUp();
      break;
    case keys::kCtrlPgUp:
      GoTop();
      break;
    case keys::kCtrlPgDn:
      GoBottom();
      break;
    case keys::kLeft:
      Left();
      break;
    case keys::kRight:
      Right();
      break;
    case keys::kHome:
      Home();
      break;
    case keys::kEnd:
      End();
      break;
    case keys::kCtrlLeft:
      PanLeft();
      break;
    case keys::kCtrlRight:
      PanRight();
      break;
    case keys::kCtrlHome:
      PanHome();
      break;
    case keys::kCtrlEnd:
      PanEnd();
      break;
    default:
      return false;
  }
  return true;
}

BrowseGrid::Place BrowseGrid::current_cell() {
  if (columns_.empty()) return {};
  Layout();
  const Shown* s = ShownColumn(col_);
  // If the current column is not on the screen, the leftmost one stands in, as in Stabilize, so
  // that both agree on the cell.
  if (!s) s = &shown_.front();
  return {data_top_ + row_, s->x, s->width};
}

// ---- Drawing

void BrowseGrid::RefreshCurrent() {
  row_ok_[row_] = false;
}

void BrowseGrid::RefreshAll() {
  // Nothing is read yet; the next Stabilize finds out how many records stand above the current
  // one.
  anchor_due_ = true;
  std::fill(row_ok_.begin(), row_ok_.end(), false);
}

void BrowseGrid::DrawFrame() {
  const uint8_t attr = con_.standard();
  const std::string& gap = ColumnSeparator();
  const int gap_width = static_cast<int>(gap.size());
  // Heading or footing line `line` of every column shown.
  auto titles = [&](int y, bool heading, int line) {
    con_.screen().Fill(y, left_, y, right_, ' ', attr);
    for (size_t i = 0; i < shown_.size(); ++i) {
      const Shown& s = shown_[i];
      const BrowseColumn& column = columns_[s.column];
      std::vector<std::string> lines = Lines(heading ? column.heading : column.footing);
      // Titles are aligned to the top: a column with fewer lines than the tallest gets blanks
      // below.
      std::string text = line < static_cast<int>(lines.size()) ? lines[line] : "";
      text.resize(static_cast<size_t>(s.width), ' ');
      if (i > 0) con_.screen().Text(y, s.x - gap_width, gap, attr);
      con_.screen().Text(y, s.x, text, attr);
    }
  };
  auto rule = [&](int y, const std::string& separator) {
    // The first byte of the separator is the plain horizontal line. The cast keeps a code above
    // 127 from turning negative.
    con_.screen().Fill(y, left_, y, right_, static_cast<uint8_t>(separator[0]), attr);
    for (size_t i = 1; i < shown_.size(); ++i) {
      // Starting gap_width before the column puts the middle character under the column separator,
      // as long as all three separators are equally wide.
      con_.screen().Text(y, shown_[i].x - gap_width, separator, attr);
    }
  };
  for (int line = 0; line < head_lines_; ++line) titles(top_ + line, true, line);
  rule(top_ + head_lines_, HeadingSeparator());
  rule(data_top_ + rows_, FootingSeparator());
  for (int line = 0; line < foot_lines_; ++line) {
    titles(data_top_ + rows_ + 1 + line, false, line);
  }
}

void BrowseGrid::DrawRow(int r) {
  const uint8_t attr = con_.standard();
  const std::string& gap = ColumnSeparator();
  const int y = data_top_ + r;
  const int delta = r - row_;
  const int moved = source_.Skip(delta);
  // For row 7 with the current record on row 4, delta is 3. If the source moves only 2, there is
  // no record for that row and it stays blank apart from the separators.
  const bool has_record = moved == delta;
  con_.screen().Fill(y, left_, y, right_, ' ', attr);
  for (size_t i = 0; i < shown_.size(); ++i) {
    const Shown& s = shown_[i];
    const BrowseColumn& column = columns_[s.column];
    std::string text = has_record && column.cell ? column.cell() : std::string();
    text.resize(static_cast<size_t>(s.width), ' ');
    if (i > 0) con_.screen().Text(y, s.x - static_cast<int>(gap.size()), gap, attr);
    con_.screen().Text(y, s.x, text, attr);
  }
  // Goes back by what was really moved, not by delta, or the source would end on a different
  // record.
  source_.Skip(-moved);
  // The redraw has wiped the highlight, so it is marked as gone and Stabilize paints it again.
  if (r == painted_row_) painted_row_ = -1;
}

// The order matters: the anchor settles row_ and the layout settles the columns before any row is
// drawn. Each piece clears its own mark and returns false, which gives the caller a chance to look
// for a key in between.
bool BrowseGrid::Stabilize() {
  if (columns_.empty()) return true;
  if (anchor_due_) {
    // The current record keeps its row when enough records stand before it.
    int above = -source_.Skip(-row_);
    source_.Skip(above);
    // With row_ 9 and only 2 records before the current one, Skip returns -2 and the highlight
    // goes to row 2, so no blank rows stand above the first record.
    row_ = above;
    anchor_due_ = false;
    std::fill(row_ok_.begin(), row_ok_.end(), false);
    return false;
  }
  if (layout_due_) {
    Layout();
    DrawFrame();
    std::fill(row_ok_.begin(), row_ok_.end(), false);
    painted_row_ = -1;
    layout_due_ = false;
    return false;
  }
  // The current row first: it is what the user looks at.
  if (!row_ok_[row_]) {
    DrawRow(row_);
    row_ok_[row_] = true;
    return false;
  }
  for (int r = 0; r < rows_; ++r) {
    if (!row_ok_[r]) {
      DrawRow(r);
      row_ok_[r] = true;
      return false;
    }
  }
  const Shown* cell = ShownColumn(col_);
  if (!cell) cell = &shown_.front();
  // Paint changes only attributes, so moving the highlight needs no reading of records. The old
  // cell is reset from its remembered place, because shown_ may have changed since.
  if (painted_row_ != row_ || painted_.column != cell->column || painted_.x != cell->x) {
    if (painted_row_ >= 0) {
      for (int x = painted_.x; x < painted_.x + painted_.width; ++x) {
        con_.screen().Paint(data_top_ + painted_row_, x, con_.standard());
      }
    }
    for (int x = cell->x; x < cell->x + cell->width; ++x) {
      con_.screen().Paint(data_top_ + row_, x, con_.enhanced());
    }
    painted_row_ = row_;
    painted_ = *cell;
  }
  con_.MoveCursor(data_top_ + row_, cell->x);
  return true;
}

bool BrowseGrid::StabilizeUntilKey() {
  while (!Stabilize()) {
    // The key is only peeked at and stays for the caller to read. At least one piece is done per
    // call even when keys keep coming.
    if (!con_.PeekKey().none()) return false;
  }
  return true;
}

void BrowseGrid::ForceStable() {
  // Ignores waiting keys. For callers that need the final row_ and cell position before going on.
  while (!Stabilize()) {
  }
}

}  // namespace tillora::con
