// The keyboard side of the terminal: raw input mode and getting back out of it.
#pragma once

#include <termios.h>

#include "platform/status.h"

namespace tillora::term {

// Raw input on a terminal: bytes arrive as typed, one at a time, with no echo,
// no line editing, no signals from Ctrl-C, Ctrl-Z or Ctrl-\ and no flow
// control, so that Ctrl-C, Ctrl-S and Ctrl-Q are keys; CR and LF stay apart
// (Enter and Ctrl-Enter). Output processing is left as it was: ncurses relies
// on it.
class RawMode {
 public:
  // Remembers the modes of `fd` as they are now; fails when it is not a terminal.
  Status Save(int fd);
  // Switches to raw input (again after a suspension). REQUIRES: Save() succeeded.
  void Enter() const;
  // Puts back the modes Save() found.
  void Leave() const;

  const termios& saved() const { return saved_; }

 private:
  int fd_ = -1;
  termios saved_{};
};

}  // namespace tillora::term
