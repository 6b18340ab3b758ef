/*
 * Turns the chosen figures and layout into a field list, a line of column names where wanted, and
 * one copy call on the work area, which does the actual writing. ExportFields and ExportHeader
 * build their lists separately, so a change to the columns of one has to be made in the other, in
 * the same order.
 */
#include "utilities/export_file.h"

#include "data/layouts.h"
#include "screen/date_utils.h"

namespace tillora::utilities {
namespace {

// The two arrays run in parallel: the name at each position heads the field at the same position.
constexpr std::string_view kLeadingFields[] = {"PROD", "PLU", "SIZE", "YTDTOTAL", "YTDGROSS"};
constexpr std::string_view kLeadingNames[] = {"Item", "Code", "Size", "Sold", "Gross"};
// The line end of the named-columns layout.
constexpr std::string_view kNamedLineEnd = "\r\r\n";

// The comma goes in front of every name but the first, told by the line still being empty. The
// name is copied as it is, so it must hold no double quote.
void AppendQuoted(std::string_view name, std::string* line) {
  if (!line->empty()) line->push_back(',');
  line->push_back('"');
  line->append(name);
  line->push_back('"');
}

}  // namespace

std::vector<std::string> ExportFields(ExportFigures figures) {
  std::vector<std::string> fields(std::begin(kLeadingFields), std::end(kLeadingFields));
  if (figures == ExportFigures::kWeekly) {
    for (int n = 1; n <= data::kInvWeeks; ++n) fields.push_back(data::InvWeekField(n));
  } else {
    for (int m = 1; m <= 12; ++m) fields.push_back(data::InvMonthField(m));
    // Last year's months follow this year's as a block, the order in which ExportHeader runs
    // through its two years.
    for (int m = 1; m <= 12; ++m) fields.push_back(data::InvLastYearField(m));
  }
  return fields;
}

std::string ExportHeader(ExportFigures figures, int year) {
  std::string line;
  for (std::string_view name : kLeadingNames) AppendQuoted(name, &line);
  if (figures == ExportFigures::kWeekly) {
    for (int n = 1; n <= data::kInvWeeks; ++n) AppendQuoted("W" + std::to_string(n), &line);
    return line;
  }
  const int yr1 = year % 100;
  // For 2010 the years are 10 and 9, giving "Jan10" to "Dec10" and then "Jan9" to "Dec9".
  const int yr2 = yr1 == 0 ? 99 : yr1 - 1;
  for (int yr : {yr1, yr2}) {
    for (int m = 1; m <= 12; ++m) {
      AppendQuoted(ui::CMONTHN(m).substr(0, 3) + std::to_string(yr), &line);
    }
  }
  return line;
}

Status WriteExport(db::WorkArea& inv, std::string_view file, ExportFigures figures,
                   ExportLayout layout, int year) {
  switch (layout) {
    case ExportLayout::kNamedColumns: {
      const std::string header = ExportHeader(figures, year);
      return inv.CopyToDelimited(file, ExportFields(figures), nullptr, {header, kNamedLineEnd});
    }
    case ExportLayout::kCommaDelimited:
      return inv.CopyToDelimited(file, ExportFields(figures));
    case ExportLayout::kFixedWidth:
      return inv.CopyToSdf(file, ExportFields(figures));
  }
  // Reached only with a value outside the enumeration, as each layout returns from its own case.
  return Status::InvalidArgument("unknown export layout");
}

}  // namespace tillora::utilities
