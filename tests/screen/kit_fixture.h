// A dialog kit on the headless terminal, working in a fresh folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/engine/workspace.h"
#include "platform/file_system.h"
#include "screen/kit.h"
#include "screen/terminal/headless_terminal.h"
#include "support/temp_dir.h"

namespace tillora::ui {

class KitTest : public ::testing::Test {
 protected:
  // Every cell different, so that a cell restored wrongly shows.
  void FillPattern() {
    for (int r = 0; r < con::ScreenBuffer::kRows; ++r) {
      for (int c = 0; c < con::ScreenBuffer::kCols; ++c) {
        con_.screen().at(r, c) = con::Cell{static_cast<uint8_t>('!' + (r * 7 + c) % 90),
                                           static_cast<uint8_t>((r + c) % 0x80)};
      }
    }
  }
  // Text on the screen as the terminal last showed it (during a key wait).
  std::string Shown(int row, int col, int width) const {
    return term_.frame().TextAt(row, col, width);
  }
  uint8_t ShownAttr(int row, int col) const { return term_.frame().at(row, col).attr; }
  std::string Text(int row, int col, int width) const {
    return con_.screen().TextAt(row, col, width);
  }

  testing::TempDir dir_;
  testing::ScopedChdir in_dir_{dir_.path()};
  VirtualClock clock_{Date::FromYmd(1993, 5, 5)};
  term::HeadlessTerminal term_{clock_};
  con::Console con_{term_, clock_};
  std::unique_ptr<FileSystem> fs_ = NewPosixFileSystem();
  db::Workspace db_{*fs_, clock_};
  Kit kit_{con_, db_, *fs_};
};

}  // namespace tillora::ui
