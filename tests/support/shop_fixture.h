// A shop in a fresh data folder, run on the headless terminal: the whole
// program from start-up, or one routine with a location already chosen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/engine/workspace.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "screen/terminal/headless_terminal.h"
#include "shell/app.h"
#include "support/tables.h"
#include "support/temp_dir.h"

namespace tillora::testing {

// `glyph` (UTF-8) n times.
std::string Repeat(const std::string& glyph, int n);

// The settings of a machine with the installed settings file.
shell::Settings TestSettings();

class ShopTest : public ::testing::Test {
 protected:
  ShopTest();

  // A new App over the data folder, with every routine registered. A previous
  // App is destroyed first (as when the program is started again).
  shell::App& NewApp(shell::Settings settings = TestSettings());
  // NewApp, then the main procedure; returns its exit status.
  int RunProgram(shell::Settings settings = TestSettings());
  // NewApp with the console set up as start-up leaves it and `code` the
  // current location (numeric code order, level 3, no title box or sign-in),
  // the bar's frame drawn; the shop must exist.
  shell::App& AppAt(const std::string& code = "SL1");
  // AppAt, then the routine registered under `name` (the test fails when none
  // is), as a menu choice runs it.
  void RunRoutine(const std::string& name, const std::string& code = "SL1");

  // A ready shop: tilloc.dbf with `codes` (the first one current in
  // tillora.cfg), each location's inventory with `items` ("ITEM 1" coded
  // "101", "ITEM 2" coded "102", ...) and its three indexes.
  void MakeShop(const std::vector<std::string>& codes = {"SL1"}, int items = 3);
  // The same with the items given field by field (every location the same).
  void MakeShop(const std::vector<std::string>& codes, const std::vector<FieldValues>& items);
  // Appends an item to a location's inventory (its indexes kept current).
  void AddItem(const std::string& code, const FieldValues& fields);
  void AddItem(const std::string& code, const std::string& plu, const std::string& prod);

  // Every record of a table in natural order; a table that cannot be opened
  // fails the test.
  std::vector<TableRow> Records(const std::string& table);
  uint32_t RecordCount(const std::string& table);
  // Configuration values of record `n` (from 1); fails the test when there is
  // no such record.
  db::Value ConfigField(int n, const std::string& field);
  void SetConfigField(const std::string& field, const db::Value& value);

  // Keys that leave the program from the bar: Escape opens Exit, Enter takes
  // " Yes  ".
  void QuitFromBar();

  // The last rendered screen row as UTF-8, and a part of it.
  std::string Row(int row) const { return term_.frame().RowText(row); }
  std::string At(int row, int col, int width) const {
    return term_.frame().TextAt(row, col, width);
  }
  uint8_t AttrAt(int row, int col) const { return term_.frame().at(row, col).attr; }
  // Text of a snapshot row.
  std::string SnapRow(size_t snap, int row) const {
    return term_.snapshots().at(snap).RowText(row);
  }
  bool ScreenHas(const std::string& text) const;
  bool SnapHas(size_t snap, const std::string& text) const;
  bool FileExists(const std::string& name) const;

  // The folder the program finds its installed help table in: a copy of the
  // one the build made, private to the test (test programs run side by side,
  // and a table is opened exclusively).
  const std::string& InstalledHelpFolder();

  TempDir dir_;
  ScopedChdir cd_{dir_.path()};
  VirtualClock clock_{Date::FromYmd(2026, 12, 20)};
  std::unique_ptr<FileSystem> fs_ = NewPosixFileSystem();
  term::HeadlessTerminal term_{clock_};
  std::unique_ptr<shell::App> app_;

 private:
  TempDir installed_;
  bool help_installed_ = false;
};

}  // namespace tillora::testing
