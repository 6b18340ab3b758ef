// The printed forms through point-of-sale mode, compared byte for byte with
// golden/: invoices, sales slips, the audit trail of sales and the exit
// totals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pos_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;
using db::Value;

class PrintoutsTest : public PosTest {
 protected:
  // Taxes of 7 % and 0 %, a charge of 2.00, all applied to every sale.
  void TaxesAndCharges() {
    SetLocation({{"TAX1NAME", Text("STATE TAX")},
                 {"TAX1", Num(7)},
                 {"TAX2NAME", Text("CITY TAX")},
                 {"TAX2", Num(0)},
                 {"CHARGE1NAM", Text("DELIVERY")},
                 {"CHARGE1", Num(2)}});
  }
  void Header(bool centred) {
    SetLocation({{"LOCLINE1", Text("   THE CORNER SHOP   ")},
                 {"LOCLINE3", Text("12 HIGH STREET")},
                 {"LOCMSG", Text("THANK YOU")},
                 {"LOCLINEPOS", Value::Logical(centred)}});
  }
  // A seller and an account number typed on the header row.
  void SellerAndAccount() {
    term_.Key('s').Type("ann").Key(keys::kEnter);
    term_.Key('a').Type("a-77").Key(keys::kEnter);
  }
  // F7 on a cash sale: `tendered` typed, then the key that goes on.
  void TotalCash(const std::string& tendered) {
    term_.Key(keys::kF7).Type(tendered).Key(keys::kEnter).Key(keys::kEnter);
  }
};

TEST_F(PrintoutsTest, ThreeCopiesOfAnInvoiceWithTheClientAndACentredHeader) {
  TaxesAndCharges();
  Header(true);
  SetLocation({{"COPIES", Num(3)}, {"CDATA", Value::Logical(true)}});
  StartSales();
  term_.Key(keys::kF2);
  for (const char* value : {"ann", "smith", "acme ltd", "1 main st", "springfield", "il", "62701",
                            "usa", "5551234567", "vip"}) {
    term_.Type(value).Key(keys::kEnter);
  }
  SellerAndAccount();
  AddItems({{"101", "3"}, {"102", ""}});
  TotalCash("20");
  Save(false);
  LeaveAndQuit();
  RunPos();
  EXPECT_EQ(PrintedBytes(), Golden("invoice_copies.txt"));
}

// With the client database off, the client fields of an earlier run print
// nothing; the header is printed after one blank and padded.
TEST_F(PrintoutsTest, AnInvoiceWithAnUncentredHeaderAndTopMargin) {
  TaxesAndCharges();
  Header(false);
  SetLocation({{"STARTLINE", Num(2)}, {"PE", Value::Logical(false)}});
  StartSales();
  term_.Nav(keys::kDown);  // Visa
  AddItems({{"102", "2"}});
  term_.Key(keys::kF7).Key(keys::kEnter);
  Save(false);
  LeaveAndQuit();
  RunPos();
  EXPECT_EQ(PrintedBytes(), Golden("invoice_uncentred.txt"));
}

// A sale of total 0: no SUBTOTAL and no tax lines, only the TOTAL.
TEST_F(PrintoutsTest, AnInvoiceOfASaleOfTotalZero) {
  TaxesAndCharges();
  SetLocation({{"CHARGE1", Num(0)}});
  StartSales();
  term_.Key(keys::kF6).Type("free").Key(keys::kEnter).Type("sample").Key(keys::kEnter);
  term_.Key(keys::kEnter).Key(keys::kEnter).Key(keys::kEnter);  // taxable No, 1, at 0.00
  TotalCash("");
  Save(false);
  LeaveAndQuit();
  RunPos();
  EXPECT_EQ(PrintedBytes(), Golden("invoice_zero.txt"));
}

TEST_F(PrintoutsTest, ASalesSlipPaidInCashShowsTheTenderedAmountAndTheChange) {
  TaxesAndCharges();
  Header(true);
  SetLocation({{"PRTYPE", Num(2)}});
  StartSales();
  SellerAndAccount();
  AddItems({{"101", "3"}, {"102", ""}});
  TotalCash("10");
  Save(false);
  LeaveAndQuit();
  RunPos();
  EXPECT_EQ(PrintedBytes(), Golden("slip_cash.txt"));
}

TEST_F(PrintoutsTest, ASalesSlipPaidByChequeHasNoTenderedAmount) {
  SetLocation({{"PRTYPE", Num(2)}, {"PE", Value::Logical(false)}, {"STARTLINE", Num(0)}});
  StartSales();
  for (int i = 0; i < 6; ++i) term_.Nav(keys::kDown);  // Cheque
  AddItems({{"102", ""}});
  term_.Key(keys::kF7).Key(keys::kEnter);
  Save(false);
  LeaveAndQuit();
  RunPos();
  EXPECT_EQ(PrintedBytes(), Golden("slip_cheque.txt"));
}

// The audit trail of sales over two Point Of Sale choices (a heading for
// each), then the exit totals of all their sales: TOTAL RECEIPTS is
// VERIFICATION.
TEST_F(PrintoutsTest, TheAuditTrailOfSalesAndTheExitTotalsOfTwoPointOfSaleChoices) {
  TaxesAndCharges();
  SetLocation({{"PRTYPE", Num(3)},
               {"EXITOT", Value::Logical(true)},
               {"CHARGE2NAM", Text("SERVICE")},
               {"CHARGE2", Num(12.5)}});
  StartSales();
  SellerAndAccount();
  AddItems({{"101", "3"}, {"102", ""}});
  Save(false);
  term_.Nav(keys::kUp);  // On Account
  AddItems({{"101", "1"}});
  Save(false);
  term_.Key(keys::kF10);
  StartSales();
  for (int i = 0; i < 6; ++i) term_.Nav(keys::kDown);  // Cheque
  AddItems({{"102", "7"}});
  Save(false);
  LeaveAndQuit();
  RunPos();
  const std::string printed = PrintedBytes();
  EXPECT_EQ(printed, Golden("journal_and_exit_totals.txt"));
  auto figure = [&](const std::string& label) {
    size_t at = printed.find(label);
    return at == std::string::npos
               ? std::string("(none)")
               : printed.substr(at + label.size(), printed.find('\r', at) - at - label.size());
  };
  EXPECT_EQ(figure(" TOTAL RECEIPTS - "), figure(" VERIFICATION - "));
}

// Exit totals due with the printer not ready: the user is asked to try
// again, so that the day's totals are not lost unprinted; No leaves them.
TEST_F(PrintoutsTest, ExitTotalsAskToTryAgainWhileThePrinterIsNotReady) {
  SetLocation({{"EXITOT", Value::Logical(true)}, {"PRTYPE", Num(4)}});
  const std::string folder = dir_.file("lpt");
  port_ = folder + "/lpt1.prn";
  for (bool again : {false, true}) {
    SCOPED_TRACE(again ? "Yes once the printer is on" : "No");
    size_t snap = term_.snapshots().size();
    term_.Key(keys::kEnter);  // "Printer Not Ready" at the start
    StartSales();
    AddItems({{"102", ""}});
    Save(false);
    term_.Key(keys::kF10).Key(keys::kEscape).Snap();
    if (again) {
      term_.Then([&] { std::filesystem::create_directory(folder); }).Key(keys::kEnter);
    } else {
      term_.Nav(keys::kRight).Key(keys::kEnter);
    }
    RunPos();
    EXPECT_TRUE(SnapHas(snap, "Printer Not Ready - Do You Want To Try Again?"));
    EXPECT_EQ(PrintedBytes().find(" SALES - 2.00\r\n") != std::string::npos, again);
  }
}

TEST_F(PrintoutsTest, NoExitTotalsArePrintedWhenNoSaleWasSaved) {
  SetLocation({{"EXITOT", Value::Logical(true)}, {"PRTYPE", Num(4)}});
  StartSales();
  AddItems({{"101", ""}});
  term_.Key(keys::kEscape).Key(keys::kEnter);  // the sale cancelled
  LeaveAndQuit();
  RunPos();
  EXPECT_EQ(PrintedBytes(), "");
}

}  // namespace
}  // namespace tillora::testing
