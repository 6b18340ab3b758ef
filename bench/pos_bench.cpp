// Point of sale on a 100,000-item location ("INV" layout, three indexes),
// the tables open as a Point Of Sale choice opens them:
//   RingUpLine  one line rung up: its item sought by code, the line made and
//               added, the sale totalled again and the item area redrawn
//               (SHOWITEMS) on the headless terminal
//   SaveSale    a 20-line sale saved: every line's booking planned over the
//               ones before it, the client's record and purchase history and
//               the next invoice number, all made as one change of several
//               records (journal written and synced, records written, tables
//               synced, journal erased)
// Times per operation; the shop is built once in a temporary folder (under
// TMPDIR, /tmp by default). Saving syncs its files: on a disk the time is
// mostly the disk's; TMPDIR=/dev/shm shows the program's own work.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/change_journal.h"
#include "data/engine/workspace.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "data/put_fields.h"
#include "data/reindex.h"
#include "data/start_tables.h"
#include "inventory/open_inventory.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "pos/client_record.h"
#include "pos/customer.h"
#include "pos/pos_settings.h"
#include "pos/sale_booking.h"
#include "pos/sale_form.h"
#include "pos/sale_totals.h"
#include "rules/book_sale.h"
#include "rules/sales_week.h"
#include "screen/terminal/headless_terminal.h"
#include "shell/app.h"
#include "shell/sort_order.h"

namespace tillora {
namespace {

constexpr int kItems = 100000;
constexpr int kSaleLines = 20;

void Check(const Status& st) {
  if (st.ok()) return;
  std::fprintf(stderr, "%s\n", st.ToString().c_str());
  std::abort();
}

std::string CodeOf(int i) {
  return std::to_string(100000 + i * 7);
}

// The location SL1 with kItems items and one client, a program over it on
// the headless terminal, and the tables of point-of-sale mode open.
struct Shop {
  Shop() {
    std::string tmpl =
        (std::filesystem::temp_directory_path() / "tillora-pos-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    std::filesystem::current_path(dir);
    fs = NewPosixFileSystem();
    {
      db::Workspace ws(*fs, clock);
      Check(data::CreateLocationList(ws));
      Check(data::MKDBF(ws, "CLIENT", "CLIENT"));
      Check(data::MKDBF(ws, "INV", "SL1INV"));
      db::WorkArea& area = ws.Select(1);
      Check(area.Use("SL1INV"));
      for (int i = 0; i < kItems; ++i) {
        Check(area.AppendBlank());
        Check(data::PutFields(area, {{"PLU", db::Value::Char(CodeOf(i))},
                                     {"PROD", db::Value::Char("ITEM " + std::to_string(i))},
                                     {"UNITPRICE", db::Value::Number(1.25 + i % 400, 7, 2)},
                                     {"ONHAND", db::Value::Number(500, 6, 0)},
                                     {"TAXABLE", db::Value::Logical(i % 2 == 0)}}));
      }
      Check(area.Close());
      Check(data::RebuildLocationIndexes(ws, "SL1"));
    }
    app = std::make_unique<shell::App>(*fs, clock, term, shell::Settings{});
    app->g.XLOC = "SL1";
    app->g.LISTFL = "SL1INV";
    shell::SetIndexNames(*app, shell::SortOrder::kCode);
    db::WorkArea& clients = app->db.Select(pos::kClientArea);
    Check(clients.Use(pos::kClientTable));
    Check(clients.Index(pos::kClientIndex, "LNAME"));
    Check(inventory::OpenInventory(app->g, Inv(), app->g.ALPHAINDX));
    Result<bool> found = pos::UseLocationRecord(Locations(), "SL1");
    Check(found.status());
    settings = pos::ReadPosSettings(Locations());
    settings.tax1 = 7.25;
    settings.charge2 = 10;
    client = pos::BlankClient();
    client.fname = "Ann      ";
    client.lname = "Smith           ";
    day = rules::SaleDayOf(Date::FromYmd(2026, 3, 16), rules::FirstSalesWeek(2026));
  }
  ~Shop() {
    Check(app->db.CloseAll());
    app.reset();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
  }

  db::WorkArea& Clients() { return app->db.area(pos::kClientArea); }
  db::WorkArea& Inv() { return app->db.area(pos::kInventoryArea); }
  db::WorkArea& Locations() { return app->db.area(pos::kLocationArea); }

  std::string dir;
  VirtualClock clock{Date::FromYmd(2026, 3, 16)};
  std::unique_ptr<FileSystem> fs;
  term::HeadlessTerminal term{clock};
  std::unique_ptr<shell::App> app;
  pos::PosSettings settings;
  pos::ClientValues client;
  rules::SaleDay day;
  std::mt19937 rng{1993};
};

Shop& TheShop() {
  static Shop shop;
  return shop;
}

void PerOp(benchmark::State& state) {
  state.counters["per_op"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RingUpLine(benchmark::State& state) {
  Shop& shop = TheShop();
  db::WorkArea& inv = shop.Inv();
  pos::SaleLines lines;
  for (auto _ : state) {
    if (lines.size() == pos::MostLines(false)) lines.clear();
    const std::string code = CodeOf(static_cast<int>(shop.rng() % kItems));
    Result<bool> found = rules::SeekItemCode(inv, code);
    Check(found.status());
    if (!*found) std::abort();
    const pos::SaleLine line{inv.Get("PLU").text(),
                             inv.Get("PROD").text(),
                             inv.Get("SIZE").text(),
                             2,
                             pos::CentsOf(inv.Get("UNITPRICE").number()),
                             inv.Get("TAXABLE").logical()};
    lines.push_back(pos::FormatSaleLine(line));
    benchmark::DoNotOptimize(pos::TotalsOf(lines, shop.settings.Rates()));
    pos::SHOWITEMS(*shop.app, shop.settings, lines);
  }
  PerOp(state);
}

void BM_SaveSale(benchmark::State& state) {
  Shop& shop = TheShop();
  for (auto _ : state) {
    state.PauseTiming();
    pos::SaleLines lines;
    for (int i = 0; i < kSaleLines; ++i) {
      // Every fifth line sells an item of a line before it again.
      const int item = i % 5 == 4 ? static_cast<int>(shop.rng() % kItems) % 4
                                  : static_cast<int>(shop.rng() % kItems);
      lines.push_back(pos::FormatSaleLine({CodeOf(item), "ITEM", "", 1 + i % 3, 125, i % 2 == 0}));
    }
    state.ResumeTiming();
    data::ChangeJournal change(shop.app->db);
    Result<bool> found = pos::FindSaleClient(shop.Clients(), shop.client);
    Check(found.status());
    const std::string history = *found ? shop.Clients().Get("NOTES").text() : "";
    pos::AddClientChange(change, shop.Clients(), *found, shop.client,
                         pos::AddToHistory(history, pos::HistoryEntry(shop.day.date, lines)));
    Result<std::optional<pos::RefusedLine>> refused =
        pos::AddLineBookings(change, shop.Inv(), lines, shop.day);
    Check(refused.status());
    if (*refused) std::abort();
    pos::AddInvoiceNumber(change, shop.Locations(), ++shop.settings.invoice);
    Check(change.Commit());
  }
  PerOp(state);
}

BENCHMARK(BM_RingUpLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveSale)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tillora
