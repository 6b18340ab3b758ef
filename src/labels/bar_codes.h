// Code 39 bar-code labels on a laser printer.
#pragma once

#include "data/engine/work_area.h"
#include "labels/code39.h"
#include "labels/label_printout.h"
#include "labels/laser_layout.h"
#include "labels/laser_run.h"
#include "platform/status.h"

namespace tillora::labels {

// BCODE: a bar-code label of the run's size for each copy of each marked item
// of `inv` from its current record on, until Escape (DONE); then the sheet is
// ejected. Returns the table's first failure.
Status BCODE(LabelPrintout& out, db::WorkArea& inv, LaserRun& run);

// One small or large label at the run's place (SmallBarLabel, LargeBarLabel),
// the place then moved on: small labels three across, large two across.
void BARLABEL1(LabelPrintout& out, const BarElements& bars, const BarLabelText& text,
               LaserRun& run);
void BARLABEL2(LabelPrintout& out, const BarElements& bars, const BarLabelText& text,
               LaserRun& run);

}  // namespace tillora::labels
