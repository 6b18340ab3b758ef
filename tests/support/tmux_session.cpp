/*
 * Drives a program in a tmux pane by running one short tmux command per request. Keys, resizes,
 * screen captures and status queries all pass through Tmux, which starts the client with the
 * session's own socket name and collects its output. Nothing is pushed back from the pane, so the
 * waiting methods ask again at a fixed interval until the answer fits or the deadline passes. The
 * constructor must succeed before the other calls mean anything, and the destructor ends the
 * server.
 */
#include "support/tmux_session.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <thread>

extern char** environ;

namespace tillora::testing {
namespace {

constexpr const char* kSession = "main";
constexpr std::chrono::milliseconds kPollInterval{10};

// The test's environment with a UTF-8 locale and outside any tmux.
std::vector<std::string> TmuxEnvironment() {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    // The prefix "TMUX" also covers variables such as TMUX_PANE, and "LC_" covers every locale
    // category that could override LANG.
    if (text.starts_with("LANG=") || text.starts_with("LC_") || text.starts_with("TMUX")) continue;
    env.emplace_back(text);
  }
  env.emplace_back("LANG=C.UTF-8");
  env.emplace_back("LC_ALL=C.UTF-8");
  return env;
}

// The pointers lead into the given strings, so these must outlive the result and not be changed or
// moved. The final null is the end mark that posix_spawnp expects.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::string UniqueSocket() {
  static std::atomic<int> counter{0};
  std::random_device random;
  // The process id separates test programs running side by side, the counter separates sessions
  // within one, and the random part makes a clash with a leftover socket unlikely.
  return "tillora-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
         std::to_string(random() % 1000000);
}

// Columns [col, col + width) of a UTF-8 row, one column per code point; tmux
// leaves out blanks at the end of a row that were never written.
std::string Columns(const std::string& row, int col, int width) {
  std::string out;
  int column = -1;
  for (unsigned char c : row) {
    // Bytes of the form 10xxxxxx continue a code point and do not start a new column.
    if ((c & 0xC0) != 0x80) ++column;
    if (column >= col + width) break;
    if (column >= col) out.push_back(static_cast<char>(c));
  }
  // Pads to the full width: row "ab" with col 1 and width 3 gives "b" and two blanks. The max with
  // col covers a row that ends before col.
  for (int blank = std::max(column + 1, col); blank < col + width; ++blank) out.push_back(' ');
  return out;
}

// The exit status of a process that has ended but was not reaped. tmux 3.3 at
// times sees a pane's terminal close, marks the pane dead and never collects
// the status; the kernel keeps it in the zombie's /proc/<pid>/stat (field 52).
std::optional<int> ZombieExitStatus(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The process name stands in parentheses and may itself hold blanks or ')', so the split is made
  // at the last ')'. The first field after it is number 3, the state.
  size_t after_name = stat.rfind(')');
  if (after_name == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(after_name + 1));
  std::string field;
  for (int number = 3; fields >> field; ++number) {
    if (number == 3 && field != "Z") return std::nullopt;
    if (number == 52) {
      // The field is encoded as waitpid would give it: an exit with 3 reads 768, from which
      // WEXITSTATUS takes 3.
      int wait_status = std::stoi(field);
      if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
      if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

TmuxSession::TmuxSession(const std::string& binary, const std::string& folder,
                         const std::vector<std::string>& args, int cols, int rows)
    : socket_(UniqueSocket()) {
  // One tmux call: the options are set before the program can start (and end).
  const char* options[][2] = {
      {"default-terminal", "xterm-256color"}, {"status", "off"}, {"remain-on-exit", "on"}};
  std::vector<std::string> command = {"start-server"};
  for (const auto& option : options) {
    // A ";" as an argument of its own separates tmux commands; no shell is involved, so it needs
    // no quoting.
    command.insert(command.end(), {";", "set-option", "-g", option[0], option[1]});
  }
  command.insert(command.end(),
                 {";", "new-session", "-d", "-s", kSession, "-x", std::to_string(cols), "-y",
                  std::to_string(rows), "-c", folder, binary});
  command.insert(command.end(), args.begin(), args.end());
  if (!Tmux(command)) {
    error_ = "tmux could not start " + binary;
    return;
  }
  // Left empty when the start failed, which tells the destructor that there is no path to unlink.
  socket_path_ = Format("#{socket_path}");
}

TmuxSession::~TmuxSession() {
  Tmux({"kill-server"});
  if (!socket_path_.empty()) unlink(socket_path_.c_str());  // tmux leaves it behind
}

std::optional<std::string> TmuxSession::Tmux(const std::vector<std::string>& args) {
  // The empty configuration file keeps the user's own tmux settings out of the tests.
  std::vector<std::string> argv = {"tmux", "-u", "-L", socket_, "-f", "/dev/null"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = TmuxEnvironment();
  std::vector<char*> argv_pointers = Pointers(argv);
  std::vector<char*> env_pointers = Pointers(env);

  int out[2];
  // With O_CLOEXEC the child does not inherit the pipe's own descriptors; only the copy made on
  // its standard output stays open.
  if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  pid_t child = 0;
  int spawned =
      posix_spawnp(&child, "tmux", &actions, nullptr, argv_pointers.data(), env_pointers.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must close its write end, or the read loop below would never see the end of the
  // output.
  close(out[1]);
  std::string output;
  // Output is read to the end before waitpid, since a child blocked on a full pipe would never
  // exit.
  if (spawned == 0) {
    char buffer[4096];
    ssize_t got;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0) output.append(buffer, got);
  }
  close(out[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return output;
}

void TmuxSession::SendKeys(std::initializer_list<std::string> names) {
  std::vector<std::string> args = {"send-keys", "-t", kSession};
  args.insert(args.end(), names.begin(), names.end());
  Tmux(args);
}

void TmuxSession::SendText(const std::string& utf8) {
  // With -l the text "Enter" is typed as five letters instead of pressing the key.
  Tmux({"send-keys", "-t", kSession, "-l", utf8});
}

void TmuxSession::Resize(int cols, int rows) {
  Tmux({"resize-window", "-t", kSession, "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

std::vector<std::string> TmuxSession::Capture(bool attributes) {
  std::vector<std::string> args = {"capture-pane", "-p", "-N", "-t", kSession};
  if (attributes) args.push_back("-e");
  std::vector<std::string> rows;
  // A failed capture gives no rows, which TextAt turns into "".
  std::istringstream lines(Tmux(args).value_or(""));
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  return rows;
}

std::string TmuxSession::TextAt(int row, int col, int width) {
  std::vector<std::string> rows = Capture();
  if (row < 0 || row >= static_cast<int>(rows.size())) return "";
  return Columns(rows[row], col, width);
}

bool TmuxSession::WaitUntil(const std::function<bool()>& check,
                            std::chrono::milliseconds deadline) {
  auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    // Checked before the deadline is looked at, so even a zero deadline gets one try. The time a
    // check takes is not cut short.
    if (check()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

bool TmuxSession::WaitForText(int row, int col, const std::string& text,
                              std::chrono::milliseconds deadline) {
  int width = 0;
  // Counts code points, not bytes, to match the columns TextAt cuts out.
  for (unsigned char c : text) width += (c & 0xC0) != 0x80;
  return WaitUntil([&] { return TextAt(row, col, width) == text; }, deadline);
}

bool TmuxSession::WaitForExit(std::chrono::milliseconds deadline) {
  // tmux may see the terminal close before it has the exit status.
  return WaitUntil([&] { return ExitStatus().has_value(); }, deadline);
}

std::string TmuxSession::Format(const std::string& format) {
  // A failed query and an empty value both come back as "".
  std::string value = Tmux({"display-message", "-p", "-t", kSession, format}).value_or("");
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

bool TmuxSession::IsRunning() {
  // A failed query also gives false, so false alone does not prove that the program has ended.
  return Format("#{pane_dead}") == "0";
}

std::optional<int> TmuxSession::ExitStatus() {
  if (Format("#{pane_dead}") != "1") return std::nullopt;
  // The signal is asked for first: a program ended by signal 9 gives 137. If tmux has neither
  // value, the kernel's record is tried, and without that the status stays unknown.
  std::string signal = Format("#{pane_dead_signal}");
  if (!signal.empty() && signal != "0") return 128 + std::stoi(signal);
  std::string status = Format("#{pane_dead_status}");
  if (!status.empty()) return std::stoi(status);
  return ZombieExitStatus(pid());
}

int TmuxSession::pid() {
  std::string pid = Format("#{pane_pid}");
  return pid.empty() ? -1 : std::stoi(pid);
}

std::string TmuxSession::tty() {
  return Format("#{pane_tty}");
}

}  // namespace tillora::testing
