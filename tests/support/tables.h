// Whole tables written and read back in tests. Every helper fails the test
// (ADD_FAILURE) when a table cannot be created or opened, so that a check of
// "no records" can never pass on a missing or unreadable file.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/engine/workspace.h"

namespace tillora::testing {

// Field values of one record by field name, in the order given.
using FieldValues = std::vector<std::pair<std::string, db::Value>>;

// One record: field name -> value, plus the deletion mark.
struct TableRow {
  std::map<std::string, db::Value> fields;
  bool deleted = false;
};

db::Value Text(const std::string& s);
db::Value Num(double n);

// Creates `file` with `layout` and appends `rows`; closes it again.
void WriteTable(db::Workspace& ws, const std::string& file, const db::Layout& layout,
                const std::vector<TableRow>& rows);
// Appends one record with `fields` to the open table `file` (opened with
// `indexes` attached, so that they stay current).
void AppendRecord(db::Workspace& ws, const std::string& file, const FieldValues& fields,
                  const std::vector<std::string>& indexes = {});
// Every record of `file` in natural order; the table is closed afterwards.
std::vector<TableRow> ReadTable(db::Workspace& ws, const std::string& file);
// The record count of `file`.
uint32_t CountRecords(db::Workspace& ws, const std::string& file);

}  // namespace tillora::testing
