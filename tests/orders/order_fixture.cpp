/*
 * Writes order tables for the tests, runs a routine of the program with its printer set up, and
 * reads back inventory records and printed output. RunWith ends the print job after the work, so
 * that Printed can then split the output file into lines, which ExpectLines compares with those
 * loaded by Golden.
 */
#include "order_fixture.h"

#include <fstream>

#include "data/mkdbf.h"
#include "support/temp_dir.h"

namespace tillora::testing {

void OrderTest::Run(const std::string& routine, bool redirect) {
  RunWith(
      [&](shell::App& app) {
        const shell::Routine* run = app.routines.Find(routine);
        // A failed ASSERT leaves only this lambda, so RunWith still goes on to end the print job.
        ASSERT_NE(run, nullptr) << routine << " is not registered";
        (*run)(app);
      },
      redirect);
}

void OrderTest::RunWith(const std::function<void(shell::App&)>& work, bool redirect) {
  shell::App& app = AppAt("SL1");
  ASSERT_TRUE(app.printer.SetPort(port_).ok());
  if (redirect) {
    ASSERT_TRUE(app.printer.RedirectTo(redirect_, false).ok());
  }
  work(app);
  ASSERT_TRUE(app.printer.EndJob().ok());
}

void OrderTest::WriteOrder(const std::string& file, const std::vector<FieldValues>& lines) {
  db::Workspace ws(*fs_, clock_);
  ASSERT_TRUE(data::MKDBF(ws, "ORDER", file).ok());
  for (const FieldValues& line : lines) AppendRecord(ws, file, line);
}

void OrderTest::AppendLinesTo(const std::string& file, const std::vector<FieldValues>& lines) {
  db::Workspace ws(*fs_, clock_);
  for (const FieldValues& line : lines) AppendRecord(ws, file, line);
}

TableRow OrderTest::Item(int recno) {
  std::vector<TableRow> rows = Records("SL1INV");
  if (recno < 1 || static_cast<size_t>(recno) > rows.size()) {
    ADD_FAILURE() << "SL1INV has no record " << recno;
    return {};
  }
  // Record numbers start at 1: recno 4 is rows[3].
  return rows[recno - 1];
}

double OrderTest::ItemNumber(int recno, const std::string& field) {
  TableRow row = Item(recno);
  auto it = row.fields.find(field);
  if (it == row.fields.end()) {
    ADD_FAILURE() << "no field " << field;
    return 0;
  }
  return it->second.number();
}

// A form feed closes the current line even when it is empty, then adds a line <FF>: A, CR LF, form
// feed gives A, an empty line and <FF>. A CR without LF stays in the text.
OrderTest::Printout OrderTest::Printed(const std::string& file) const {
  Printout printout;
  const std::string bytes = ReadFileBytes(file);
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\f') {
      printout.lines.push_back(line);
      printout.lines.push_back("<FF>");
      line.clear();
      ++printout.ejects;
    } else if (bytes.compare(i, 2, "\r\n") == 0) {
      printout.lines.push_back(line);
      line.clear();
      ++i;
    } else {
      line += bytes[i];
    }
  }
  if (!line.empty()) printout.lines.push_back(line);
  return printout;
}

std::vector<std::string> OrderTest::Golden(const std::string& name) {
  std::ifstream in(std::string(TILLORA_ORDERS_GOLDEN) + "/" + name);
  EXPECT_TRUE(in.good()) << "no golden file " << name;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// With ORDERS_DUMP set, the printed lines are written to the file it names before the comparison,
// so they are there after a mismatch too; each call overwrites it. Only the first difference is
// reported.
void ExpectLines(const std::vector<std::string>& printed, const std::vector<std::string>& golden) {
  if (const char* dump = std::getenv("ORDERS_DUMP")) {
    std::ofstream out(dump);
    for (const std::string& line : printed) out << line << "\n";
  }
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

// An odd spare blank goes to the right: 5 letters get 37 blanks before and 38 after. The text must
// fit in 80 bytes, or the unsigned subtraction wraps.
std::string Centred(const std::string& text) {
  std::string row = std::string((80 - text.size()) / 2, ' ') + text;
  return row + std::string(80 - row.size(), ' ');
}

}  // namespace tillora::testing
