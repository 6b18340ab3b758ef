// The demo shop: a small hardware store of two locations, made in the
// current folder from a fixed seed through the program's own routines, so
// that the same command always makes the same shop, obeying every rule that
// typed data obey.
//
//   SL1  the main store; SL2  the branch, which carries the same product line
//   and sells about two thirds as much.
//
// Each location holds about 300 items over eight classes and six suppliers,
// last year's sales closed by the year-end closing into its summary table
// (SL1-yyyy.DBF) and rolled into last year's months and the projections, and
// this year's weekly sales up to yesterday with the shipments that kept them
// in stock (this week's have not come: items that fell below their re-order
// point have an order placed); a few items received today are marked. Beside them: the class table
// with its growth rates, both locations' point-of-sale settings, a dozen customers of the main
// store with their purchase history, and one register report of today's sales in REGISTER/, ready
// to import. The configuration table is left to the program's first start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/engine/workspace.h"
#include "platform/status.h"

namespace tillora::demo {

inline constexpr uint64_t kDemoSeed = 0x5EED0F5A1E5ULL;

// What was made.
struct DemoShop {
  int locations = 0;
  int items = 0;  // per location
  int customers = 0;
  std::string closed_year;    // the main store's summary table
  std::string register_file;  // its path
};

// The tables, memo files and indexes the current folder holds (*.DBF,
// *.DBT, *.NTX and tillora.cfg), by name.
Result<std::vector<std::string>> TablesHere(FileSystem& fs);

// Makes the demo shop in the current folder, dated by the workspace's clock.
// InvalidArgument, with nothing written, when the folder already holds a
// table (TablesHere). Otherwise the first failure.
Result<DemoShop> MakeDemoShop(db::Workspace& ws);

}  // namespace tillora::demo
