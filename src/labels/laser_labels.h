// Price tags, bin labels and bar-code labels on a laser printer (HP PCL).
#pragma once

#include "data/engine/work_area.h"
#include "labels/label_printout.h"
#include "labels/laser_run.h"
#include "platform/status.h"

namespace tillora::shell {
class App;
}

namespace tillora::labels {

// LASERLABEL: the laser dialog, repeated until Quit: price tags, bin labels or
// Code 39 bar codes (small or large; refused while printer output goes to a
// text file), the printer check, the number of copies, manual feed or the
// paper tray, then the printing. Returns to LAB, which then ends.
void LASERLABEL(shell::App& app);

// The label types of AL_LABEL (its `ltype`).
enum class LaserLabel {
  kPriceTag = 90,   // 15 characters per inch, four across
  kBinLabel = 130,  // 10 characters per inch, two across
};

// AL_LABEL: a label of type `ltype` for each copy of each marked item of `inv`
// from its current record on, at the run's place and on along its sheet,
// until Escape (DONE); then the sheet is ejected. Returns the table's first
// failure.
Status AL_LABEL(LabelPrintout& out, db::WorkArea& inv, LaserRun& run, LaserLabel ltype);

}  // namespace tillora::labels
