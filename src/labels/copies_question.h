// The question both label dialogs ask: labels for each piece of the last
// shipment, or a number of copies of each label.
#pragma once

#include <optional>
#include <string>

#include "labels/label_item.h"
#include "screen/kit.h"

namespace tillora::labels {

// " Do You Want To Print Labels For Each Item In The Last Shipment ?". Yes:
// the warning that this may print many labels, which Escape declines. No:
// "Copies Of Each Label (1-999)" (template "999", from 1) is read into the
// variable named `variable` (for help). Nothing on Escape anywhere or a number
// below 1.
std::optional<Copies> AskCopies(ui::Kit& kit, const std::string& variable);

}  // namespace tillora::labels
