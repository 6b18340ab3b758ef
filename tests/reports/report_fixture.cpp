/*
 * Builds a shop with two locations, runs report routines in it and compares what they print with
 * stored printouts. MakeReportShop writes the tables from the item lists below; a test then queues
 * its answers, and Run looks a routine up by name and calls it. ReportApp points the printer at
 * the file port_, and Printed and ExpectPrinted read that same file back. The item figures are
 * part of the expected printouts, so changing one here can change the text that several tests look
 * for.
 */
#include "report_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "data/layouts.h"
#include "data/mkdbf.h"
#include "data/reindex.h"
#include "screen/console/key.h"

namespace tillora::testing {
namespace {

using db::Value;

Value Day(int y, int m, int d) {
  return Value::FromDate(Date::FromYmd(y, m, d));
}

// Month fields JANACT ... DECACT (and the like) with the twelve figures.
void AddMonths(FieldValues& item, const std::string& (*field)(int), const std::vector<int>& v) {
  // Months count from 1 and the figures from 0, so December, m = 12, takes v[11]. The list must
  // hold at least twelve figures, and field turns the month number into the field's name.
  for (int m = 1; m <= 12; ++m) item.push_back({field(m), Num(v[m - 1])});
}

// SL1: three items of HARDWARE (one with a lower-case code, no size, no
// supplier and no sales), one of PAINT; two of them marked.
std::vector<FieldValues> Sl1Items() {
  // The sales figures agree with each other and should be changed together: 20 at 12.95 and 4 at
  // 11 make 24 sold and 259 + 44 = 303 gross, and the twelve months below also add up to 24.
  FieldValues hammer = {{"PROD", Text("CLAW HAMMER")},
                        {"PLU", Text("101")},
                        {"CLASS", Text("HARDWARE")},
                        {"SIZE", Text("16OZ")},
                        {"PKG", Num(6)},
                        {"UNITCOST", Num(6)},
                        {"ADJCOST", Num(6.5)},
                        {"UNITPRICE", Num(12.95)},
                        {"BASTOCK", Num(10)},
                        {"ONHAND", Num(12)},
                        {"ROP", Num(4)},
                        {"ROQ", Num(6)},
                        {"LASTUPD", Day(2026, 12, 14)},
                        {"LASTSHIP", Day(2026, 11, 2)},
                        {"RECVD", Num(12)},
                        {"SUPPLIER", Text("ACME TOOLS")},
                        {"TAXABLE", Value::Logical(true)},
                        {"PRTFLAG", Value::Logical(true)},
                        {"YTD1", Num(20)},
                        {"PRICE1", Num(12.95)},
                        {"YTD2", Num(4)},
                        {"PRICE2", Num(11)},
                        {"YTDTOTAL", Num(24)},
                        {"YTDGROSS", Num(303)},
                        {"WK48", Num(4)},
                        {"WK49", Num(2)},
                        {"WK50", Num(3)},
                        {"NOTES", Value::Memo("Drop-forged steel head with a fibreglass handle "
                                              "that takes the shock out of every blow, for "
                                              "framing and general work.\r\n\r\n"
                                              "Lifetime guarantee.")}};
  AddMonths(hammer, data::InvMonthField, {2, 1, 3, 2, 2, 1, 2, 3, 2, 2, 2, 2});
  // The test that stops the sales report with Escape spells out this row of last year's figures,
  // so a change here has to be made there too.
  AddMonths(hammer, data::InvLastYearField, {1, 2, 2, 3, 1, 2, 2, 2, 1, 3, 2, 4});
  AddMonths(hammer, data::InvProjectedField, {2, 2, 2, 3, 2, 2, 2, 2, 2, 3, 2, 4});

  // One price slot holds all the sales: 50 at 4 is 200 gross, and the months add up to 40 + 5 + 5
  // = 50. The open order and its date feed the item record test.
  FieldValues nails = {{"PROD", Text("COMMON NAILS")},
                       {"PLU", Text("102")},
                       {"CLASS", Text("HARDWARE")},
                       {"SIZE", Text("1LB")},
                       {"PKG", Num(12)},
                       {"UNITCOST", Num(2.75)},
                       {"ADJCOST", Num(3)},
                       {"UNITPRICE", Num(4)},
                       {"BASTOCK", Num(10)},
                       {"ONHAND", Num(30)},
                       {"ONORDER", Num(5)},
                       {"ORDATE", Day(2026, 12, 1)},
                       {"ROP", Num(8)},
                       {"ROQ", Num(24)},
                       {"SUPPLIER", Text("FASTCO")},
                       {"YTD1", Num(50)},
                       {"PRICE1", Num(4)},
                       {"YTDTOTAL", Num(50)},
                       {"YTDGROSS", Num(200)},
                       {"WK48", Num(2)},
                       {"WK49", Num(1)},
                       {"WK50", Num(1)}};
  AddMonths(nails, data::InvMonthField, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5});
  AddMonths(nails, data::InvLastYearField, {3, 3, 4, 4, 5, 5, 4, 4, 3, 3, 6, 8});

  // The code a12 is A12 in SL2, which gives the reports over all locations a pair of codes that
  // differ only in case.
  FieldValues sandpaper = {{"PROD", Text("SANDPAPER")},
                           {"PLU", Text("a12")},
                           {"CLASS", Text("HARDWARE")},
                           {"UNITCOST", Num(1.25)},
                           {"ADJCOST", Num(1.5)},
                           {"UNITPRICE", Num(2)},
                           {"BASTOCK", Num(10)},
                           {"ONHAND", Num(30)},
                           {"ROP", Num(5)},
                           {"TAXABLE", Value::Logical(true)}};

  // Has an open order and sales last year but none this year, so only last year's months are
  // filled in.
  FieldValues paint = {{"PROD", Text("WHITE PAINT")},
                       {"PLU", Text("201")},
                       {"CLASS", Text("PAINT")},
                       {"SIZE", Text("1GAL")},
                       {"PKG", Num(4)},
                       {"UNITCOST", Num(7.5)},
                       {"ADJCOST", Num(8)},
                       {"UNITPRICE", Num(15.99)},
                       {"BASTOCK", Num(5)},
                       {"ONHAND", Num(5)},
                       {"ONORDER", Num(10)},
                       {"ORDATE", Day(2026, 12, 10)},
                       {"ROP", Num(2)},
                       {"ROQ", Num(10)},
                       {"SUPPLIER", Text("COLOURWORKS")},
                       {"TAXABLE", Value::Logical(true)},
                       {"PRTFLAG", Value::Logical(true)},
                       {"NOTES", Value::Memo("Interior latex, one coat covers.")}};
  AddMonths(paint, data::InvLastYearField, {0, 0, 1, 2, 3, 2, 1, 0, 0, 1, 0, 0});
  // The order fixes the record numbers that tests go to: the hammer is record 1, the nails record
  // 2.
  return {hammer, nails, sandpaper, paint};
}

// SL2: the sandpaper coded in upper case at another price, the hammer at
// another price, and an item of its own.
std::vector<FieldValues> Sl2Items() {
  // The hammer must stay second, since the work table test changes ONHAND on record 2 of SL2INV.
  // Combined with SL1's 12, its 3 make 15, while the test's 999999 makes 1000011, which is too
  // large for the field.
  return {{{"PROD", Text("SANDPAPER FINE")},
           {"PLU", Text("A12")},
           {"CLASS", Text("HARDWARE")},
           {"ADJCOST", Num(1.7)},
           {"UNITPRICE", Num(3)},
           {"BASTOCK", Num(5)},
           {"ONHAND", Num(8)},
           {"ONORDER", Num(2)}},
          {{"PROD", Text("CLAW HAMMER")},
           {"PLU", Text("101")},
           {"CLASS", Text("HARDWARE")},
           {"SIZE", Text("16OZ")},
           {"ADJCOST", Num(6.5)},
           {"UNITPRICE", Num(13.95)},
           {"BASTOCK", Num(4)},
           {"ONHAND", Num(3)}},
          {{"PROD", Text("PAINT BRUSH")},
           {"PLU", Text("301")},
           {"CLASS", Text("PAINT")},
           {"SIZE", Text("2IN")},
           {"ADJCOST", Num(2.1)},
           {"UNITPRICE", Num(5.49)},
           {"BASTOCK", Num(6)},
           {"ONHAND", Num(7)}}};
}

}  // namespace

// Binary mode keeps CR LF and the form feed as they were written. A file that does not exist gives
// an empty string, which is how tests see that a report printed nothing.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void ReportTest::MakeReportShop() {
  // This item list is SL1's; SL2's table is made and filled separately below.
  MakeShop({"SL1", "SL2"}, Sl1Items());
  db::Workspace ws(*fs_, clock_);
  ASSERT_TRUE(data::MKDBF(ws, "INV", "SL2INV").ok());
  for (const FieldValues& item : Sl2Items()) AppendRecord(ws, "SL2INV", item);
  // The indexes are rebuilt after the last append so that they cover all of SL2's records.
  ASSERT_TRUE(data::RebuildLocationIndexes(ws, "SL2").ok());
}

void ReportTest::Second() {
  // Moves from the first answer to the second and takes it. The keys are only queued, so calls
  // must follow the order in which the report asks its questions.
  term_.Key(con::keys::kRight).Key(con::keys::kEnter);
}

shell::App& ReportTest::ReportApp(const std::string& code) {
  shell::App& app = AppAt(code);
  // The port is set on each call, so a test that wants another port_ has to assign it before
  // calling this or Run.
  EXPECT_TRUE(app.printer.SetPort(port_).ok());
  return app;
}

void ReportTest::Run(const std::string& name, const std::string& code) {
  shell::App& app = ReportApp(code);
  const shell::Routine* routine = app.routines.Find(name);
  // A missing routine ends Run here, before the pointer is used.
  ASSERT_NE(routine, nullptr) << name << " is not registered";
  (*routine)(app);
}

std::string ReportTest::Printed() const {
  return FileBytes(port_);
}

void ReportTest::ExpectPrinted(const std::string& name) const {
  std::string expected = FileBytes(std::string(REPORTS_GOLDEN_DIR) + "/" + name);
  std::string actual = Printed();
  // A matching printout leaves no file behind; only a mismatch is saved for comparison with the
  // expected one.
  if (actual == expected) return;
  std::filesystem::create_directories(REPORTS_PRINTED_DIR);
  std::string printed = std::string(REPORTS_PRINTED_DIR) + "/" + name;
  // The stream is a temporary, so the file is written out and closed by the end of this statement.
  std::ofstream(printed, std::ios::binary) << actual;
  // The first line (ended by LF) that differs.
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  // Searching from at - 1 keeps a line end that itself differs with the line it closes. For
  // expected "AB\r\nCD" and printed "AB\r\nCX", at is 5, the LF is found at 3 and start becomes 4,
  // so the message shows CD and CX.
  size_t start = expected.rfind('\n', at == 0 ? 0 : at - 1);
  start = start == std::string::npos ? 0 : start + 1;
  // Both texts are equal up to at, so one start serves for both. On a last line without LF, find
  // gives npos and the large count makes substr run to the end.
  auto line_of = [&](const std::string& s) { return s.substr(start, s.find('\n', start) - start); };
  ADD_FAILURE() << "the printout differs from golden/" << name << " at byte " << at
                << "\n  expected: \"" << line_of(expected) << "\"\n  printed:  \""
                << line_of(actual) << "\"\n(the printout is in " << printed << ")";
}

}  // namespace tillora::testing
