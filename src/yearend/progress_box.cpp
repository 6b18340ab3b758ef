/*
 * Draws a framed bar when constructed and hands box_ back to UNBOX when destroyed. Done turns
 * record numbers into growth steps; Grow draws the cells and caps cells_ at 40.
 */
#include "yearend/progress_box.h"

#include <algorithm>

#include "platform/cp437.h"
#include "screen/box.h"
#include "screen/kit.h"
#include "shell/app.h"

namespace tillora::yearend {
namespace {

constexpr int kCells = 40;
constexpr int kBarRow = 19, kBarCol = 20;

}  // namespace

ProgressBox::ProgressBox(shell::App& app) : app_(app) {
  box_ = ui::MAKEBOX(app.kit, 16, 18, 22, 61, app.kit.v.C_POPCOL);
  app.con.Say(17, 19, "             Percent Complete");
  std::string edge;
  for (int i = 0; i < kCells; ++i) edge += "─";
  app.con.Say(18, 19, Cp437("┌" + edge + "┐"));
  app.con.Say(19, 19, Cp437("│") + std::string(kCells, ' ') + Cp437("│"));
  app.con.Say(20, 19, Cp437("└─────────┴─────────┴─────────┴──────────┘"));
  app.con.Say(21, 19, "0%       25%       50%       75%      100%");
  Grow(1);
}

ProgressBox::~ProgressBox() {
  ui::UNBOX(app_.kit, box_);
}

void ProgressBox::Done(uint32_t done, uint32_t count) {
  // The first call fixes the step. With 200 records it is 5: records 6, 11 and so on up to 196 add
  // 39 cells to the constructor's one, which fills the bar.
  if (step_ < 0) target_ = step_ = count * 0.025;
  if (done <= target_) return;
  target_ += step_;
  // With 20 records the step is 0.5, so each record adds two cells; the last addition is cut from
  // 41 to 40.
  Grow(step_ >= 1 ? 1 : 2);
}

void ProgressBox::Grow(int cells) {
  const int to = std::min(kCells, cells_ + cells);
  for (; cells_ < to; ++cells_) app_.con.Say(kBarRow, kBarCol + cells_, Cp437("▒"));
  app_.con.Refresh();
}

}  // namespace tillora::yearend
