// The order module's progress box: a box at rows 8-17, columns 10-70 with a
// title centred on row 10 and a bar that fills as the records are worked
// through.
#pragma once

#include <string>
#include <string_view>

namespace tillora::shell {
class App;
}

namespace tillora::orders {

class ProgressBox {
 public:
  // How the bar grows: creating an order takes two cells a step when the
  // table has fewer than 40 records; posting and receiving one cell a step.
  enum class Steps { kOneOrTwo, kOne };

  // Opens the box with `title` centred on row 10 and the bar in rows 12-16
  // from column 19: "Percent Complete", the frame with its quarter marks and
  // the scale, and the first shaded cell (row 14, column 20). The bar grows
  // each time the count of records passes the next multiple of 2.5 % of
  // `records` (the records of the whole table), at most once a record: by one
  // cell, or by two while a step is less than a record, and never past
  // column 59.
  ProgressBox(shell::App& app, std::string_view title, double records, Steps steps);
  ~ProgressBox();
  ProgressBox(const ProgressBox&) = delete;
  ProgressBox& operator=(const ProgressBox&) = delete;

  // One more record done.
  void Step();

 private:
  void Shade(int col);

  shell::App& app_;
  std::string box_;
  double width_;   // W: records per step
  double target_;  // the count the next step waits for
  double count_ = 0;
  int col_ = 20;  // the last shaded cell
  Steps steps_;
};

}  // namespace tillora::orders
