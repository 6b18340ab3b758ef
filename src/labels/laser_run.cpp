/*
 * Prints laser labels one at a time, putting off a full sheet's ejection until another label needs
 * room, and stops on Escape.
 */
#include "labels/laser_run.h"

namespace tillora::labels {

void PutLabel(LabelPrintout& out, LaserRun& run, const SheetLayout& sheet,
              const std::function<std::string(SheetPlace)>& label) {
  if (run.sheet_full) out.Eject();
  out.Text(label(run.place));
  run.sheet_full = NextPlace(sheet, run.place);
}

bool GoOn(LabelPrintout& out, LaserRun& run) {
  if (out.EscapePressed()) run.DONE = true;
  return !run.DONE;
}

}  // namespace tillora::labels
