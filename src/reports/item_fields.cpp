/*
 * Looks up the table position of each field name once, in the constructor, and from then on reads
 * by position. A read first tries the bytes that an attached WorkOrder holds for the record being
 * visited, then falls back to the table's current record. Text and numbers have a short path that
 * skips building a Value; flags and dates go through Value.
 */
#include "reports/item_fields.h"

#include "data/engine/record_format.h"
#include "data/layouts.h"

namespace tillora::reports {
namespace {

// In the order of Field.
constexpr const char* kNames[] = {
    "PROD",   "PLU",      "CLASS",   "SIZE",   "PKG",      "UNITCOST", "UNITPRICE", "BASTOCK",
    "ONHAND", "LASTUPD",  "ONORDER", "ORDATE", "LASTSHIP", "YTDTOTAL", "YTDGROSS",  "PRTFLAG",
    "RECVD",  "SUPPLIER", "NOTES",   "ROP",    "ROQ",      "ADJCOST",  "TAXABLE",   "LOC"};
// Checks the count only. A name out of step with Field still compiles, and reads would then take
// another column.
static_assert(std::size(kNames) == static_cast<size_t>(Field::kCount));

}  // namespace

ItemFields::ItemFields(const db::WorkArea& area) : area_(area) {
  for (size_t i = 0; i < pos_.size(); ++i) pos_[i] = area.FieldPos(kNames[i]);
  for (int m = 1; m <= 12; ++m) {
    act_[m - 1] = area.FieldPos(data::InvMonthField(m));
    lst_[m - 1] = area.FieldPos(data::InvLastYearField(m));
    pro_[m - 1] = area.FieldPos(data::InvProjectedField(m));
  }
  for (int n = 1; n <= 4; ++n) {
    ytd_[n - 1] = area.FieldPos("YTD" + std::to_string(n));
    price_[n - 1] = area.FieldPos("PRICE" + std::to_string(n));
  }
}

std::string ItemFields::Text(Field f) const {
  const int pos = pos_[static_cast<size_t>(f)];
  // Held text as it is, without a Value in between.
  if (Held(pos, db::FieldType::kCharacter)) return std::string(order_->HeldBytes(pos));
  return Value(pos).text();
}

double ItemFields::Num(Field f) const {
  return Number(pos_[static_cast<size_t>(f)]);
}

bool ItemFields::Flag(Field f) const {
  return Value(pos_[static_cast<size_t>(f)]).logical();
}

Date ItemFields::DateOf(Field f) const {
  return Value(pos_[static_cast<size_t>(f)]).date();
}

std::vector<std::string> ItemFields::Names(std::initializer_list<Field> fields) {
  std::vector<std::string> names;
  for (Field f : fields) names.emplace_back(kNames[static_cast<size_t>(f)]);
  return names;
}

// Positions count from 1, with 0 for a field the table lacks, hence the test before layout()[pos -
// 1]. A field of another type fails here and is read through Value instead.
bool ItemFields::Held(int pos, db::FieldType type) const {
  return pos != 0 && order_ != nullptr && order_->Holds(pos) &&
         area_.layout()[pos - 1].type == type;
}

double ItemFields::Number(int pos) const {
  if (Held(pos, db::FieldType::kNumeric)) return db::DecodeNumber(order_->HeldBytes(pos));
  return Value(pos).number();
}

db::Value ItemFields::Value(int pos) const {
  if (pos == 0) return db::Value();
  if (order_ != nullptr && order_->Holds(pos)) return order_->Held(pos);
  // The view is fetched again only when the record number changes, so a table written to in
  // between could be read stale.
  if (record_ == nullptr || area_.RecNo() != recno_) {
    record_ = &area_.CurrentRecord();
    recno_ = area_.RecNo();
  }
  return record_->FieldValue(pos);
}

}  // namespace tillora::reports
