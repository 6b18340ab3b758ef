// The combined stock and sales report of the marked items: stock and this
// year's sales side by side.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::reports {

// COMBINED.
void COMBINED(shell::App& app);

}  // namespace tillora::reports
