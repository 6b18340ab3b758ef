// The arithmetic of a sale in whole cents: line totals, charges, taxes, the
// amount payable and the day's totals; the tax and charge selection; the
// fixed columns of a sale line.
#include "pos/sale_totals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pos/money.h"
#include "pos/sale_line.h"
#include "pos/tax_selection.h"

namespace tillora::pos {
namespace {

// Builds the fixed-column text of one sale line with an empty third field. The totals tests pass
// these strings on, so each figure they expect depends on quantity, price and the taxable mark
// being read back out of the columns FormatSaleLine wrote.
std::string Line(const std::string& code, int quantity, Cents price, bool taxable) {
  return FormatSaleLine({code, "ITEM " + code, "", quantity, price, taxable});
}

// All four applied.
constexpr Applied kAll{true, true, true, true};

// The rates of a case are positional: tax 1 and tax 2 in thousandths of a percent, charge 1 in
// cents, charge 2 in thousandths of a percent, then which of the four apply. So {7000, 8000, 200,
// 0, kAll} means 7 %, 8 %, 2.00 and no charge 2.
TEST(SaleTotalsTest, TheFiguresOfASale) {
  struct Case {
    const char* name;
    SaleLines lines;
    TaxesAndCharges rates;
    // In order: entries, subtotal, charge 1, charge 2, tax 1, tax 2. Entries count lines, not
    // pieces: a single line of quantity 3 is one entry.
    SaleTotals want;
  } cases[] = {
      {"a taxable 10.00 and an untaxed 5.00, taxes of 7 % and 8 %, charge 1 of 2.00",
       {Line("1", 1, 1000, true), Line("2", 1, 500, false)},
       {7000, 8000, 200, 0, kAll},
       {2, 1500, 200, 0, 70, 80}},
      {"charge 2 of 10 % on 15.00, not taxed",
       {Line("1", 1, 1500, false)},
       {7000, 0, 0, 10000, kAll},
       {1, 1500, 0, 150, 0, 0}},
      {"all lines untaxed: no tax",
       {Line("1", 2, 250, false), Line("2", 1, 999, false)},
       {7000, 8000, 0, 0, kAll},
       {2, 1499, 0, 0, 0, 0}},
      {"subtotal and charges 0: no tax",
       {Line("1", 3, 0, true)},
       {7000, 8000, 0, 0, kAll},
       {1, 0, 0, 0, 0, 0}},
      {"a charge alone makes the pre-tax total above 0, but is not taxed",
       {Line("1", 1, 0, true)},
       {7000, 0, 300, 0, kAll},
       {1, 0, 300, 0, 0, 0}},
      {"taxes and charges not applied",
       {Line("1", 1, 1000, true)},
       {7000, 8000, 200, 10000, {}},
       {1, 1000, 0, 0, 0, 0}},
      {"only tax 2 and charge 2 applied",
       {Line("1", 1, 1000, true)},
       {7000, 8000, 200, 10000, {false, true, false, true}},
       {1, 1000, 0, 100, 0, 80}},
      {"a rate of 0 charges nothing even when applied",
       {Line("1", 1, 1000, true)},
       {0, 0, 0, 0, kAll},
       {1, 1000, 0, 0, 0, 0}},
      {"each tax rounded half up once: 7.25 % of 0.10 is 0.725 cents, 1 cent",
       {Line("1", 1, 10, true)},
       {7250, 0, 0, 0, kAll},
       {1, 10, 0, 0, 1, 0}},
      {"7.25 % of 0.06 is 0.435 cents, 0 cents",
       {Line("1", 1, 6, true)},
       {7250, 0, 0, 0, kAll},
       {1, 6, 0, 0, 0, 0}},
      {"the tax of the lines together, not line by line: 3 x 0.07 at 7.25 %",
       {Line("1", 1, 7, true), Line("2", 1, 7, true), Line("3", 1, 7, true)},
       {7250, 0, 0, 0, kAll},
       {3, 21, 0, 0, 2, 0}},
      {"charge 2 rounded half up: 12.5 % of 0.04 is 0.5 cents, 1 cent",
       {Line("1", 1, 4, false)},
       {0, 0, 0, 12500, kAll},
       {1, 4, 0, 1, 0, 0}},
      {"0.10 + 0.20 is 0.30",
       {Line("1", 1, 10, false), Line("2", 1, 20, false)},
       {},
       {2, 30, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Tax is taken on the sum of the taxable lines and rounded once. Three lines of 7 cents at
    // 7.25 % give 21 x 0.0725 = 1.5225, so 2 cents; rounding each line's 0.5075 to 1 first would
    // give 3.
    SaleTotals got = TotalsOf(c.lines, c.rates);
    EXPECT_EQ(got.entries, c.want.entries);
    EXPECT_EQ(got.subtotal, c.want.subtotal);
    EXPECT_EQ(got.charge1, c.want.charge1);
    EXPECT_EQ(got.charge2, c.want.charge2);
    EXPECT_EQ(got.tax1, c.want.tax1);
    EXPECT_EQ(got.tax2, c.want.tax2);
    EXPECT_EQ(got.payable(),
              c.want.subtotal + c.want.charge1 + c.want.charge2 + c.want.tax1 + c.want.tax2);
    // ADDTAX works out the taxes from the same lines and rates by itself, and has to agree with
    // TotalsOf in every case.
    Taxes taxes = ADDTAX(c.lines, c.rates);
    EXPECT_EQ(taxes.tax1, c.want.tax1);
    EXPECT_EQ(taxes.tax2, c.want.tax2);
  }
}

TEST(SaleTotalsTest, TheFirstExampleIsPayable1850) {
  // Only the 10.00 line is taxed: 70 + 80 = 150 cents of tax. With the subtotal of 1500 and the
  // charge of 200 that makes 1850.
  SaleTotals t =
      TotalsOf({Line("1", 1, 1000, true), Line("2", 1, 500, false)}, {7000, 8000, 200, 0, kAll});
  EXPECT_EQ(t.charges(), 200);
  EXPECT_EQ(t.taxes(), 150);
  EXPECT_EQ(t.payable(), 1850);
  EXPECT_EQ(MoneyTrimmed(t.payable()), "18.50");
}

// A day of 500 sales, each with a tax rounded on its own: the day's receipts
// are the sum of what every sale's payable came to, to the cent, and equal
// the money taken by method.
TEST(SaleTotalsTest, ADayOf500SalesAddsUpToTheCent) {
  // Rates picked so that many sales leave fractions of a cent: the first has 10 taxable cents, and
  // 7.25 % of that is 0.725, booked as 1. Taxing the day's sum instead of adding up the rounded
  // figures would drift away from what was collected.
  const TaxesAndCharges rates{7250, 8000, 35, 12500, kAll};
  DayTotals day;
  Cents collected = 0;
  for (int n = 0; n < 500; ++n) {
    SaleLines lines = {Line("1", 1 + n % 3, 10 + n, true), Line("2", 1, 20 + 3 * n, false)};
    SaleTotals t = TotalsOf(lines, rates);
    collected += t.payable();
    // Goes round the payment methods in turn, so that each is used at least once; the loop over
    // paid_by below relies on it.
    day.Add(t, n % kPaymentMethods);
  }
  EXPECT_EQ(day.receipts(), collected);
  // Receipts are compared with the sum of the payables first, then the verification figure with
  // that same sum, so a sale missing from either side shows up.
  EXPECT_EQ(day.verification(), collected);
  EXPECT_EQ(day.receipts(), day.gross + day.charge1 + day.charge2 + day.tax1 + day.tax2);
  for (bool used : day.paid_by) EXPECT_TRUE(used);
}

// A rate is in thousandths of a percent, so the exact result is base x rate / 100000. 10 at 5000
// is 0.5 and becomes 1, 9 at 5000 is 0.45 and becomes 0, and -10 at 5000 is -0.5 and becomes -1,
// not 0. The product for 99999999 at 99999 is near 10^13, beyond 32 bits.
TEST(SaleTotalsTest, PercentagesRoundHalfAwayFromZero) {
  struct Case {
    Cents base;
    MilliPercent rate;
    Cents want;
  } cases[] = {
      {1000, 7000, 70}, {10, 5000, 1}, {9, 5000, 0}, {1, 50000, 1}, {99999999, 99999, 99998999},
      {-10, 5000, -1},  {0, 99999, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.base) + " at " + std::to_string(c.rate));
    EXPECT_EQ(PercentOf(c.base, c.rate), c.want);
  }
}

TEST(SaleTotalsTest, AmountsAndRatesAreReadExactly) {
  EXPECT_EQ(CentsOf(0.1 + 0.2), 30);
  EXPECT_EQ(CentsOf(9999.99), 999999);
  // The double nearest to 1.005 lies slightly below it, so multiplying by 100 and rounding plainly
  // would give 100. The conversion has to absorb that error to reach 101.
  EXPECT_EQ(CentsOf(1.005), 101);
  EXPECT_EQ(MilliPercentOf(7.25), 7250);
  EXPECT_EQ(MilliPercentOf(99.999), 99999);
  struct Case {
    const char* text;
    Cents want;
  } cases[] = {{"   12.50", 1250}, {"  999999.99", 99999999},
               {"0.5", 50},        {"7", 700},
               {"-3.25", -325},    {"", 0},
               {"  .  ", 0},       {"1.234", 0},
               {"1x", 0},          {"12345678901234567890", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Leading blanks are skipped, and one decimal or none is accepted: "0.5" is 50 and "7" is 700.
    // Text that is no amount gives 0, as do three decimals, a stray letter or more digits than 64
    // bits hold, so a result of 0 does not tell a typed zero from a refused text.
    EXPECT_EQ(ParseCents(c.text), c.want);
  }
  EXPECT_EQ(MoneyText(1850, 10), "     18.50");
  EXPECT_EQ(MoneyText(-5, 6), " -0.05");
  // The width is a minimum: a longer amount is written in full and never cut, here 13 characters
  // for a width of 8.
  EXPECT_EQ(MoneyText(123456789012, 8), "1234567890.12");
  EXPECT_EQ(MoneyTrimmed(0), "0.00");
}

TEST(SaleLineTest, TheColumnsOfALine) {
  const std::string line = FormatSaleLine({"101", "BLUE WIDGET", "10MM", 99999, 999, true});
  // Checked with ASSERT because the readers below find their fields by fixed position. The total,
  // 99999 x 9.99 = 998990.01, takes nine columns and so stands directly behind the T.
  ASSERT_EQ(line.size(), kSaleLineWidth);
  EXPECT_EQ(line, "101        BLUE WIDGET                    10MM    99999     9.99 T998990.01");
  // A total above 999999.99 does not fit its columns.
  EXPECT_FALSE(TotalFits({"101", "", "", 999999, 999, true}));
  EXPECT_TRUE(TotalFits({"101", "", "", 100000, 999, true}));
  // 999999.99 is the largest total that fits, reached here exactly by one piece at that price.
  EXPECT_TRUE(TotalFits({"101", "", "", 1, 99999999, false}));

  const std::string fits = FormatSaleLine({"A-1", "SCARF", "", 999999, 100, false});
  EXPECT_EQ(fits.substr(49, 6), "999999");  // a six-digit quantity stays whole
  EXPECT_EQ(LineCode(fits), "A-1       ");
  EXPECT_EQ(LineQuantity(fits), 999999);
  EXPECT_EQ(LinePrice(fits), 100);
  EXPECT_FALSE(LineTaxable(fits));
  EXPECT_EQ(LineTotal(fits), 99999900);
  EXPECT_TRUE(LineTaxable(FormatSaleLine({"1", "", "", 1, 1, true})));
  // A line too short to have a total column counts as 0.
  EXPECT_EQ(LineTotal("short"), 0);
}

// A selection is valid when it is blank, a lone 0, or digits from 1 to 4 in any order without a
// gap; blanks around it do no harm. Digits 1 and 2 stand for the taxes, 3 and 4 for the charges.
TEST(TaxSelectionTest, WhatASelectionMayHoldAndWhatItApplies) {
  struct Case {
    const char* typed;
    bool valid;
    Applied applied;  // while optional
  } cases[] = {
      {"", true, {}},
      {"0", true, {}},
      {"  0 ", true, {}},
      {"1", true, {true, false, false, false}},
      {"1234", true, {true, true, true, true}},
      {"42", true, {false, true, false, true}},
      {"3", true, {false, false, true, false}},
      {"01", false, {true, false, false, false}},
      {"10", false, {true, false, false, false}},
      {"5", false, {}},
      {"1 2", false, {true, true, false, false}},
      {"A", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.typed + "\"");
    EXPECT_EQ(ValidSelection(c.typed), c.valid);
    // AppliedOf does not validate: it picks out the digits 1 to 4 and passes over the rest, so
    // "10" and "01" still apply tax 1 although both are invalid.
    EXPECT_EQ(AppliedOf(c.typed, true), c.applied);
    // When taxes and charges are not optional all four apply, whatever the text says.
    EXPECT_EQ(AppliedOf(c.typed, false), kAll);
  }
}

}  // namespace
}  // namespace tillora::pos
