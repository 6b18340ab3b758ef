// The catalogue of the marked items with their descriptive notes (Sales
// " Catalogue ").
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::reports {

// CATALOG.
void CATALOG(shell::App& app);

}  // namespace tillora::reports
