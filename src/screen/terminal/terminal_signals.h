// Signals that concern the terminal, turned into events for the key wait.
//
// The handlers only note the signal and write a byte to a pipe whose read end
// the key wait polls beside the keyboard (the self-pipe), so a wait blocked in
// poll() wakes at once. Everything else, closing tables included, happens in
// the key wait, outside any handler.
//
// The crash handlers (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) are the one
// exception: when armed they put the terminal modes back and write the bytes
// that leave full-screen mode (both async-signal-safe), then let the handler
// that was there before take the signal.
#pragma once

#include <termios.h>

#include <memory>
#include <string_view>

#include "platform/status.h"

namespace tillora::term {

struct SignalEvents {
  int terminate = 0;    // SIGTERM, SIGHUP or SIGINT (the latest): the program must end
  bool resize = false;  // SIGWINCH: the window changed size
  bool stop = false;    // SIGTSTP: leave the terminal, then stop
  bool resume = false;  // SIGCONT: raw mode and the whole screen must be set up again
};

class SignalWatch {
 public:
  // Installs the handlers, SA_RESTART so that no other system call sees EINTR.
  // One watch at a time per process.
  static Result<std::unique_ptr<SignalWatch>> Install();
  // Puts back the handlers found at Install() and disarms the crash restore.
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Readable when a signal arrived since the last Take().
  int wake_fd() const { return read_fd_; }
  // The signals since the last call; empties the pipe.
  SignalEvents Take();
  // Stops the process as SIGTSTP does by default; returns once it is continued.
  void StopProcess();

  // What the crash handlers restore: `modes` on `tty_fd`, then `bytes` written
  // to it (at most 255 are kept). Re-arming replaces the previous setting.
  static void ArmCrashRestore(int tty_fd, const termios& modes, std::string_view bytes);
  static void DisarmCrashRestore();

 private:
  SignalWatch(int read_fd, int write_fd) : read_fd_(read_fd), write_fd_(write_fd) {}

  int read_fd_;
  int write_fd_;
};

}  // namespace tillora::term
