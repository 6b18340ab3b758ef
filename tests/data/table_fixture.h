// A program directory for data tests: a fresh temporary folder made current,
// the real file system (or a fault-injecting wrapper around it), a fixed date,
// and a workspace; plus helpers that write and read whole tables.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/engine/workspace.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "support/fault_file_system.h"
#include "support/tables.h"
#include "support/temp_dir.h"

namespace tillora::data {

using testing::Num;
using testing::TableRow;
using testing::Text;

// Checks the start values of a location set up by the program: STORENAME,
// EXITOT, CDATA, ED_ENABLE, OPTIONAL false; LOCLINEPOS, PE true; STARTLINE 1,
// PRTYPE 1, INVOICE 1001, COPIES 1; the header lines blank.
void ExpectLocationStartValues(std::map<std::string, db::Value>& fields);

class TableTest : public ::testing::Test {
 protected:
  TableTest();
  ~TableTest() override;

  // Creates `file` with `layout` and appends `rows` (fields by name), marking
  // those flagged deleted; closes it again.
  void WriteTable(const std::string& file, const db::Layout& layout,
                  const std::vector<TableRow>& rows) {
    testing::WriteTable(ws_, file, layout, rows);
  }
  // Every record of `file` in natural order; fails the test when it cannot be
  // read. The table is closed afterwards.
  std::vector<TableRow> ReadTable(const std::string& file) { return testing::ReadTable(ws_, file); }
  db::Layout LayoutOf(const std::string& file);
  // Names in the program directory, sorted.
  std::vector<std::string> Files() const;

  testing::TempDir dir_;
  testing::ScopedChdir cd_{dir_.path()};
  std::unique_ptr<FileSystem> real_fs_ = NewPosixFileSystem();
  testing::FaultFileSystem fs_{*real_fs_};
  VirtualClock clock_{Date::FromYmd(2026, 3, 14)};
  db::Workspace ws_{fs_, clock_};
};

}  // namespace tillora::data
