#include "table_fixture.h"

#include <algorithm>
#include <filesystem>

namespace tillora::data {

void ExpectLocationStartValues(std::map<std::string, db::Value>& f) {
  for (const char* name : {"STORENAME", "EXITOT", "CDATA", "ED_ENABLE", "OPTIONAL"}) {
    EXPECT_FALSE(f[name].logical()) << name;
  }
  EXPECT_TRUE(f["LOCLINEPOS"].logical());
  EXPECT_TRUE(f["PE"].logical());
  EXPECT_EQ(f["STARTLINE"].number(), 1);
  EXPECT_EQ(f["PRTYPE"].number(), 1);
  EXPECT_EQ(f["INVOICE"].number(), 1001);
  EXPECT_EQ(f["COPIES"].number(), 1);
  EXPECT_EQ(f["LOCLINE1"].text(), std::string(70, ' '));
}

TableTest::TableTest() = default;
TableTest::~TableTest() {
  (void)ws_.CloseAll();
}

db::Value Text(const std::string& s) {
  return db::Value::Char(s);
}
db::Value Num(double n) {
  return db::Value::Number(n);
}

void TableTest::WriteTable(const std::string& file, const db::Layout& layout,
                           const std::vector<Row>& rows) {
  ASSERT_TRUE(db::CreateTable(fs_, clock_, file, layout).ok()) << file;
  db::WorkArea& area = ws_.Select(1);
  Status used = area.Use(file);
  ASSERT_TRUE(used.ok()) << used.ToString();
  for (const Row& row : rows) {
    ASSERT_TRUE(area.AppendBlank().ok());
    for (const auto& [name, value] : row.fields) {
      Status put = area.Put(name, value);
      ASSERT_TRUE(put.ok()) << name << ": " << put.ToString();
    }
    if (row.deleted) {
      ASSERT_TRUE(area.Delete().ok());
    }
  }
  ASSERT_TRUE(area.Close().ok());
}

std::vector<Row> TableTest::ReadTable(const std::string& file) {
  std::vector<Row> rows;
  db::WorkArea& area = ws_.Select(1);
  Status used = area.Use(file);
  EXPECT_TRUE(used.ok()) << used.ToString();
  if (!used.ok()) return rows;
  for (uint32_t recno = 1; recno <= area.RecCount(); ++recno) {
    EXPECT_TRUE(area.GoTo(recno).ok());
    Row row;
    for (int pos = 1; pos <= area.FieldCount(); ++pos)
      row.fields[area.FieldName(pos)] = area.Get(pos);
    row.deleted = area.Deleted();
    rows.push_back(std::move(row));
  }
  EXPECT_TRUE(area.Close().ok());
  return rows;
}

db::Layout TableTest::LayoutOf(const std::string& file) {
  Result<db::Layout> layout = db::ReadLayout(fs_, file);
  EXPECT_TRUE(layout.ok()) << layout.status().ToString();
  return layout.ok() ? *layout : db::Layout{};
}

std::vector<std::string> TableTest::Files() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tillora::data
