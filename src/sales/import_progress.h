// The screen of the register import's first pass: a box counting what has
// been read of the report, and the progress bar.
#pragma once

#include <cstddef>
#include <string>

#include "sales/register_report.h"

namespace tillora::shell {
class App;
}

namespace tillora::sales {

// Box from row 5, column 25 to row 13, column 55: "Total Bytes  - " + the
// report's size (row 6) and, while the tables are prepared, "    Preparing
// Data Files     " (row 9). Its lines start at column 27 and are blanked to
// the box's inside edge, so a shorter value wipes a longer one and no value
// runs over the frame.
//
// Progress bar: box from row 16, column 18 to row 21, column 61 titled
// " Percent Complete ", 40 cells on row 18 from column 20. One cell is drawn
// when the bar opens, one more (at most one per pair) each time the reading
// has passed a further 2.5 % of the report.
//
// Both boxes are closed when the screen goes.
class ImportProgress {
 public:
  ImportProgress(shell::App& app, size_t size);
  ~ImportProgress();
  ImportProgress(const ImportProgress&) = delete;
  ImportProgress& operator=(const ImportProgress&) = delete;

  // Once the tables are ready: the progress bar with its first cell.
  void ShowBar();

  // After each pair: where the reading got to ("Bytes Read   - ", row 7),
  // the pair's code ("Reading Code - ", row 8) and amounts ("Quant. Sold  - "
  // rounded to whole units, "Retail Price - ", "Total Sales  - ", rows 9-11)
  // when it has them, the work-table records appended ("Transactions - ",
  // row 12), and the bar.
  void Show(const ItemPair& pair, int appended);

 private:
  void Line(int row, const std::string& text);
  void DrawCell();

  shell::App& app_;
  double size_;
  std::string info_;
  std::string bar_;
  int cells_ = 0;
};

}  // namespace tillora::sales
