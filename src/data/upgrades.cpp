#include "data/upgrades.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/ascii_case.h"
#include "data/layouts.h"
#include "data/location_files.h"
#include "data/mkdbf.h"
#include "data/start_tables.h"
#include "data/table_scope.h"

namespace tillora::data {
namespace {

constexpr std::string_view kInventoryWork = "TEMP999.DBF";
constexpr std::string_view kInventoryWorkMemo = "TEMP999.DBT";
constexpr std::string_view kLocationListWork = "temp-z99.dbf";

// Where the old inventory waits while the upgraded one moves in.
struct OldInventory {
  std::string table;
  std::string memo;
};

OldInventory OldInventoryOf(const LocationFiles& files) {
  return {files.code + "OLD.DBF", files.code + "OLD.DBT"};
}

// Creates `work` with the layout `kind`, appends every record of `source` to
// it, runs `fix` on every record and closes it (MKDBF has closed every other
// table).
Status BuildConverted(db::Workspace& ws, std::string_view kind, std::string_view work,
                      std::string_view source, const db::WorkArea::Action& fix) {
  TILLORA_RETURN_IF_ERROR(MKDBF(ws, kind, work));
  TableScope table(ws.Select(1));
  TILLORA_RETURN_IF_ERROR(table->Use(work));
  TILLORA_RETURN_IF_ERROR(table->AppendFrom(source));
  return table.Finish(table->ForEach(nullptr, fix));
}

struct Move {
  std::string from;
  std::string to;
};

// Renames one after another; when one fails, those done are undone in reverse
// order and the failure is returned.
Status RenameInTurn(FileSystem& fs, const std::vector<Move>& moves) {
  for (size_t i = 0; i < moves.size(); ++i) {
    Status status = fs.Rename(moves[i].from, moves[i].to);
    if (status.ok()) continue;
    for (size_t j = i; j-- > 0;) {
      // An undo that fails leaves a state RecoverInventoryUpgrade puts right.
      if (!fs.Rename(moves[j].to, moves[j].from).ok()) break;
    }
    return status;
  }
  return Status::OK();
}

}  // namespace

Result<bool> InventoryNeedsUpgrade(db::Workspace& ws, std::string_view xloc) {
  Result<LocationFiles> files = LocationFiles::For(xloc);
  if (!files.ok()) return files.status();
  Result<db::Layout> layout = db::ReadLayout(ws.fs(), files->TableFile());
  if (!layout.ok()) return layout.status();
  // Some routines reach the month and week fields by position, and the item
  // form writes values as wide as the layout's: a table with the right field
  // count but its fields in another order, of another type or narrower (from
  // another xBase tool or an older version) is converted as well.
  const db::Layout& current = *LayoutFor("INV");
  if (layout->size() != current.size()) return true;
  for (size_t i = 0; i < current.size(); ++i) {
    const db::FieldDef& have = (*layout)[i];
    const db::FieldDef& want = current[i];
    if (UpperAscii(have.name) != want.name || have.type != want.type || have.width != want.width ||
        have.decimals != want.decimals) {
      return true;
    }
  }
  return false;
}

Status UpgradeInventory(db::Workspace& ws, std::string_view xloc) {
  Result<LocationFiles> files = LocationFiles::For(xloc);
  if (!files.ok()) return files.status();
  TILLORA_RETURN_IF_ERROR(RecoverInventoryUpgrade(ws, xloc));
  FileSystem& fs = ws.fs();
  if (!fs.Exists(files->TableFile())) {
    return Status::NotFound(files->TableFile() + ": no inventory to upgrade");
  }
  // Versions without an adjusted cost start it at the wholesale cost; a table
  // that has one keeps it.
  TILLORA_RETURN_IF_ERROR(ws.CloseAll());
  Result<db::Layout> old_layout = db::ReadLayout(fs, files->TableFile());
  if (!old_layout.ok()) return old_layout.status();
  bool has_adjusted_cost =
      std::any_of(old_layout->begin(), old_layout->end(), [](const db::FieldDef& f) {
        return UpperAscii(f.name) == "ADJCOST" && f.type == db::FieldType::kNumeric;
      });
  TILLORA_RETURN_IF_ERROR(
      BuildConverted(ws, "INV", kInventoryWork, files->TableFile(), [&](db::WorkArea& area) {
        return has_adjusted_cost ? Status::OK() : area.Put("ADJCOST", area.Get("UNITCOST"));
      }));

  // The indexes were built over the old table; SKEY rebuilds missing ones.
  // They go before any table moves, so that no stale index can outlive an
  // interrupted upgrade.
  for (const std::string& index :
       {files->NameIndexFile(), files->CodeIndexFile(), files->AlphaIndexFile()}) {
    if (fs.Exists(index)) TILLORA_RETURN_IF_ERROR(fs.Erase(index));
  }

  OldInventory old = OldInventoryOf(*files);
  std::vector<Move> moves = {{files->TableFile(), old.table}};
  if (fs.Exists(files->MemoFile())) moves.push_back({files->MemoFile(), old.memo});
  moves.push_back({std::string(kInventoryWorkMemo), files->MemoFile()});
  moves.push_back({std::string(kInventoryWork), files->TableFile()});
  TILLORA_RETURN_IF_ERROR(RenameInTurn(fs, moves));
  return RecoverInventoryUpgrade(ws, xloc);  // erases the old table
}

Status RecoverInventoryUpgrade(db::Workspace& ws, std::string_view xloc) {
  Result<LocationFiles> files = LocationFiles::For(xloc);
  if (!files.ok()) return files.status();
  FileSystem& fs = ws.fs();
  OldInventory old = OldInventoryOf(*files);
  if (!fs.Exists(old.table)) return Status::OK();  // no upgrade under way
  if (fs.Exists(files->TableFile())) {
    // The upgraded table reached its place (that rename is the last one): the
    // old one can go. The memo file goes first, so that an old table without
    // its memo file is never left behind on its own.
    if (fs.Exists(old.memo)) TILLORA_RETURN_IF_ERROR(fs.Erase(old.memo));
    return fs.Erase(old.table);
  }
  // Stopped before the upgraded table was in place: the old one goes back,
  // with its memo file if that had moved too.
  if (fs.Exists(old.memo)) TILLORA_RETURN_IF_ERROR(fs.Rename(old.memo, files->MemoFile()));
  return fs.Rename(old.table, files->TableFile());
}

Result<bool> LocationListNeedsUpgrade(db::Workspace& ws) {
  Result<db::Layout> layout = db::ReadLayout(ws.fs(), kLocationListFile);
  if (!layout.ok()) return layout.status();
  return layout->size() < static_cast<size_t>(kLocLine1Pos) ||
         UpperAscii((*layout)[kLocLine1Pos - 1].name) != "LOCLINE1";
}

Status UpgradeLocationList(db::Workspace& ws) {
  FileSystem& fs = ws.fs();
  if (!fs.Exists(kLocationListFile)) {
    return Status::NotFound(std::string(kLocationListFile) + ": no location list to upgrade");
  }
  Status status =
      BuildConverted(ws, "TILLOC", kLocationListWork, kLocationListFile, [](db::WorkArea& area) {
        // A location's invoice numbers go on from where they are: starting
        // again at 1001 would repeat numbers already on paper.
        db::Value invoice = area.Get("INVOICE");
        TILLORA_RETURN_IF_ERROR(PutLocationStartValues(area));
        return invoice.number() > 0 ? area.Put("INVOICE", invoice) : Status::OK();
      });
  if (status.ok()) status = fs.Rename(kLocationListWork, kLocationListFile);
  if (!status.ok() && fs.Exists(kLocationListWork)) {
    (void)fs.Erase(kLocationListWork);  // the failure above is what counts
  }
  return status;
}

}  // namespace tillora::data
