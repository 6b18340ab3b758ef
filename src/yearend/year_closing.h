// The year-end closing of one location, as one change: the year's summary
// table written, and the whole inventory rewritten for the new year. It is
// built beside the files it replaces and swapped in by a data::FileSwap, so
// that a stop at any moment leaves, once the program has started again,
// either the old inventory (and no summary table, or the one that was there)
// or the closed inventory with its complete summary table.
//
//   YearClosing closing(app.db, files, "SL1-2026.DBF");
//   Status s = closing.Begin();
//   if (s.ok()) s = closing.Archive();
//   if (s.ok()) s = closing.Prepare(rates, progress);
//   if (s.ok()) s = closing.Commit();
//   // failed and !closing.pending(): nothing was changed
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/engine/workspace.h"
#include "data/file_swap.h"
#include "data/location_files.h"
#include "orders/class_rates.h"
#include "platform/status.h"

namespace tillora::yearend {

class YearClosing {
 public:
  // The closing of the inventory of `files` into the summary table `summary`
  // ("SL1-2026.DBF"), which it replaces when it exists.
  YearClosing(db::Workspace& ws, const data::LocationFiles& files, std::string summary);

  // Plans the swap; nothing else is written yet. The work files are the
  // location code followed by "NEWYEAR.DBF" (the summary), "NEWINV.DBF" and
  // ".DBT" (the inventory), "NEWNAME.NTX", "NEWCODE.NTX" and "NEWALPHA.NTX"
  // (its indexes).
  Status Begin();

  // The summary table with the "YRSTRUC" layout, under its work name: every
  // inventory record, field by field by name (those marked for deletion too,
  // and still marked), AVPRICE the average price where YTDTOTAL is above 0.
  // InvalidArgument naming the item when an average price is too large for
  // AVPRICE.
  Status Archive();

  // The new inventory under its work name: the records not marked for
  // deletion, in record order, each with its year closed (CloseItemYear,
  // grown by its class's percent in `rates`), and its three indexes built.
  // `progress(done, count)` is called after each record. CloseItemYear's
  // failure for an item whose projection does not fit.
  using Progress = std::function<void(uint32_t done, uint32_t count)>;
  Status Prepare(const orders::ClassRates& rates, const Progress& progress);

  // Swaps the work files in (data::FileSwap::Commit). Closes every table
  // first.
  Status Commit();
  bool pending() const { return swap_.pending(); }

  // Until Commit, the work files are erased when the closing ends, and every
  // original is as it was.

 private:
  db::Workspace& ws_;
  data::LocationFiles files_;
  std::string summary_;
  std::string work_summary_;
  data::LocationFiles work_;  // the work names of the new inventory and its indexes
  data::FileSwap swap_;
};

}  // namespace tillora::yearend
