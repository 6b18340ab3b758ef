// The point-of-sale settings of a location, kept in its record of the
// location list (tilloc.dbf), and the working copies the point of sale reads
// them into.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/work_area.h"
#include "data/put_fields.h"
#include "platform/status.h"
#include "pos/sale_totals.h"
#include "pos/tax_selection.h"

namespace tillora::pos {

// PRTYPE: what is printed for a sale. A location added after the first one
// holds 0 until a type is chosen: like kNone, nothing is printed.
enum PrintType {
  kInvoices = 1,    // 80-column invoices
  kSalesSlips = 2,  // 40-column sales slips
  kAuditTrail = 3,  // the journal of the sales
  kNoPrintout = 4,
};

struct PosSettings {
  int print_type = 0;                      // XPRTYPE
  std::string tax1_name, tax2_name;        // XTAX1NAME, XTAX2NAME (20 characters)
  double tax1 = 0, tax2 = 0;               // XTAX1, XTAX2: percent; 0 not set up
  std::string charge1_name, charge2_name;  // XCHARGE1NA, XCHARGE2NA
  double charge1 = 0;                      // XCHARGE1: an amount
  double charge2 = 0;                      // XCHARGE2: percent of the subtotal
  int64_t invoice = 0;                     // XINVOICE: the next invoice or sale number
  bool page_eject = false;                 // PAGE_EJECT
  bool optional = false;                   // XOPTIONAL: taxes and charges chosen per sale
  std::string selection;                   // XTC, 4 characters
  int copies = 0;                          // XCOPIES
  std::array<std::string, 5> header;       // XLOCLINE1 ... XLOCLINE5, trimmed
  std::string footer;                      // XLOCMSG, trimmed
  int top_margin = 0;                      // XSTARTLINE
  bool centred = false;                    // XLOCLINEPO: header and footer centred
  bool client_database = false;            // XCDATA
  bool exit_totals = false;                // XEXITOT
  Applied applied;  // INCTAX1 ... INCCHRG2, from the selection while optional

  // The taxes and charges with the ones that apply now.
  TaxesAndCharges Rates() const;
  // Copies of each invoice or slip: COPIES, and one when it is below 1 (a
  // location whose settings were never set up would otherwise print none).
  int CopiesToPrint() const { return copies < 1 ? 1 : copies; }
  // The sale form and the printouts say "Invoice" for invoices, "Sale #"
  // otherwise.
  bool invoices() const { return print_type == kInvoices; }
  bool printed_forms() const { return print_type == kInvoices || print_type == kSalesSlips; }
};

// Goes to the record of location `code` in the location list open in
// `tilloc` (the first whose LOC matches, ignoring case). False when none does.
Result<bool> FindLocationRecord(db::WorkArea& tilloc, std::string_view code);

// Opens the location list in `tilloc` and goes to location `code`'s record
// (FindLocationRecord). False when it has none.
Result<bool> UseLocationRecord(db::WorkArea& tilloc, std::string_view code);

// The working copies of the current record of the location list: header and
// footer trimmed, the tax and charge flags derived.
PosSettings ReadPosSettings(const db::WorkArea& tilloc);

// The fields of a location record that hold `settings`, for PutFields: the
// ones ReadPosSettings reads, the selection into TC. A record written with
// them reads back as `settings` (the names of the taxes and charges
// blank-padded to their 20 characters, as ReadPosSettings gives them).
std::vector<data::FieldWrite> PosSettingsWrites(const PosSettings& settings);

// Sets the selection (padded to 4) and derives the flags again.
void SetSelection(PosSettings& settings, std::string_view selection);

}  // namespace tillora::pos
