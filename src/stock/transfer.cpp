#include "stock/transfer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/change_journal.h"
#include "data/engine/ntx_index.h"
#include "data/location_files.h"
#include "data/location_records.h"
#include "data/table_scope.h"
#include "rules/stock_movements.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/question.h"
#include "screen/report_frame.h"
#include "screen/text_utils.h"
#include "screen/wait_box.h"
#include "shell/access.h"
#include "shell/app.h"
#include "shell/commit_change.h"
#include "shell/failure_box.h"
#include "shell/text.h"
#include "stock/audit_trail.h"
#include "stock/screen_steps.h"

namespace tillora::stock {
namespace {

using db::Value;
using shell::App;

constexpr std::string_view kColumns =
    "CODE       PRODUCT                                      QTY   FROM   TO";

std::vector<std::string> Heading(App& app) {
  const std::string rule(77, '-');
  return {"", "AUDIT TRAIL OF STOCK TRANSFERS MADE ON " + HeadingDate(app), rule,
          std::string(kColumns), rule};
}

// What the entry dialog reads. The locations keep what was typed for the next
// transfer; the code and the quantity start empty each time.
struct TransferEntry {
  Value code;
  Value quantity;
  Value from;  // TLOC1
  Value to;    // TLOC2
};

// The entry dialog, with the current location's inventory open for the F3
// list. False for Escape or an empty code (or a failure, shown).
bool ReadTransfer(App& app, TransferEntry& entry) {
  data::TableScope inv(app.db.Select(kInventoryArea));
  if (!OpenInventoryByCode(app, *inv)) return false;
  entry.code = Value::Char(std::string(10, ' '));
  entry.quantity = Value::Number(0, 6, 0);
  app.g.PASTECODE = true;
  int key = ReadConfirmed(app, {{"Product Code (F3 For List)", "XPLU", &entry.code, "@!"},
                                {"Quantity To Transfer", "QTYTRANS", &entry.quantity, "999999"},
                                {"From Location", "TLOC1", &entry.from, "!!!"},
                                {"To Location", "TLOC2", &entry.to, "!!!"}});
  app.g.PASTECODE = false;
  Status closed = inv.Finish();
  if (!closed.ok()) {
    shell::ShowFailure(app, closed);
    return false;
  }
  return key != con::keys::kEscape && !ui::ALLTRIM(entry.code.text()).empty();
}

// An entry the dialog asks for again without a word: a location code of
// fewer than three characters, the same location twice, or no quantity.
bool Incomplete(const TransferEntry& entry) {
  return ui::ALLTRIM(entry.from.text()).size() < 3 || ui::ALLTRIM(entry.to.text()).size() < 3 ||
         entry.from.text() == entry.to.text() || entry.quantity.number() == 0;
}

// The files of the location `code` names when it is in the location list and
// its inventory exists. Only codes of the list, which holds none that would
// lead outside the data folder, ever become file names.
Result<std::optional<data::LocationFiles>> UsableLocation(App& app, const std::string& code) {
  using Usable = std::optional<data::LocationFiles>;
  Result<std::vector<std::string>> codes = data::LocationCodes(app.db);
  if (!codes.ok()) return codes.status();
  if (std::find(codes->begin(), codes->end(), ui::ADDSPACE(code, 3)) == codes->end()) {
    return Usable();
  }
  Result<data::LocationFiles> files = data::LocationFiles::For(code);
  if (!files.ok() || !app.fs.Exists(files->TableFile())) return Usable();
  return Usable(*files);
}

// Builds the location's alpha-code index (on PLU) when it is missing or
// cannot be used.
Status EnsureAlphaIndex(App& app, const data::LocationFiles& files) {
  {
    auto index = db::NtxIndex::Open(app.fs, files.AlphaIndexFile());
    if (index.ok() && shell::Upper(ui::ALLTRIM((*index)->info().key_expr)) == data::kAlphaKey) {
      return Status::OK();
    }
  }
  data::TableScope table(app.db.Select(kInventoryArea));
  TILLORA_RETURN_IF_ERROR(table->Use(files.table));
  TILLORA_RETURN_IF_ERROR(table->Index(files.alpha_index, data::kAlphaKey));
  return table.Finish();
}

// The warning that the item's names differ, and the question whether to go
// on; rows 20 and 21 repeat the two names while it is asked.
bool ProceedDespiteNames(App& app, const std::string& from_line, const std::string& to_line) {
  ui::MSG(app.kit, {"WARNING - The Product Names Do Not Match In Both Files", from_line, to_line});
  ui::CENTER(app.kit, 20, from_line);
  ui::CENTER(app.kit, 21, to_line);
  bool proceed = ui::MSG_YN(app.kit, "  Do You Want To Proceed With The Transfer ?");
  app.con.Clear(20, 0, 21, 79);
  return proceed;
}

std::string AuditLine(const TransferEntry& entry, const db::WorkArea& source) {
  return ui::ADDSPACE(entry.code.text(), 10) + " " + ui::ADDSPACE(source.Get("PROD").text(), 30) +
         "  " + ui::ADDSPACE(source.Get("SIZE").text(), 6) + "   " +
         db::FormatNumber(entry.quantity.number(), 6, 0) + "    " + entry.from.text() + "    " +
         entry.to.text();
}

// Checks the entry against both inventories and moves the stock. False when
// the transfers must end: a failure, which has been shown.
bool TransferOne(App& app, const TransferEntry& entry, AuditTrail& audit) {
  const std::string tloc1 = entry.from.text(), tloc2 = entry.to.text();
  const std::string code = ui::ALLTRIM(entry.code.text());
  const double quantity = entry.quantity.number();
  std::optional<data::LocationFiles> locations[2];
  for (int i = 0; i < 2; ++i) {
    const std::string& typed = i == 0 ? tloc1 : tloc2;
    auto usable = UsableLocation(app, typed);
    if (!usable.ok()) {
      shell::ShowFailure(app, usable.status());
      return false;
    }
    if (!*usable) {
      ui::BEEP(app.kit, 1);
      ui::MSG(app.kit, {"Location " + typed + " Not Found"});
      return true;
    }
    locations[i] = *usable;
  }
  for (const auto& files : locations) {
    Status s = EnsureAlphaIndex(app, *files);
    if (!s.ok()) {
      shell::ShowFailure(app, s, "The Index Could Not Be Built");
      return false;
    }
  }

  data::TableScope source(app.db.Select(kInventoryArea));
  data::TableScope destination(app.db.Select(kDestinationArea));
  Status s = source->Use(locations[0]->table, {locations[0]->alpha_index});
  if (s.ok()) s = destination->Use(locations[1]->table, {locations[1]->alpha_index});
  Result<bool> in_source = s.ok() ? FindItem(*source, entry.code.text()) : Result<bool>(s);
  if (!in_source.ok()) {
    shell::ShowFailure(app, in_source.status());
    return false;
  }
  if (!*in_source) {
    ui::MSG(app.kit, {code + " Not Found In " + tloc1, "Please Check Code Number"});
    return true;
  }
  const double onhand = source->Get("ONHAND").number();
  if (onhand < quantity) {
    ui::MSG(app.kit, {"Transfer Quantity Exceeds Onhand Quantity",
                      tloc1 + " Only Has " + Whole(onhand) + " Of This Item"});
    return true;
  }
  Result<bool> in_destination = FindItem(*destination, entry.code.text());
  if (!in_destination.ok()) {
    shell::ShowFailure(app, in_destination.status());
    return false;
  }
  if (!*in_destination) {
    ui::MSG(app.kit, {code + " Not Found In " + tloc2, "Please Check Code Number"});
    return true;
  }
  const std::string from_name = source->Get("PROD").text();
  const std::string to_name = destination->Get("PROD").text();
  if (shell::Upper(from_name) != shell::Upper(to_name) &&
      !ProceedDespiteNames(app, "The Name In " + tloc1 + " Is " + ui::ALLTRIM(from_name),
                           "The Name In " + tloc2 + " Is " + ui::ALLTRIM(to_name))) {
    return true;
  }

  ui::PLSWAIT(app.kit, true, " Transfering Stock");
  rules::StockMove move = rules::MoveStock(*source, *destination, quantity, app.clock.Today());
  data::ChangeJournal change(app.db);
  change.Update(*destination, move.destination);
  change.Update(*source, move.source);
  // A movement refused has changed nothing: the next entry.
  if (shell::CommitChange(app, change)) audit.Line(AuditLine(entry, *source));
  ui::PLSWAIT(app.kit, false);
  s = destination.Finish();
  s = source.Finish(s);
  if (!s.ok()) shell::ShowFailure(app, s);
  return s.ok();
}

void RunTransfers(App& app) {
  std::optional<bool> printit = AskYesNo(app, "  Print An Audit Trail Of Transfers ?");
  if (!printit) return;
  if (*printit && !ui::PrinterReady(app.kit, app.printer)) return;
  AuditTrail audit(app, *printit, Heading(app));
  TransferEntry entry{Value(), Value(), Value::Char(ui::ADDSPACE(app.g.XLOC, 3)),
                      Value::Char("   ")};
  while (!app.ending && ReadTransfer(app, entry)) {
    if (Incomplete(entry)) continue;
    if (!TransferOne(app, entry, audit)) break;
  }
  audit.Finish(/*eject=*/true);
}

}  // namespace

void TRANS(App& app) {
  con::Console::RoutineScope scope(app.con, "TRANS");
  if (!shell::MayChangeData(app)) return;
  ClearWorkArea(app);
  const std::string screen = app.con.screen().SaveRegion(0, 0, 24, 79);
  RunTransfers(app);
  if (!app.ending) app.con.screen().RestoreRegion(0, 0, 24, 79, screen);
}

}  // namespace tillora::stock
