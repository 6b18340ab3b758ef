#include "utilities/text_viewer.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/video.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "utilities/line_reader.h"

namespace tillora::utilities {
namespace {

namespace keys = con::keys;

constexpr int kRows = 24;     // rows 0-23 show the file
constexpr int kWidth = 80;    // columns shown
constexpr int kStep = 5;      // columns a sideways move shifts
constexpr size_t kTail = 10;  // blanks after each line
// "←↑↓→   PgUp  -  PgDn  -  Home  -  End  -  ESC To Exit"
constexpr char kKeyLine[] = "\x1B\x18\x19\x1A   PgUp  -  PgDn  -  Home  -  End  -  ESC To Exit";

class Viewer {
 public:
  Viewer(shell::App& app, File& file, uint8_t attr) : app_(app), reader_(file), attr_(attr) {}

  // Runs the key loop until Escape. A failed read ends it.
  Status Run() {
    TILLORA_RETURN_IF_ERROR(SayAll());
    con::Console::ReadingScope reading(app_.con, "RF_KEY");
    for (;;) {
      switch (app_.con.WaitKey().code) {
        case keys::kEscape:
          return Status::OK();
        case keys::kUp:
          TILLORA_RETURN_IF_ERROR(ScrollUp());
          break;
        case keys::kDown:
          TILLORA_RETURN_IF_ERROR(ScrollDown(1));
          break;
        case keys::kPgDn:
          TILLORA_RETURN_IF_ERROR(ScrollDown(kRows));
          break;
        case keys::kPgUp:
          TILLORA_RETURN_IF_ERROR(PageBack());
          break;
        case keys::kHome:
          reader_.Top();
          reader_.set_eof(false);
          TILLORA_RETURN_IF_ERROR(SayAll());
          break;
        case keys::kEnd:
          TILLORA_RETURN_IF_ERROR(LastPage());
          break;
        case keys::kRight:
          if (Longest() >= offset_ + kWidth) {
            offset_ += kStep;
            Resay();
          }
          break;
        case keys::kLeft:
          if (offset_ > 1) {
            offset_ = std::max(1, offset_ - kStep);
            Resay();
          }
          break;
        default:
          break;
      }
    }
  }

 private:
  // RF_SAYALL: the page from the current position; rows after the end of the
  // file are blank.
  Status SayAll() {
    for (int r = 0; r < kRows; ++r) {
      starts_[r] = reader_.pos();
      if (reader_.eof()) {
        lines_[r].clear();
        continue;
      }
      auto line = reader_.GetLine();
      if (!line.ok()) return line.status();
      lines_[r] = std::move(line).value();
    }
    Resay();
    return Status::OK();
  }

  // RF_RESAY: the page again from the lines in memory.
  void Resay() {
    for (int r = 0; r < kRows; ++r) {
      std::string shown = lines_[r] + std::string(kTail, ' ');
      const size_t from = static_cast<size_t>(offset_ - 1);
      shown = from < shown.size() ? shown.substr(from, kWidth) : std::string();
      shown.resize(kWidth, ' ');
      ui::PRNT(app_.con, r, 0, shown, attr_);
    }
  }

  // RF_SCRLUP: one line back, unless the top line is the file's first.
  Status ScrollUp() {
    if (starts_[0] == 0) return Status::OK();
    const uint64_t dropped = starts_[kRows - 1];
    reader_.set_pos(starts_[0]);
    TILLORA_RETURN_IF_ERROR(reader_.GoBack());
    const uint64_t start = reader_.pos();
    reader_.set_eof(false);
    auto line = reader_.GetLine();
    if (!line.ok()) return line.status();
    std::rotate(lines_.rbegin(), lines_.rbegin() + 1, lines_.rend());
    std::rotate(starts_.rbegin(), starts_.rbegin() + 1, starts_.rend());
    lines_[0] = std::move(line).value();
    starts_[0] = start;
    // The next line down is the one that dropped off the bottom.
    reader_.set_pos(dropped);
    reader_.set_eof(false);
    Resay();
    return Status::OK();
  }

  // RF_SCRLDN(n): up to n lines forward, one at a time, until the end is read.
  Status ScrollDown(int n) {
    for (int i = 0; i < n && !reader_.eof(); ++i) {
      const uint64_t start = reader_.pos();
      auto line = reader_.GetLine();
      if (!line.ok()) return line.status();
      std::rotate(lines_.begin(), lines_.begin() + 1, lines_.end());
      std::rotate(starts_.begin(), starts_.begin() + 1, starts_.end());
      lines_[kRows - 1] = std::move(line).value();
      starts_[kRows - 1] = start;
    }
    Resay();
    return Status::OK();
  }

  // PgUp: from the top line, back one page (or to the start of the file).
  Status PageBack() {
    reader_.set_pos(starts_[0]);
    for (int i = 0; i < kRows && reader_.pos() > 0; ++i) TILLORA_RETURN_IF_ERROR(reader_.GoBack());
    reader_.set_eof(false);
    return SayAll();
  }

  // End: the page that ends with the file's last lines.
  Status LastPage() {
    if (reader_.eof()) return Status::OK();
    TILLORA_RETURN_IF_ERROR(reader_.Bottom());
    for (int i = 0; i < kRows && reader_.pos() > 0; ++i) TILLORA_RETURN_IF_ERROR(reader_.GoBack());
    TILLORA_RETURN_IF_ERROR(SayAll());
    reader_.set_eof(true);
    return Status::OK();
  }

  // The length of the longest line on the page with its added blanks.
  int Longest() const {
    size_t longest = 0;
    for (const std::string& line : lines_) longest = std::max(longest, line.size() + kTail);
    return static_cast<int>(std::min<size_t>(longest, 1u << 30));
  }

  shell::App& app_;
  LineReader reader_;
  uint8_t attr_;
  int offset_ = 1;  // the first column shown, from 1
  std::array<std::string, kRows> lines_;
  std::array<uint64_t, kRows> starts_{};
};

}  // namespace

void KFREAD(shell::App& app, std::string_view file) {
  con::Console::RoutineScope scope(app.con, "KFREAD");
  const std::string screen = app.con.screen().SaveRegion(0, 0, 24, 79);
  ui::CURSOFF(app.kit);
  auto opened = app.fs.Open(file, OpenMode::kRead, /*exclusive=*/false);
  if (!opened.ok()) {
    ui::MSG(app.kit, {"Error opening file : " + std::string(file)});
    return;
  }
  ui::C2(app.kit);
  app.con.Clear(24, 0, 24, 79);
  ui::CENTER(app.kit, 24, kKeyLine);
  if (app.kit.v.CM) {
    app.con.SetColour("RG+/B");
  } else {
    ui::C1(app.kit);
  }
  Viewer viewer(app, **opened, app.con.standard());
  Status s = viewer.Run();
  opened->reset();
  ui::CURSON(app.kit);
  ui::C1(app.kit);
  app.con.ClearScreen();
  app.con.screen().RestoreRegion(0, 0, 24, 79, screen);
  if (!s.ok()) shell::ShowFailure(app, s, "The File Could Not Be Read");
}

}  // namespace tillora::utilities
