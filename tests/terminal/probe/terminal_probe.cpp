// A small full-screen program on the real terminal, driven by the tests in tmux.
//
// Screen: a single-line box with ▒ inside at rows 1-3, █ and the arrow glyphs
// on row 1, all 256 code page 437 glyphs on rows 5-8 (64 a row), yellow on blue
// text on row 10 and bright white on bright red on row 11, and on row 20 the
// last key read: "key <count>: <code>" with " nav" when it came from a
// navigation key. The cursor is shown at row 20, column 40.
// Keys: q ends normally, x calls exit(3) without cleaning up, a aborts.
// On SIGTERM, SIGHUP or SIGINT it writes "terminated" in the current folder
// with the signal and the terminal modes after the restore, then exits.
//
// With --as-job it runs itself the way a job-control shell runs a command: as
// a child in a foreground process group of its own, whose pid it writes to
// "job.pid". Only then can SIGTSTP stop it: a process group with no parent in
// its session is orphaned, and the kernel discards stop signals sent to it.
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "screen/terminal/ncurses_terminal.h"

namespace {

using tillora::Cp437;
using tillora::con::ScreenBuffer;

void DrawStatic(ScreenBuffer& screen) {
  screen.Text(0, 0, "terminal probe", 0x07);
  screen.Text(1, 0, Cp437("┌─┐"), 0x07);
  screen.Text(2, 0, Cp437("│▒│"), 0x07);
  screen.Text(3, 0, Cp437("└─┘"), 0x07);
  screen.Text(1, 10, Cp437("█"), 0x07);
  screen.Text(1, 12, "\x18\x19\x1A\x1B", 0x07);
  for (int b = 0; b < 256; ++b) screen.Put(5 + b / 64, b % 64, static_cast<uint8_t>(b), 0x07);
  screen.Text(10, 0, "yellow on blue", 0x1E);
  screen.Text(11, 0, "white on red", 0xCF);
}

void WriteTerminated(int signal) {
  termios modes{};
  tcgetattr(STDIN_FILENO, &modes);
  std::FILE* file = std::fopen("terminated", "w");
  if (file == nullptr) return;
  std::fprintf(file, "signal=%d icanon=%d echo=%d isig=%d\n", signal, (modes.c_lflag & ICANON) != 0,
               (modes.c_lflag & ECHO) != 0, (modes.c_lflag & ISIG) != 0);
  std::fclose(file);
}

int RunAsJob(char* self) {
  pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    signal(SIGTTOU, SIG_IGN);  // taking the foreground from the background
    setpgid(0, 0);
    tcsetpgrp(STDIN_FILENO, getpid());
    signal(SIGTTOU, SIG_DFL);
    execl(self, self, static_cast<char*>(nullptr));
    _exit(127);
  }
  setpgid(child, child);
  // On a hang-up this process waits for the job to end, as a shell does,
  // rather than leave it orphaned while it exits.
  signal(SIGHUP, SIG_IGN);
  if (std::FILE* file = std::fopen("job.pid", "w")) {
    std::fprintf(file, "%d\n", static_cast<int>(child));
    std::fclose(file);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--as-job") return RunAsJob(argv[0]);

  tillora::SystemClock clock;
  auto opened = tillora::term::NcursesTerminal::Open(clock);
  if (!opened.ok()) {
    std::fprintf(stderr, "%s\n", opened.status().ToString().c_str());
    return 2;
  }
  tillora::term::NcursesTerminal& term = **opened;
  term.set_on_terminate([&term](int signal) {
    term.Restore();
    WriteTerminated(signal);
    std::exit(128 + signal);
  });

  ScreenBuffer screen;
  DrawStatic(screen);
  tillora::con::CursorState cursor{true, 20, 40};
  int count = 0;
  for (;;) {
    term.Render(screen, cursor);
    auto key = term.ReadKey(-1);
    if (!key) continue;
    if (key->code == 'q') return 0;
    if (key->code == 'x') std::exit(3);
    if (key->code == 'a') std::abort();
    std::string text = "key " + std::to_string(++count) + ": " + std::to_string(key->code) +
                       (key->nav ? " nav" : "");
    screen.Fill(20, 0, 20, 39, ' ', 0x07);
    screen.Text(20, 0, text, 0x07);
  }
}
