#include "reports/stock_table.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/engine/workspace.h"
#include "data/mkdbf.h"
#include "data/table_rewrite.h"
#include "reports/item_fields.h"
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

// Whether `n` can be stored in field `name` of `stock` without asterisks.
bool Fits(const db::WorkArea& stock, std::string_view name, double n) {
  const db::FieldDef& field = stock.layout()[stock.FieldPos(name) - 1];
  return db::FormatNumber(n, field.width, field.decimals).front() != '*';
}

Status CheckFits(const db::WorkArea& stock, std::string_view plu, const Sums& sums) {
  for (auto [name, sum] : {std::pair<const char*, double>{"ONHAND", sums.onhand},
                           {"BASTOCK", sums.bastock},
                           {"ONORDER", sums.onorder}}) {
    if (!Fits(stock, name, sum)) {
      return Status::InvalidArgument("the combined " + std::string(name) + " of item " +
                                     ui::ALLTRIM(std::string(plu)) + " (" + ui::TrimmedNumber(sum) +
                                     ") is too large for the report");
    }
  }
  return Status::OK();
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

// Goes through the records in code order (equal codes in record order, as
// an index on the upper-cased code lists them) and adds up each code's.
Result<CombinePlan> PlanCombining(db::WorkArea& stock) {
  CombinePlan plan;
  plan.action.assign(static_cast<size_t>(stock.RecCount()) + 1, CombinePlan::kKeep);
  const int plu_at = stock.FieldPos("PLU");
  const int prod_at = stock.FieldPos("PROD");
  std::vector<bool> deleted, empty;
  deleted.reserve(stock.RecCount());
  empty.reserve(stock.RecCount());
  auto order = WorkOrder::Build(
      stock, "UPPER(PLU)",
      [&] {
        deleted.push_back(stock.Deleted());
        empty.push_back(EmptyLine(stock.FieldBytes(plu_at), stock.FieldBytes(prod_at)));
      },
      ItemFields::Names({Field::kPlu, Field::kOnHand, Field::kBaStock, Field::kOnOrder,
                         Field::kAdjCost, Field::kUnitPrice}));
  if (!order.ok()) return order.status();
  ItemFields item(stock);
  item.ReadHeldFrom(*order);

  std::string code, plu;
  uint32_t first = 0;
  Sums run;
  auto end_run = [&]() -> Status {
    if (run.records < 2) return Status::OK();  // its own figures stand
    TILLORA_RETURN_IF_ERROR(CheckFits(stock, plu, run));
    plan.sums.push_back(run);
    plan.action[first] = static_cast<uint32_t>(plan.sums.size());
    return Status::OK();
  };
  Status planned = Status::OK();
  TILLORA_RETURN_IF_ERROR(order->Each(stock, [&] {
    const uint32_t r = stock.RecNo();
    // Stock left out, marked deleted, takes no part.
    if (deleted[r - 1]) {
      plan.action[r] = CombinePlan::kDrop;
      return true;
    }
    std::string text = item.Text(Field::kPlu);
    std::string key = CodeKey(text);
    if (run.records == 0 || key != code) {
      planned = end_run();
      if (!planned.ok()) return false;
      code = std::move(key);
      plu = std::move(text);
      first = r;
      run = Sums{};
    } else {
      plan.action[r] = CombinePlan::kDrop;
    }
    run.onhand += item.Num(Field::kOnHand);
    run.bastock += item.Num(Field::kBaStock);
    run.onorder += item.Num(Field::kOnOrder);
    run.adjcost += item.Num(Field::kAdjCost);
    run.unitprice += item.Num(Field::kUnitPrice);
    ++run.records;
    return true;
  }));
  TILLORA_RETURN_IF_ERROR(planned);
  TILLORA_RETURN_IF_ERROR(end_run());
  // Dropped once combined, its sums with it when it comes first.
  for (size_t r = 1; r < plan.action.size(); ++r) {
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
