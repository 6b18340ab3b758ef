/*
 * Draws distinct items at random, gives them a day's quantity and amount, and writes them as one
 * report file, synced before its path is returned.
 */
#include "demo/demo_register.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "sales/register_report.h"

namespace tillora::demo {
namespace {

constexpr int kItemsSold = 20;
constexpr int kPolledAt = 1815;  // HHMM: the register was polled after closing

}  // namespace

Result<std::string> WriteRegisterFile(FileSystem& fs, const std::vector<DemoItem>& items,
                                      Date today, DemoRandom& random) {
  std::error_code ec;
  std::filesystem::create_directories(std::string(kRegisterFolder), ec);
  if (ec)
    return Status::FromErrno(ec.value(),
                             "cannot create the folder " + std::string(kRegisterFolder));

  std::vector<sales::ReportItem> sold;
  std::vector<bool> taken(items.size(), false);
  // The limit on tries ends the loop when too few items qualify; the report is then shorter than
  // kItemsSold.
  for (int tries = 0; static_cast<int>(sold.size()) < kItemsSold && tries < 1000; ++tries) {
    const size_t i = static_cast<size_t>(random.Below(static_cast<int>(items.size())));
    const DemoItem& item = items[i];
    if (taken[i] || item.weekly < 1) continue;
    taken[i] = true;
    const DemoClass& cls = DemoClasses()[item.class_index];
    // About a sixth of a week's sales, at least one piece: 12 a week in an average month gives a
    // mean of 2, so 1 to 4 pieces.
    const int quantity = std::max(1, random.Count(item.weekly * cls.season[today.month() - 1] / 6));
    // The price is rounded to cents before it is multiplied: 3 pieces at 4.99 make 1497.
    sold.push_back({item.code, quantity, 0, std::llround(item.price * 100) * quantity});
  }

  char name[32];
  std::snprintf(name, sizeof name, "ZRP%02d%02d.DAT", today.month(), today.day());
  const std::string path = std::string(kRegisterFolder) + "/" + name;
  auto file = fs.Open(path, OpenMode::kCreate);
  if (!file.ok()) return file.status();
  TILLORA_RETURN_IF_ERROR((*file)->WriteAt(
      0, sales::RegisterReportBytes("PLU SALES REPORT  Z1  STORE 01", today, kPolledAt, sold)));
  TILLORA_RETURN_IF_ERROR((*file)->Sync());
  return path;
}

}  // namespace tillora::demo
