// A program run in a tmux pane, for end-to-end tests of the real terminal.
//
// Each session has a tmux server of its own (a unique -L socket), so tests can
// run in parallel. The pane is exactly 80 x 25 unless asked (no status line), TERM is
// xterm-256color and the locale C.UTF-8; the pane stays after the program ends
// so that its exit status can be read. The program runs on the real clock, so
// waits here poll against a real deadline: the only place tests take real time.
#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace tillora::testing {

class TmuxSession {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  static constexpr std::chrono::milliseconds kDeadline{10000};

  // Starts `binary` with `args` in `folder`, in a window of `cols` x `rows`;
  // see ok() and error().
  TmuxSession(const std::string& binary, const std::string& folder,
              const std::vector<std::string>& args = {}, int cols = kCols, int rows = kRows);
  // Kills the session's tmux server and whatever still runs in it.
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Keys by tmux name: "Up", "F1", "C-Right", "NPage", "Escape", "Enter", "q".
  void SendKeys(std::initializer_list<std::string> names);
  // Text typed as it stands (UTF-8).
  void SendText(const std::string& utf8);
  // Makes the window `cols` x `rows` (the program gets SIGWINCH).
  void Resize(int cols, int rows);

  // The pane as rows of UTF-8 text, trailing blanks kept; with `attributes`,
  // with the escape sequences of colours and attributes.
  std::vector<std::string> Capture(bool attributes = false);
  // `width` columns of a row from `col` (each glyph one column).
  std::string TextAt(int row, int col, int width);

  // Polls until `check` holds or `deadline` passes; its last answer.
  bool WaitUntil(const std::function<bool()>& check,
                 std::chrono::milliseconds deadline = kDeadline);
  // Polls until `text` stands at (row, col).
  bool WaitForText(int row, int col, const std::string& text,
                   std::chrono::milliseconds deadline = kDeadline);
  // Polls until the program has ended and its exit status is known.
  bool WaitForExit(std::chrono::milliseconds deadline = kDeadline);

  // A tmux format of the pane: "#{pane_pid}", "#{alternate_on}", "#{cursor_x}".
  std::string Format(const std::string& format);
  bool IsRunning();
  // The program's exit status once it has ended (128 + signal when a signal
  // ended it).
  std::optional<int> ExitStatus();
  int pid();
  // The pane's terminal device ("/dev/pts/3").
  std::string tty();

 private:
  // Runs tmux on this session's socket; its standard output, nullopt on failure.
  std::optional<std::string> Tmux(const std::vector<std::string>& args);

  std::string socket_;       // the -L name
  std::string socket_path_;  // where tmux made it
  std::string error_;
};

}  // namespace tillora::testing
