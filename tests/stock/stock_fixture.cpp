/*
 * Runs one stock routine on keys queued beforehand, then gives the tests its printed text and the
 * records it left. Run ends the print job before it returns, so Printed is called after it.
 * Printed and Golden both give lists of lines, which ExpectLines compares.
 */
#include "stock_fixture.h"

#include <fstream>

#include "support/temp_dir.h"

namespace tillora::testing {

// A failed ASSERT leaves only this function, and the calling test goes on.
void StockTest::Run(const std::string& routine, const std::string& code, bool redirect) {
  shell::App& app = AppAt(code);
  ASSERT_TRUE(app.printer.SetPort(port_).ok());
  if (redirect) {
    ASSERT_TRUE(app.printer.RedirectTo(redirect_, false).ok());
  }
  const shell::Routine* run = app.routines.Find(routine);
  ASSERT_NE(run, nullptr) << routine << " is not registered";
  (*run)(app);
  ASSERT_TRUE(app.printer.EndJob().ok());
}

// Keys left over from one run would otherwise be read by the next.
void StockTest::DropUnreadKeys() {
  while (term_.pending() > 0) (void)term_.ReadKey(1);
}

// Only one form feed at the very end counts as the eject. A closing line end yields a last empty
// line: "a\r\n\f" gives "a" and "", so the golden file needs that line too.
StockTest::Printout StockTest::Printed(const std::string& file) const {
  Printout printout;
  std::string bytes = ReadFileBytes(file);
  if (!bytes.empty() && bytes.back() == '\f') {
    printout.ejected = true;
    bytes.pop_back();
  }
  if (bytes.empty()) return printout;
  for (size_t start = 0;;) {
    size_t end = bytes.find("\r\n", start);
    printout.lines.push_back(bytes.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return printout;
}

std::vector<std::string> StockTest::Golden(const std::string& name) {
  std::ifstream in(std::string(TILLORA_STOCK_GOLDEN) + "/" + name);
  EXPECT_TRUE(in.good()) << "no golden file " << name;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Records count from 1. A number out of range fails the test and gives an empty row.
TableRow StockTest::Item(const std::string& code, int recno) {
  std::vector<TableRow> rows = Records(code + "INV");
  if (recno < 1 || static_cast<size_t>(recno) > rows.size()) {
    ADD_FAILURE() << code << "INV has no record " << recno;
    return {};
  }
  return rows[recno - 1];
}

// Looks the name up with find, so a misspelt field is reported.
double StockTest::Field(const std::string& code, int recno, const std::string& field) {
  TableRow row = Item(code, recno);
  auto it = row.fields.find(field);
  if (it == row.fields.end()) {
    ADD_FAILURE() << "no field " << field;
    return 0;
  }
  return it->second.number();
}

// Expects at most 80 single-byte characters. An odd blank goes to the right: 25 characters get 27
// before and 28 after.
std::string Centred(const std::string& text) {
  std::string row = std::string((80 - text.size()) / 2, ' ') + text;
  return row + std::string(80 - row.size(), ' ');
}

// Runs to the longer list, so missing and extra lines are reported too. It stops at the first
// difference, since one lost line shifts the rest.
void ExpectLines(const std::vector<std::string>& printed, const std::vector<std::string>& golden) {
  for (size_t i = 0; i < std::max(printed.size(), golden.size()); ++i) {
    std::string got = i < printed.size() ? printed[i] : "(no line)";
    std::string want = i < golden.size() ? golden[i] : "(no line)";
    if (got != want) {
      ADD_FAILURE() << "line " << i + 1 << " differs\n  printed: \"" << got << "\"\n expected: \""
                    << want << "\"";
      return;
    }
  }
}

}  // namespace tillora::testing
