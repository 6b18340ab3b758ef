// The values of one run of laser labels, handed from LASERLABEL to the
// routines that print the labels, and the placing of one label on the sheet.
#pragma once

#include <functional>
#include <string>

#include "labels/label_item.h"
#include "labels/label_printout.h"
#include "labels/laser_layout.h"

namespace tillora::labels {

struct LaserRun {
  Copies copies;          // XLRECVD and LCOUNT
  bool SMALLCODE = true;  // small bar-code labels, else large
  SheetPlace place;       // ROW and COL of the next label
  // The last label filled its sheet: the sheet is ejected before the next
  // label, so a run that ends on a full sheet does not feed an empty one.
  bool sheet_full = false;
  bool DONE = false;  // Escape stopped the run
};

// Prints the label `label` gives for the run's place (ejecting first a sheet
// the previous label filled) and moves the place on along `sheet`.
void PutLabel(LabelPrintout& out, LaserRun& run, const SheetLayout& sheet,
              const std::function<std::string(SheetPlace)>& label);

// The key taken after each label: Escape sets DONE. True while the run goes on.
bool GoOn(LabelPrintout& out, LaserRun& run);

}  // namespace tillora::labels
