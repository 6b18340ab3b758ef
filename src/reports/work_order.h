// The order a report lists its items in: the records of a table sorted on a
// key expression, as an index on that key would list them (equal keys in
// record order), held in memory. Building it reads every record once, in
// record order, which is also when a report adds up its totals.
//
// A report over a large table names the fields it prints: the order keeps
// their bytes as each record stores them, so that going through the items
// in the order reads nothing more from the table (reading the records one
// by one in another order than their own would cost a read each). Memory:
// 4 bytes per record and the widths of the fields held per record, as long
// as they stay within kHeldBudget (past it nothing is held); while sorting
// also the key's width and up to 40 bytes per record (16 for a numeric key).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/value.h"
#include "data/engine/work_area.h"
#include "platform/status.h"

namespace tillora::reports {

class WorkOrder {
 public:
  // At most this many bytes of fields are held (some 1,000,000 items of the
  // sales report's 226 bytes).
  static constexpr size_t kHeldBudget = size_t{256} << 20;

  // Goes to every record of `area` in record order (deleted ones too, as an
  // index takes them), evaluates `key` (an index key expression over its
  // fields: "CLASS+PROD", "VAL(PLU)", "DESCEND(YTDGROSS)"), keeps the bytes of
  // the fields named in `held` (ignoring case; fields the table lacks and memo
  // fields are not kept) and calls `each` there when given; then sorts.
  // InvalidArgument for a key that does not compile, and the table's failures.
  static Result<WorkOrder> Build(db::WorkArea& area, std::string_view key,
                                 const std::function<void()>& each = nullptr,
                                 const std::vector<std::string>& held = {});

  // Goes to each record in order and calls `visit` there, until it returns
  // false or the records end.
  Status Each(db::WorkArea& area, const std::function<bool()>& visit) const;

  size_t size() const { return records_.size(); }

  // While Each visits a record: whether the order holds field `pos` of the
  // table, and its value as that record stores it.
  bool Holds(int pos) const {
    return visited_ != nullptr && pos > 0 && static_cast<size_t>(pos) < slot_of_.size() &&
           slot_of_[pos] != 0;
  }
  // REQUIRES: Holds(pos).
  db::Value Held(int pos) const;
  std::string_view HeldBytes(int pos) const;

 private:
  struct HeldField {
    db::FieldDef field;
    size_t offset;         // in the bytes held of a record
    size_t record_offset;  // in the table's record
  };

  std::vector<uint32_t> records_;
  // Field position in the table -> 1 + its index in held_fields_; 0 when not
  // held.
  std::vector<size_t> slot_of_;
  std::vector<HeldField> held_fields_;
  size_t held_length_ = 0;  // bytes held per record
  std::string held_;        // record r's from (r - 1) * held_length_
  // The bytes held of the record Each is visiting; nullptr outside Each.
  mutable const char* visited_ = nullptr;
};

// Records 1 ... count in the order of their text keys (`width` bytes each,
// side by side in `keys`, compared as unsigned bytes), equal keys in record
// order. Memory while sorting: up to 40 bytes per record.
std::vector<uint32_t> SortTextKeys(const std::string& keys, size_t width, uint32_t count);

}  // namespace tillora::reports
