#include "reports/stock_table.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/engine/record_format.h"
#include "data/engine/workspace.h"
#include "data/mkdbf.h"
#include "data/table_rewrite.h"
#include "reports/work_order.h"
#include "screen/print_number.h"
#include "screen/text_utils.h"
#include "shell/text.h"

namespace tillora::reports {
namespace {

using db::Value;

constexpr char kKind[] = "TEMP";

// The figures a code's records add up to, in record order.
struct Sums {
  double onhand = 0, bastock = 0, onorder = 0, adjcost = 0, unitprice = 0;
  int records = 0;
};

std::string CodeKey(std::string_view plu) {
  return shell::Upper(std::string(plu));
}

// Where the fields combining writes are in the work table.
struct StockFields {
  explicit StockFields(const db::WorkArea& stock)
      : plu(stock.FieldPos("PLU")),
        prod(stock.FieldPos("PROD")),
        onhand(stock.FieldPos("ONHAND")),
        bastock(stock.FieldPos("BASTOCK")),
        onorder(stock.FieldPos("ONORDER")),
        adjcost(stock.FieldPos("ADJCOST")),
        unitprice(stock.FieldPos("UNITPRICE")) {}
  int plu, prod, onhand, bastock, onorder, adjcost, unitprice;
};

// Whether `n` can be stored in field `pos` of `stock` without asterisks.
bool Fits(const db::WorkArea& stock, int pos, double n) {
  const db::FieldDef& field = stock.layout()[pos - 1];
  return db::FormatNumber(n, field.width, field.decimals).front() != '*';
}

// The sums must fit their fields; the code is read only to name it when one
// does not.
Status CheckFits(db::WorkArea& stock, const StockFields& at, uint32_t recno, const Sums& sums) {
  struct Sum {
    int pos;
    const char* name;
    double value;
  };
  for (const Sum& sum :
       {Sum{at.onhand, "ONHAND", sums.onhand}, Sum{at.bastock, "BASTOCK", sums.bastock},
        Sum{at.onorder, "ONORDER", sums.onorder}}) {
    if (!Fits(stock, sum.pos, sum.value)) {
      TILLORA_RETURN_IF_ERROR(stock.GoTo(recno));
      return Status::InvalidArgument("the combined " + std::string(sum.name) + " of item " +
                                     ui::ALLTRIM(stock.Get(at.plu).text()) + " (" +
                                     ui::TrimmedNumber(sum.value) +
                                     ") is too large for the report");
    }
  }
  return Status::OK();
}

// The figures of the first record of a code with several.
Status StoreSums(data::RecordEdit& record, const StockFields& at, const Sums& sums) {
  TILLORA_RETURN_IF_ERROR(record.Put(at.onhand, Value::Number(sums.onhand)));
  TILLORA_RETURN_IF_ERROR(record.Put(at.bastock, Value::Number(sums.bastock)));
  TILLORA_RETURN_IF_ERROR(record.Put(at.onorder, Value::Number(sums.onorder)));
  if (sums.adjcost > 0) {
    TILLORA_RETURN_IF_ERROR(record.Put(at.adjcost, Value::Number(sums.adjcost / sums.records)));
  }
  if (sums.unitprice > 0) {
    TILLORA_RETURN_IF_ERROR(record.Put(at.unitprice, Value::Number(sums.unitprice / sums.records)));
  }
  return Status::OK();
}

// A line without code and name, which the report leaves out.
bool EmptyLine(std::string_view plu, std::string_view prod) {
  return plu.find_first_not_of(' ') == std::string_view::npos &&
         prod.find_first_not_of(' ') == std::string_view::npos;
}

// What becomes of each record of the work table when it is combined.
struct CombinePlan {
  static constexpr uint32_t kKeep = 0;
  static constexpr uint32_t kDrop = UINT32_MAX;
  // Per record (from 1): kKeep, kDrop, or 1 + the index of its sums.
  std::vector<uint32_t> action;
  std::vector<Sums> sums;
};

// Reads every record once, in record order, then goes through them in code
// order (equal codes in record order, as an index on the upper-cased code
// lists them) and adds up each code's figures.
Result<CombinePlan> PlanCombining(db::WorkArea& stock) {
  const uint32_t count = stock.RecCount();
  const db::RecordFormat format(stock.layout());
  const StockFields at(stock);
  auto bytes_of = [&](std::string_view record, int pos) {
    return record.substr(static_cast<size_t>(format.offset(pos)),
                         static_cast<size_t>(format.field(pos).width));
  };
  // Per record: its code upper-cased (as CodeKey), its figures, and whether
  // it takes part (stock left out, marked deleted, does not).
  const size_t width = static_cast<size_t>(format.field(at.plu).width);
  std::string codes(static_cast<size_t>(count) * width, ' ');
  std::vector<Sums> figures(count);
  std::vector<bool> takes_part(count), empty(count);
  for (uint32_t r = 1; r <= count; ++r) {
    TILLORA_RETURN_IF_ERROR(stock.GoTo(r));
    const std::string_view record = stock.RecordAsStored();
    const std::string_view plu = bytes_of(record, at.plu);
    const std::string code = CodeKey(plu);
    codes.replace((r - 1) * width, width, code);
    takes_part[r - 1] = record[0] != db::kDeletedFlag;
    empty[r - 1] = EmptyLine(plu, bytes_of(record, at.prod));
    figures[r - 1] = {db::DecodeNumber(bytes_of(record, at.onhand)),
                      db::DecodeNumber(bytes_of(record, at.bastock)),
                      db::DecodeNumber(bytes_of(record, at.onorder)),
                      db::DecodeNumber(bytes_of(record, at.adjcost)),
                      db::DecodeNumber(bytes_of(record, at.unitprice)),
                      1};
  }

  CombinePlan plan;
  plan.action.assign(static_cast<size_t>(count) + 1, CombinePlan::kKeep);
  uint32_t first = 0;
  Sums run;
  auto end_run = [&]() -> Status {
    if (run.records < 2) return Status::OK();  // its own figures stand
    TILLORA_RETURN_IF_ERROR(CheckFits(stock, at, first, run));
    plan.sums.push_back(run);
    plan.action[first] = static_cast<uint32_t>(plan.sums.size());
    return Status::OK();
  };
  auto code_of = [&](uint32_t r) { return std::string_view(codes).substr((r - 1) * width, width); };
  for (uint32_t r : SortTextKeys(codes, width, count)) {
    if (!takes_part[r - 1]) {
      plan.action[r] = CombinePlan::kDrop;
      continue;
    }
    if (run.records == 0 || code_of(r) != code_of(first)) {
      TILLORA_RETURN_IF_ERROR(end_run());
      first = r;
      run = Sums{};
    } else {
      plan.action[r] = CombinePlan::kDrop;
    }
    const Sums& f = figures[r - 1];
    run.onhand += f.onhand;
    run.bastock += f.bastock;
    run.onorder += f.onorder;
    run.adjcost += f.adjcost;
    run.unitprice += f.unitprice;
    ++run.records;
  }
  TILLORA_RETURN_IF_ERROR(end_run());
  // Dropped once combined, its sums with it when it comes first.
  for (uint32_t r = 1; r <= count; ++r) {
    if (empty[r - 1]) plan.action[r] = CombinePlan::kDrop;
  }
  return plan;
}

}  // namespace

Status CreateStockTable(db::Workspace& ws) {
  return data::MKDBF(ws, kKind, kStockTable);
}

Status AppendLocationStock(db::WorkArea& stock, std::string_view inventory, std::string_view code) {
  uint32_t before = stock.RecCount();
  Status appended = stock.AppendFrom(inventory, {{"LOC", Value::Char(std::string(code))}});
  if (appended.ok()) return appended;
  for (uint32_t r = before + 1; r <= stock.RecCount(); ++r) {
    TILLORA_RETURN_IF_ERROR(stock.GoTo(r));
    TILLORA_RETURN_IF_ERROR(stock.Delete());
  }
  return appended;
}

Status CombineStock(db::WorkArea& stock) {
  Result<CombinePlan> plan = PlanCombining(stock);
  if (!plan.ok()) return plan.status();
  // The combined table is written anew from the gathered one, in large
  // pieces rather than one write per changed record.
  db::Workspace& ws = stock.workspace();
  const db::Layout layout = stock.layout();
  const StockFields at(stock);
  TILLORA_RETURN_IF_ERROR(stock.Close());
  TILLORA_RETURN_IF_ERROR(ws.fs().Rename(kStockTable, kGatheredTable));
  uint32_t recno = 0;
  TILLORA_RETURN_IF_ERROR(data::RewriteTable(ws.fs(), ws.clock(), kGatheredTable, kStockTable,
                                             layout, [&](data::RecordEdit& record) -> Result<bool> {
                                               const uint32_t action = plan->action[++recno];
                                               if (action == CombinePlan::kDrop) return false;
                                               if (action != CombinePlan::kKeep) {
                                                 TILLORA_RETURN_IF_ERROR(
                                                     StoreSums(record, at, plan->sums[action - 1]));
                                               }
                                               return true;
                                             }));
  TILLORA_RETURN_IF_ERROR(ws.fs().Erase(kGatheredTable));
  return stock.Use(kStockTable);
}

Status DropEmptyLines(db::WorkArea& stock) {
  TILLORA_RETURN_IF_ERROR(stock.ClearIndexes());
  TILLORA_RETURN_IF_ERROR(stock.ForEach(
      [](const db::WorkArea& a) { return EmptyLine(a.Get("PLU").text(), a.Get("PROD").text()); },
      [](db::WorkArea& a) { return a.Delete(); }));
  TILLORA_RETURN_IF_ERROR(stock.Pack());
  return stock.Flush();
}

void RemoveStockTable(FileSystem& fs) {
  for (std::string_view name : {kStockTable, kGatheredTable}) {
    // What cannot be erased now is replaced by the next run.
    if (fs.Exists(name)) (void)fs.Erase(name);
  }
}

}  // namespace tillora::reports
