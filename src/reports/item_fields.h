// The fields of the item under a table's record pointer, as the reports read
// them: from the location's inventory, or from the work table of all
// locations, which holds only some of them.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/engine/work_area.h"
#include "platform/date.h"
#include "reports/work_order.h"

namespace tillora::reports {

enum class Field {
  kProd,
  kPlu,
  kClass,
  kSize,
  kPkg,
  kUnitCost,
  kUnitPrice,
  kBaStock,
  kOnHand,
  kLastUpd,
  kOnOrder,
  kOrDate,
  kLastShip,
  kYtdTotal,
  kYtdGross,
  kPrtFlag,
  kRecvd,
  kSupplier,
  kNotes,
  kRop,
  kRoq,
  kAdjCost,
  kTaxable,
  kLoc,  // the work table's location code
  kCount
};

// Finds each field's position in the table once, and takes the record's
// bytes once per record, so that a report over many items reads them at once.
// A field the table lacks reads as "", 0, false or the blank date.
// REQUIRES: the table is only read while the ItemFields is in use.
class ItemFields {
 public:
  explicit ItemFields(const db::WorkArea& area);

  // From now on, while `order` goes through its records (WorkOrder::Each),
  // the fields it holds are read from it and the others from the table.
  // REQUIRES: `order` outlives this.
  void ReadHeldFrom(const WorkOrder& order) { order_ = &order; }

  // The names of `fields`, for the fields a WorkOrder is to hold.
  static std::vector<std::string> Names(std::initializer_list<Field> fields);

  // Text as stored, blank-padded to the field's width (memo text for NOTES).
  std::string Text(Field f) const;
  double Num(Field f) const;
  bool Flag(Field f) const;
  Date DateOf(Field f) const;
  // This year's, last year's and projected sales of month m (1 ... 12).
  double Act(int m) const { return Number(act_[m - 1]); }
  double Lst(int m) const { return Number(lst_[m - 1]); }
  double Pro(int m) const { return Number(pro_[m - 1]); }
  // Units sold this year at price slot n (1 ... 4), and that price.
  double Ytd(int n) const { return Number(ytd_[n - 1]); }
  double Price(int n) const { return Number(price_[n - 1]); }

 private:
  double Number(int pos) const;
  // Whether field `pos` is held by the order being visited and of `type`.
  bool Held(int pos, db::FieldType type) const;
  db::Value Value(int pos) const;

  const db::WorkArea& area_;
  const WorkOrder* order_ = nullptr;
  // The record last read, and which one it is.
  mutable const db::RecordView* record_ = nullptr;
  mutable uint32_t recno_ = 0;
  std::array<int, static_cast<size_t>(Field::kCount)> pos_{};
  std::array<int, 12> act_{}, lst_{}, pro_{};
  std::array<int, 4> ytd_{}, price_{};
};

}  // namespace tillora::reports
