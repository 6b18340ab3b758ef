#include "sales/register_import.h"

#include <memory>
#include <optional>
#include <vector>

#include "data/mkdbf.h"
#include "data/table_scope.h"
#include "inventory/open_inventory.h"
#include "rules/book_sale.h"
#include "sales/audit_printer.h"
#include "sales/import_progress.h"
#include "sales/register_dialogs.h"
#include "sales/register_passes.h"
#include "sales/register_report.h"
#include "sales/register_summary.h"
#include "sales/sale_dates.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/print_number.h"
#include "screen/question.h"
#include "screen/report_frame.h"
#include "screen/wait_box.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/sort_order.h"

namespace tillora::sales {
namespace {

using shell::App;

// A report larger than this is refused before it is read: a register's item
// report of a million items is a sixth of it.
constexpr uint64_t kLargestReport = uint64_t{64} << 20;

const std::string kRule(78, '-');

// One import: the file and what has been learnt of it.
struct Import {
  Import(App& app, const std::string& folder, const std::string& name)
      : name(name), path(folder + name), printer(app.printer), today(app.clock.Today()) {}

  std::string name;
  std::string path;
  std::unique_ptr<File> file;
  std::string bytes;
  AuditPrinter printer;
  Date today;
  rules::SaleDay day;
};

// Opens the file for reading and writing and reads it; false, with the
// message shown, when it cannot be.
bool OpenReport(App& app, Import& im) {
  Result<std::unique_ptr<File>> file = app.fs.Open(im.path, OpenMode::kReadWrite);
  if (!file.ok()) {
    if (file.status().IsNotFound()) {
      ui::MSG(app.kit, {im.path + " Not Found"});
    } else {
      shell::ShowFailure(app, file.status(), "Cannot Open " + im.path);
    }
    return false;
  }
  im.file = std::move(*file);
  Result<uint64_t> size = im.file->Size();
  if (size.ok() && *size > kLargestReport) {
    ui::MSG(app.kit, {im.name + " Is Not A Valid Register Report", " ", "It Is Larger Than 64 MB"});
    return false;
  }
  Status read = size.status();
  if (read.ok()) {
    im.bytes.resize(static_cast<size_t>(*size));
    size_t got = 0;
    read = im.file->ReadAt(0, im.bytes.size(), im.bytes.data(), &got);
    im.bytes.resize(got);
  }
  if (!read.ok()) {
    shell::ShowFailure(app, read, "Cannot Open " + im.path);
    return false;
  }
  return true;
}

void PrintDiagnostic(App& app, Import& im, const ReportHead& head, const FirstPass& pass) {
  if (!app.printer.redirected() && !app.printer.Ready()) return;
  const ItemPair& last = pass.last;
  im.printer.Lines(
      {"FILE ERROR ENCOUNTERED...", "", "file " + Printable(im.name),
       "offest " + std::to_string(pass.position), "trans " + std::to_string(pass.appended),
       "ac_error the report ends inside an item",
       "char " + Printable(std::string(1, static_cast<char>(head.type))), "plucode " + last.code,
       "xpnum " + Printable(pass.cut_pair.code_block),
       "qty " + Printable(pass.cut_pair.amount_block),
       "saletotal " + ui::TrimmedNumber(last.Total(), 2),
       "priceach " + ui::TrimmedNumber(last.UnitPrice(), 2),
       "icount1 " + std::to_string(last.whole), "icount2 " + std::to_string(last.hundredths), "",
       "Save this printout and call for assistance"});
  im.printer.Eject();
}

// The read mark over bytes 0-8, made durable.
Status MarkAsRead(Import& im) {
  TILLORA_RETURN_IF_ERROR(im.file->WriteAt(0, ReadMarkFor(im.today)));
  return im.file->Sync();
}

constexpr char kNothingPosted[] = "The Import Stopped: Nothing Was Posted";

// The work table made empty, then the inventory (code index first, all three
// attached) and the work table opened.
Status OpenTables(App& app, data::TableScope& inv, data::TableScope& work) {
  TILLORA_RETURN_IF_ERROR(data::MKDBF(app.db, "ZREPORT", kWorkTable));
  TILLORA_RETURN_IF_ERROR(inventory::OpenInventory(app.g, *inv, app.g.ALPHAINDX));
  return work->Use(kWorkTable);
}

// The code index rebuilt for the posting; all three stay attached, so they
// keep up with the items added.
Status RebuildCodeIndex(App& app, db::WorkArea& inv) {
  ui::PLSWAIT(app.kit, true, " Creating An Index");
  Status s = inv.Index(app.g.ALPHAINDX, "PLU");
  if (s.ok()) s = inv.SetIndex({app.g.ALPHAINDX, app.g.NAMEINDX, app.g.CODEINDX});
  ui::PLSWAIT(app.kit, false);
  return s;
}

// Both passes: the report into the work table, then the work table into the
// inventory. The tables are closed (every booking on disk) before the file
// gets its read mark. The second pass's audit list; nullopt when the import
// stopped, its message shown.
std::optional<Posting> ReadAndPost(App& app, Import& im, const ReportHead& head) {
  ImportProgress screen(app, im.bytes.size());
  data::TableScope inv(app.db.Select(1));
  data::TableScope work(app.db.Select(2));
  Status s = OpenTables(app, inv, work);
  if (s.ok()) screen.ShowBar();
  Result<FirstPass> pass = s.ok() ? CopyPairsToWorkTable(im.bytes, head, *inv, *work,
                                                         [&](const ItemPair& pair, int appended) {
                                                           screen.Show(pair, appended);
                                                         })
                                  : Result<FirstPass>(s);
  if (!pass.ok()) {
    shell::ShowFailure(app, pass.status(), kNothingPosted);
    return std::nullopt;
  }
  im.printer.Lines(pass->audit);
  if (pass->cut) {
    PrintDiagnostic(app, im, head, *pass);
    ui::MSG(app.kit, {"File Error Encounterd", " ", "Nothing Was Posted"});
    return std::nullopt;
  }
  if (!pass->audit.empty()) im.printer.Eject();
  s = RebuildCodeIndex(app, *inv);
  if (!s.ok()) {
    shell::ShowFailure(app, s, kNothingPosted);
    return std::nullopt;
  }

  ui::PLSWAIT(app.kit, true, " Updating Inventory...");
  Result<Posting> posting = PostWorkTable(*work, *inv, im.day, im.today);
  s = inv.Finish(work.Finish(posting.status()));
  ui::PLSWAIT(app.kit, false);
  if (!s.ok()) {
    shell::ShowFailure(app, s, "The Import Stopped Part Way: Some Sales Are Booked");
    return std::nullopt;
  }
  s = MarkAsRead(im);
  if (!s.ok()) {
    shell::ShowFailure(app, s, "The Sales Were Booked But The File Was Not Marked As Read");
  }
  return std::move(*posting);
}

// From the read mark on; true when the report was booked.
bool RunImport(App& app, Import& im) {
  ReadMark mark = ReadMarkOf(im.bytes);
  if (mark.state == ReadMark::State::kShort) {
    ui::BEEP(app.kit, 1);
    ui::MSG(app.kit, {"Error Reading Register Report File"});
    return false;
  }
  const bool read_again = mark.state == ReadMark::State::kMarked;
  if (read_again && !AskReadAgain(app, im.name, mark.date)) {
    im.printer.Lines({"", "", ""});
    return false;
  }
  Header header = FindHeader(im.bytes, read_again);
  if (header.start_found) ShowHeaderSearch(app, header);
  if (!header.found) {
    OfferFirstPage(app, im.printer, im.bytes);
    return false;
  }
  ReportHead head = ReadReportHead(im.bytes, header, im.today.year());
  if (!head.valid) {
    ShowWrongType(app, im.name, head);
    return false;
  }
  if (!AskSaleDay(app, head.date, &im.day)) return false;

  im.printer.Lines({"", "SALES DATA FILE " + Printable(im.name) + " FOR LOCATION " + app.g.XLOC,
                    "READ ON " + UpperLongDate(im.today), kRule, ""});
  std::optional<Posting> posted = ReadAndPost(app, im, head);
  if (!posted) return false;
  im.printer.Lines(posted->audit);
  shell::RE_INDEX(app);
  if (!posted->audit.empty() && !app.printer.redirected()) im.printer.Eject();
  return true;
}

}  // namespace

void ImportRegisterFile(App& app, const std::string& folder, const std::string& name) {
  if (!ui::MSG_YN(app.kit,
                  "  Data Will Be Written To " + app.g.XLOC + " Inventory. Is This Correct ?")) {
    return;
  }
  Import im(app, folder, name);
  if (!OpenReport(app, im)) return;
  if (!ui::PrinterReady(app.kit, app.printer)) return;
  bool booked = RunImport(app, im);
  im.file.reset();
  Status printed = im.printer.Finish();
  if (!printed.ok()) shell::ShowFailure(app, printed, "The Audit List Could Not Be Printed");
  if (booked) PrintSalesSummary(app, {Printable(name), app.g.XLOC, im.today, im.day});
}

}  // namespace tillora::sales
