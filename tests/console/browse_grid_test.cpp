/*
 * Drives a BrowseGrid with keys and compares the headless screen, the grid's own position and the
 * source's current record after each move. Most tests share a fixture whose grid reads 30 records
 * held in memory; the last one puts a grid over a real indexed table. Keys and refreshes only
 * change the grid's state, and the screen is compared after ForceStable has finished the drawing.
 * The tests that stop the drawing half-way use Stabilize and StabilizeUntilKey instead.
 */
#include "screen/console/browse_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "data/engine/workspace.h"
#include "platform/file_system.h"
#include "screen/terminal/headless_terminal.h"
#include "support/temp_dir.h"

namespace tillora::con {
namespace {

constexpr uint8_t kStandard = 0x31;  // B/BG
constexpr uint8_t kEnhanced = 0x71;  // B/W

// Records in memory: record n (1-based) holds "A<n>", "B<n>" ... in its columns.
class MemorySource final : public BrowseSource {
 public:
  explicit MemorySource(int count) {
    for (int n = 1; n <= count; ++n) {
      std::vector<std::string> record;
      for (char c = 'A'; c <= 'F'; ++c) record.push_back(c + std::to_string(n));
      records.push_back(record);
    }
  }
  void GoTop() override { pos = 0; }
  void GoBottom() override { pos = std::max(static_cast<int>(records.size()) - 1, 0); }
  int Skip(int n) override {
    // The target is held within the records and the distance really moved is returned, so a result
    // shorter than n tells the grid that it met an end. From record 29 of 30, Skip(7) moves 1. An
    // empty source stays at 0 and returns 0.
    int target = std::clamp(pos + n, 0, std::max(static_cast<int>(records.size()) - 1, 0));
    int moved = target - pos;
    pos = target;
    ++skips;
    return moved;
  }
  // The number is the place in the list, not an identity: a record moved within `records` gets a
  // new number.
  uint32_t RecNo() const override { return static_cast<uint32_t>(pos + 1); }
  std::string Cell(int column) const {
    // An empty source still has pos 0, so the bounds check is what gives a blank cell there.
    return pos < static_cast<int>(records.size()) ? records[pos][column] : "";
  }

  std::vector<std::vector<std::string>> records;
  int pos = 0;
  int skips = 0;
};

BrowseColumn Column(std::string heading, std::function<std::string()> cell, int width = 0) {
  BrowseColumn column;
  column.heading = std::move(heading);
  column.cell = std::move(cell);
  column.width = width;
  return column;
}

// A grid row of 8-wide cells as the screen shows it, 40 columns in all.
std::string Row(const std::vector<std::string>& cells) {
  std::string out;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += " │ ";
    std::string cell = cells[i];
    cell.resize(8, ' ');
    out += cell;
  }
  size_t width = 0;
  // Counts screen columns, not bytes: UTF-8 continuation bytes are left out, so the three-byte bar
  // counts as one.
  for (size_t i = 0; i < out.size(); ++i) width += (out[i] & 0xC0) != 0x80;
  // Three cells take 3 x 8 + 2 x 3 = 30 columns and get 10 blanks. Four would take 41 and make the
  // unsigned subtraction wrap, so a row here has at most three cells.
  return out + std::string(40 - width, ' ');
}

// A separator line under (or over) three 8-wide columns, 40 columns in all.
std::string Rule(const std::string& middle) {
  std::string eight;
  for (int i = 0; i < 8; ++i) eight += "═";
  // The middle sign stands where the bar of a data row stands, with a line piece on either side
  // for the bar's blanks. The last ten pieces cover the columns right of the third cell.
  return eight + "═" + middle + "═" + eight + "═" + middle + "═" + eight + eight + "══";
}

// The grid fills rows 3-12, columns 1-40: the headings on row 3, the heading
// separator on row 4, data rows 5-11 and the footing separator on row 12.
class BrowseGridTest : public ::testing::Test {
 protected:
  // Six columns are added but three fit in the 40 screen columns, which gives the panning tests
  // something to pan. Each cell function keeps its own copy of c and reads whichever record the
  // source stands on when it is called.
  BrowseGridTest() {
    con_.SetColour("B/BG,B/W,,,W+/BG");
    for (int c = 0; c < 6; ++c) {
      grid_.AddColumn(Column(
          "COL" + std::to_string(c + 1), [this, c] { return source_.Cell(c); }, 8));
    }
  }
  std::string Text(int row) { return con_.screen().TextAt(row, 1, 40); }
  // The first cell of every data row.
  std::vector<std::string> FirstCells() {
    std::vector<std::string> cells;
    for (int r = 5; r <= 11; ++r) cells.push_back(con_.screen().TextAt(r, 1, 3));
    return cells;
  }
  // Row and column of the highlighted cell (its first screen cell); -1 when none.
  std::pair<int, int> Highlight() {
    // Searches row by row from the left, so the cell found is the left end of the highlight. Only
    // the data rows are searched.
    for (int r = 5; r <= 11; ++r) {
      for (int c = 1; c <= 40; ++c) {
        if (con_.screen().at(r, c).attr == kEnhanced) return {r, c};
      }
    }
    return {-1, -1};
  }
  void Keys(std::initializer_list<int> codes) {
    // Each key must be one the grid handles; a refused key fails the test with its code. The
    // drawing is finished once, after the last key.
    for (int code : codes) EXPECT_TRUE(grid_.ApplyKey(keys::Nav(code))) << code;
    grid_.ForceStable();
  }

  // The order of these members matters: the terminal uses the clock, the console uses both, and
  // the grid is built on the console and the source, so it comes last and is destroyed first.
  VirtualClock clock_{Date::FromYmd(2026, 6, 15)};
  term::HeadlessTerminal term_{clock_};
  Console con_{term_, clock_};
  MemorySource source_{30};
  BrowseGrid grid_{con_, source_, 3, 1, 12, 40};
};

// Of the ten rows 3-12 the headings, their separator and the footing separator take three, which
// leaves 7 data rows. The highlight covers the whole width of the cell, columns 1-8, and stops
// before the bar.
TEST_F(BrowseGridTest, DrawsHeadingsSeparatorsAndRows) {
  grid_.ForceStable();
  EXPECT_EQ(Text(3), Row({"COL1", "COL2", "COL3"}));
  EXPECT_EQ(Text(4), Rule("╤"));
  EXPECT_EQ(Text(5), Row({"A1", "B1", "C1"}));
  EXPECT_EQ(Text(11), Row({"A7", "B7", "C7"}));
  EXPECT_EQ(Text(12), Rule("╧"));
  EXPECT_EQ(grid_.rows(), 7);
  EXPECT_EQ(Highlight(), std::make_pair(5, 1));
  for (int c = 1; c <= 8; ++c) EXPECT_EQ(con_.screen().at(5, c).attr, kEnhanced);
  EXPECT_EQ(con_.screen().at(5, 9).attr, kStandard);
  EXPECT_EQ(con_.screen().at(6, 1).attr, kStandard);
  EXPECT_EQ(con_.cursor().row, 5);
  EXPECT_EQ(con_.cursor().col, 1);
}

TEST_F(BrowseGridTest, UpAndDownScrollAndReportTheEnds) {
  grid_.ForceStable();
  Keys({keys::kUp});
  EXPECT_TRUE(grid_.hit_top());
  Keys({keys::kDown, keys::kDown});
  EXPECT_FALSE(grid_.hit_top());
  EXPECT_EQ(Highlight(), std::make_pair(7, 1));
  EXPECT_EQ(FirstCells()[0], "A1 ");
  // From record 3 on the third row, four steps reach the last row with record 7. The fifth has no
  // row left below, so the window scrolls by one and the highlight stays on the last row.
  Keys({keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown});  // record 8
  EXPECT_EQ(FirstCells(),
            (std::vector<std::string>{"A2 ", "A3 ", "A4 ", "A5 ", "A6 ", "A7 ", "A8 "}));
  EXPECT_EQ(Highlight(), std::make_pair(11, 1));
  EXPECT_EQ(con_.screen().at(10, 1).attr, kStandard);  // the old highlight is gone
  EXPECT_EQ(grid_.row_pos(), 7);

  // The last record goes to the bottom row, so the top row shows 30 - 6 = 24. One more step down
  // cannot move and only sets hit_bottom.
  Keys({keys::kCtrlPgDn});
  EXPECT_EQ(source_.RecNo(), 30u);
  EXPECT_EQ(FirstCells().back(), "A30");
  EXPECT_EQ(FirstCells().front(), "A24");
  Keys({keys::kDown});
  EXPECT_TRUE(grid_.hit_bottom());
  EXPECT_EQ(source_.RecNo(), 30u);

  Keys({keys::kCtrlPgUp});
  EXPECT_EQ(source_.RecNo(), 1u);
  EXPECT_EQ(FirstCells().front(), "A1 ");
  EXPECT_EQ(Highlight(), std::make_pair(5, 1));
  Keys({keys::kUp});
  EXPECT_TRUE(grid_.hit_top());
}

TEST_F(BrowseGridTest, PagesMoveAWindowOrToTheEnd) {
  struct Case {
    std::vector<int> keys;
    uint32_t recno;
    int row;          // row_pos afterwards
    std::string top;  // first cell of the first data row
    bool hit_top, hit_bottom;
  };
  // A page is 7 records. PgDn goes 1, 8, 15, 22, 29, keeping the row; the fifth can move only 1,
  // to record 30 on row 2, and still reports no end. Only the sixth, which cannot move at all,
  // sets hit_bottom. Upwards from 30 the records are 23, 16, 9 and 2; at 2 the window cannot start
  // before record 1, so the row becomes 2.
  const Case cases[] = {
      {{keys::kPgDn}, 8, 1, "A8 ", false, false},
      {{keys::kPgDn, keys::kPgDn, keys::kPgDn, keys::kPgDn}, 29, 1, "A29", false, false},
      {{keys::kPgDn, keys::kPgDn, keys::kPgDn, keys::kPgDn, keys::kPgDn},
       30,
       2,
       "A29",
       false,
       false},
      {{keys::kPgDn, keys::kPgDn, keys::kPgDn, keys::kPgDn, keys::kPgDn, keys::kPgDn},
       30,
       2,
       "A29",
       false,
       true},
      {{keys::kDown, keys::kDown, keys::kPgUp}, 1, 1, "A1 ", false, false},
      {{keys::kPgUp}, 1, 1, "A1 ", true, false},
      {{keys::kCtrlPgDn, keys::kPgUp}, 23, 7, "A17", false, false},
      {{keys::kCtrlPgDn, keys::kPgUp, keys::kPgUp, keys::kPgUp, keys::kPgUp},
       2,
       2,
       "A1 ",
       false,
       false},
      {{keys::kCtrlPgDn, keys::kPgUp, keys::kPgUp, keys::kPgUp, keys::kPgUp, keys::kPgUp},
       1,
       1,
       "A1 ",
       false,
       false},
  };
  for (const Case& c : cases) {
    // Every case starts afresh: the source is shared and keeps its position, and a grid keeps its
    // row and its end flags.
    source_.pos = 0;
    BrowseGrid grid(con_, source_, 3, 1, 12, 40);
    for (int k = 0; k < 6; ++k)
      grid.AddColumn(Column(
          "H", [this, k] { return source_.Cell(k); }, 8));
    grid.ForceStable();
    for (int k : c.keys) grid.ApplyKey(keys::Nav(k));
    grid.ForceStable();
    std::string where =
        "case ending in " + std::to_string(c.keys.back()) + " x" + std::to_string(c.keys.size());
    EXPECT_EQ(source_.RecNo(), c.recno) << where;
    EXPECT_EQ(grid.row_pos(), c.row) << where;
    EXPECT_EQ(FirstCells()[0], c.top) << where;
    EXPECT_EQ(grid.hit_top(), c.hit_top) << where;
    EXPECT_EQ(grid.hit_bottom(), c.hit_bottom) << where;
    // row_pos counts from 1 and the first data row is screen row 5.
    EXPECT_EQ(Highlight().first, 4 + c.row) << where;
  }
}

TEST_F(BrowseGridTest, ColumnMovesPanAsNeeded) {
  grid_.ForceStable();
  struct Step {
    int key;
    int col;              // col_pos afterwards
    std::string heading;  // the headings shown
  };
  // The steps build on each other. A plain move pans only when the target column is not shown, as
  // from 3 to 4. A Ctrl-arrow pans the window and keeps the current column while it stays in view:
  // panning back from columns 2-4 to 1-3 pushes it from 4 to 3. Home and End go to the edges of
  // the window, Ctrl-Home and Ctrl-End to the first and last column.
  const Step steps[] = {
      {keys::kRight, 2, Row({"COL1", "COL2", "COL3"})},
      {keys::kRight, 3, Row({"COL1", "COL2", "COL3"})},
      {keys::kRight, 4, Row({"COL2", "COL3", "COL4"})},
      {keys::kCtrlLeft, 3, Row({"COL1", "COL2", "COL3"})},
      {keys::kCtrlRight, 3, Row({"COL2", "COL3", "COL4"})},
      {keys::kCtrlRight, 3, Row({"COL3", "COL4", "COL5"})},
      {keys::kHome, 3, Row({"COL3", "COL4", "COL5"})},
      {keys::kEnd, 5, Row({"COL3", "COL4", "COL5"})},
      {keys::kCtrlEnd, 6, Row({"COL4", "COL5", "COL6"})},
      {keys::kRight, 6, Row({"COL4", "COL5", "COL6"})},
      {keys::kCtrlRight, 6, Row({"COL4", "COL5", "COL6"})},
      {keys::kLeft, 5, Row({"COL4", "COL5", "COL6"})},
      {keys::kLeft, 4, Row({"COL4", "COL5", "COL6"})},
      {keys::kLeft, 3, Row({"COL3", "COL4", "COL5"})},
      {keys::kCtrlHome, 1, Row({"COL1", "COL2", "COL3"})},
      {keys::kLeft, 1, Row({"COL1", "COL2", "COL3"})},
  };
  for (const Step& s : steps) {
    Keys({s.key});
    EXPECT_EQ(grid_.col_pos(), s.col) << "key " << s.key;
    EXPECT_EQ(Text(3), s.heading) << "key " << s.key;
    BrowseGrid::Place cell = grid_.current_cell();
    EXPECT_EQ(Highlight(), std::make_pair(5, cell.col)) << "key " << s.key;
    // The column's letter follows from its number, so column 4 must show "D1". This proves that
    // the highlight, the data and col_pos speak of the same column.
    EXPECT_EQ(con_.screen().TextAt(5, cell.col, 2), std::string(1, 'A' + s.col - 1) + "1");
  }
}

TEST_F(BrowseGridTest, FrozenColumnsStayAtTheLeft) {
  // One frozen column leaves room for two that pan, so at the right end columns 5 and 6 stand
  // beside column 1.
  grid_.SetFrozen(1);
  Keys({keys::kCtrlEnd});
  EXPECT_EQ(Text(3), Row({"COL1", "COL5", "COL6"}));
  EXPECT_EQ(Text(5), Row({"A1", "E1", "F1"}));
  EXPECT_EQ(grid_.col_pos(), 6);
  Keys({keys::kLeft, keys::kLeft});  // from the first panning column onto the frozen one
  EXPECT_EQ(grid_.col_pos(), 1);
  EXPECT_EQ(Text(3), Row({"COL1", "COL5", "COL6"}));
  Keys({keys::kRight});
  EXPECT_EQ(grid_.col_pos(), 5);
  // Three pans bring the first panning column from 5 down to 2, and the fourth finds nothing more
  // to pan.
  Keys({keys::kCtrlLeft, keys::kCtrlLeft, keys::kCtrlLeft, keys::kCtrlLeft});
  EXPECT_EQ(Text(3), Row({"COL1", "COL2", "COL3"}));
  EXPECT_EQ(grid_.col_pos(), 3);  // pushed along by the pan

  grid_.SetFrozen(0);
  Keys({keys::kCtrlHome});
  EXPECT_EQ(grid_.col_pos(), 1);
  EXPECT_EQ(Text(3), Row({"COL1", "COL2", "COL3"}));
}

TEST_F(BrowseGridTest, RedrawOfTheCurrentRowOrOfEverything) {
  grid_.ForceStable();
  Keys({keys::kDown, keys::kDown});  // record 3 on the third row
  source_.records[2][0] = "new3";
  source_.records[3][0] = "new4";
  // Only the current row is read again, so record 4 keeps its old text on the screen although the
  // source has changed.
  grid_.RefreshCurrent();
  grid_.ForceStable();
  EXPECT_EQ(con_.screen().TextAt(7, 1, 4), "new3");
  EXPECT_EQ(con_.screen().TextAt(8, 1, 4), "A4  ");

  // The current record's key changed: it now sorts tenth. The grid is read
  // again around it and it keeps its row.
  std::vector<std::string> moved = source_.records[2];
  // The erase moves the later records up by one, so inserting at index 9 puts the record between
  // "A10" and "A11". On the third row it has two records above it, and the window therefore starts
  // at "A9". FirstCells cuts "new3" to three characters.
  source_.records.erase(source_.records.begin() + 2);
  source_.records.insert(source_.records.begin() + 9, moved);
  source_.pos = 9;
  grid_.RefreshAll();
  grid_.ForceStable();
  EXPECT_EQ(FirstCells(),
            (std::vector<std::string>{"A9 ", "A10", "new", "A11", "A12", "A13", "A14"}));
  EXPECT_EQ(Highlight(), std::make_pair(7, 1));
  EXPECT_EQ(source_.RecNo(), 10u);
}

TEST_F(BrowseGridTest, RedrawIsPiecemealAndAWaitingKeyInterruptsIt) {
  grid_.ForceStable();
  for (auto& record : source_.records) record[0] = "X";
  grid_.RefreshAll();
  con_.PushKey(keys::kDown);
  // False means that the waiting key stopped the drawing before it was complete. The key is not
  // taken, so it must be cleared below or the next StabilizeUntilKey would stop as well.
  EXPECT_FALSE(grid_.StabilizeUntilKey());
  EXPECT_EQ(FirstCells()[1], "A2 ");  // not drawn yet
  con_.ClearTypeAhead();

  EXPECT_FALSE(grid_.Stabilize());  // the current row comes first
  EXPECT_EQ(FirstCells()[0], "X  ");
  EXPECT_EQ(FirstCells()[1], "A2 ");
  EXPECT_TRUE(grid_.StabilizeUntilKey());
  EXPECT_EQ(FirstCells(), std::vector<std::string>(7, "X  "));
  EXPECT_TRUE(grid_.Stabilize());  // nothing left to do
}

TEST_F(BrowseGridTest, TellsWhereTheCurrentCellIs) {
  Keys({keys::kDown, keys::kRight});
  BrowseGrid::Place cell = grid_.current_cell();
  EXPECT_EQ(cell.row, 6);
  // The second column starts after 8 cells and a 3-wide bar, at 1 + 11 = 12, and the third at 23.
  // SetColPos(6) pans just far enough to show column 6 as the third.
  EXPECT_EQ(cell.col, 12);
  EXPECT_EQ(cell.width, 8);
  EXPECT_EQ(grid_.col_pos(), 2);
  grid_.SetColPos(6);
  grid_.ForceStable();
  EXPECT_EQ(grid_.current_cell().col, 23);
  EXPECT_EQ(Text(3), Row({"COL4", "COL5", "COL6"}));
}

TEST_F(BrowseGridTest, OtherKeysAreLeftToTheCaller) {
  for (int code :
       std::initializer_list<int>{keys::kEnter, keys::kEscape, keys::kF6, 'a', 300, -99}) {
    EXPECT_FALSE(grid_.ApplyKey(Key{code, false})) << code;
  }
}

TEST_F(BrowseGridTest, EmptySourceShowsBlankRows) {
  MemorySource empty(0);
  BrowseGrid grid(con_, empty, 3, 1, 12, 40);
  grid.AddColumn(Column(
      "CODE", [&] { return empty.Cell(0); }, 8));
  // The semicolon splits the heading over two lines, which costs every column a heading row: 10 -
  // 2 - 2 separators = 6 data rows. With no width given, the column is still wide enough for its
  // heading.
  grid.AddColumn(Column("NAME;LONG", [&] { return empty.Cell(1); }));
  grid.ForceStable();
  EXPECT_EQ(con_.screen().TextAt(3, 1, 20), "CODE     │ NAME     ");
  EXPECT_EQ(con_.screen().TextAt(4, 1, 20), "         │ LONG     ");
  EXPECT_EQ(grid.rows(), 6);
  // With no records any move down is a move past the end, and the rows stay blank but keep their
  // bars.
  grid.ApplyKey(keys::Nav(keys::kDown));
  EXPECT_TRUE(grid.hit_bottom());
  grid.ApplyKey(keys::Nav(keys::kPgDn));
  EXPECT_TRUE(grid.hit_bottom());
  grid.ForceStable();
  EXPECT_EQ(con_.screen().TextAt(6, 1, 12), "         │  ");
}

// The same grid over a real table in its index order.
TEST(BrowseWorkAreaTest, BrowsesATableInIndexOrder) {
  tillora::testing::TempDir dir;
  std::unique_ptr<FileSystem> fs = NewPosixFileSystem();
  VirtualClock clock(Date::FromYmd(2026, 6, 15));
  db::Workspace ws(*fs, clock);
  const std::string table = dir.file("items.dbf");
  ASSERT_TRUE(db::CreateTable(*fs, clock, table,
                              {{"CODE", db::FieldType::kCharacter, 4, 0},
                               {"QTY", db::FieldType::kNumeric, 4, 0}})
                  .ok());
  db::WorkArea& area = ws.Select(1);
  ASSERT_TRUE(area.Use(table).ok());
  // Entered out of order, so that record numbers and index order differ: "A" is record 4 and must
  // come first.
  for (std::string code : {"D", "B", "E", "A", "C"}) {
    ASSERT_TRUE(area.AppendBlank().ok());
    ASSERT_TRUE(area.Put("CODE", db::Value::Char(code)).ok());
  }
  ASSERT_TRUE(area.Index(dir.file("items.ntx"), "CODE").ok());

  term::HeadlessTerminal term(clock);
  Console con(term, clock);
  WorkAreaSource source(area);
  BrowseGrid grid(con, source, 0, 0, 5, 20);  // 3 data rows
  grid.AddColumn(Column("CODE", [&] { return area.Get("CODE").text(); }));
  grid.ForceStable();
  EXPECT_EQ(con.screen().TextAt(2, 0, 4), "A   ");
  EXPECT_EQ(con.screen().TextAt(4, 0, 4), "C   ");
  EXPECT_EQ(area.RecNo(), 4u);  // the grid leaves the area on its current record

  grid.GoBottom();
  grid.ForceStable();
  EXPECT_EQ(con.screen().TextAt(2, 0, 4), "C   ");
  EXPECT_EQ(con.screen().TextAt(4, 0, 4), "E   ");
  EXPECT_EQ(area.Get("CODE").text(), "E   ");
  // The step past the last record must bring the area back from end of file, or the cells would be
  // read from no record.
  grid.Down();
  EXPECT_TRUE(grid.hit_bottom());
  EXPECT_FALSE(area.Eof());
  // A page is 3 records here, so from "E" it goes back to "B".
  grid.PageUp();
  grid.ForceStable();
  EXPECT_EQ(area.Get("CODE").text(), "B   ");
  EXPECT_TRUE(source.status().ok());
}

}  // namespace
}  // namespace tillora::con
