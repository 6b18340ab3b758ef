/*
 * Loads the class table into memory in one pass, so that lookups need no open work area. Names
 * lose their trailing blanks both when stored and when looked up, so padding never decides a
 * match.
 */
#include "yearend/class_rates.h"

#include <cmath>

#include "data/layouts.h"
#include "data/table_scope.h"

namespace tillora::yearend {
namespace {

// A class as its fixed-width field holds it, trailing blanks aside.
std::string_view Stored(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

}  // namespace

Result<ClassRates> ClassRates::Read(db::Workspace& ws, int area) {
  ClassRates rates;
  // A missing class table is no error: the result is empty and GrowthOf then gives 0.
  if (!ws.fs().Exists(data::kClassFile)) return rates;
  data::TableScope table(ws.Select(area));
  TILLORA_RETURN_IF_ERROR(table->Use(data::kClassFile));
  TILLORA_RETURN_IF_ERROR(table->ForEach(nullptr, [&](db::WorkArea& row) {
    if (!row.Deleted()) {
      // The pair's string copies the view, so the name outlives the row. A rate of 2.5 is rounded
      // to 3, and -2.5 to -3.
      rates.rows_.emplace_back(Stored(row.Get("CLASS").text()),
                               static_cast<int>(std::lround(row.Get("INC").number())));
    }
    return Status::OK();
  }));
  TILLORA_RETURN_IF_ERROR(table.Finish());
  return rates;
}

int ClassRates::GrowthOf(std::string_view item_class) const {
  const std::string_view wanted = Stored(item_class);
  for (const auto& [name, growth] : rows_) {
    if (name == wanted) return growth;
  }
  return 0;
}

}  // namespace tillora::yearend
