#include "sales/import_progress.h"

#include "platform/cp437.h"
#include "screen/box.h"
#include "screen/kit.h"
#include "screen/print_number.h"
#include "screen/text_utils.h"
#include "shell/app.h"

namespace tillora::sales {
namespace {

constexpr int kInfoTop = 5, kInfoLeft = 25, kInfoBottom = 13, kInfoRight = 55;
constexpr int kLineCol = 27;
constexpr int kLineWidth = kInfoRight - kLineCol;  // up to the inside edge

// The progress bar: 40 cells, one more for each 2.5 % of the file read.
constexpr int kBarCells = 40;
constexpr int kBarRow = 18, kBarCol = 19;

std::string Repeat(const std::string& glyph, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += glyph;
  return s;
}

}  // namespace

ImportProgress::ImportProgress(shell::App& app, size_t size)
    : app_(app), size_(static_cast<double>(size)) {
  info_ = ui::MAKEBOX(app.kit, kInfoTop, kInfoLeft, kInfoBottom, kInfoRight, app.kit.v.C_POPCOL);
  Line(6, "Total Bytes  - " + std::to_string(size));
  app.con.Say(9, 26, "    Preparing Data Files     ");
}

ImportProgress::~ImportProgress() {
  if (!bar_.empty()) ui::UNBOX(app_.kit, bar_);
  ui::UNBOX(app_.kit, info_);
}

void ImportProgress::ShowBar() {
  app_.con.Clear(9, kInfoLeft + 1, 9, kInfoRight - 1);
  bar_ = ui::MAKEBOX(app_.kit, 16, 18, 21, 61, app_.kit.v.C_POPCOL);
  ui::CENTER(app_.kit, 16, " Percent Complete ");
  app_.con.Say(17, kBarCol, Cp437("┌" + Repeat("─", kBarCells) + "┐"));
  app_.con.Say(kBarRow, kBarCol, Cp437("│") + std::string(kBarCells, ' ') + Cp437("│"));
  app_.con.Say(19, kBarCol, Cp437("└─────────┴─────────┴─────────┴──────────┘"));
  app_.con.Say(20, kBarCol, "0%       25%       50%       75%      100%");
  DrawCell();
}

void ImportProgress::Show(const ItemPair& pair, int appended) {
  Line(7, "Bytes Read   - " + std::to_string(pair.code_end));
  if (!pair.code.empty()) Line(8, "Reading Code - " + pair.code);
  if (pair.amounts) {
    Line(9, "Quant. Sold  - " + ui::TrimmedNumber(pair.Quantity(), 0));
    Line(10, "Retail Price - " + ui::TrimmedNumber(pair.UnitPrice(), 2));
    Line(11, "Total Sales  - " + ui::TrimmedNumber(pair.Total(), 2));
  }
  Line(12, "Transactions - " + std::to_string(appended));
  // At most one cell per pair, each for a further 2.5 % of the file.
  if (cells_<kBarCells&& static_cast<double>(pair.code_end)> size_ * 0.025 * cells_) {
    DrawCell();
  }
}

// The largest figures a pair can hold (a unit price of 9999999999.00, a
// total of 99999999.99) fit the width, so the cut only ever takes blanks.
void ImportProgress::Line(int row, const std::string& text) {
  app_.con.Say(row, kLineCol, ui::ADDSPACE(text, kLineWidth));
}

void ImportProgress::DrawCell() {
  app_.con.Say(kBarRow, kBarCol + 1 + cells_++, Cp437("▒"));
}

}  // namespace tillora::sales
