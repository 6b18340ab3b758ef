/*
 * Turns a finished sale into updates added to a ChangeJournal, and leaves committing them to the
 * caller. FindSaleClient must run before AddClientChange, which updates the record that search
 * left current or appends a new one. The item lines differ from the other steps in that one of
 * them can be refused, which rules out the whole change.
 */
#include "pos/sale_booking.h"

#include <map>
#include <vector>

#include "screen/text_utils.h"

namespace tillora::pos {

Result<std::optional<RefusedLine>> AddLineBookings(data::ChangeJournal& change, db::WorkArea& inv,
                                                   const SaleLines& lines,
                                                   const rules::SaleDay& day) {
  // The writes gathered so far for each item record: the figures the next
  // line of the same item is booked on.
  std::map<uint32_t, std::vector<data::FieldWrite>> booked;
  for (const std::string& line : lines) {
    const std::string code = LineCode(line);
    if (ui::ALLTRIM(code).empty()) continue;
    Result<bool> found = rules::SeekItemCode(inv, code);
    if (!found.ok()) return found.status();
    if (!*found) continue;
    // The updates are only gathered, so `inv` still shows the old figures when an item comes up
    // again. With lines of 3 and then 2 of one item, the second is worked out on top of the first
    // one's writes. The first line of an item starts from an empty list.
    std::vector<data::FieldWrite>& earlier = booked[inv.RecNo()];
    const rules::Sale sale{LineQuantity(line), AsNumber(LinePrice(line))};
    Result<rules::SaleWrites> writes = rules::SaleWritesFor(inv, sale, day, earlier);
    if (!writes.ok()) return writes.status();
    // Updates for the lines before this one are already in `change` at this point.
    if (!writes->booked.booked())
      return std::optional<RefusedLine>(RefusedLine{code, writes->booked});
    // Copied before the move below, which gives the fields away to the journal.
    earlier.insert(earlier.end(), writes->fields.begin(), writes->fields.end());
    change.Update(inv, std::move(writes->fields));
  }
  return std::optional<RefusedLine>();
}

Result<bool> FindSaleClient(db::WorkArea& clients, const ClientValues& client) {
  if (clients.RecCount() == 0) return false;
  return FindClient(clients, client);
}

void AddClientChange(data::ChangeJournal& change, db::WorkArea& clients, bool found,
                     const ClientValues& client, const std::string& history) {
  std::vector<data::FieldWrite> writes = ClientWrites(client);
  writes.push_back({"NOTES", db::Value::Memo(history)});
  if (found) {
    change.Update(clients, std::move(writes));
  } else {
    change.Append(clients, std::move(writes));
  }
}

void AddInvoiceNumber(data::ChangeJournal& change, db::WorkArea& tilloc, int64_t next) {
  change.Update(tilloc, {{"INVOICE", db::Value::Number(static_cast<double>(next), 10, 0)}});
}

}  // namespace tillora::pos
