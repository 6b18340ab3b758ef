/*
 * Prints the bar-code labels of a run: the size is chosen once, then each label is laid out at the
 * place the sheet has reached.
 */
#include "labels/bar_codes.h"

namespace tillora::labels {

Status BCODE(LabelPrintout& out, db::WorkArea& inv, LaserRun& run) {
  BarSize size = run.SMALLCODE ? BarSize::kSmall : BarSize::kLarge;
  BarElements bars = BarElementsFor(size);
  Status s = ForEachLabel(inv, run.copies, [&](const LabelItem& item) {
    BarLabelText text = BarLabelTextOf(item, size);
    if (run.SMALLCODE) {
      BARLABEL1(out, bars, text, run);
    } else {
      BARLABEL2(out, bars, text, run);
    }
    // Asked after the label is put out, so Escape takes effect between labels.
    return GoOn(out, run);
  });
  // Runs after a table failure too, so the labels already placed are still ejected.
  out.Eject();
  return s;
}

void BARLABEL1(LabelPrintout& out, const BarElements& bars, const BarLabelText& text,
               LaserRun& run) {
  PutLabel(out, run, kSmallBarSheet, [&](SheetPlace at) { return SmallBarLabel(bars, text, at); });
}

void BARLABEL2(LabelPrintout& out, const BarElements& bars, const BarLabelText& text,
               LaserRun& run) {
  PutLabel(out, run, kLargeBarSheet, [&](SheetPlace at) { return LargeBarLabel(bars, text, at); });
}

}  // namespace tillora::labels
