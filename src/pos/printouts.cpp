/*
 * Builds each printed form as a list of strings, one per printed line from top to bottom, and
 * sends nothing to a printer itself. The invoice, the slip and the journal entry start from the
 * same PrintedSale, whose totals arrive already worked out; the code here decides which of them to
 * show, and the tests for that differ between forms. Columns are made by padding with blanks, so a
 * width changed in one line has to be matched in the lines above and below it.
 */
#include "pos/printouts.h"

#include <cstdio>

#include "screen/console/picture.h"
#include "screen/date_utils.h"
#include "screen/text_utils.h"
#include "shell/text.h"

namespace tillora::pos {
namespace {

constexpr int kInvoiceWidth = 80;
constexpr int kSlipWidth = 40;
const std::string kSlipRule = " " + std::string(38, '-');
const std::string kExitRule(38, '-');

std::string Blanks(int n) {
  // A negative count gives an empty string; cast straight to size_t it would become a huge length.
  return std::string(n > 0 ? static_cast<size_t>(n) : 0, ' ');
}

std::string Trim(std::string_view text) {
  return ui::ALLTRIM(text);
}

// `text` right-aligned in `width` columns (never cut).
std::string RightAligned(std::string_view text, int width) {
  // Text longer than the width makes the count negative and gets no blanks, so a 70-character text
  // at width 65 keeps all 70 and makes the line longer.
  return Blanks(width - static_cast<int>(text.size())) + std::string(text);
}

// A header or footer line of a form `width` wide: centred in it, or after one
// blank and padded to it.
std::string FormLine(const std::string& text, int width, bool centred) {
  const int length = static_cast<int>(text.size());
  // Half the spare room goes in front and nothing behind: a 20-character text on the 40-column
  // slip starts after 10 blanks. Text wider than the form starts at the left edge.
  if (centred) return Blanks((width - length) / 2) + text;
  return " " + text + Blanks(width - length);
}

void AddMargin(std::vector<std::string>& lines, int top_margin) {
  for (int i = 0; i < top_margin; ++i) lines.emplace_back();
}

void AddHeader(std::vector<std::string>& lines, const PosSettings& s, int width) {
  for (const std::string& line : s.header) {
    // An empty header line is left out, not printed blank, so the remaining ones close up.
    if (!line.empty()) lines.push_back(FormLine(line, width, s.centred));
  }
}

void AddFooter(std::vector<std::string>& lines, const PosSettings& s, int width) {
  if (!s.footer.empty()) lines.push_back(FormLine(s.footer, width, s.centred));
}

void AddSaleLines(std::vector<std::string>& lines, const Sale& sale) {
  for (const std::string& line : sale.lines) {
    // The sale's lines are already laid out in columns; the one blank in front brings them under
    // the headings, which start with a blank too.
    if (!line.empty()) lines.push_back(" " + line);
  }
}

// A charge or tax line: its name and amount, when it is printed.
struct Addition {
  std::string name;
  Cents amount;
};

// The charges and taxes a form prints: each charge whose setting is above 0
// and that is applied; once the subtotal and charges come to more than 0,
// each applied tax, even at 0.00.
std::vector<Addition> AdditionsOf(const PrintedSale& p) {
  const PosSettings& s = p.settings;
  const TaxesAndCharges rates = s.Rates();
  std::vector<Addition> additions;
  // Tested by the setting, not the amount, so an applied charge that comes to 0.00 still gets its
  // line.
  if (rates.charge1 > 0 && rates.applied.charge1) {
    additions.push_back({s.charge1_name, p.totals.charge1});
  }
  if (rates.charge2 > 0 && rates.applied.charge2) {
    additions.push_back({s.charge2_name, p.totals.charge2});
  }
  if (p.totals.pre_tax() > 0) {
    // The applied flag alone decides here; neither the rate nor the amount of the tax is looked
    // at.
    if (rates.applied.tax1) additions.push_back({s.tax1_name, p.totals.tax1});
    if (rates.applied.tax2) additions.push_back({s.tax2_name, p.totals.tax2});
  }
  return additions;
}

std::string InvoiceNumber(const PosSettings& s) {
  return std::to_string(s.invoice);
}

bool Filled(std::string_view text) {
  return !Trim(text).empty();
}

void AddClientBlock(std::vector<std::string>& lines, const ClientValues& c) {
  std::string sold_to = " SOLD TO: ";
  // With only one of the two names filled, the join leaves a blank at one end, which the outer
  // Trim removes.
  if (Filled(c.fname) || Filled(c.lname)) sold_to += Trim(Trim(c.fname) + " " + Trim(c.lname));
  lines.push_back(sold_to);
  if (Filled(c.company)) lines.push_back(Blanks(10) + Trim(c.company));
  if (Filled(c.addr)) lines.push_back(Blanks(10) + Trim(c.addr));
  std::string place = Blanks(10);
  for (const std::string* part : {&c.city, &c.prov, &c.pcode}) {
    if (Filled(*part)) place += Trim(*part) + "  ";
  }
  if (Filled(c.co)) place += Trim(c.co);
  // Added even when no part of the place is filled, so the block then ends with a line of blanks.
  lines.push_back(place);
}

}  // namespace

std::string HourMinute(int seconds) {
  char text[8];
  // Whole division drops the odd seconds, and the remainder by 24 wraps the hours: 49530 gives
  // 13:45 and 86400 gives 00:00.
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60);
  return text;
}

std::vector<std::string> InvoiceLines(const PrintedSale& p, int copy) {
  const PosSettings& s = p.settings;
  const Sale& sale = p.sale;
  std::vector<std::string> lines;
  AddMargin(lines, s.top_margin);
  AddHeader(lines, s, kInvoiceWidth);
  lines.insert(lines.end(), 2, "");
  lines.push_back(" " + ui::ADDSPACE(shell::Upper(ui::FORMDATE(p.day)), 58) + "     INV# " +
                  InvoiceNumber(s));
  // COPY starts after 64 characters, right under INV#: 59 + 5 here, 1 + 58 + 5 in the line above.
  // For a single copy a blank line takes its place, so the rest of the form does not move up.
  lines.push_back(s.CopiesToPrint() > 1 ? Blanks(59) + "     COPY " + std::to_string(copy) : " ");
  const ClientValues& c = sale.client;
  // One of the names, the company or the address must be filled; a client with just a city or
  // postal code gets no block.
  if (s.client_database &&
      (Filled(c.fname) || Filled(c.lname) || Filled(c.company) || Filled(c.addr))) {
    AddClientBlock(lines, c);
  }
  lines.insert(lines.end(), 2, "");
  std::string paid;
  if (Filled(sale.sold_by)) paid += " Sold By: " + Trim(sale.sold_by) + "  ";
  paid += " Payment: " + Trim(MethodText(sale.method)) + "  ";
  if (Filled(sale.account)) paid += " Acct #: " + Trim(sale.account);
  lines.push_back(paid);
  const std::string rule = " " + std::string(76, '-');
  lines.push_back(rule);
  lines.push_back(" CODE       PRODUCT                                  QTY    PRICE        EXT");
  lines.push_back(rule);
  AddSaleLines(lines, sale);
  lines.emplace_back();
  if (p.totals.subtotal > 0) {
    // The widths on the amount lines each add up to 76, so the amounts end in one column: 57 + 9 +
    // 10 here, 65 + 3 + 8 for a charge or tax, 60 + 6 + 10 for the total.
    lines.push_back(Blanks(57) + "SUBTOTAL " + MoneyText(p.totals.subtotal, 10));
  }
  for (const Addition& a : AdditionsOf(p)) {
    lines.push_back(RightAligned(Trim(a.name), 65) + "   " + MoneyText(a.amount, 8));
  }
  lines.push_back(Blanks(60) + "TOTAL " + MoneyText(p.totals.payable(), 10));
  lines.insert(lines.end(), 2, "");
  AddFooter(lines, s, kInvoiceWidth);
  return lines;
}

std::vector<std::string> SlipLines(const PrintedSale& p) {
  const PosSettings& s = p.settings;
  const Sale& sale = p.sale;
  // The slip's own date and payment lines are centred whatever the settings say; s.centred governs
  // the header and footer only.
  auto centred = [](const std::string& text) { return FormLine(text, kSlipWidth, true); };
  std::vector<std::string> lines;
  AddMargin(lines, s.top_margin);
  lines.push_back(kSlipRule);
  AddHeader(lines, s, kSlipWidth);
  lines.emplace_back();
  lines.push_back(
      centred(con::ShortDate(p.day) + "  " + HourMinute(p.seconds) + "  #" + InvoiceNumber(s)));
  std::string paid;
  if (Filled(sale.sold_by)) paid += "Sold By: " + Trim(sale.sold_by) + "   ";
  lines.push_back(centred(paid + "Paid By: " + Trim(MethodText(sale.method))));
  if (Filled(sale.account)) lines.push_back(centred(" Acct-" + Trim(sale.account)));
  lines.emplace_back();
  lines.push_back(" ITEM NUMBER     QTY   PRICE      TOTAL");
  lines.push_back(kSlipRule);
  for (const std::string& line : sale.lines) {
    if (line.empty()) continue;
    // Padding to the full width first keeps the substr calls below inside the string: substr
    // throws when its start lies past the end.
    const std::string full = ui::ADDSPACE(line, kSaleLineWidth);
    // A sale line is too wide for the slip, so it is split over two: the code with everything from
    // offset 49 on, then the 30 characters at offset 11 and the 6 at offset 42. An empty line
    // parts it from the next item.
    lines.push_back(" " + LineCode(full) + "  " + full.substr(49));
    lines.push_back(" " + Trim(full.substr(11, 30)) + "  " + Trim(full.substr(42, 6)));
    lines.emplace_back();
  }
  lines.emplace_back();
  if (p.totals.subtotal > 0) {
    lines.push_back(" SUBTOTAL                    " + MoneyText(p.totals.subtotal, 10));
  }
  for (const Addition& a : AdditionsOf(p)) {
    // 1 + 20 + 10 + 8 makes 39 columns, so the amounts end where the dashes above the total do (31
    // + 8).
    lines.push_back(" " + ui::ADDSPACE(a.name, 20) + Blanks(10) + MoneyText(a.amount, 8));
  }
  lines.push_back(Blanks(31) + std::string(8, '-'));
  lines.push_back(" TOTAL SALE                  " + MoneyText(p.totals.payable(), 10));
  lines.emplace_back();
  // Both amounts are about cash handed over, so a sale paid in another way leaves them out.
  if (sale.method == kCash) {
    lines.push_back(" TENDERED: " + MoneyTrimmed(sale.tendered));
    lines.push_back(" CHANGE  : " + MoneyTrimmed(sale.change));
  }
  lines.push_back(kSlipRule);
  AddFooter(lines, s, kSlipWidth);
  // Without a form feed these lines move the paper on past the end of the slip.
  if (!s.page_eject) lines.insert(lines.end(), 4, "");
  return lines;
}

std::vector<std::string> JournalHeading(std::string_view location, Date day) {
  const std::string rule(79, '-');
  return {"",
          "SALES ENTERED FOR LOCATION " + std::string(location) + " ON " +
              shell::Upper(ui::FORMDATE(day)),
          rule, " CODE       PRODUCT                                  QTY    PRICE       EXT.",
          rule};
}

std::vector<std::string> JournalEntry(const PrintedSale& p) {
  const PosSettings& s = p.settings;
  const Sale& sale = p.sale;
  const SaleTotals& t = p.totals;
  std::vector<std::string> lines;
  AddSaleLines(lines, sale);
  lines.emplace_back();
  const Addition additions[] = {{s.charge1_name, t.charge1},
                                {s.charge2_name, t.charge2},
                                {s.tax1_name, t.tax1},
                                {s.tax2_name, t.tax2}};
  for (const Addition& a : additions) {
    // The journal goes by the amount, unlike AdditionsOf: an applied tax of 0.00 that an invoice
    // prints is left out here.
    if (a.amount != 0) lines.push_back(" " + Trim(a.name) + ": " + MoneyTrimmed(a.amount));
  }
  std::string total;
  // A sale that comes to nothing shows neither its total nor its method of payment; the account
  // and seller still follow when filled.
  if (t.payable() != 0) {
    total +=
        " TOTAL: " + MoneyTrimmed(t.payable()) + "    MOP: " + Trim(MethodText(sale.method)) + "  ";
  }
  if (Filled(sale.account)) total += "ACCT#: " + Trim(sale.account) + "  ";
  if (Filled(sale.sold_by)) total += "  SOLD BY: " + Trim(sale.sold_by);
  // Added even when nothing was put into it, so the entry then ends with an empty line.
  lines.push_back(total);
  return lines;
}

std::vector<std::string> ExitTotalsLines(const PosSettings& s, const DayTotals& d,
                                         std::string_view location, Date today, int seconds) {
  std::vector<std::string> lines;
  // The top margin belongs to the invoice form here; with other print types the totals start
  // without it.
  if (s.print_type == kInvoices) AddMargin(lines, s.top_margin);
  lines.insert(lines.end(), 2, "");
  lines.insert(lines.end(), {kExitRule, " EXIT TOTALS", kExitRule});
  lines.push_back(" LOCATION - " + std::string(location));
  lines.push_back(" DATE - " + shell::Upper(ui::FORMDATE(today)));
  lines.push_back(" TIME - " + HourMinute(seconds));
  lines.push_back(" SALES - " + MoneyTrimmed(d.gross));
  const Addition additions[] = {{s.charge1_name, d.charge1},
                                {s.charge2_name, d.charge2},
                                {s.tax1_name, d.tax1},
                                {s.tax2_name, d.tax2}};
  for (const Addition& a : additions) {
    if (a.amount != 0) {
      lines.push_back(" " + shell::Upper(Trim(a.name)) + " - " + MoneyTrimmed(a.amount));
    }
  }
  lines.push_back(" TOTAL RECEIPTS - " + MoneyTrimmed(d.receipts()));
  lines.insert(lines.end(), 2, "");
  lines.push_back(" RECEIPTS BY METHOD OF PAYMENT:");
  lines.emplace_back();
  // kReceiptOrder sets the order of printing, while r.method picks the entry in the day's arrays,
  // so the two orders need not agree.
  for (const ReceiptName& r : kReceiptOrder) {
    // A method no sale was paid by shows a plain 0.
    std::string amount = d.paid_by[r.method] ? MoneyTrimmed(d.received[r.method]) : "0";
    lines.push_back(" " + ui::ADDSPACE(r.name, 12) + " - " + amount);
  }
  lines.push_back(kExitRule);
  lines.push_back(" VERIFICATION - " + MoneyTrimmed(d.verification()));
  lines.push_back(kExitRule);
  if (!s.page_eject) lines.insert(lines.end(), 5, "");
  return lines;
}

}  // namespace tillora::pos
