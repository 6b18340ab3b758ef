// The point-of-sale set-up of a location: the kind of printer output, the
// set-up form and what it stores, and the settings then in force.
#include <gtest/gtest.h>

#include <string>

#include "data/put_fields.h"
#include "pos/pos_settings.h"
#include "pos_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;
using db::Value;

// Drives the set-up through queued keys. The helpers and tests only line up keystrokes and
// snapshots; nothing happens until POS is run, which then works through them in order. Each queue
// therefore has to end by leaving the mode menu, and the checks on screens and stored fields come
// after the run.
class SetupTest : public PosTest {
 protected:
  // Setup P.O.S. from the mode menu, then the kind of output: `type` 1 ... 4
  // (0: Escape).
  void ChooseSetup(int type) {
    term_.Nav(keys::kDown).Key(keys::kEnter);
    if (type == 0) {
      term_.Key(keys::kEscape);
      return;
    }
    // The choice starts on the first kind, so kind `type` is `type` - 1 steps down: three for kind
    // 4.
    for (int i = 1; i < type; ++i) term_.Nav(keys::kDown);
    term_.Key(keys::kEnter);
  }
  // Enter through `n` fields of the form.
  void Skip(int n) {
    // Enter alone leaves a field as it is. The form's order matters to callers: name and rate of
    // tax 1, tax 2, charge 1 and charge 2 are fields 1 to 8, the optional question is 9, the
    // starting invoice number 10, and the header lines follow.
    for (int i = 0; i < n; ++i) term_.Key(keys::kEnter);
  }
};

TEST_F(SetupTest, TheSetupForm) {
  SetLocation({{"TAX1NAME", Text("GST")}, {"TAX1", Num(5)}, {"INVOICE", Num(1234)}});
  ChooseSetup(1);
  // The snapshot is queued ahead of Escape, so it holds the form as first drawn from the record.
  // The second Escape below leaves the mode menu.
  term_.Snap().Key(keys::kEscape);
  term_.Key(keys::kEscape);
  RunPos();
  EXPECT_EQ(SnapRow(0, 1),
            "╒═══  SL1  " + Repeat("═", 21) + " TILLORA+ SETUP " + Repeat("═", 31) + "╕");
  EXPECT_EQ(term_.snapshots()[0].TextAt(3, 3, 25), "Tax 1 Name   :GST        ");
  EXPECT_EQ(term_.snapshots()[0].TextAt(4, 3, 20), "Tax 1 Percent: 5.000");
  EXPECT_EQ(term_.snapshots()[0].TextAt(8, 40, 27), "Start At Inv. # :      1234");
  EXPECT_EQ(term_.snapshots()[0].TextAt(10, 3, 32), "Invoice Header (Up to 5 lines): ");
  EXPECT_EQ(term_.snapshots()[0].TextAt(22, 3, 23), "Invoice Copies (1-9): 1");
  EXPECT_EQ(term_.snapshots()[0].TextAt(22, 40, 29), "Use Client Database?......: N");
  EXPECT_EQ(SnapRow(0, 7), "│" + Repeat("─", 78) + "│");
  EXPECT_EQ(term_.snapshots()[0].TextAt(24, 0, 24), " F1Help   F10Exit   ↑  ↓");
}

// "Start At Inv. #" 5000 makes the next sale 5000; the kind of output chosen
// and the taxes typed are in force at once.
TEST_F(SetupTest, TheSettingsTypedAreStoredAndInForce) {
  ChooseSetup(2);
  term_.Type("gst").Key(keys::kEnter).Type("5").Key(keys::kEnter);
  // Two fields are typed already; seven more Enters pass over fields 3 to 9 and reach the starting
  // invoice number.
  Skip(7);
  term_.Type("5000").Key(keys::kEnter);
  // F10 stores the form from whatever field it is on. The sale that follows belongs to the same
  // run, so it shows that the new settings hold without a restart.
  term_.Type("my shop").Key(keys::kEnter).Key(keys::kF10);
  StartSales();
  term_.Snap();
  AddItems({{"101", ""}});
  term_.Key(keys::kF7).Key(keys::kEnter).Key(keys::kEnter);
  Save(false);
  LeaveAndQuit();
  RunPos();
  EXPECT_EQ(term_.snapshots()[0].TextAt(4, 1, 13), " Sale # :5000");
  EXPECT_EQ(LocationField("PRTYPE").number(), 2);
  EXPECT_EQ(LocationField("TAX1NAME").text(), "gst" + std::string(17, ' '));
  EXPECT_EQ(LocationField("TAX1").number(), 5);
  EXPECT_EQ(LocationField("LOCLINE1").text().substr(0, 8), "my shop ");
  // The sale took 5000, and saving it left the next number in the record.
  EXPECT_EQ(LocationField("INVOICE").number(), 5001);
  const std::string printed = PrintedBytes();
  EXPECT_NE(printed.find("  #5000\r\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find(" gst                               0.08\r\n"), std::string::npos)
      << printed;
}

TEST_F(SetupTest, EscapeAtTheKindOfOutputChangesNothing) {
  SetLocation({{"PRTYPE", Num(3)}});
  // Escape here drops back to the mode menu without opening the form, so one more Escape is enough
  // to leave.
  ChooseSetup(0);
  term_.Key(keys::kEscape);
  RunPos();
  EXPECT_EQ(LocationField("PRTYPE").number(), 3);
}

TEST_F(SetupTest, EscapeInTheFormKeepsOnlyTheKindOfOutput) {
  ChooseSetup(4);
  // Enter only moves on from the field; without F10 the typed name is dropped. The kind of output
  // is stored as soon as it is chosen, before the form opens, which is why PRTYPE is 4 all the
  // same.
  term_.Type("vat").Key(keys::kEnter).Key(keys::kEscape);
  term_.Key(keys::kEscape);
  RunPos();
  EXPECT_EQ(LocationField("PRTYPE").number(), 4);
  EXPECT_EQ(LocationField("TAX1NAME").text(), std::string(20, ' '));
}

TEST_F(SetupTest, ATopMarginOrCopiesOutOfRangeAreRefused) {
  ChooseSetup(1);
  // The top margin is the seventeenth field.
  Skip(16);
  // A refused value keeps the cursor in its field, so the 3 typed next replaces the 7. If 7 were
  // let through, the 3 would land in the following field and the later keys would be off by one.
  term_.Type("7").Key(keys::kEnter).Snap().Type("3").Key(keys::kEnter);
  // The first Enter passes the one field between the top margin and the copies.
  term_.Key(keys::kEnter).Type("0").Key(keys::kEnter).Snap().Type("2").Key(keys::kEnter);
  term_.Key(keys::kF10).Key(keys::kEscape);
  RunPos();
  EXPECT_EQ(term_.snapshots()[0].TextAt(0, 60, 12), "Range: 0 - 6");
  EXPECT_EQ(term_.snapshots()[1].TextAt(0, 60, 12), "Range: 1 - 9");
  EXPECT_EQ(LocationField("STARTLINE").number(), 3);
  EXPECT_EQ(LocationField("COPIES").number(), 2);
}

// A tax or charge below 0 would quietly charge nothing: each rate and the
// charge amount are refused below 0 until corrected.
TEST_F(SetupTest, ANegativeRateOrChargeIsRefused) {
  ChooseSetup(1);
  // Past the name of tax 1 to its rate. From there each accepted value moves on to the next name,
  // which the single Skip calls pass over.
  Skip(1);
  term_.Type("-5").Key(keys::kEnter).Snap().Type("5").Key(keys::kEnter);
  Skip(1);
  term_.Type("-1").Key(keys::kEnter).Snap().Type("1").Key(keys::kEnter);
  Skip(1);
  term_.Type("-2").Key(keys::kEnter).Snap().Type("2").Key(keys::kEnter);
  Skip(1);
  term_.Type("-10").Key(keys::kEnter).Snap().Type("10").Key(keys::kEnter);
  term_.Key(keys::kF10).Key(keys::kEscape);
  RunPos();
  EXPECT_EQ(term_.snapshots()[0].TextAt(0, 60, 17), "Range: 0 - 99.999");
  // The third refusal belongs to charge 1, which is an amount of money and so has another upper
  // limit than the percentages.
  EXPECT_EQ(term_.snapshots()[2].TextAt(0, 60, 18), "Range: 0 - 9999.99");
  EXPECT_EQ(LocationField("TAX1").number(), 5);
  EXPECT_EQ(LocationField("TAX2").number(), 1);
  EXPECT_EQ(LocationField("CHARGE1").number(), 2);
  EXPECT_EQ(LocationField("CHARGE2").number(), 10);
}

// Taxes that are not optional all apply, whatever the stored selection says;
// optional again, the stored selection is in force.
TEST_F(SetupTest, SwitchingTaxesToNotOptionalAndBack) {
  // Selection 3 applies charge 1 alone. With neither tax in force a sale does not ask whether an
  // item is taxable, and that question is how the test tells which settings hold.
  SetLocation({{"OPTIONAL", Value::Logical(true)}, {"TC", Text("3")}, {"PRTYPE", Num(4)}});
  struct Step {
    const char* optional;  // typed at "Taxes & Charges Optional?"
    bool taxable_asked;
  } steps[] = {{"N", true}, {"Y", false}};
  // Both steps work on the same shop: the second starts from the record the first left as not
  // optional, and is not given the selection again.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.optional);
    // Snapshots pile up over the runs, so each step remembers the index its own will get.
    size_t snap = term_.snapshots().size();
    ChooseSetup(4);
    // Past the eight names and rates to the optional question.
    Skip(8);
    term_.Type(step.optional).Key(keys::kF10);
    StartSales();
    // After the code is entered, the next prompt is either the taxable question or, when no tax
    // applies, the price.
    term_.Key(keys::kF4).Type("101").Key(keys::kEnter).Snap().Key(keys::kEscape);
    term_.Key(keys::kEscape);
    LeaveAndQuit();
    RunPos();
    EXPECT_EQ(term_.snapshots()[snap].TextAt(13, 22, 14),
              step.taxable_asked ? "Taxable......:" : "Retail Price :");
  }
  // Switching to not optional overrides the selection without wiping it; it is still stored,
  // padded to four columns.
  EXPECT_EQ(LocationField("TC").text(), "3   ");
}

// A location added after the first starts with no settings: its sales are
// saved without printing; once invoices are chosen, one copy is printed.
TEST_F(SetupTest, ALocationAddedLaterSavesSalesAndPrintsOneCopy) {
  MakeShop({"SL1", "SL2"}, {{{"PLU", Text("101")}, {"PROD", Text("BLUE")}, {"ONHAND", Num(5)}}});
  // Names the location in its record and sets nothing else, so the kind of output, the copies and
  // the invoice number stay unset.
  SetLocation({{"LOC", Text("SL2")}}, "SL2");
  StartSales();
  AddItems({{"101", ""}});
  Save(false);
  LeaveAndQuit();
  shell::App& app = AppAt("SL2");
  ASSERT_TRUE(app.printer.SetPort(port_).ok());
  (*app.routines.Find("POS"))(app);
  // With no kind of output chosen nothing reaches the printer, yet the sale is booked: the stock
  // goes from 5 to 4 and the invoice number moves on to 1.
  EXPECT_EQ(PrintedBytes(), "");
  EXPECT_EQ(ItemField(1, "ONHAND", "SL2"), 4);
  EXPECT_EQ(LocationField("INVOICE", "SL2").number(), 1);

  SetLocation({{"PRTYPE", Num(1)}}, "SL2");
  StartSales();
  AddItems({{"101", ""}});
  term_.Key(keys::kF7).Key(keys::kEnter).Key(keys::kEnter);
  Save(false);
  LeaveAndQuit();
  shell::App& again = AppAt("SL2");
  ASSERT_TRUE(again.printer.SetPort(port_).ok());
  (*again.routines.Find("POS"))(again);
  // The print job is ended before the output is read, so that the whole invoice is there to
  // search.
  ASSERT_TRUE(again.printer.EndJob().ok());
  const std::string printed = PrintedBytes();
  EXPECT_NE(printed.find("INV# 1\r\n \r\n"), std::string::npos) << printed;
  // Searching on from just behind the first hit must find nothing: one copy is printed although
  // the number of copies was never set.
  EXPECT_EQ(printed.find("INV# 1", printed.find("INV# 1") + 1), std::string::npos);
  // No key is left over, so the dialogs took exactly the keys meant for them.
  EXPECT_EQ(term_.pending(), 0u);
}

// Settings written into a location record read back as they were (the names
// of the taxes and charges as the record holds them, blank-padded to 20).
TEST_F(SetupTest, SettingsWrittenIntoALocationRecordReadBackTheSame) {
  // The name may have at most 20 characters: the subtraction is unsigned, and a longer one would
  // wrap round to a huge count of blanks.
  auto Padded = [](std::string name) { return name + std::string(20 - name.size(), ' '); };
  pos::PosSettings settings;
  settings.print_type = pos::kSalesSlips;
  settings.tax1_name = Padded("SALES TAX");
  settings.tax1 = 6.5;
  settings.tax2_name = Padded("CITY TAX");
  settings.tax2 = 1.25;
  settings.charge1_name = Padded("DELIVERY");
  settings.charge1 = 12.5;
  settings.charge2_name = Padded("HANDLING");
  settings.charge2 = 2.125;
  settings.invoice = 4711;
  settings.page_eject = true;
  settings.optional = true;
  settings.copies = 2;
  // The empty third line makes sure that a gap in the header keeps its place and the lines after
  // it do not move up.
  settings.header = {"HARDWARE", "1 MAIN STREET", "", "TOWN", "TEL 555"};
  settings.footer = "THANK YOU";
  settings.top_margin = 3;
  settings.centred = true;
  settings.client_database = true;
  settings.exit_totals = true;
  pos::SetSelection(settings, "13");

  db::Workspace ws(*fs_, clock_);
  db::WorkArea& tilloc = ws.Select(1);
  // The star unwraps the result and gives whether the location's record was found; writing makes
  // sense only then.
  ASSERT_TRUE(*pos::UseLocationRecord(tilloc, "SL1"));
  ASSERT_TRUE(data::PutFields(tilloc, pos::PosSettingsWrites(settings)).ok());
  ASSERT_TRUE(tilloc.Close().ok());
  // Closed and opened again, so that the values come from the stored record and not from what the
  // work area still held.
  ASSERT_TRUE(*pos::UseLocationRecord(tilloc, "SL1"));
  const pos::PosSettings back = pos::ReadPosSettings(tilloc);
  ASSERT_TRUE(tilloc.Close().ok());

  EXPECT_EQ(back.print_type, settings.print_type);
  EXPECT_EQ(back.tax1_name, settings.tax1_name);
  EXPECT_DOUBLE_EQ(back.tax1, settings.tax1);
  EXPECT_EQ(back.tax2_name, settings.tax2_name);
  EXPECT_DOUBLE_EQ(back.tax2, settings.tax2);
  EXPECT_EQ(back.charge1_name, settings.charge1_name);
  EXPECT_DOUBLE_EQ(back.charge1, settings.charge1);
  EXPECT_EQ(back.charge2_name, settings.charge2_name);
  EXPECT_DOUBLE_EQ(back.charge2, settings.charge2);
  EXPECT_EQ(back.invoice, settings.invoice);
  EXPECT_EQ(back.page_eject, settings.page_eject);
  EXPECT_EQ(back.optional, settings.optional);
  EXPECT_EQ(back.copies, settings.copies);
  // Header and footer come back without padding, unlike the names above, which keep their blanks
  // up to 20.
  EXPECT_EQ(back.header, settings.header);
  EXPECT_EQ(back.footer, settings.footer);
  EXPECT_EQ(back.top_margin, settings.top_margin);
  EXPECT_EQ(back.centred, settings.centred);
  EXPECT_EQ(back.client_database, settings.client_database);
  EXPECT_EQ(back.exit_totals, settings.exit_totals);
  EXPECT_EQ(back.selection, "13  ");
  // Selection 13 means tax 1 and charge 1; reading the record has to arrive at the same flags as
  // setting the selection did.
  EXPECT_TRUE(back.applied == settings.applied);
}

}  // namespace
}  // namespace tillora::testing
