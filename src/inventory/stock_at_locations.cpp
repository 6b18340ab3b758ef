/*
 * Looks one item code up in the inventory of each location in turn. Whatever goes wrong at a
 * location becomes the kind of its entry, so the remaining locations are still searched. The code
 * is brought to its full width once, then a helper opens, searches and closes one table per call.
 */
#include "inventory/stock_at_locations.h"

#include "data/location_files.h"
#include "data/location_records.h"
#include "data/table_scope.h"
#include "inventory/item_code.h"

namespace tillora::inventory {
namespace {

constexpr size_t kCodeWidth = 10;

// The item's figures at one location.
LocationStock StockAt(db::Workspace& ws, const std::string& loc, const std::string& code) {
  LocationStock stock;
  stock.loc = loc;
  stock.table = loc + "INV";
  stock.index = loc + "ALPHA";
  Result<data::LocationFiles> files = data::LocationFiles::For(loc);
  // A location code that yields no file names counts as a missing table too; ok() is tested first
  // because `files` has no value otherwise.
  if (!files.ok() || !ws.fs().Exists(files->TableFile())) {
    stock.kind = LocationStock::Kind::kMissingTable;
    return stock;
  }
  if (!ws.fs().Exists(files->AlphaIndexFile())) {
    stock.kind = LocationStock::Kind::kMissingIndex;
    return stock;
  }
  int free = ws.FreeArea();
  if (free == 0) {
    stock.kind = LocationStock::Kind::kUnreadable;
    stock.problem = "every work area holds an open table";
    return stock;
  }
  data::TableScope inv(ws.area(free));
  Status s = inv->Use(files->table, {files->alpha_index});
  if (s.ok()) {
    WholeCodeSearch search(ws);
    s = inv->Seek(db::Value::Char(code));
  }
  if (s.ok() && inv->Found()) {
    stock.onhand = inv->Get("ONHAND").number();
    stock.bastock = inv->Get("BASTOCK").number();
    stock.onorder = inv->Get("ONORDER").number();
    stock.lastship = inv->Get("LASTSHIP").date();
  } else if (s.ok()) {
    stock.kind = LocationStock::Kind::kNotFound;
  }
  // The status returned here decides last: a failure replaces kFound or kNotFound, though figures
  // already read stay in the entry.
  s = inv.Finish(s);
  if (!s.ok()) {
    stock.kind = LocationStock::Kind::kUnreadable;
    stock.problem = s.ToString();
  }
  return stock;
}

}  // namespace

Result<std::vector<LocationStock>> StockAtLocations(db::Workspace& ws, std::string_view code) {
  Result<std::vector<std::string>> locs = data::LocationCodes(ws);
  if (!locs.ok()) return locs.status();
  // Cut or blank-filled to exactly ten characters: "AB12" gets six blanks after it.
  std::string padded(code.substr(0, kCodeWidth));
  padded.resize(kCodeWidth, ' ');
  std::vector<LocationStock> stock;
  for (const std::string& loc : *locs) stock.push_back(StockAt(ws, loc, padded));
  return stock;
}

}  // namespace tillora::inventory
