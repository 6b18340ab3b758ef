/*
 * Moves item pairs from report bytes into work records, and from those into inventory items,
 * gathering audit lines on the way. The first pass only looks codes up in the inventory, so a cut
 * report or a failed table leaves the stock as it was; the second changes the stock record by
 * record. Both find items by a blank-padded code, so the code index must be the controlling one
 * before either runs.
 */
#include "sales/register_passes.h"

#include <cmath>

#include "data/put_fields.h"
#include "screen/print_number.h"
#include "screen/text_utils.h"

namespace tillora::sales {
namespace {

using db::Value;

constexpr size_t kCodeWidth = 10;  // PLU

// The code as the code indexes hold it: blank-padded to the width of PLU.
Value CodeKey(const std::string& code) {
  return Value::Char(ui::ADDSPACE(code, kCodeWidth));
}

// FormatNumber shows a number too wide for its field as asterisks, so a '*' in the text means it
// does not fit. A field the table lacks counts as not fitting. FieldPos counts from 1, the layout
// from 0.
bool Fits(const db::WorkArea& area, std::string_view field, double value) {
  int pos = area.FieldPos(field);
  if (pos == 0) return false;
  const db::FieldDef& def = area.layout()[pos - 1];
  return db::FormatNumber(value, def.width, def.decimals).find('*') == std::string::npos;
}

// A quantity of exactly 10000 still passes. The unit price needs its own test because a tiny
// quantity can make it far larger than the total: 500.00 for 0.01 sold gives 50000.00.
bool Anomalous(const db::WorkArea& work, const ItemPair& pair) {
  return pair.Quantity() > kLargestQuantity || !Fits(work, "SELLPRICE", pair.UnitPrice()) ||
         !Fits(work, "SELLTOTAL", pair.Total());
}

void ListAnomaly(std::vector<std::string>& audit, const ItemPair& pair) {
  audit.insert(audit.end(), {"REGISTER REPORT SHOWS ANOMALIES FOR CODE NUMBER " + pair.code,
                             "NUMBER SOLD SHOWN AS - " + ui::TrimmedNumber(pair.Quantity(), 2),
                             "TOTAL SALES SHOWN AS - " + ui::TrimmedNumber(pair.Total(), 2),
                             "INVENTORY FILE HAS NOT BEEN CHANGED FOR THIS ITEM.", ""});
}

// The price is taken from the unrounded quantity, while QTYSOLD is rounded half away from zero.
// 2.5 sold for 10.00 is stored as 3 at 4.00 with a total of 10.00, so quantity times price need
// not equal SELLTOTAL.
Status AppendWorkRecord(db::WorkArea& inv, db::WorkArea& work, const ItemPair& pair) {
  std::vector<data::FieldWrite> fields = {
      {"PLU", Value::Char(pair.code)},
      {"SELLPRICE", Value::Number(pair.UnitPrice(), 7, 2)},
      {"QTYSOLD", Value::Number(db::RoundHalfAway(pair.Quantity(), 0), 6, 0)},
      {"SELLTOTAL", Value::Number(pair.Total(), 10, 2)},
  };
  // Looking the code up before the append means a failed seek leaves no blank record behind. An
  // unknown code is appended too, without PROD, SIZE and CLASS.
  TILLORA_RETURN_IF_ERROR(inv.Seek(CodeKey(pair.code)));
  if (inv.Found()) {
    for (const char* field : {"PROD", "SIZE", "CLASS"}) fields.push_back({field, inv.Get(field)});
  }
  TILLORA_RETURN_IF_ERROR(work.AppendBlank());
  return data::PutFields(work, fields);
}

void ListNotBooked(std::vector<std::string>& audit, const std::string& code,
                   const rules::Booked& booked) {
  audit.insert(audit.end(), {"CODE NUMBER " + code + " WAS NOT BOOKED: ITS " + booked.too_large +
                                 " WOULD BECOME " + ui::TrimmedNumber(booked.wanted, 2) + ".",
                             ""});
}

// Books one work-table record into the item of its code, or adds the item.
Status PostRecord(const db::WorkArea& work, db::WorkArea& inv, const rules::SaleDay& day,
                  Date today, Posting& posting) {
  const std::string code = ui::ALLTRIM(work.Get("PLU").text());
  const rules::Sale sale{static_cast<int>(work.Get("QTYSOLD").number()),
                         work.Get("SELLPRICE").number()};
  std::vector<std::string>& audit = posting.audit;
  TILLORA_RETURN_IF_ERROR(inv.Seek(CodeKey(code)));
  // A later record with the same code finds the item added here through the attached index and is
  // booked into it, not added twice.
  if (!inv.Found()) {
    Result<rules::Booked> added = rules::AddRegisterItem(inv, code, sale, day);
    if (!added.ok()) return added.status();
    // A refused amount is not a table failure: it is listed, the count stays as it was, and OK
    // lets the pass go on to the next record.
    if (!added->booked()) {
      ListNotBooked(audit, code, *added);
      return Status::OK();
    }
    ++posting.added;
    audit.insert(audit.end(), {"CODE NUMBER " + code + " WAS FOUND IN THE SALES REPORT BUT NOT",
                               "IN THE INVENTORY FILE. A NEW PRODUCT RECORD WAS CREATED FOR IT",
                               "BUT YOU MUST COMPLETE THE PRODUCT INFORMATION.", ""});
    return Status::OK();
  }
  const double unitprice = inv.Get("UNITPRICE").number();
  // Prices are compared in whole cents, since doubles that stand for the same price can differ in
  // their last bits. A difference is only listed; the sale is booked all the same.
  if (std::llround(unitprice * 100) != std::llround(sale.price * 100)) {
    audit.insert(
        audit.end(),
        {"CODE NUMBER " + code + " WAS SOLD FOR " + ui::TrimmedNumber(sale.price, 2),
         "THE UNIT PRICE LISTED IN THE INVENTORY FILE IS " + ui::TrimmedNumber(unitprice, 2), ""});
  }
  Result<rules::Booked> booked = rules::BookRegisterSale(inv, sale, day, today);
  if (!booked.ok()) return booked.status();
  if (!booked->booked()) {
    ListNotBooked(audit, code, *booked);
    return Status::OK();
  }
  ++posting.booked;
  if (booked->onhand < 0) {
    audit.insert(audit.end(),
                 {"CODE NUMBER " + code + " NOW HAS AN ON HAND QUANTITY LESS THAN ZERO.", ""});
  }
  return Status::OK();
}

}  // namespace

Result<FirstPass> CopyPairsToWorkTable(std::string_view bytes, const ReportHead& head,
                                       db::WorkArea& inv, db::WorkArea& work,
                                       const PairRead& read) {
  FirstPass pass;
  // Without a whole head there is no item offset to read from, so both pairs stay empty and the
  // position is the end of the file.
  if (!head.complete) {
    pass.cut = true;
    pass.position = bytes.size();
    return pass;
  }
  PairReader reader(bytes, head.items);
  ItemPair pair;
  for (;;) {
    PairReader::Next next = reader.Read(&pair);
    if (next == PairReader::Next::kEnd) break;
    if (next == PairReader::Next::kCut) {
      pass.cut = true;
      pass.cut_pair = pair;
      break;
    }
    // Set before the code and anomaly checks, so the diagnostic page shows the last whole pair
    // even if it was skipped or listed.
    pass.last = pair;
    if (!pair.code.empty()) {
      if (Anomalous(work, pair)) {
        ListAnomaly(pass.audit, pair);
      } else {
        TILLORA_RETURN_IF_ERROR(AppendWorkRecord(inv, work, pair));
        ++pass.appended;
      }
    }
    if (read) read(pair, pass.appended);
  }
  pass.position = reader.position();
  return pass;
}

Result<Posting> PostWorkTable(db::WorkArea& work, db::WorkArea& inv, const rules::SaleDay& day,
                              Date today) {
  Posting posting;
  TILLORA_RETURN_IF_ERROR(work.GoTop());
  while (!work.Eof()) {
    if (!ui::ALLTRIM(work.Get("PLU").text()).empty()) {
      TILLORA_RETURN_IF_ERROR(PostRecord(work, inv, day, today, posting));
    }
    TILLORA_RETURN_IF_ERROR(work.Skip());
  }
  return posting;
}

}  // namespace tillora::sales
