// The progress box of the closing: a bar of 40 cells that fills as the
// records of the inventory are worked through.
#pragma once

#include <cstdint>
#include <string>

namespace tillora::shell {
class App;
}

namespace tillora::yearend {

class ProgressBox {
 public:
  // The box from row 16, column 18 to row 22, column 61: "Percent Complete"
  // on row 17, the bar's frame on rows 18-20 from column 19 with the scale
  // "0%       25%       50%       75%      100%" under it, and the bar's
  // first cell drawn at row 19, column 20.
  explicit ProgressBox(shell::App& app);
  ~ProgressBox();
  ProgressBox(const ProgressBox&) = delete;
  ProgressBox& operator=(const ProgressBox&) = delete;

  // After the record numbered `done` (from 1) of `count`: each time `done`
  // passes the next multiple of 2.5 % of `count`, the bar grows, at most
  // once a record: by one cell, or by two while there are fewer than 40
  // records. It never grows past its 40 cells. The box is on the terminal at
  // once. REQUIRES: the same `count` on every call.
  void Done(uint32_t done, uint32_t count);

 private:
  void Grow(int cells);

  shell::App& app_;
  std::string box_;
  double step_ = -1;   // 2.5 % of the records; below 0 before the first record
  double target_ = 0;  // the next count to pass
  int cells_ = 0;
};

}  // namespace tillora::yearend
