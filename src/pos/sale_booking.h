// The records a saved sale changes, gathered for one change of several
// records (data::ChangeJournal), so that the sale is booked whole or not at
// all: each line into its item, the client's record and purchase history,
// and the next invoice number in the location's record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/change_journal.h"
#include "data/engine/work_area.h"
#include "platform/status.h"
#include "pos/client_record.h"
#include "pos/sale_line.h"
#include "rules/book_sale.h"

namespace tillora::pos {

// A line whose booking would not fit its item's record.
struct RefusedLine {
  std::string code;
  rules::Booked booked;  // names the field too small
};

// Adds to `change` the booking of every line into its item (ITEMSOLD's
// booking, rules::SaleWritesFor, of the line's quantity at its price on
// `day`), found by the code in columns 1-10 in `inv`, whose controlling index
// is the code index. A blank code (a non-stock item) books nothing, whatever
// the items' codes; a code no item has books nothing. Lines of one item add
// up. The first line that cannot be booked is returned, and then `change`
// must not be committed.
Result<std::optional<RefusedLine>> AddLineBookings(data::ChangeJournal& change, db::WorkArea& inv,
                                                   const SaleLines& lines,
                                                   const rules::SaleDay& day);

// The record a saved sale's client is written into: the one FindClient finds,
// on which `clients` is left (true), or none, for a new record (false; also
// for an empty table).
Result<bool> FindSaleClient(db::WorkArea& clients, const ClientValues& client);

// Adds to `change` the client's record in `clients` with `client`'s values
// and `history` as its purchase history: the current record when `found`,
// otherwise a new one appended after the last.
void AddClientChange(data::ChangeJournal& change, db::WorkArea& clients, bool found,
                     const ClientValues& client, const std::string& history);

// Adds to `change` the next invoice number `next` in the location's record,
// the current one of `tilloc`.
void AddInvoiceNumber(data::ChangeJournal& change, db::WorkArea& tilloc, int64_t next);

}  // namespace tillora::pos
