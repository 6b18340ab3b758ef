// Runs the whole program on the headless terminal in a fresh data folder.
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
#include "support/temp_dir.h"

namespace tillora::testing {

// `glyph` (UTF-8) n times.
std::string Repeat(const std::string& glyph, int n);

// The settings of a machine with the installed settings file.
shell::Settings TestSettings();

class ShellTest : public ::testing::Test {
 protected:
  ShellTest();

  // A new App over the data folder, with every routine registered. A previous
  // App is destroyed first (as when the program is started again).
  shell::App& NewApp(shell::Settings settings = TestSettings());
  // NewApp, then the main procedure; returns its exit status.
  int RunProgram(shell::Settings settings = TestSettings());

  // A ready location: tilloc.dbf with `codes` (the first one current in
  // tillora.cfg), each with an inventory of `items` items and its indexes.
  void MakeShop(const std::vector<std::string>& codes = {"SL1"}, int items = 3);
  // Appends an item to a location's inventory (indexes kept current).
  void AddItem(const std::string& code, const std::string& plu, const std::string& prod);

  // Configuration values of record `n` (from 1).
  db::Value ConfigField(int n, const std::string& field);
  void SetConfigField(const std::string& field, const db::Value& value);
  uint32_t RecordCount(const std::string& table);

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

  TempDir dir_;
  ScopedChdir cd_{dir_.path()};
  VirtualClock clock_{Date::FromYmd(2026, 12, 20)};
  std::unique_ptr<FileSystem> fs_ = NewPosixFileSystem();
  term::HeadlessTerminal term_{clock_};
  std::unique_ptr<shell::App> app_;
};

}  // namespace tillora::testing
