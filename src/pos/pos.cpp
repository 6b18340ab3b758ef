#include "pos/pos.h"

#include <optional>
#include <string>

#include "data/mkdbf.h"
#include "data/table_scope.h"
#include "inventory/open_inventory.h"
#include "platform/cp437.h"
#include "pos/client_record.h"
#include "pos/day_totals.h"
#include "pos/printing.h"
#include "pos/sale_loop.h"
#include "pos/setup.h"
#include "sales/sale_day_dialog.h"
#include "screen/menu_v.h"
#include "screen/message.h"
#include "screen/wait_box.h"
#include "shell/app.h"
#include "shell/failure_box.h"

namespace tillora::pos {
namespace {

using shell::App;

// The location's settings read into `mode`. False when its record is
// missing (the user has been told) or the list could not be read.
bool ReadSettings(App& app, PosMode& mode) {
  data::TableScope tilloc(app.db.Select(kLocationArea));
  Result<bool> found = UseLocationRecord(*tilloc, app.g.XLOC);
  if (found.ok() && *found) mode.settings = ReadPosSettings(*tilloc);
  Status s = tilloc.Finish(found.ok() ? Status::OK() : found.status());
  if (!s.ok()) {
    shell::ShowFailure(app, s);
    return false;
  }
  if (!*found) ShowLocationMissing(app);
  return *found;
}

// The start of the mode: the settings read, the client table made when it is
// missing, and a printer that the exit totals will need checked. False when
// the mode cannot run.
bool StartMode(App& app, PosMode& mode) {
  if (!ReadSettings(app, mode)) return false;
  if (!app.fs.Exists(std::string(kClientTable) + ".DBF")) {
    Status made = data::MKDBF(app.db, "CLIENT", kClientTable);
    if (!made.ok()) {
      shell::ShowFailure(app, made);
      return false;
    }
  }
  const PosSettings& s = mode.settings;
  if (s.print_type != kNoPrintout && s.exit_totals && !PrinterAvailable(app)) {
    ui::MSG(app.kit, {"Printer Not Ready"});
  }
  return true;
}

// The tables of a Point Of Sale choice opened in their areas.
Status OpenTables(App& app, const PosMode& mode, PosTables& t) {
  if (mode.settings.client_database) {
    ui::PLSWAIT(app.kit, true, " Setting Up Client Database");
    Status s = t.clients.Use(kClientTable);
    if (s.ok()) s = t.clients.Index(kClientIndex, "LNAME");
    ui::PLSWAIT(app.kit, false);
    TILLORA_RETURN_IF_ERROR(s);
  }
  TILLORA_RETURN_IF_ERROR(inventory::OpenInventory(app.g, t.inv, app.g.ALPHAINDX));
  Result<bool> found = UseLocationRecord(t.locations, app.g.XLOC);
  if (!found.ok()) return found.status();
  if (!*found) return Status::NotFound(app.g.XLOC + " is no longer in the location list");
  return Status::OK();
}

// Point Of Sale: the sale day confirmed, then sales until F10. False when the
// date was not confirmed, which leaves the mode.
bool PointOfSale(App& app, PosMode& mode) {
  std::optional<sales::ConfirmedDay> confirmed =
      sales::ConfirmSaleDay(app, "Date Of Sales (F1 for Help):");
  if (!confirmed) return false;
  mode.day = confirmed->day;
  mode.sale.sold_by = std::string(10, ' ');
  mode.sale.method = kCash;
  mode.journal_heading_due = true;
  data::TableScope clients(app.db.Select(kClientArea));
  data::TableScope inv(app.db.Select(kInventoryArea));
  data::TableScope locations(app.db.Select(kLocationArea));
  PosTables tables{*clients, *inv, *locations};
  Status s = OpenTables(app, mode, tables);
  if (s.ok()) s = RingUpSales(app, mode, tables);
  s = clients.Finish(s);
  s = inv.Finish(s);
  s = locations.Finish(s);
  if (!s.ok() && !app.ending) shell::ShowFailure(app, s);
  return true;
}

}  // namespace

void POS(App& app) {
  con::Console::RoutineScope scope(app.con, "POS");
  PosMode mode;
  if (!StartMode(app, mode)) return;
  for (;;) {
    const int choice = ui::MENU_V(app.kit, Cp437("┤ SELECT ├"),
                                  {" Point Of Sale ", " Setup P.O.S.  ", " Quit          "});
    if (choice == 2) {
      if (app.g.XPRV < 3) {
        ui::MSG(app.kit, {"Sorry - You Don't Have The Access Priviledges To Do That"});
      } else {
        SETUP(app, mode.settings);
      }
      continue;
    }
    if (choice != 1 || !PointOfSale(app, mode)) break;
    if (app.ending) return;
  }
  PrintExitTotals(app, mode);
}

void AddPosRoutines(App& app) {
  app.routines.Add("POS", POS);
}

}  // namespace tillora::pos
