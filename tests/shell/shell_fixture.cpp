/*
 * Sets up shops on disk for the shell tests and reads back what a run left there. MakeShop writes
 * the location list, the configuration and an indexed inventory for each code; NewApp or
 * RunProgram then puts an App over the same file system, clock and scripted terminal. The table
 * helpers open a workspace of their own for each call and close the table before they return, so
 * they exchange data with the App through the files, not through its memory.
 */
#include "shell_fixture.h"

#include <filesystem>

#include "data/location_files.h"
#include "data/mkdbf.h"
#include "data/reindex.h"
#include "data/start_tables.h"
#include "program/routines.h"
#include "shell/configuration.h"

namespace tillora::testing {

using db::Value;

std::string Repeat(const std::string& glyph, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += glyph;
  return s;
}

shell::Settings TestSettings() {
  shell::Settings settings;
  settings.default_login = "TILLORA";
  return settings;
}

ShellTest::ShellTest() = default;

shell::App& ShellTest::NewApp(shell::Settings settings) {
  // Destroys the old App before the new one is built, since both use the same file system, clock
  // and terminal. References from an earlier NewApp are invalid from here on.
  app_.reset();
  app_ = std::make_unique<shell::App>(*fs_, clock_, term_, std::move(settings));
  app_->help_folders = {TILLORA_HELP_DIR};
  AddAllRoutines(*app_);
  return *app_;
}

int ShellTest::RunProgram(shell::Settings settings) {
  return NewApp(std::move(settings)).Run();
}

void ShellTest::MakeShop(const std::vector<std::string>& codes, int items) {
  db::Workspace ws(*fs_, clock_);
  ASSERT_TRUE(data::CreateLocationList(ws).ok());
  ASSERT_TRUE(data::CreateConfiguration(ws, "TILLORA", true).ok());
  db::WorkArea& area = ws.Select(1);
  ASSERT_TRUE(area.Use("tilloc.dbf").ok());
  // The new list already has a record to fill, so the first code goes in without AppendBlank and
  // only the others append. The codes must therefore hold at least one entry.
  ASSERT_TRUE(area.Put("LOC", Value::Char(codes[0])).ok());
  for (size_t i = 1; i < codes.size(); ++i) {
    ASSERT_TRUE(area.AppendBlank().ok());
    ASSERT_TRUE(area.Put("LOC", Value::Char(codes[i])).ok());
  }
  ASSERT_TRUE(area.Close().ok());
  ASSERT_TRUE(area.Use("tillora.cfg").ok());
  ASSERT_TRUE(area.Put("LOC", Value::Char(codes[0])).ok());
  ASSERT_TRUE(area.Close().ok());
  for (const std::string& code : codes) {
    ASSERT_TRUE(data::MKDBF(ws, "INV", code + "INV").ok());
    for (int i = 1; i <= items; ++i) {
      ASSERT_TRUE(area.Use(code + "INV").ok());
      ASSERT_TRUE(area.AppendBlank().ok());
      ASSERT_TRUE(area.Put("PLU", Value::Char(std::to_string(100 + i))).ok());
      ASSERT_TRUE(area.Put("PROD", Value::Char("ITEM " + std::to_string(i))).ok());
      ASSERT_TRUE(area.Close().ok());
    }
    // The items were appended with no index open, so the indexes are built once the last one is
    // in.
    ASSERT_TRUE(data::RebuildLocationIndexes(ws, code).ok());
  }
}

void ShellTest::AddItem(const std::string& code, const std::string& plu, const std::string& prod) {
  db::Workspace ws(*fs_, clock_);
  db::WorkArea& area = ws.Select(1);
  // Opens the three indexes along with the table, so that the append keeps them in step with it.
  ASSERT_TRUE(area.Use(code + "INV", {code + "NAME", code + "CODE", code + "ALPHA"}).ok());
  ASSERT_TRUE(area.AppendBlank().ok());
  ASSERT_TRUE(area.Put("PLU", Value::Char(plu)).ok());
  ASSERT_TRUE(area.Put("PROD", Value::Char(prod)).ok());
  ASSERT_TRUE(area.Close().ok());
}

Value ShellTest::ConfigField(int n, const std::string& field) {
  db::Workspace ws(*fs_, clock_);
  db::WorkArea& area = ws.Select(1);
  if (!area.Use("tillora.cfg").ok()) return Value();
  if (!area.GoTo(static_cast<uint32_t>(n)).ok()) return Value();
  Value v = area.Get(field);
  (void)area.Close();
  return v;
}

void ShellTest::SetConfigField(const std::string& field, const Value& value) {
  db::Workspace ws(*fs_, clock_);
  db::WorkArea& area = ws.Select(1);
  ASSERT_TRUE(area.Use("tillora.cfg").ok());
  ASSERT_TRUE(area.ForEach(nullptr, [&](db::WorkArea& a) { return a.Put(field, value); }).ok());
  ASSERT_TRUE(area.Close().ok());
}

uint32_t ShellTest::RecordCount(const std::string& table) {
  db::Workspace ws(*fs_, clock_);
  db::WorkArea& area = ws.Select(1);
  // 0 stands for a table that cannot be opened as well as for an empty one; FileExists tells the
  // two apart where it matters.
  if (!area.Use(table).ok()) return 0;
  uint32_t n = area.RecCount();
  (void)area.Close();
  return n;
}

bool ShellTest::ScreenHas(const std::string& text) const {
  for (int r = 0; r < con::ScreenBuffer::kRows; ++r) {
    if (Row(r).find(text) != std::string::npos) return true;
  }
  return false;
}

bool ShellTest::SnapHas(size_t snap, const std::string& text) const {
  // Searches row by row, so a text that runs over two rows is not found and needs one check for
  // each part.
  for (int r = 0; r < con::ScreenBuffer::kRows; ++r) {
    if (SnapRow(snap, r).find(text) != std::string::npos) return true;
  }
  return false;
}

bool ShellTest::FileExists(const std::string& name) const {
  return std::filesystem::exists(dir_.file(name));
}

}  // namespace tillora::testing
