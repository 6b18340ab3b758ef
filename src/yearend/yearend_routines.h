// The year-end routines of the Sales pull-down.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::yearend {

// Registers YRCLOSE and YREV.
void AddYearEndRoutines(shell::App& app);

}  // namespace tillora::yearend
