/*
 * Closes a location's sales year by building new files under work names and then moving them onto
 * the real ones. Begin, Archive, Prepare and Commit run in that order, each only if the one before
 * succeeded. Archive rewrites the inventory table in the summary layout with average prices;
 * Prepare writes the new year's inventory and its three indexes. Both take the current inventory
 * table as their source, and swap_ holds the list of moves that Commit carries out.
 */
#include "yearend/year_closing.h"

#include <cmath>
#include <vector>

#include "data/engine/value.h"
#include "data/layouts.h"
#include "data/table_rewrite.h"
#include "data/table_scope.h"
#include "screen/text_utils.h"
#include "yearend/year_rollover.h"

namespace tillora::yearend {
namespace {

// The work area of the table being written; every table is closed between
// the steps.
constexpr int kArea = 1;

// The new inventory is built under the names of a location "code + NEW".
data::LocationFiles WorkFilesOf(const data::LocationFiles& files) {
  return data::LocationFiles::For(files.code + "NEW").value();
}

// The summary goes in first and the inventory table last, after its memo and
// index files.
std::vector<data::FileMove> MovesOf(const data::LocationFiles& files,
                                    const data::LocationFiles& work,
                                    const std::string& work_summary, const std::string& summary) {
  return {{work_summary, summary},
          {work.NameIndexFile(), files.NameIndexFile()},
          {work.CodeIndexFile(), files.CodeIndexFile()},
          {work.AlphaIndexFile(), files.AlphaIndexFile()},
          {work.MemoFile(), files.MemoFile()},
          {work.TableFile(), files.TableFile()}};
}

const db::FieldDef& AveragePriceField() {
  // Looked up on the first call and kept. The YRSTRUC layout has to contain AVPRICE, since the
  // result is dereferenced.
  static const db::FieldDef* field = [] {
    for (const db::FieldDef& f : *data::LayoutFor("YRSTRUC")) {
      if (f.name == "AVPRICE") return &f;
    }
    return static_cast<const db::FieldDef*>(nullptr);
  }();
  return *field;
}

Status PutAveragePrice(data::RecordEdit& summary) {
  const double total = summary.Get("YTDTOTAL").number();
  // Without a positive total there is nothing to divide by, so AVPRICE is left untouched.
  if (total <= 0) return Status::OK();
  const db::FieldDef& field = AveragePriceField();
  const double average = AveragePrice(summary.Get("YTDGROSS").number(), total);
  // An asterisk in the formatted text means that the number does not fit the field. The error ends
  // Archive, so the closing stops before Commit; the message formats the price 20 wide to show it
  // in full.
  if (db::FormatNumber(average, field.width, field.decimals).find('*') != std::string::npos) {
    return Status::InvalidArgument(
        "item " + ui::ALLTRIM(summary.Get("PLU").text()) + ": the average price of " +
        ui::ALLTRIM(db::FormatNumber(average, 20, 2)) + " is too large for AVPRICE");
  }
  return summary.Put("AVPRICE", db::Value::Number(average, field.width, field.decimals));
}

// The records of `table` not marked for deletion.
Result<uint32_t> LiveRecords(db::Workspace& ws, const std::string& table) {
  data::TableScope inv(ws.Select(kArea));
  TILLORA_RETURN_IF_ERROR(inv->Use(table));
  uint32_t live = 0;
  TILLORA_RETURN_IF_ERROR(inv->ForEach(nullptr, [&](db::WorkArea& item) {
    // Adds 1 for a live record and 0 for a deleted one. This has to match the test in Prepare, or
    // the progress count would not end at the total.
    live += !item.Deleted();
    return Status::OK();
  }));
  TILLORA_RETURN_IF_ERROR(inv.Finish());
  return live;
}

}  // namespace

// swap_ is built from the four members listed before it, so the class must declare them ahead of
// it. For code SL1 the summary is first written as SL1NEWYEAR.DBF.
YearClosing::YearClosing(db::Workspace& ws, const data::LocationFiles& files, std::string summary)
    : ws_(ws),
      files_(files),
      summary_(std::move(summary)),
      work_summary_(files.code + "NEWYEAR.DBF"),
      work_(WorkFilesOf(files)),
      swap_(ws.fs(), MovesOf(files_, work_, work_summary_, summary_)) {}

Status YearClosing::Begin() {
  return swap_.Begin();
}

Status YearClosing::Archive() {
  TILLORA_RETURN_IF_ERROR(ws_.CloseAll());
  return data::RewriteTable(ws_.fs(), ws_.clock(), files_.TableFile(), work_summary_,
                            *data::LayoutFor("YRSTRUC"),
                            [](data::RecordEdit& item) -> Result<bool> {
                              TILLORA_RETURN_IF_ERROR(PutAveragePrice(item));
                              // Records marked deleted get true here as well, whereas Prepare
                              // returns false for them.
                              return true;
                            });
}

Status YearClosing::Prepare(const orders::ClassRates& rates, const Progress& progress) {
  TILLORA_RETURN_IF_ERROR(ws_.CloseAll());
  // Counted in a separate pass because the progress callback needs the total from the first record
  // on.
  Result<uint32_t> count = LiveRecords(ws_, files_.table);
  if (!count.ok()) return count.status();
  uint32_t done = 0;
  TILLORA_RETURN_IF_ERROR(data::RewriteTable(
      ws_.fs(), ws_.clock(), files_.TableFile(), work_.TableFile(), *data::LayoutFor("INV"),
      [&](data::RecordEdit& item) -> Result<bool> {
        if (item.deleted()) return false;
        const double growth = rates.Percent(item.Get("CLASS").text());
        // The growth is passed on as a whole percent: 12.5 becomes 13. A failure for one item ends
        // the whole rewrite.
        TILLORA_RETURN_IF_ERROR(CloseItemYear(item, static_cast<int>(std::lround(growth))));
        progress(++done, *count);
        return true;
      }));
  // Each index is written out and synced before the next one is built.
  data::TableScope inv(ws_.Select(kArea));
  // Opens the new table, not the current one, so that the indexes describe the records just
  // written.
  TILLORA_RETURN_IF_ERROR(inv->Use(work_.table));
  for (const auto& [file, key] :
       {std::pair{work_.name_index, data::kNameKey}, std::pair{work_.code_index, data::kCodeKey},
        std::pair{work_.alpha_index, data::kAlphaKey}}) {
    TILLORA_RETURN_IF_ERROR(inv->Index(file, key));
    TILLORA_RETURN_IF_ERROR(inv->Flush());
  }
  return inv.Finish();
}

Status YearClosing::Commit() {
  // If closing the tables fails, the swap is not committed. After a failure of the commit itself,
  // the caller asks pending() whether the closing has taken effect.
  TILLORA_RETURN_IF_ERROR(ws_.CloseAll());
  return swap_.Commit();
}

}  // namespace tillora::yearend
