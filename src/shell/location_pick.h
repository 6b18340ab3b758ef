// The pick list of location codes with its explaining box, shared by the
// location chooser, the copy of a product line and the deletion of a location.
#pragma once

#include <string>
#include <vector>

#include "platform/status.h"

namespace tillora::shell {

class App;

struct LocationPickBox {
  int bottom = 0;  // the box runs from row 8, column 5 to (bottom, right)
  int right = 0;
  std::string heading;             // at row 9, column 6
  std::vector<std::string> lines;  // from row 11, column 6
  std::string title;               // on the pick list's top line
  int last = 0;                    // offer only the first `last` records (0: all)
  bool location_help = false;      // F1 in the list shows the location help
};

// The code picked (upper case), or "" when the list was left without a pick.
Result<std::string> PickLocation(App& app, const LocationPickBox& box);

}  // namespace tillora::shell
