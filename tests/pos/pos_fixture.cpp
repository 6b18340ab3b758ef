/*
 * Builds a one-location shop and turns the steps of a sale into keys waiting on the test terminal.
 * StartSales, AddItems, Save and LeaveAndQuit only queue keys in term_; they are used up when
 * RunPos runs the POS routine. A test therefore writes its settings first, queues the whole script
 * in the order a user would type it, calls RunPos, and only then looks at table fields, snapshots
 * or the printer file.
 */
#include "pos_fixture.h"

#include <fstream>

#include "data/layouts.h"
#include "support/temp_dir.h"

namespace tillora::testing {

namespace keys = con::keys;
using db::Value;

void PosTest::SetUp() {
  MakeShop({"SL1"}, {{{"PLU", Text("101")},
                      {"PROD", Text("BLUE WIDGET")},
                      {"SIZE", Text("10MM")},
                      {"UNITPRICE", Num(1.5)},
                      {"ONHAND", Num(10)},
                      {"TAXABLE", Value::Logical(true)}},
                     {{"PLU", Text("102")},
                      {"PROD", Text("RED WIDGET")},
                      {"UNITPRICE", Num(2)},
                      {"ONHAND", Num(4)}}});
}

// A failed ASSERT here returns from this helper alone; the calling test goes on with the settings
// as they were.
void PosTest::SetLocation(const FieldValues& fields, const std::string& code) {
  db::Workspace ws(*fs_, clock_);
  db::WorkArea& area = ws.Select(1);
  ASSERT_TRUE(area.Use(data::kLocationListFile).ok());
  ASSERT_TRUE(area.Locate([&](const db::WorkArea& a) { return a.Get("LOC").text() == code; }).ok());
  ASSERT_TRUE(area.Found()) << code;
  for (const auto& [field, value] : fields) ASSERT_TRUE(area.Put(field, value).ok()) << field;
  ASSERT_TRUE(area.Close().ok());
}

Value PosTest::LocationField(const std::string& field, const std::string& code) {
  for (const TableRow& row : Records(std::string(data::kLocationListFile))) {
    if (row.fields.at("LOC").text() == code) return row.fields.at(field);
  }
  ADD_FAILURE() << "no location " << code;
  return {};
}

void PosTest::RunPos(int level) {
  shell::App& app = AppAt();
  app.g.XPRV = level;
  ASSERT_TRUE(app.printer.SetPort(port_).ok());
  const shell::Routine* pos = app.routines.Find("POS");
  ASSERT_NE(pos, nullptr);
  (*pos)(app);
  ASSERT_TRUE(app.printer.EndJob().ok());
  EXPECT_EQ(term_.pending(), 0u) << "keys left over";
}

void PosTest::StartSales() {
  term_.Key(keys::kEnter).Key(keys::kEnter);
}

void PosTest::AddItems(const std::vector<std::pair<std::string, std::string>>& items) {
  term_.Key(keys::kF4);
  for (const auto& [code, quantity] : items) {
    term_.Type(code).Key(keys::kEnter).Type(quantity).Key(keys::kEnter);
  }
  term_.Key(keys::kEscape);
}

void PosTest::Save(bool ask) {
  term_.Key(keys::kF9);
  if (ask) term_.Key(keys::kEnter);
  term_.Idle();
}

void PosTest::LeaveAndQuit() {
  term_.Key(keys::kF10).Key(keys::kEscape);
}

std::string PosTest::PrintedBytes() const {
  return ReadFileBytes(port_);
}

std::string PosTest::Golden(const std::string& name) {
  std::ifstream in(std::string(TILLORA_POS_GOLDEN) + "/" + name);
  EXPECT_TRUE(in.good()) << "no golden file " << name;
  std::string bytes;
  for (std::string line; std::getline(in, line);) {
    // The marker line becomes a bare form feed with no line break of its own: the lines A, marker,
    // B give "\r\nA\f\r\nB".
    bytes += line == "<FF>" ? "\f" : "\r\n" + line;
  }
  return bytes;
}

double PosTest::ItemField(int recno, const std::string& field, const std::string& code) {
  std::vector<TableRow> rows = Records(code + "INV");
  // Record numbers start at 1, so record 1 is rows[0]. Without the first check, 0 would pass the
  // size comparison and index before the first row.
  if (recno < 1 || static_cast<size_t>(recno) > rows.size()) {
    ADD_FAILURE() << code << "INV has no record " << recno;
    return 0;
  }
  return rows[recno - 1].fields.at(field).number();
}

}  // namespace tillora::testing
