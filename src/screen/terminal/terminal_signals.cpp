/*
 * The handlers reach the watch through lock-free globals, since a signal handler gets no object to
 * work on. OnSignal sets its flag first and writes the wake byte second, while Take() empties the
 * pipe first and clears the flags second. With these opposite orders a signal landing between the
 * two steps costs at most one empty wake-up and is not lost. Install() saves the earlier handlers,
 * which the destructor and OnCrash put back.
 */
#include "screen/terminal/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace tillora::term {
namespace {

static_assert(std::atomic<int>::is_always_lock_free, "signal handlers need lock-free flags");

std::atomic<int> g_terminate{0};
std::atomic<int> g_resize{0};
std::atomic<int> g_stop{0};
std::atomic<int> g_resume{0};
std::atomic<int> g_wake_fd{-1};
std::atomic<bool> g_installed{false};

constexpr int kWatched[] = {SIGTERM, SIGHUP, SIGINT, SIGWINCH, SIGTSTP, SIGCONT};
constexpr int kCrashes[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kWatchedCount = sizeof(kWatched) / sizeof(kWatched[0]);
constexpr int kCrashCount = sizeof(kCrashes) / sizeof(kCrashes[0]);
struct sigaction g_previous_watched[kWatchedCount];
struct sigaction g_previous_crash[kCrashCount];

// The crash restore; written only while no crash handler can run on it
// (g_crash_armed is 0 while it changes).
std::atomic<int> g_crash_armed{0};
int g_crash_fd = -1;
termios g_crash_modes{};
char g_crash_bytes[256];
size_t g_crash_length = 0;

void OnSignal(int signal) {
  // write() may change errno, and the interrupted code may be about to read its own.
  int saved_errno = errno;
  switch (signal) {
    case SIGWINCH:
      g_resize.store(1);
      break;
    case SIGTSTP:
      g_stop.store(1);
      break;
    case SIGCONT:
      g_resume.store(1);
      break;
    default:
      g_terminate.store(signal);
      break;
  }
  int fd = g_wake_fd.load();
  if (fd >= 0) {
    char byte = 1;
    ssize_t ignored = write(fd, &byte, 1);  // a full pipe already wakes the wait
    (void)ignored;
  }
  errno = saved_errno;
}

void OnCrash(int signal, siginfo_t* info, void*) {
  // The exchange lets the restore run once per arming; a second crash signal arriving meanwhile
  // finds 0 and goes straight to the handover.
  if (g_crash_armed.exchange(0) != 0) {
    // TCSANOW does not wait for pending output, which could hang a dying process on a stalled
    // terminal.
    tcsetattr(g_crash_fd, TCSANOW, &g_crash_modes);
    ssize_t ignored = write(g_crash_fd, g_crash_bytes, g_crash_length);
    (void)ignored;
  }
  for (int i = 0; i < kCrashCount; ++i) {
    if (kCrashes[i] == signal) sigaction(signal, &g_previous_crash[i], nullptr);
  }
  // A fault repeats when the handler returns and reaches the previous handler
  // with its real cause; a signal that was sent or raised must be sent again.
  if (signal == SIGABRT || info == nullptr || info->si_code <= 0) raise(signal);
}

}  // namespace

Result<std::unique_ptr<SignalWatch>> SignalWatch::Install() {
  // Claims the one slot; the pipe failure below must release it, or later calls would keep
  // returning Busy.
  if (g_installed.exchange(true)) return Status::Busy("terminal signals are already watched");
  int fds[2];
  // O_NONBLOCK serves both ends: the read loop in Take() ends when the pipe is empty, and OnSignal
  // cannot hang when it is full.
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_installed.store(false);
    return Status::FromErrno(errno, "signal pipe");
  }
  g_terminate.store(0);
  g_resize.store(0);
  g_stop.store(0);
  g_resume.store(0);
  g_wake_fd.store(fds[1]);

  struct sigaction action {};
  action.sa_handler = OnSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kWatchedCount; ++i) {
    sigaction(kWatched[i], nullptr, &g_previous_watched[i]);
    // A stop signal ignored when the program started (nohup) stays ignored.
    bool ignored = g_previous_watched[i].sa_handler == SIG_IGN;
    if (ignored && (kWatched[i] == SIGHUP || kWatched[i] == SIGINT || kWatched[i] == SIGTERM)) {
      continue;
    }
    sigaction(kWatched[i], &action, nullptr);
  }

  struct sigaction crash {};
  crash.sa_sigaction = OnCrash;
  crash.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&crash.sa_mask);
  for (int i = 0; i < kCrashCount; ++i) sigaction(kCrashes[i], &crash, &g_previous_crash[i]);
  return std::unique_ptr<SignalWatch>(new SignalWatch(fds[0], fds[1]));
}

SignalWatch::~SignalWatch() {
  // The handlers go before the pipe: closing it first would let a late OnSignal write its byte
  // into whatever file next received that descriptor number.
  DisarmCrashRestore();
  for (int i = 0; i < kWatchedCount; ++i) sigaction(kWatched[i], &g_previous_watched[i], nullptr);
  for (int i = 0; i < kCrashCount; ++i) sigaction(kCrashes[i], &g_previous_crash[i], nullptr);
  g_wake_fd.store(-1);
  close(read_fd_);
  close(write_fd_);
  g_installed.store(false);
}

SignalEvents SignalWatch::Take() {
  char buffer[64];
  while (read(read_fd_, buffer, sizeof buffer) > 0) {
  }
  SignalEvents events;
  // Reading and clearing are one step, so a signal that arrives between a separate load and store
  // cannot be wiped out unseen.
  events.terminate = g_terminate.exchange(0);
  events.resize = g_resize.exchange(0) != 0;
  events.stop = g_stop.exchange(0) != 0;
  events.resume = g_resume.exchange(0) != 0;
  return events;
}

void SignalWatch::StopProcess() {
  struct sigaction stop_default {};
  stop_default.sa_handler = SIG_DFL;
  sigemptyset(&stop_default.sa_mask);
  struct sigaction ours {};
  // With OnSignal still in place the raise below would only set g_stop again, so the default
  // action is put in for the duration of the stop.
  sigaction(SIGTSTP, &stop_default, &ours);
  raise(SIGTSTP);  // the process stops here until SIGCONT
  sigaction(SIGTSTP, &ours, nullptr);
}

void SignalWatch::ArmCrashRestore(int tty_fd, const termios& modes, std::string_view bytes) {
  g_crash_armed.store(0);
  g_crash_fd = tty_fd;
  g_crash_modes = modes;
  g_crash_length = bytes.size() < sizeof g_crash_bytes ? bytes.size() : sizeof g_crash_bytes - 1;
  std::memcpy(g_crash_bytes, bytes.data(), g_crash_length);
  g_crash_armed.store(1);
}

void SignalWatch::DisarmCrashRestore() {
  g_crash_armed.store(0);
}

}  // namespace tillora::term
