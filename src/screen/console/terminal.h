// What the console needs from a terminal: show the cell buffer, read keys.
// The ncurses terminal and the headless test terminal implement it.
#pragma once

#include <cstdint>
#include <optional>

#include "screen/console/key.h"
#include "screen/console/screen_buffer.h"

namespace tillora::con {

struct CursorState {
  bool visible = false;
  int row = 0;
  int col = 0;
  bool operator==(const CursorState&) const = default;
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the buffer; sends only cells that differ from what is shown.
  virtual void Render(const ScreenBuffer& screen, const CursorState& cursor) = 0;
  // Waits up to `timeout_ms` (negative: for ever) for a key; nullopt on time-out.
  virtual std::optional<Key> ReadKey(int64_t timeout_ms) = 0;
  virtual void Bell() = 0;
  // True when the display shows colours (the "colour adapter").
  virtual bool IsColour() const = 0;
};

}  // namespace tillora::con
