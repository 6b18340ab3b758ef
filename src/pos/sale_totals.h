// The arithmetic of a sale and of the day's sales, in whole cents.
//
// A sale's subtotal is the sum of its line totals. Charge 1 is a fixed amount,
// charge 2 a percentage of the subtotal; the two taxes are percentages of the
// taxable lines' totals (neither tax is charged on the other, nor on a
// charge), charged only when the subtotal and the charges come to more than 0.
// The percentage charge and each tax are rounded to the cent (half up) once
// per sale, before they are added to anything, so that the printed lines of
// an invoice add up to its printed total and the day's receipts to the money
// collected.
#pragma once

#include <array>

#include "pos/money.h"
#include "pos/payment_methods.h"
#include "pos/sale_line.h"
#include "pos/tax_selection.h"

namespace tillora::pos {

// The location's taxes and charges, and which of them apply now.
struct TaxesAndCharges {
  MilliPercent tax1 = 0;     // XTAX1; 0: not set up
  MilliPercent tax2 = 0;     // XTAX2
  Cents charge1 = 0;         // XCHARGE1, added once to a sale
  MilliPercent charge2 = 0;  // XCHARGE2, of the subtotal
  Applied applied;
};

struct SaleTotals {
  int entries = 0;     // lines
  Cents subtotal = 0;  // SUBTOTAL
  Cents charge1 = 0;   // AMTCHRG1
  Cents charge2 = 0;   // AMTCHRG2
  Cents tax1 = 0;      // CALCTAX1
  Cents tax2 = 0;      // CALCTAX2

  Cents charges() const { return charge1 + charge2; }  // XCHARGES
  Cents taxes() const { return tax1 + tax2; }          // XTAXES
  Cents pre_tax() const { return subtotal + charges(); }
  Cents payable() const { return pre_tax() + taxes(); }  // PAYABLE
};

// The sum of the line totals.
Cents SubtotalOf(const SaleLines& lines);

struct Taxes {
  Cents tax1 = 0;
  Cents tax2 = 0;
};
// ADDTAX: the taxes of a sale of `lines`. Each applied tax whose rate is
// above 0 is its rate of the taxable lines' totals; both are 0 unless the
// subtotal and the charges come to more than 0 and a tax is applied.
Taxes ADDTAX(const SaleLines& lines, const TaxesAndCharges& rates);

// Every figure of a sale of `lines`.
SaleTotals TotalsOf(const SaleLines& lines, const TaxesAndCharges& rates);

// The day's totals since point-of-sale mode started: what the saved sales
// came to, by kind and by method of payment.
struct DayTotals {
  Cents gross = 0;    // XGROSS: the subtotals
  Cents charge1 = 0;  // C1GROSS
  Cents charge2 = 0;  // C2GROSS
  Cents tax1 = 0;     // T1GROSS
  Cents tax2 = 0;     // T2GROSS
  // XCASH, XVISA, XMC, XAMEX, XDISCOVER, XOC, XCHEQ, XONACCT, in the order of
  // kMethodsOfPayment; `paid_by` says which a sale went into.
  std::array<Cents, kPaymentMethods> received{};
  std::array<bool, kPaymentMethods> paid_by{};

  // Adds a saved sale paid by `method` (an index of kMethodsOfPayment).
  void Add(const SaleTotals& sale, int method);
  // TOTAL RECEIPTS: sales, charges and taxes.
  Cents receipts() const;
  // VERIFICATION: the money received by every method.
  Cents verification() const;
};

}  // namespace tillora::pos
