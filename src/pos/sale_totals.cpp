/*
 * Works out a sale's figures by reading its text lines back, and accumulates them for the day. The
 * subtotal comes first, since charge 2 is a percentage of it; ADDTAX derives both again to decide
 * whether tax is due.
 */
#include "pos/sale_totals.h"

namespace tillora::pos {
namespace {

Cents Charge2Of(Cents subtotal, const TaxesAndCharges& rates) {
  return rates.charge2 > 0 && rates.applied.charge2 ? PercentOf(subtotal, rates.charge2) : 0;
}

Cents Charge1Of(const TaxesAndCharges& rates) {
  return rates.charge1 > 0 && rates.applied.charge1 ? rates.charge1 : 0;
}

}  // namespace

Cents SubtotalOf(const SaleLines& lines) {
  Cents sum = 0;
  for (const std::string& line : lines) sum += LineTotal(line);
  return sum;
}

Taxes ADDTAX(const SaleLines& lines, const TaxesAndCharges& rates) {
  const Cents subtotal = SubtotalOf(lines);
  const Cents pre_tax = subtotal + Charge1Of(rates) + Charge2Of(subtotal, rates);
  // The charges count only towards this test; the amount taxed is `base`, which leaves them out.
  if (pre_tax <= 0 || !rates.applied.any_tax()) return {};
  Cents base = 0;
  for (const std::string& line : lines) {
    if (LineTaxable(line)) base += LineTotal(line);
  }
  Taxes taxes;
  if (rates.tax1 > 0 && rates.applied.tax1) taxes.tax1 = PercentOf(base, rates.tax1);
  if (rates.tax2 > 0 && rates.applied.tax2) taxes.tax2 = PercentOf(base, rates.tax2);
  return taxes;
}

SaleTotals TotalsOf(const SaleLines& lines, const TaxesAndCharges& rates) {
  SaleTotals t;
  t.entries = static_cast<int>(lines.size());
  t.subtotal = SubtotalOf(lines);
  t.charge1 = Charge1Of(rates);
  t.charge2 = Charge2Of(t.subtotal, rates);
  Taxes taxes = ADDTAX(lines, rates);
  t.tax1 = taxes.tax1;
  t.tax2 = taxes.tax2;
  return t;
}

void DayTotals::Add(const SaleTotals& sale, int method) {
  gross += sale.subtotal;
  charge1 += sale.charge1;
  charge2 += sale.charge2;
  tax1 += sale.tax1;
  tax2 += sale.tax2;
  // `method` indexes both arrays unchecked, so it must lie from 0 to kPaymentMethods - 1.
  received[method] += sale.payable();
  paid_by[method] = true;
}

Cents DayTotals::receipts() const {
  return tax1 + tax2 + gross + charge1 + charge2;
}

// payable() is the sum of the five figures Add accumulates, so this equals receipts() while Add
// alone changes them.
Cents DayTotals::verification() const {
  Cents sum = 0;
  for (Cents c : received) sum += c;
  return sum;
}

}  // namespace tillora::pos
