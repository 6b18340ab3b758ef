#include "reports/stock_table.h"

#include <string>
#include <vector>

#include "data/mkdbf.h"
#include "data/put_fields.h"
#include "screen/print_number.h"
#include "screen/text_utils.h"
#include "shell/text.h"

namespace tillora::reports {
namespace {

using db::Value;

constexpr char kKind[] = "TEMP";

struct Run {
  uint32_t first = 0;  // record number of the code's first record
  double onhand = 0, bastock = 0, onorder = 0, adjcost = 0, unitprice = 0;
  int records = 0;
};

std::string CodeKey(const db::WorkArea& stock) {
  return shell::Upper(stock.Get("PLU").text());
}

// Whether `n` can be stored in field `name` of `stock` without asterisks.
bool Fits(const db::WorkArea& stock, std::string_view name, double n) {
  const db::FieldDef& field = stock.layout()[stock.FieldPos(name) - 1];
  return db::FormatNumber(n, field.width, field.decimals).front() != '*';
}

Status StoreRun(db::WorkArea& stock, const Run& run) {
  if (run.records == 1) return Status::OK();  // its own figures stand
  uint32_t next = stock.RecNo();
  TILLORA_RETURN_IF_ERROR(stock.GoTo(run.first));
  for (auto [name, sum] : {std::pair<const char*, double>{"ONHAND", run.onhand},
                           {"BASTOCK", run.bastock},
                           {"ONORDER", run.onorder}}) {
    if (!Fits(stock, name, sum)) {
      return Status::InvalidArgument("the combined " + std::string(name) + " of item " +
                                     ui::ALLTRIM(stock.Get("PLU").text()) + " (" +
                                     ui::TrimmedNumber(sum) + ") is too large for the report");
    }
  }
  std::vector<data::FieldWrite> sums = {{"ONHAND", Value::Number(run.onhand)},
                                        {"BASTOCK", Value::Number(run.bastock)},
                                        {"ONORDER", Value::Number(run.onorder)}};
  if (run.adjcost > 0) sums.push_back({"ADJCOST", Value::Number(run.adjcost / run.records)});
  if (run.unitprice > 0) sums.push_back({"UNITPRICE", Value::Number(run.unitprice / run.records)});
  TILLORA_RETURN_IF_ERROR(data::PutFields(stock, sums));
  return stock.GoTo(next);
}

}  // namespace

Status CreateStockTable(db::Workspace& ws) {
  return data::MKDBF(ws, kKind, kStockTable);
}

Status AppendLocationStock(db::WorkArea& stock, std::string_view inventory, std::string_view code) {
  uint32_t before = stock.RecCount();
  Status appended = stock.AppendFrom(inventory);
  for (uint32_t r = before + 1; r <= stock.RecCount(); ++r) {
    TILLORA_RETURN_IF_ERROR(stock.GoTo(r));
    TILLORA_RETURN_IF_ERROR(appended.ok() ? stock.Put("LOC", Value::Char(std::string(code)))
                                          : stock.Delete());
  }
  return appended;
}

Status CombineStock(db::WorkArea& stock) {
  TILLORA_RETURN_IF_ERROR(stock.Index(kStockIndex, "UPPER(PLU)"));
  while (!stock.Eof()) {
    Run run;
    run.first = stock.RecNo();
    std::string code = CodeKey(stock);
    while (!stock.Eof() && CodeKey(stock) == code) {
      run.onhand += stock.Get("ONHAND").number();
      run.bastock += stock.Get("BASTOCK").number();
      run.onorder += stock.Get("ONORDER").number();
      run.adjcost += stock.Get("ADJCOST").number();
      run.unitprice += stock.Get("UNITPRICE").number();
      if (++run.records > 1) TILLORA_RETURN_IF_ERROR(stock.Delete());
      TILLORA_RETURN_IF_ERROR(stock.Skip());
    }
    TILLORA_RETURN_IF_ERROR(StoreRun(stock, run));
  }
  return Status::OK();
}

Status DropEmptyLines(db::WorkArea& stock) {
  TILLORA_RETURN_IF_ERROR(stock.ClearIndexes());
  TILLORA_RETURN_IF_ERROR(stock.ForEach(
      [](const db::WorkArea& a) {
        return ui::ALLTRIM(a.Get("PLU").text()).empty() &&
               ui::ALLTRIM(a.Get("PROD").text()).empty();
      },
      [](db::WorkArea& a) { return a.Delete(); }));
  TILLORA_RETURN_IF_ERROR(stock.Pack());
  return stock.Flush();
}

void RemoveStockTable(FileSystem& fs) {
  for (std::string name : {std::string(kStockTable), std::string(kStockIndex) + ".NTX"}) {
    // What cannot be erased now is replaced by the next run.
    if (fs.Exists(name)) (void)fs.Erase(name);
  }
}

}  // namespace tillora::reports
