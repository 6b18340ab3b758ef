// The only file of the program that talks to ncurses.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1  // no stdscr shorthands such as erase() clashing with members

#include "screen/terminal/ncurses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <set>

#include <ncurses.h>
#include <term.h>  // setupterm()
// term.h names every terminfo capability as a macro; these clash with C++ names.
#undef bell
#undef columns
#undef lines

#include "platform/cp437.h"

// ncurses' OK macro would hide Status::OK().
constexpr int kCursesOk = OK;
#undef OK

namespace tillora::term {
namespace {

using con::ScreenBuffer;

NcursesTerminal* g_active = nullptr;

void RestoreActiveAtExit() {
  if (g_active != nullptr) g_active->Restore();
}

bool CodesetIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// Only the character type is taken from the environment: ncursesw needs it,
// while a local LC_NUMERIC would turn the decimal points of formatted numbers
// (into tables and printouts) into commas.
Status SelectUtf8CharacterType() {
  if (std::setlocale(LC_CTYPE, "") != nullptr && CodesetIsUtf8()) return Status::OK();
  if (std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && CodesetIsUtf8()) return Status::OK();
  return Status::NotFound("no UTF-8 locale is available for the screen (C.UTF-8 is missing)");
}

// The terminfo string `name`, or "" when the terminal has none.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
  return value;
}

// A full-screen program needs a terminal that can put the cursor anywhere
// (terminfo's cup); on any other it would run blind. Decided from the
// terminfo entry alone, before the terminal is touched, so that a refusal
// leaves it as it was.
Status CheckFullScreen(const std::string& type, int fd) {
  const std::string needed = "a full-screen terminal is needed (";
  if (type.empty()) return Status::InvalidArgument(needed + "TERM is not set)");
  int lookup = 0;
  if (setupterm(type.c_str(), fd, &lookup) != kCursesOk) {
    return Status::NotFound(needed + "TERM=" + type + " is not a known terminal)");
  }
  const bool addressable = !Capability("cup").empty();
  del_curterm(cur_term);
  if (!addressable) {
    return Status::InvalidArgument(needed + "TERM=" + type + " cannot move the cursor)");
  }
  return Status::OK();
}

// Words of `text` in lines of at most `width` columns.
std::vector<std::string> Wrap(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    while (static_cast<int>(line.size()) > width && width > 0) {
      lines.push_back(line.substr(0, width));
      line.erase(0, width);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

std::string TooSmallMessage(int cols, int rows) {
  return "Please make this window at least " + std::to_string(ScreenBuffer::kCols) +
         " columns by " + std::to_string(ScreenBuffer::kRows) + " rows (now " +
         std::to_string(cols) + " x " + std::to_string(rows) + ")";
}

Result<std::unique_ptr<NcursesTerminal>> NcursesTerminal::Open(Clock& clock,
                                                               const NcursesOptions& options) {
  if (g_active != nullptr) return Status::Busy("the terminal is already in use");
  if (!isatty(options.input_fd) || !isatty(options.output_fd)) {
    return Status::InvalidArgument("the program must be run in a terminal");
  }
  const char* env_type = std::getenv("TERM");
  const std::string type =
      !options.terminal_type.empty() ? options.terminal_type : (env_type ? env_type : "");
  TILLORA_RETURN_IF_ERROR(CheckFullScreen(type, options.output_fd));
  TILLORA_RETURN_IF_ERROR(SelectUtf8CharacterType());

  std::unique_ptr<NcursesTerminal> term(new NcursesTerminal(clock, options));
  TILLORA_RETURN_IF_ERROR(term->raw_.Save(options.input_fd));
  // Before newterm(): ncurses installs handlers of its own only where it finds
  // none, and its SIGINT/SIGTERM handlers would end the program at once.
  auto signals = SignalWatch::Install();
  if (!signals.ok()) return signals.status();
  term->signals_ = std::move(*signals);

  int out_fd = dup(options.output_fd);
  int in_fd = dup(options.input_fd);
  if (out_fd >= 0) term->out_ = fdopen(out_fd, "w");
  if (in_fd >= 0) term->in_ = fdopen(in_fd, "r");
  if (term->out_ == nullptr || term->in_ == nullptr) {
    Status status = Status::FromErrno(errno, "terminal");
    if (term->out_ == nullptr && out_fd >= 0) close(out_fd);
    if (term->in_ == nullptr && in_fd >= 0) close(in_fd);
    return status;
  }
  // The type is known by now: newterm() would leak what it set up for one
  // that is not.
  term->screen_ = newterm(type.c_str(), term->out_, term->in_);
  if (term->screen_ == nullptr) return Status::IOError("the terminal could not be set up");
  g_active = term.get();
  static const bool at_exit_registered = std::atexit(RestoreActiveAtExit) == 0;
  (void)at_exit_registered;

  typeahead(-1);  // never cut an update short to look at the keyboard
  noecho();
  if (has_colors() && start_color() == kCursesOk) {
    use_default_colors();  // pair 0, outside the 80 x 25 screen, is the terminal's own
    term->depth_ = DepthFor(true, COLORS, COLOR_PAIRS);
    term->pair_limit_ = std::min(COLOR_PAIRS, 257);
  }
  for (int attr = 0; attr < 256; ++attr) {
    CellStyle style = StyleOf(static_cast<uint8_t>(attr), term->depth_);
    Look& look = term->looks_[attr];
    look.attrs = (style.bold ? A_BOLD : A_NORMAL) | (style.reverse ? A_REVERSE : A_NORMAL);
    if (style.fg >= 0) look.combo = style.fg * 16 + style.bg;
  }
  term->pair_of_combo_.assign(256, 0);
  term->combo_of_pair_.assign(std::max(term->pair_limit_, 1), -1);

  term->raw_.Enter();
  def_prog_mode();  // what ncurses puts back when it resumes after endwin()
  term->leave_bytes_ = Capability("sgr0") + Capability("cnorm") + Capability("rmcup");
  SignalWatch::ArmCrashRestore(options.output_fd, term->raw_.saved(), term->leave_bytes_);
  term->too_small_ = LINES < ScreenBuffer::kRows || COLS < ScreenBuffer::kCols;
  if (term->too_small_) term->DrawTooSmall();  // from the start, not only after a resize
  return term;
}

NcursesTerminal::NcursesTerminal(Clock& clock, const NcursesOptions& options)
    : clock_(clock), options_(options) {}

NcursesTerminal::~NcursesTerminal() {
  Restore();
  if (screen_ != nullptr) delscreen(screen_);
  if (out_ != nullptr) std::fclose(out_);
  if (in_ != nullptr) std::fclose(in_);
  if (g_active == this) g_active = nullptr;
}

void NcursesTerminal::Restore() {
  if (restored_) return;
  restored_ = true;
  if (screen_ == nullptr) return;  // Open() failed before ncurses started
  SignalWatch::DisarmCrashRestore();
  curs_set(1);
  endwin();
  raw_.Leave();
}

void NcursesTerminal::Render(const con::ScreenBuffer& screen, const con::CursorState& cursor) {
  if (restored_) return;
  frame_ = screen;
  cursor_ = cursor;
  HandleSignals(false);
  if (!too_small_) Draw();
}

void NcursesTerminal::Draw() {
  bool changed = false;
  for (int row = 0; row < ScreenBuffer::kRows; ++row) {
    for (int col = 0; col < ScreenBuffer::kCols; ++col) {
      const con::Cell& cell = frame_.at(row, col);
      if (shown_valid_ && shown_.at(row, col) == cell) continue;
      PutCell(row, col, cell);
      changed = true;
    }
  }
  if (changed) {
    shown_ = frame_;
    shown_valid_ = true;
  }
  if (!cursor_valid_ || cursor_.visible != shown_cursor_.visible) {
    curs_set(cursor_.visible ? 1 : 0);
    leaveok(stdscr, cursor_.visible ? FALSE : TRUE);
    changed = true;
  }
  if (cursor_.visible && (!cursor_valid_ || cursor_ != shown_cursor_ || changed)) {
    wmove(stdscr, cursor_.row, cursor_.col);
    changed = true;
  }
  shown_cursor_ = cursor_;
  cursor_valid_ = true;
  if (changed) {
    wnoutrefresh(stdscr);
    doupdate();
  }
}

void NcursesTerminal::PutCell(int row, int col, const con::Cell& cell) {
  const Look& look = looks_[cell.attr];
  wchar_t text[2] = {static_cast<wchar_t>(GlyphOf(cell.ch)), L'\0'};
  cchar_t wide;
  short pair = look.combo < 0 ? 0 : PairFor(look.combo);
  setcchar(&wide, text, static_cast<attr_t>(look.attrs), pair, nullptr);
  // The bottom-right cell of a window exactly 80 x 25 reports an error (the
  // cursor cannot move past it) but is drawn.
  mvwadd_wch(stdscr, row, col, &wide);
}

short NcursesTerminal::PairFor(int combo) {
  short pair = pair_of_combo_[combo];
  if (pair != 0) return pair;
  if (next_pair_ >= pair_limit_) return RecyclePair(combo);
  return DefinePair(static_cast<short>(next_pair_++), combo);
}

short NcursesTerminal::DefinePair(short pair, int combo) {
  init_pair(pair, static_cast<short>(combo / 16), static_cast<short>(combo % 16));
  combo_of_pair_[pair] = combo;
  pair_of_combo_[combo] = pair;
  return pair;
}

// All pairs are taken (an 8-colour terminal has 63 for 64 combinations): one
// whose colours the frame being drawn does not use is given the new ones.
short NcursesTerminal::RecyclePair(int combo) {
  std::set<int> in_use;
  for (int row = 0; row < ScreenBuffer::kRows; ++row) {
    for (int col = 0; col < ScreenBuffer::kCols; ++col) {
      in_use.insert(looks_[frame_.at(row, col).attr].combo);
    }
  }
  for (int candidate = 1; candidate < pair_limit_; ++candidate) {
    int old = combo_of_pair_[candidate];
    if (in_use.count(old) != 0) continue;
    pair_of_combo_[old] = 0;
    return DefinePair(static_cast<short>(candidate), combo);
  }
  return 0;  // every pair is on the screen: the terminal's own colours
}

void NcursesTerminal::DrawTooSmall() {
  werase(stdscr);
  std::vector<std::string> lines = Wrap(TooSmallMessage(COLS, LINES), COLS);
  int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
  for (size_t i = 0; i < lines.size() && top + static_cast<int>(i) < LINES; ++i) {
    int left = std::max(0, (COLS - static_cast<int>(lines[i].size())) / 2);
    mvwaddnstr(stdscr, top + static_cast<int>(i), left, lines[i].c_str(), COLS - left);
  }
  curs_set(0);
  leaveok(stdscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
}

void NcursesTerminal::Repaint() {
  werase(stdscr);
  clearok(curscr, TRUE);
  shown_valid_ = false;
  cursor_valid_ = false;
  if (too_small_) {
    DrawTooSmall();
  } else {
    Draw();
  }
}

void NcursesTerminal::Resize() {
  winsize size{};
  if (ioctl(options_.output_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  too_small_ = LINES < ScreenBuffer::kRows || COLS < ScreenBuffer::kCols;
  Repaint();
}

void NcursesTerminal::Suspend() {
  SignalWatch::DisarmCrashRestore();
  curs_set(1);
  endwin();
  raw_.Leave();
  signals_->StopProcess();
}

void NcursesTerminal::Resume() {
  raw_.Enter();
  SignalWatch::ArmCrashRestore(options_.output_fd, raw_.saved(), leave_bytes_);
  Resize();  // the window may have changed meanwhile; repaints in any case
}

void NcursesTerminal::HandleSignals(bool allow_terminate) {
  SignalEvents events = signals_->Take();
  if (events.terminate != 0) pending_terminate_ = events.terminate;
  if (events.stop && !terminating_) {
    Suspend();
    SignalEvents later = signals_->Take();  // its SIGCONT is handled here
    if (later.terminate != 0) pending_terminate_ = later.terminate;
    events.resume = true;
  }
  if (events.resume) {
    Resume();
  } else if (events.resize) {
    Resize();
  }
  if (allow_terminate && pending_terminate_ != 0 && !terminating_) Terminate();
}

void NcursesTerminal::Terminate() {
  int signal = pending_terminate_;
  terminating_ = true;
  if (on_terminate_) on_terminate_(signal);
  Restore();
  std::exit(128 + signal);
}

void NcursesTerminal::Bell() {
  if (!restored_) beep();
}

std::optional<con::Key> NcursesTerminal::ReadKey(int64_t timeout_ms) {
  if (restored_ || terminating_) return con::Key{con::keys::kEscape, false};
  const int64_t start = clock_.MonotonicMillis();
  for (bool first = true;; first = false) {
    HandleSignals(true);
    if (terminating_) return con::Key{con::keys::kEscape, false};
    while (auto event = decoder_.Next()) {
      if (event->refused) {
        Bell();
      } else if (!too_small_) {  // keys typed while the window is too small are dropped
        return event->key;
      }
    }
    int64_t now = clock_.MonotonicMillis();
    int64_t escape_due = last_byte_ms_ + KeyDecoder::kEscapeTimeoutMs;
    if (decoder_.pending() && now >= escape_due) {
      decoder_.Timeout();
      continue;
    }
    int64_t wait = timeout_ms < 0 ? -1 : std::max<int64_t>(0, start + timeout_ms - now);
    if (wait == 0 && !first) return std::nullopt;
    if (decoder_.pending() && (wait < 0 || escape_due - now < wait)) wait = escape_due - now;
    WaitForInput(wait);
  }
}

void NcursesTerminal::WaitForInput(int64_t wait_ms) {
  pollfd fds[2] = {{options_.input_fd, POLLIN, 0}, {signals_->wake_fd(), POLLIN, 0}};
  int timeout = wait_ms < 0 ? -1 : static_cast<int>(std::min<int64_t>(wait_ms, INT_MAX));
  if (poll(fds, 2, timeout) <= 0) return;  // time-out, or a signal: the caller looks again
  if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) return;
  uint8_t bytes[256];
  ssize_t got = read(options_.input_fd, bytes, sizeof bytes);
  if (got > 0) {
    for (ssize_t i = 0; i < got; ++i) decoder_.Add(bytes[i]);
    last_byte_ms_ = clock_.MonotonicMillis();
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
    pending_terminate_ = SIGHUP;  // the keyboard is gone: end as on a hang-up
  }
}

}  // namespace tillora::term
