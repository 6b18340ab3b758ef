/*
 * Builds a small shop on disk and runs the program, or one routine of it, against that shop on a
 * headless terminal. MakeShop and AddItem write the tables through a short-lived Workspace, NewApp
 * puts an App over the same file system, clock and terminal, and the remaining helpers look at
 * what it left on disk or on screen. A test makes the shop first, gives the terminal its keys, and
 * then calls RunProgram or RunRoutine, which return only when the run is over.
 */
#include "support/shop_fixture.h"

#include <filesystem>

#include "data/layouts.h"
#include "data/location_files.h"
#include "data/mkdbf.h"
#include "data/reindex.h"
#include "data/start_tables.h"
#include "program/routines.h"
#include "screen/console/key.h"
#include "shell/main_menu.h"
#include "shell/sort_order.h"
#include "shell/startup.h"

namespace tillora::testing {

using db::Value;

// The glyph is a string, not a char, because one UTF-8 glyph may take several bytes. A count of
// zero or less gives "".
std::string Repeat(const std::string& glyph, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += glyph;
  return s;
}

shell::Settings TestSettings() {
  shell::Settings settings;
  // The same login that MakeShop writes into the configuration.
  settings.default_login = "TILLORA";
  return settings;
}

ShopTest::ShopTest() = default;

shell::App& ShopTest::NewApp(shell::Settings settings) {
  // Without this, make_unique would build the new App while the old one was still alive on the
  // same terminal and files.
  app_.reset();
  app_ = std::make_unique<shell::App>(*fs_, clock_, term_, std::move(settings));
  app_->help_folders = {InstalledHelpFolder()};
  AddAllRoutines(*app_);
  return *app_;
}

int ShopTest::RunProgram(shell::Settings settings) {
  return NewApp(std::move(settings)).Run();
}

shell::App& ShopTest::AppAt(const std::string& code) {
  auto files = data::LocationFiles::For(code);
  // ASSERT_TRUE returns without a value, so it cannot be used in a function that returns a
  // reference. The test is marked failed and goes on, with an empty table name below.
  EXPECT_TRUE(files.ok()) << code;
  shell::App& app = NewApp();
  shell::PrepareSession(app);
  app.g.XLOC = code;
  app.g.LISTFL = files.ok() ? files->table : "";
  shell::SetIndexNames(app, shell::SortOrder::kCode);
  app.g.STARTUP = false;
  shell::MENU_BOX(app);
  return app;
}

void ShopTest::RunRoutine(const std::string& name, const std::string& code) {
  shell::App& app = AppAt(code);
  const shell::Routine* routine = app.routines.Find(name);
  // A fatal assertion returns from here, so a null routine is never called.
  ASSERT_NE(routine, nullptr) << name << " is not registered";
  (*routine)(app);
}

// With items = 2 the list is 101 "ITEM 1" and 102 "ITEM 2"; zero gives empty inventories.
void ShopTest::MakeShop(const std::vector<std::string>& codes, int items) {
  std::vector<FieldValues> list;
  for (int i = 1; i <= items; ++i) {
    list.push_back(
        {{"PLU", Text(std::to_string(100 + i))}, {"PROD", Text("ITEM " + std::to_string(i))}});
  }
  MakeShop(codes, list);
}

void ShopTest::MakeShop(const std::vector<std::string>& codes,
                        const std::vector<FieldValues>& items) {
  // codes[0] is read below without a further check.
  ASSERT_FALSE(codes.empty());
  db::Workspace ws(*fs_, clock_);
  ASSERT_TRUE(data::CreateLocationList(ws).ok());
  ASSERT_TRUE(data::CreateConfiguration(ws, "TILLORA", true).ok());
  db::WorkArea& area = ws.Select(1);
  ASSERT_TRUE(area.Use(data::kLocationListFile).ok());
  // The first code goes into the record already current after Use, and only later codes append
  // one, so two codes need one AppendBlank.
  ASSERT_TRUE(area.Put("LOC", Value::Char(codes[0])).ok());
  for (size_t i = 1; i < codes.size(); ++i) {
    ASSERT_TRUE(area.AppendBlank().ok());
    ASSERT_TRUE(area.Put("LOC", Value::Char(codes[i])).ok());
  }
  ASSERT_TRUE(area.Close().ok());
  ASSERT_TRUE(area.Use(data::kConfigFile).ok());
  ASSERT_TRUE(area.Put("LOC", Value::Char(codes[0])).ok());
  ASSERT_TRUE(area.Close().ok());
  for (const std::string& code : codes) {
    ASSERT_TRUE(data::MKDBF(ws, "INV", code + "INV").ok());
    // Items are appended with no index attached, so the indexes have to be rebuilt after the last
    // of them. AppendRecord works in area 1 too, which is why the area was closed above.
    for (const FieldValues& item : items) AppendRecord(ws, code + "INV", item);
    ASSERT_TRUE(data::RebuildLocationIndexes(ws, code).ok());
  }
}

void ShopTest::AddItem(const std::string& code, const FieldValues& fields) {
  auto files = data::LocationFiles::For(code);
  ASSERT_TRUE(files.ok());
  db::Workspace ws(*fs_, clock_);
  AppendRecord(ws, files->table, fields,
               {files->name_index, files->code_index, files->alpha_index});
}

void ShopTest::AddItem(const std::string& code, const std::string& plu, const std::string& prod) {
  AddItem(code, {{"PLU", Text(plu)}, {"PROD", Text(prod)}});
}

std::vector<TableRow> ShopTest::Records(const std::string& table) {
  db::Workspace ws(*fs_, clock_);
  return ReadTable(ws, table);
}

uint32_t ShopTest::RecordCount(const std::string& table) {
  db::Workspace ws(*fs_, clock_);
  return CountRecords(ws, table);
}

Value ShopTest::ConfigField(int n, const std::string& field) {
  std::vector<TableRow> rows = Records(std::string(data::kConfigFile));
  // The test for n < 1 comes first, as a negative n cast to size_t would become huge. Record 1 is
  // rows[0], and records marked deleted are counted as well.
  if (n < 1 || static_cast<size_t>(n) > rows.size()) {
    ADD_FAILURE() << "tillora.cfg has no record " << n;
    return Value();
  }
  // Looked up with find, since operator[] would add an unknown field with an empty value and hide
  // a misspelt name.
  auto it = rows[n - 1].fields.find(field);
  if (it == rows[n - 1].fields.end()) {
    ADD_FAILURE() << "tillora.cfg has no field " << field;
    return Value();
  }
  return it->second;
}

void ShopTest::SetConfigField(const std::string& field, const Value& value) {
  db::Workspace ws(*fs_, clock_);
  db::WorkArea& area = ws.Select(1);
  ASSERT_TRUE(area.Use(data::kConfigFile).ok());
  // The value goes into each record ForEach visits, not only into the current location's.
  ASSERT_TRUE(area.ForEach(nullptr, [&](db::WorkArea& a) { return a.Put(field, value); }).ok());
  ASSERT_TRUE(area.Close().ok());
}

void ShopTest::QuitFromBar() {
  term_.Key(con::keys::kEscape).Key(con::keys::kEnter);
}

// Searches row by row, so text that runs over the end of a row is not found.
bool ShopTest::ScreenHas(const std::string& text) const {
  for (int r = 0; r < con::ScreenBuffer::kRows; ++r) {
    if (Row(r).find(text) != std::string::npos) return true;
  }
  return false;
}

bool ShopTest::SnapHas(size_t snap, const std::string& text) const {
  for (int r = 0; r < con::ScreenBuffer::kRows; ++r) {
    if (SnapRow(snap, r).find(text) != std::string::npos) return true;
  }
  return false;
}

const std::string& ShopTest::InstalledHelpFolder() {
  // Copied once per test: copy_file throws when its target already exists, and each NewApp asks
  // for this folder.
  if (!help_installed_) {
    for (const char* f : {"HELP.DBF", "HELP.DBT", "HELP.NTX"}) {
      std::filesystem::copy_file(std::string(TILLORA_HELP_DIR) + "/" + f, installed_.file(f));
    }
    help_installed_ = true;
  }
  return installed_.path();
}

bool ShopTest::FileExists(const std::string& name) const {
  return std::filesystem::exists(dir_.file(name));
}

}  // namespace tillora::testing
