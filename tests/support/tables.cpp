/*
 * Creates, fills and reads whole tables through work area 1 of the caller's Workspace. Each helper
 * that touches a file opens it there and closes it before a normal return, so the caller must not
 * be using area 1 for something else. The void helpers stop at the first failure with ASSERT_TRUE;
 * those that return a value use ADD_FAILURE or EXPECT_TRUE, because a fatal assertion can only
 * return from a void function.
 */
#include "support/tables.h"

#include <gtest/gtest.h>

namespace tillora::testing {

db::Value Text(const std::string& s) {
  return db::Value::Char(s);
}
db::Value Num(double n) {
  return db::Value::Number(n);
}

void WriteTable(db::Workspace& ws, const std::string& file, const db::Layout& layout,
                const std::vector<TableRow>& rows) {
  Status created = db::CreateTable(ws.fs(), ws.clock(), file, layout);
  ASSERT_TRUE(created.ok()) << file << ": " << created.ToString();
  db::WorkArea& area = ws.Select(1);
  Status used = area.Use(file);
  ASSERT_TRUE(used.ok()) << used.ToString();
  for (const TableRow& row : rows) {
    ASSERT_TRUE(area.AppendBlank().ok());
    for (const auto& [name, value] : row.fields) {
      Status put = area.Put(name, value);
      ASSERT_TRUE(put.ok()) << name << ": " << put.ToString();
    }
    // The mark is set last, on the record just appended and filled.
    if (row.deleted) {
      ASSERT_TRUE(area.Delete().ok());
    }
  }
  ASSERT_TRUE(area.Close().ok());
}

void AppendRecord(db::Workspace& ws, const std::string& file, const FieldValues& fields,
                  const std::vector<std::string>& indexes) {
  db::WorkArea& area = ws.Select(1);
  Status used = area.Use(file, indexes);
  ASSERT_TRUE(used.ok()) << file << ": " << used.ToString();
  ASSERT_TRUE(area.AppendBlank().ok());
  // Fields not named here stay as AppendBlank left them.
  for (const auto& [name, value] : fields) {
    Status put = area.Put(name, value);
    ASSERT_TRUE(put.ok()) << name << ": " << put.ToString();
  }
  ASSERT_TRUE(area.Close().ok());
}

std::vector<TableRow> ReadTable(db::Workspace& ws, const std::string& file) {
  std::vector<TableRow> rows;
  db::WorkArea& area = ws.Select(1);
  Status used = area.Use(file);
  if (!used.ok()) {
    ADD_FAILURE() << file << ": " << used.ToString();
    return rows;
  }
  // Record numbers start at 1, and records marked deleted are included, with the mark kept in the
  // row. An empty table skips the loop.
  for (uint32_t recno = 1; recno <= area.RecCount(); ++recno) {
    EXPECT_TRUE(area.GoTo(recno).ok());
    TableRow row;
    for (int pos = 1; pos <= area.FieldCount(); ++pos)
      row.fields[area.FieldName(pos)] = area.Get(pos);
    row.deleted = area.Deleted();
    rows.push_back(std::move(row));
  }
  EXPECT_TRUE(area.Close().ok());
  return rows;
}

uint32_t CountRecords(db::Workspace& ws, const std::string& file) {
  db::WorkArea& area = ws.Select(1);
  Status used = area.Use(file);
  if (!used.ok()) {
    ADD_FAILURE() << file << ": " << used.ToString();
    return 0;
  }
  uint32_t n = area.RecCount();
  EXPECT_TRUE(area.Close().ok());
  return n;
}

}  // namespace tillora::testing
