// Stock orders over a 100,000-item location: an order created by each kind of
// method (all suppliers, one supplier, the monthly method that writes the
// projections back), posted to the on-order figures and received into stock,
// each run as the order module runs it (its questions answered by scripted
// keys, the progress box drawn on the headless terminal). Creating an order
// must do its work in under 300 ms. Time per run ("Time"), the order's lines
// ("lines") and the process's peak memory so far ("max_rss_MiB").
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/engine/workspace.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "data/reindex.h"
#include "data/start_tables.h"
#include "data/table_scope.h"
#include "orders/class_rates.h"
#include "orders/create_order.h"
#include "orders/new_order.h"
#include "orders/order_posting.h"
#include "orders/order_receiving.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "program/routines.h"
#include "screen/console/key.h"
#include "screen/terminal/headless_terminal.h"
#include "shell/app.h"
#include "shell/sort_order.h"
#include "shell/startup.h"

namespace tillora {
namespace {

using con::keys::kEnter;
using con::keys::kF10;
using db::Value;

constexpr int kItems = 100000;
constexpr char kOrder[] = "ALL-1220.SL1";

void Check(const Status& st) {
  if (!st.ok()) {
    std::fprintf(stderr, "%s\n", st.ToString().c_str());
    std::abort();
  }
}

// A shop in a temporary folder: location SL1 with kItems items over 20
// classes (each with its percent increase) and 30 suppliers, with stock,
// base stock, re-order figures, packages, last year's sales and the sales of
// the last weeks.
struct Shop {
  Shop() {
    char tmpl[] = "/tmp/tillora-orders-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::current_path(dir);
    fs = NewPosixFileSystem();
    {
      db::Workspace ws(*fs, clock);
      Check(data::CreateLocationList(ws));
      Check(data::CreateConfiguration(ws, "TILLORA", true));
      FillInventory(ws);
      Check(data::RebuildLocationIndexes(ws, "SL1"));
      Check(data::MKDBF(ws, "CLASS", orders::kClassTable));
      db::WorkArea& classes = ws.Select(1);
      Check(classes.Use(orders::kClassTable));
      for (int c = 0; c < 20; ++c) {
        Check(classes.AppendBlank());
        Check(classes.Put("CLASS", Value::Char("CLASS " + std::to_string(c))));
        Check(classes.Put("INC", Value::Number(c % 7 * 5)));
      }
      Check(classes.Close());
    }
    app = std::make_unique<shell::App>(*fs, clock, term, shell::Settings{});
    AddAllRoutines(*app);
    shell::PrepareSession(*app);
    app->g.XLOC = "SL1";
    app->g.LISTFL = "SL1INV";
    shell::SetIndexNames(*app, shell::SortOrder::kCode);
    app->g.STARTUP = false;
  }
  ~Shop() {
    app.reset();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
  }

  void FillInventory(db::Workspace& ws) {
    Check(db::CreateTable(*fs, clock, "SL1INV.DBF", *data::LayoutFor("INV")));
    db::WorkArea& inv = ws.Select(1);
    Check(inv.Use("SL1INV"));
    std::mt19937 rng(2026);
    for (int i = 0; i < kItems; ++i) {
      Check(inv.AppendBlank());
      Check(inv.Put("PROD", Value::Char("PART NUMBER " + std::to_string(i))));
      Check(inv.Put("PLU", Value::Char(std::to_string(100000 + (i * 7919) % kItems))));
      Check(inv.Put("CLASS", Value::Char("CLASS " + std::to_string(rng() % 20))));
      Check(inv.Put("SIZE", Value::Char(i % 5 == 0 ? std::to_string(rng() % 9 + 1) + "#" : "")));
      Check(inv.Put("SUPPLIER", Value::Char("SUPPLIER " + std::to_string(rng() % 30))));
      Check(inv.Put("PKG", Value::Number(i % 3 == 0 ? 12 : 0)));
      Check(inv.Put("UNITCOST", Value::Number(1 + rng() % 3000 / 100.0)));
      Check(inv.Put("BASTOCK", Value::Number(rng() % 40)));
      Check(inv.Put("ONHAND", Value::Number(static_cast<int>(rng() % 80) - 10)));
      Check(inv.Put("ONORDER", Value::Number(rng() % 10)));
      Check(inv.Put("ROP", Value::Number(rng() % 20)));
      Check(inv.Put("ROQ", Value::Number(rng() % 3 == 0 ? 0 : rng() % 50)));
      for (int m = 1; m <= 12; ++m) {
        Check(inv.Put(data::InvLastYearField(m), Value::Number(rng() % 30)));
      }
      for (int week = 48; week <= 50; ++week) {
        Check(inv.Put(data::InvWeekField(week), Value::Number(rng() % 8)));
      }
    }
    Check(inv.Close());
  }

  // The order every item of the location gets by one week of stock, made
  // with the timing paused before posting or receiving it.
  void FreshOrder() {
    db::WorkArea& inv = app->db.Select(1);
    db::WorkArea& classes = app->db.Select(2);
    Check(inv.Use("SL1INV"));
    Check(classes.Use(orders::kClassTable));
    Result<orders::ClassRates> rates = orders::ClassRates::Read(classes);
    Check(rates.status());
    Check(orders::CreateOrder(app->db, inv, *rates, kOrder, orders::OrderRequest{}, clock.Today(),
                              nullptr));
    Check(app->db.CloseAll());
  }

  std::string dir;
  VirtualClock clock{Date::FromYmd(2026, 12, 20)};
  std::unique_ptr<FileSystem> fs;
  term::HeadlessTerminal term{clock};
  std::unique_ptr<shell::App> app;
};

Shop& TheShop() {
  static Shop shop;
  return shop;
}

void Finish(benchmark::State& state, Shop& shop, const char* what) {
  if (shop.term.pending() != 0) {
    std::fprintf(stderr, "%s did not run as scripted\n", what);
    std::abort();
  }
  db::Workspace ws(*shop.fs, shop.clock);
  data::TableScope order(ws.Select(1));
  Check(order->Use(kOrder));
  state.counters["lines"] = order->RecCount();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["max_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

orders::OrderRequest Request(orders::Method method, int month = 0, double placing_cost = 0,
                             double overhead = 0, const std::string& supplier = "") {
  orders::OrderRequest request;
  request.method = method;
  request.month = month;
  request.placing_cost = placing_cost;
  request.overhead = overhead;
  request.supplier = supplier;
  return request;
}

// ORDERS with `request`, "Ready To Create New Stock Order" answered Yes.
void CreateOrder(benchmark::State& state, const orders::OrderRequest& request, const char* file) {
  Shop& shop = TheShop();
  for (auto _ : state) {
    shop.term.Key(kEnter);
    orders::ORDERS(*shop.app, request, file);
  }
  if (shop.term.pending() != 0 || !std::filesystem::exists(file)) std::abort();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["max_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

void BM_CreateOrderOneWeekAllSuppliers(benchmark::State& state) {
  CreateOrder(state, Request(orders::Method::kOneWeek), kOrder);
  Finish(state, TheShop(), "the order");
}
void BM_CreateOrderReorderPointsOneSupplier(benchmark::State& state) {
  CreateOrder(state, Request(orders::Method::kReorderPoint, 0, 0, 0, "SUPPLIER 7"), "SUPP1220.SL1");
}
void BM_CreateOrderJustInTime(benchmark::State& state) {
  CreateOrder(state, Request(orders::Method::kJustInTime, 0, 20, 25), kOrder);
}
// October: every item's projection is written back the first time; run
// again, the projections hold those figures already and are left as they are.
void BM_CreateOrderMonthlyOctoberFirst(benchmark::State& state) {
  CreateOrder(state, Request(orders::Method::kMonthly, 10), "ALL-Oct.SL1");
}
void BM_CreateOrderMonthlyOctoberAgain(benchmark::State& state) {
  CreateOrder(state, Request(orders::Method::kMonthly, 10), "ALL-Oct.SL1");
}
void BM_CreateOrderMonthlyMay(benchmark::State& state) {
  CreateOrder(state, Request(orders::Method::kMonthly, 5), "ALL-May.SL1");
}

// XUPD on a fresh order of every item: "Proceed ?" answered Yes.
void BM_PostOrder(benchmark::State& state) {
  Shop& shop = TheShop();
  for (auto _ : state) {
    state.PauseTiming();
    shop.FreshOrder();
    shop.term.Key(kEnter);
    state.ResumeTiming();
    orders::XUPD(*shop.app, kOrder);
  }
  Finish(state, shop, "the posting");
}

// Receiving a fresh order of every item: the quantities as ordered, no
// record, no marks, no costs.
void BM_ReceiveOrder(benchmark::State& state) {
  Shop& shop = TheShop();
  for (auto _ : state) {
    state.PauseTiming();
    shop.FreshOrder();
    shop.term.Key(kF10).Key(kEnter);
    for (int i = 0; i < 4; ++i) shop.term.Key(kEnter);
    state.ResumeTiming();
    orders::EnterAsShipment(*shop.app, kOrder);
  }
  Finish(state, shop, "the receipt");
}

#define ORDER_BENCHMARK(fn) BENCHMARK(fn)->Iterations(3)->Unit(benchmark::kMillisecond)
ORDER_BENCHMARK(BM_CreateOrderOneWeekAllSuppliers);
ORDER_BENCHMARK(BM_CreateOrderReorderPointsOneSupplier);
ORDER_BENCHMARK(BM_CreateOrderJustInTime);
BENCHMARK(BM_CreateOrderMonthlyOctoberFirst)->Iterations(1)->Unit(benchmark::kMillisecond);
ORDER_BENCHMARK(BM_CreateOrderMonthlyOctoberAgain);
ORDER_BENCHMARK(BM_CreateOrderMonthlyMay);
ORDER_BENCHMARK(BM_PostOrder);
ORDER_BENCHMARK(BM_ReceiveOrder);

}  // namespace
}  // namespace tillora
