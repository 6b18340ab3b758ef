/*
 * Saves the current sale in a fixed order: the checks that may refuse it, the booking as one
 * change, then the day totals, the audit trail and the reset of the form. BookSale collects the
 * client, the item bookings and the next invoice number in a journal, and the totals and the
 * number in memory move on only once that is committed. A refused or failed booking leaves the
 * lines in the sale, so that F9 can be pressed again.
 */
#include "pos/save_sale.h"

#include <optional>
#include <string>

#include "data/change_journal.h"
#include "pos/client_record.h"
#include "pos/customer.h"
#include "pos/printing.h"
#include "pos/printouts.h"
#include "pos/sale_booking.h"
#include "pos/sale_form.h"
#include "screen/message.h"
#include "screen/print_number.h"
#include "screen/question.h"
#include "screen/text_utils.h"
#include "screen/wait_box.h"
#include "shell/app.h"
#include "shell/commit_change.h"
#include "shell/failure_box.h"

namespace tillora::pos {
namespace {

using shell::App;

// Whether the sale may be saved as far as its printout goes: an invoice or
// slip not printed is confirmed as not needed.
bool PrintoutSettled(App& app, PosMode& mode) {
  Sale& sale = mode.sale;
  const int type = mode.settings.print_type;
  // The audit trail and the type without output have no form to print beforehand, so there is
  // nothing to ask.
  if (type != kInvoices && type != kSalesSlips) {
    sale.printed = true;
    return true;
  }
  if (sale.printed) return true;
  const bool invoice = type == kInvoices;
  // A yes is kept in the sale, so the question is not repeated while `printed` stays true.
  sale.printed = ui::MSG_YN(app.kit, invoice ? " Save This Sale Without Printing The Invoice ?"
                                             : " Save This Sale Without Printing The Sales Slip ?");
  if (!sale.printed) {
    ui::MSG(app.kit, {"Use The F7 Key To Total The Sale",
                      invoice ? "And Print The Invoice." : "And Print The Sales Slip."});
  }
  return sale.printed;
}

// Warns of a purchase history near its size limit, or tells that a full one
// is cleared.
void TellHistoryRoom(App& app, HistoryRoom room) {
  if (room == HistoryRoom::kNearLimit) {
    ui::MSG(app.kit,
            {"WARNING: Tillora+ Is Approaching The", "Size Limit On This Client's Purchase History",
             "Print Out The Old Purchases", "And Delete Them From The Client's Record.",
             "You Can Proceed And It Will Be Deleted When", "When The Limit Is Reached."});
  } else if (room == HistoryRoom::kFull) {
    ui::MSG(app.kit,
            {"Size Limit Reached On This Client's", "Purchase History In The Client Database.", " ",
             "Clearing Old Data And Starting Over."});
  }
}

// The client's record and purchase history added to `change`.
Status AddClient(App& app, PosMode& mode, db::WorkArea& clients, data::ChangeJournal& change) {
  // Opened at the first sale that needs it, and not closed here.
  if (!clients.IsOpen()) TILLORA_RETURN_IF_ERROR(OpenClients(clients));
  const Sale& sale = mode.sale;
  Result<bool> found = FindSaleClient(clients, sale.client);
  if (!found.ok()) return found.status();
  // A client without a record yet starts with an empty history.
  const std::string history = *found ? clients.Get("NOTES").text() : "";
  TellHistoryRoom(app, RoomIn(history));
  AddClientChange(change, clients, *found, sale.client,
                  AddToHistory(history, HistoryEntry(mode.day.date, sale.lines)));
  return Status::OK();
}

void RefuseLine(App& app, const RefusedLine& refused) {
  ui::MSG(app.kit, {"This Sale Was Not Saved:", " ",
                    "Item " + ui::ALLTRIM(refused.code) + ": Its " + refused.booked.too_large +
                        " Would Become " + ui::TrimmedNumber(refused.booked.wanted, 2),
                    "More Than Its Field Can Hold"});
}

// The sale's change of several records, made. False when it was not made
// (the user has been told).
bool BookSale(App& app, PosMode& mode, PosTables& tables) {
  // The steps below only collect what is to be written, so each early return leaves the records as
  // they were.
  data::ChangeJournal change(app.db);
  const Sale& sale = mode.sale;
  if (mode.settings.client_database && !ui::ALLTRIM(sale.client.lname).empty()) {
    Status s = AddClient(app, mode, tables.clients, change);
    if (!s.ok()) {
      shell::ShowFailure(app, s, "This Sale Was Not Saved");
      return false;
    }
  }
  // Two kinds of refusal come back: the outer status is a failure of the tables, the inner value a
  // line whose booking would not fit its item.
  Result<std::optional<RefusedLine>> refused =
      AddLineBookings(change, tables.inv, sale.lines, mode.day);
  if (!refused.ok()) {
    shell::ShowFailure(app, refused.status(), "This Sale Was Not Saved");
    return false;
  }
  if (*refused) {
    RefuseLine(app, **refused);
    return false;
  }
  // The record gets the number after this sale's: sale 1041 stores 1042. The copy in `mode` still
  // says 1041 until SaveSale raises it after the commit.
  AddInvoiceNumber(change, tables.locations, mode.settings.invoice + 1);
  return shell::CommitChange(app, change, "This Sale Was Not Saved");
}

// The saved sale in the audit trail of sales, when the printer is ready.
void PrintJournalEntry(App& app, PosMode& mode, const SaleTotals& totals) {
  if (mode.settings.print_type != kAuditTrail || !PrinterAvailable(app)) return;
  std::vector<std::string> lines;
  if (mode.journal_heading_due) lines = JournalHeading(app.g.XLOC, mode.day.date);
  const std::vector<std::string> entry =
      JournalEntry({mode.settings, mode.sale, totals, mode.day.date, app.clock.SecondsOfDay()});
  lines.insert(lines.end(), entry.begin(), entry.end());
  Status printed = PrintLines(app, lines, false);
  // The heading stays due after a failed print, so the next entry that prints brings it along. The
  // sale itself is already booked, so a failure here is only reported.
  if (printed.ok()) {
    mode.journal_heading_due = false;
  } else {
    shell::ShowFailure(app, printed, "The Sale Was Saved But Not Printed");
  }
}

}  // namespace

void SaveSale(App& app, PosMode& mode, PosTables& tables) {
  Sale& sale = mode.sale;
  if (sale.lines.empty()) {
    ui::MSG(app.kit, {"There Is Nothing To Save.", " ", "Use The F4 Key To Add An",
                      "Item To The Sale.", " "});
    return;
  }
  if (!PrintoutSettled(app, mode)) return;
  if (app.g.XPRV <= 1) {
    ui::MSG(app.kit, {"Your Access Level Is 1", "No Sale WIll Be Saved"});
    // This blanks the item area but does not touch sale.lines, hence the redraw that follows.
    ResetSaleForm(app, mode);
    // Nothing was saved: the lines stay in the sale, and on the screen.
    SHOWITEMS(app, mode.settings, sale.lines);
    return;
  }
  // Cleared already for the next sale. Reaching this point means PrintoutSettled left it true,
  // which is why a failed booking can simply set it back to true.
  sale.printed = false;
  ui::PLSWAIT(app.kit, true, " Saving This Sale... ");
  app.con.WaitKey(1);
  if (!BookSale(app, mode, tables)) {
    ui::PLSWAIT(app.kit, false);
    // The sale stays as it was, to be saved again.
    sale.printed = true;
    return;
  }
  // The totals and the journal entry are made from the lines and the current invoice number, so
  // both must come before the number is raised and the lines are cleared. The number must be
  // raised before ResetSaleForm, which displays it.
  const SaleTotals totals = TotalsOf(sale.lines, mode.settings.Rates());
  mode.day_totals.Add(totals, sale.method);
  PrintJournalEntry(app, mode, totals);
  ++mode.settings.invoice;
  sale.lines.clear();
  ui::PLSWAIT(app.kit, false);
  ResetSaleForm(app, mode);
}

// Leaves sale.lines alone: a caller either clears them first or shows them again afterwards.
void ResetSaleForm(App& app, PosMode& mode) {
  Sale& sale = mode.sale;
  sale.account = std::string(24, ' ');
  ShowInvoiceNumber(app, mode.settings);
  app.con.Say(RowsOf(mode.settings.client_database).header, kAccountCol, sale.account);
  ClearItemArea(app, mode.settings);
  if (mode.settings.client_database) ClearClient(app, sale);
  sale.search_armed = true;
}

}  // namespace tillora::pos
