/*
 * Draws a progress box and shades its bar as records are counted. The constructor draws the frame
 * and the first cell, Step adds cells, and the destructor removes the box, so the object's
 * lifetime is the time the box is shown.
 */
#include "orders/progress_bar.h"

#include "platform/cp437.h"
#include "screen/box.h"
#include "screen/kit.h"
#include "shell/app.h"

namespace tillora::orders {
namespace {

constexpr int kBarRow = 14;
constexpr int kLastCol = 59;

}  // namespace

ProgressBox::ProgressBox(shell::App& app, std::string_view title, double records, Steps steps)
    : app_(app), width_(records * 0.025), target_(width_), steps_(steps) {
  box_ = ui::MAKEBOX(app.kit, 8, 10, 17, 70, app.kit.v.C_POPCOL);
  ui::CENTER(app.kit, 10, title);
  app.con.Say(12, 19, "             Percent Complete             ");
  app.con.Say(13, 19, Cp437("┌────────────────────────────────────────┐"));
  app.con.Say(kBarRow, 19, Cp437("│") + std::string(40, ' ') + Cp437("│"));
  app.con.Say(15, 19, Cp437("└─────────┴─────────┴─────────┴──────────┘"));
  app.con.Say(16, 19, "0%       25%       50%       75%      100%");
  Shade(col_);
  // Shown now: no key wait shows the screen until the work is done.
  app.con.Refresh();
}

ProgressBox::~ProgressBox() {
  ui::UNBOX(app_.kit, box_);
}

void ProgressBox::Step() {
  // With 200 records `width_` is 5, so the second cell comes with record 6, the next with record
  // 11.
  if (++count_ <= target_) return;
  target_ += width_;
  const int cells = steps_ == Steps::kOneOrTwo && width_ < 1 ? 2 : 1;
  // `last` is the final column shaded: 58 for kOne, 59 otherwise.
  const int last = steps_ == Steps::kOne ? kLastCol - 1 : kLastCol;
  for (int i = 0; i < cells && col_ < last; ++i) Shade(++col_);
}

void ProgressBox::Shade(int col) {
  app_.con.Say(kBarRow, col, Cp437("▒"));
}

}  // namespace tillora::orders
