// Printing bin labels and price tags on a dot-matrix printer.
#pragma once

#include "labels/label_item.h"
#include "platform/status.h"

namespace tillora::shell {
class App;
}

namespace tillora::labels {

// How a run ended.
enum class RunEnd {
  kNothingMarked,  // no item is marked: nothing was printed
  kPrinted,        // every label was printed
  kStopped,        // Escape stopped the run
};

// Bin labels of the marked items of the current location, in the user's sort
// order, under the wait box " Printing - Press ESC To Cancel". A key is taken
// after each label; Escape stops the run. A line break ends the labels.
Result<RunEnd> PrintBinLabels(shell::App& app, const Copies& copies);

// Price tags, three across: the tags of consecutive items fill the slots of a
// row, each item as many slots as it has copies; the slots after the last
// item stay blank. A key is taken after each slot is filled and after each row
// is printed; Escape stops the run (the row being filled is not printed). A
// line break ends the tags.
Result<RunEnd> PrintPriceTags(shell::App& app, const Copies& copies);

}  // namespace tillora::labels
