/*
 * Keeps the class table in step with the inventory and turns its percentages into growth factors.
 * RefreshClassTable changes the table itself, while ClassRates::Read copies it into a map, so
 * lookups need no open table and do not notice later edits. Class names are compared as full-width
 * text, trailing blanks included.
 */
#include "orders/class_rates.h"

#include <set>

#include "data/engine/record_format.h"
#include "data/layout_check.h"
#include "data/mkdbf.h"
#include "screen/text_utils.h"

namespace tillora::orders {
namespace {

bool Blank(const std::string& cls) {
  return cls.find_first_not_of(' ') == std::string::npos;
}

// Marks deleted every row of `classes` for which `drop` holds, then packs.
template <typename Drop>
Status RemoveRows(db::WorkArea& classes, const Drop& drop) {
  bool removed = false;
  TILLORA_RETURN_IF_ERROR(classes.ForEach(nullptr, [&](db::WorkArea& row) -> Status {
    if (!drop(row.Get("CLASS").text())) return Status::OK();
    removed = true;
    return row.Delete();
  }));
  // Packing is left out when no row was marked; the area then only has to go back to its first
  // record.
  if (!removed) return classes.GoTop();
  return classes.Pack();
}

}  // namespace

Status EnsureClassTable(db::Workspace& ws) {
  if (ws.fs().Exists(kClassTable)) return Status::OK();
  return data::MKDBF(ws, "CLASS", kClassTable);
}

Status UseClassTable(db::WorkArea& classes) {
  TILLORA_RETURN_IF_ERROR(classes.Use(kClassTable));
  return data::CheckLayoutFields(classes, kClassTable, "CLASS");
}

Result<ClassRates> ClassRates::Read(db::WorkArea& classes) {
  ClassRates rates;
  TILLORA_RETURN_IF_ERROR(classes.ForEach(nullptr, [&](db::WorkArea& row) -> Status {
    // emplace leaves an existing key alone, which is what makes the first row of a class count.
    rates.percent_.emplace(row.Get("CLASS").text(), row.Get("INC").number());
    return Status::OK();
  }));
  return rates;
}

double ClassRates::Factor(std::string_view cls) const {
  // An INC of 25 gives 1.25; a class without a row has 0 percent and so gives 1.
  return 1 + Percent(cls) / 100;
}

double ClassRates::Percent(std::string_view cls) const {
  // The map's keys have the width of the CLASS field, so a shorter name must be padded to 13
  // characters or it would not be found.
  std::string key = ui::ADDSPACE(cls, 13);
  if (Blank(key)) return 0;
  auto it = percent_.find(key);
  return it == percent_.end() ? 0 : it->second;
}

Status RefreshClassTable(db::WorkArea& classes, db::WorkArea& inv) {
  TILLORA_RETURN_IF_ERROR(RemoveRows(classes, Blank));

  // `used` holds the classes as the items spell them and decides which rows are added; `upper`
  // holds them in capitals and decides which rows stay. Being sets, they drop duplicates, and
  // `used` gives the new rows their name order.
  std::set<std::string> used, upper;
  TILLORA_RETURN_IF_ERROR(inv.ForEach(nullptr, [&](db::WorkArea& item) -> Status {
    if (item.Deleted()) return Status::OK();
    std::string cls = item.Get("CLASS").text();
    if (Blank(cls)) return Status::OK();
    // This has to precede the next insert, which moves the text out of `cls`.
    upper.insert(db::UpperAscii(cls));
    used.insert(std::move(cls));
    return Status::OK();
  }));

  std::set<std::string> held;
  TILLORA_RETURN_IF_ERROR(classes.ForEach(nullptr, [&](db::WorkArea& row) -> Status {
    held.insert(row.Get("CLASS").text());
    return Status::OK();
  }));
  for (const std::string& cls : used) {
    if (held.count(cls) != 0) continue;
    TILLORA_RETURN_IF_ERROR(classes.AppendBlank());
    TILLORA_RETURN_IF_ERROR(classes.Put("CLASS", db::Value::Char(cls)));
    TILLORA_RETURN_IF_ERROR(classes.Put("INC", db::Value::Number(0, 3)));
  }

  TILLORA_RETURN_IF_ERROR(
      RemoveRows(classes, [&](const std::string& cls) { return upper.count(cls) == 0; }));
  TILLORA_RETURN_IF_ERROR(classes.Flush());
  return inv.GoTop();
}

}  // namespace tillora::orders
