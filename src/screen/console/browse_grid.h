// The browse grid: records of a data source in columns under headings, with a
// highlighted cell that the movement and pan keys move.
//
//   WorkAreaSource source(area);
//   BrowseGrid grid(con, source, 3, 1, 23, 78);
//   BrowseColumn code;
//   code.heading = "CODE";
//   code.cell = [&] { return area.Get("PLU").text(); };
//   grid.AddColumn(code);
//   for (;;) {
//     grid.StabilizeUntilKey();
//     Key key = con.WaitKey();
//     if (grid.ApplyKey(key)) continue;
//     ...   // the caller's keys; cell editing reads a GetField at current_cell()
//   }
//
// Layout, top to bottom: the heading lines (";" in a heading starts another
// line), the heading separator "═╤═", the data rows with " │ " between the
// columns, the footing separator "═╧═" and the footing lines. The separator
// lines span the whole width, their middle character under each column
// separator. Leading columns can be frozen: they stay at the left while the
// others pan. Only whole columns are shown (a column wider than the grid is
// cut). Everything is drawn in the console's colour at the time: the standard
// pair, the highlighted cell in the enhanced pair.
//
// The grid draws lazily: movements change what is due and Stabilize() draws
// it a piece at a time, so that a waiting key can interrupt a redraw.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/engine/work_area.h"
#include "platform/status.h"
#include "screen/console/console.h"

namespace tillora::con {

// What the grid needs of the records it shows; the grid reads them through
// the column functions while the source stands on a record.
class BrowseSource {
 public:
  virtual ~BrowseSource() = default;
  virtual void GoTop() = 0;
  virtual void GoBottom() = 0;
  // Moves up to n records (back when n is negative), stopping on the last (or
  // first) record; returns the records moved, with the sign of n.
  virtual int Skip(int n) = 0;
  virtual uint32_t RecNo() const = 0;
};

// A work area's records in its index order (respecting its filter and the
// deleted setting). A failed movement stops the movement; status() keeps the
// first failure for the caller to report.
class WorkAreaSource final : public BrowseSource {
 public:
  explicit WorkAreaSource(db::WorkArea& area) : area_(area) {}

  void GoTop() override { Note(area_.GoTop()); }
  void GoBottom() override { Note(area_.GoBottom()); }
  int Skip(int n) override {
    int moved = 0;
    while (moved < n) {
      if (!Note(area_.Skip(1))) break;
      if (area_.Eof()) {
        Note(area_.Skip(-1));
        break;
      }
      ++moved;
    }
    while (moved > n) {
      if (!Note(area_.Skip(-1)) || area_.Bof()) break;
      --moved;
    }
    return moved;
  }
  uint32_t RecNo() const override { return area_.RecNo(); }

  const Status& status() const { return status_; }

 private:
  bool Note(Status s) {
    if (s.ok()) return true;
    if (status_.ok()) status_ = std::move(s);
    return false;
  }

  db::WorkArea& area_;
  Status status_;
};

struct BrowseColumn {
  std::string heading;                // code page 437; ";" starts another line
  std::function<std::string()> cell;  // the cell text of the current record
  int width = 0;  // 0: the widest of heading, footing and the cell of the record
                  // current when the column is added
  std::string footing;
};

class BrowseGrid {
 public:
  // The grid fills rows top-bottom, columns left-right; the source's current
  // record is shown on the first data row.
  BrowseGrid(Console& con, BrowseSource& source, int top, int left, int bottom, int right);

  void AddColumn(BrowseColumn column);
  int column_count() const { return static_cast<int>(columns_.size()); }

  // Freezes the first n columns (0 releases them).
  void SetFrozen(int n);
  int frozen() const { return frozen_; }

  // ---- Movement. Each clears the hit flags first; a vertical move that
  // cannot be made sets one.
  void Down();
  void Up();
  void PageDown();
  void PageUp();
  void GoTop();
  void GoBottom();
  void Left();
  void Right();
  void Home();     // the first column shown
  void End();      // the last column shown
  void PanLeft();  // the columns move one to the right, the highlight staying if it can
  void PanRight();
  void PanHome();  // the first column, the others panned back
  void PanEnd();   // the last column
  // Down, Up, PgDn, PgUp, Ctrl-PgUp, Ctrl-PgDn, Left, Right, Home, End,
  // Ctrl-Left, Ctrl-Right, Ctrl-Home, Ctrl-End: applies the key and returns
  // true; false for any other key.
  bool ApplyKey(const Key& key);

  bool hit_top() const { return hit_top_; }
  bool hit_bottom() const { return hit_bottom_; }

  int col_pos() const { return col_ + 1; }  // current column, 1-based
  void SetColPos(int col);
  int row_pos() const { return row_ + 1; }  // data row of the current record, 1-based
  int rows() const { return rows_; }

  // Where the highlighted cell is on the screen (the cell editor's place), once stable.
  struct Place {
    int row = 0;
    int col = 0;
    int width = 0;
  };
  Place current_cell();

  // ---- Drawing
  // The current row is read and drawn again.
  void RefreshCurrent();
  // The whole grid is read again around the current record, which stays on
  // its row where the records before it allow (after a change of its key moved
  // it in the index order).
  void RefreshAll();
  // Draws one piece of what is due; true once everything is shown (the
  // highlight painted and the cursor on the current cell).
  bool Stabilize();
  // Stabilizes until done or until a key waits (Console::PeekKey); true when done.
  bool StabilizeUntilKey();
  void ForceStable();

 private:
  struct Shown {
    int column = 0;
    int x = 0;
    int width = 0;
  };

  void Moved();
  void ScrollRows(int lines);
  void Layout();
  bool Fits(int from, int to) const;
  void EnsureVisible();
  void DrawFrame();
  void DrawRow(int r);
  const Shown* ShownColumn(int column) const;
  int ColumnWidth(int c) const;

  Console& con_;
  BrowseSource& source_;
  int top_, left_, bottom_, right_;
  std::vector<BrowseColumn> columns_;
  std::vector<int> widths_;
  int frozen_ = 0;
  int first_ = 0;  // first unfrozen column shown
  int col_ = 0;
  int row_ = 0;
  int rows_ = 1;
  int data_top_ = 0;
  int head_lines_ = 0;
  int foot_lines_ = 0;
  bool hit_top_ = false;
  bool hit_bottom_ = false;

  std::vector<Shown> shown_;  // the columns on the screen, left to right
  bool layout_due_ = true;    // columns moved: frame and every row are due
  bool anchor_due_ = true;    // the rows around the current record are to be found
  std::vector<bool> row_ok_;  // data rows that show what they should
  int painted_row_ = -1;      // where the highlight is painted, -1 when nowhere
  Shown painted_;
};

}  // namespace tillora::con
