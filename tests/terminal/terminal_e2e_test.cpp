// The real terminal as a user meets it: the probe program in tmux.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/cp437.h"
#include "screen/terminal/ncurses_terminal.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace tillora::testing {
namespace {

// The local modes of the pane's terminal, as the program left them.
std::optional<tcflag_t> LocalModes(const std::string& tty) {
  // O_NOCTTY keeps the pane's terminal from becoming the controlling terminal of the test, and
  // O_NONBLOCK keeps the open from waiting.
  int fd = open(tty.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  termios modes{};
  bool ok = tcgetattr(fd, &modes) == 0;
  close(fd);
  if (!ok) return std::nullopt;
  return modes.c_lflag;
}

bool Canonical(const std::string& tty) {
  auto modes = LocalModes(tty);
  // All three modes must be on here and all three off in Raw. A terminal restored halfway is
  // therefore neither, and one that can't be read is false for both, so a test has to ask for the
  // state it means.
  return modes && (*modes & (ICANON | ECHO | ISIG)) == (ICANON | ECHO | ISIG);
}

bool Raw(const std::string& tty) {
  auto modes = LocalModes(tty);
  return modes && (*modes & (ICANON | ECHO | ISIG)) == 0;
}

// Runs one probe in a tmux session whose working folder is dir_, where the probe leaves its files.
// Tests call Start, send keys and read the pane; ExpectKey keeps its own count in step with the
// one the probe displays.
class TerminalEndToEndTest : public ::testing::Test {
 protected:
  // Starts the probe (or `binary`) and waits for the probe's first screen.
  void Start(const std::vector<std::string>& args = {},
             const std::string& binary = TERMINAL_PROBE) {
    session_ = std::make_unique<TmuxSession>(binary, dir_.path(), args);
    ASSERT_TRUE(session_->ok()) << session_->error();
    // Waiting for the first frame makes sure the terminal is open and raw before a test sends keys
    // or signals.
    ASSERT_TRUE(session_->WaitForText(0, 0, "terminal probe")) << "the probe did not start:\n"
                                                               << Screen();
  }

  std::string Screen() {
    std::string out;
    for (const std::string& row : session_->Capture()) out += row + "\n";
    return out;
  }

  // Sends one key and waits for the probe to show what it decoded.
  void ExpectKey(const std::string& send, bool literal, const std::string& shown) {
    // Counted before the key is sent, as the probe counts before it prints, so the first key is
    // "key 1".
    ++keys_;
    if (literal) {
      // Literal text is typed as it is; the other branch takes tmux key names such as "Up" or
      // "C-Right".
      session_->SendText(send);
    } else {
      session_->SendKeys({send});
    }
    std::string expected = "key " + std::to_string(keys_) + ": " + shown;
    // The two spaces mark the end of the text. Without them "5" would match "57", and with one it
    // would match "5 nav". The probe blanks columns 0 to 39 before each key line, so the spaces
    // are there.
    EXPECT_TRUE(session_->WaitForText(20, 0, expected + "  "))
        << send << " should show \"" << expected << "\":\n"
        << Screen();
  }

  // Declared before session_, so the session ends before its working folder is removed.
  TempDir dir_;
  std::unique_ptr<TmuxSession> session_;
  int keys_ = 0;
};

TEST_F(TerminalEndToEndTest, GlyphsColoursAndCursorAtTheirCells) {
  Start();
  EXPECT_EQ(session_->TextAt(1, 0, 3), "┌─┐");
  EXPECT_EQ(session_->TextAt(2, 0, 3), "│▒│");
  EXPECT_EQ(session_->TextAt(3, 0, 3), "└─┘");
  EXPECT_EQ(session_->TextAt(1, 10, 1), "█");
  EXPECT_EQ(session_->TextAt(1, 12, 4), "↑↓→←");
  // The probe puts 64 glyphs in a row from screen row 5, so row 2 of this loop starts at byte 128
  // and is read from screen row 7.
  for (int row = 0; row < 4; ++row) {
    std::string bytes;
    for (int col = 0; col < 64; ++col) bytes.push_back(static_cast<char>(row * 64 + col));
    EXPECT_EQ(session_->TextAt(5 + row, 0, 64), Utf8(bytes)) << "glyph row " << row;
  }
  // With true the rows keep their escape sequences, which the colour checks below need.
  std::vector<std::string> styled = session_->Capture(true);
  ASSERT_GT(styled.size(), 11u);
  EXPECT_NE(styled[10].find("\x1b[93m\x1b[44myellow on blue"), std::string::npos) << styled[10];
  EXPECT_NE(styled[11].find("\x1b[97m\x1b[101mwhite on red"), std::string::npos) << styled[11];
  // tmux gives the column first: the probe's row 20, column 40 reads as 40,20.
  EXPECT_EQ(session_->Format("#{cursor_flag} #{cursor_x},#{cursor_y}"), "1 40,20");
  EXPECT_EQ(session_->Format("#{alternate_on}"), "1");
}

// Navigation keys share numbers with control characters: Page Down is "3 nav" and Ctrl-C is "3",
// Ctrl-Left is "26 nav" and Ctrl-Z is "26". The nav flag is what tells them apart, so it is part
// of the expected text.
TEST_F(TerminalEndToEndTest, KeysArriveAsTheirCodes) {
  Start();
  struct {
    std::string send;
    bool literal;
    std::string shown;
  } cases[] = {
      {"Up", false, "5 nav"},       {"Down", false, "24 nav"},   {"Left", false, "19 nav"},
      {"Right", false, "4 nav"},    {"C-Right", false, "2 nav"}, {"C-Left", false, "26 nav"},
      {"Home", false, "1 nav"},     {"End", false, "6 nav"},     {"C-Home", false, "29 nav"},
      {"C-End", false, "23 nav"},   {"PPage", false, "18 nav"},  {"NPage", false, "3 nav"},
      {"C-NPage", false, "30 nav"}, {"IC", false, "22 nav"},     {"DC", false, "7 nav"},
      {"F1", false, "28"},          {"F2", false, "-1"},         {"F10", false, "-9"},
      {"Escape", false, "27"},      {"Enter", false, "13"},      {"C-j", false, "10"},
      {"BSpace", false, "8"},       {"Tab", false, "9"},         {"BTab", false, "271"},
      {"C-c", false, "3"},          {"C-s", false, "19"},        {"C-q", false, "17"},
      {"C-z", false, "26"},         {"é", true, "130"},          {"½", true, "171"},
  };
  for (const auto& c : cases) ExpectKey(c.send, c.literal, c.shown);
  // A character code page 437 lacks is refused: the next key is the next count.
  session_->SendText("€");
  // Capital A, since the probe aborts on a small one. Had € been counted, the number shown would
  // be one higher than expected.
  ExpectKey("A", true, "65");
  // Ctrl-C and Ctrl-Z were among the keys, so this also shows that they came as input and did not
  // end the probe.
  EXPECT_TRUE(session_->IsRunning());
}

TEST_F(TerminalEndToEndTest, SmallWindowAsksToEnlargeAndDropsKeys) {
  Start();
  session_->Resize(70, 20);
  std::string message = term::TooSmallMessage(70, 20);
  // The message is centred: it is 68 characters long, so (70 - 68) / 2 puts it at column 1, and
  // the middle of 20 rows is row 9.
  ASSERT_TRUE(session_->WaitForText(9, 1, message)) << Screen();
  // The box drawn at full size must be gone while the message is up.
  EXPECT_EQ(session_->TextAt(1, 0, 3), "   ");
  session_->SendText("b");
  session_->Resize(80, 25);
  // The probe redraws after the resize with no key sent to wake it.
  ASSERT_TRUE(session_->WaitForText(1, 0, "┌─┐")) << Screen();
  EXPECT_EQ(session_->TextAt(1, 12, 4), "↑↓→←");
  ExpectKey("c", true, "99");  // the first key shown: "b" was dropped
}

TEST_F(TerminalEndToEndTest, StartedInASmallWindowAsksToEnlargeAtOnce) {
  // Start can't be used, as it waits for the probe's first line, which a small window doesn't
  // show. The size is given as columns, then rows.
  session_ = std::make_unique<TmuxSession>(TERMINAL_PROBE, dir_.path(), std::vector<std::string>{},
                                           70, 20);
  ASSERT_TRUE(session_->ok()) << session_->error();
  ASSERT_TRUE(session_->WaitForText(9, 1, term::TooSmallMessage(70, 20))) << Screen();
  session_->Resize(80, 25);
  ASSERT_TRUE(session_->WaitForText(0, 0, "terminal probe")) << Screen();
  EXPECT_EQ(session_->TextAt(1, 0, 3), "┌─┐");
}

TEST_F(TerminalEndToEndTest, SigtermRunsTheCallbackAndRestoresTheTerminal) {
  Start();
  EXPECT_TRUE(Raw(session_->tty()));
  ASSERT_EQ(kill(session_->pid(), SIGTERM), 0);
  ASSERT_TRUE(session_->WaitForExit());
  EXPECT_EQ(session_->ExitStatus(), 128 + SIGTERM);
  // The probe writes this file after Restore, so the ones are the modes the user's shell would
  // find.
  EXPECT_EQ(ReadFileBytes(dir_.file("terminated")), "signal=15 icanon=1 echo=1 isig=1\n");
  EXPECT_EQ(session_->Format("#{alternate_on}"), "0");
}

// The words of `stty -a` output.
std::set<std::string> Words(const std::string& text) {
  // Whole words are compared because stty prints a mode that is off with a minus sign: a search
  // for "icanon" would also find "-icanon".
  std::set<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.insert(word);
  return words;
}

TEST_F(TerminalEndToEndTest, EveryWayOutRestoresTheTerminal) {
  // A shell runs the probe and then records the terminal as the probe left it,
  // keeping the pane alive for a look at the cursor.
  const std::string script =
      "\"$0\"; status=$?; stty -a > after; echo \"status=$status\" >> after; exec sleep 600";
  struct {
    std::string key;
    int status;
  } cases[] = {{"q", 0}, {"x", 3}, {"a", 128 + SIGABRT}};
  for (const auto& c : cases) {
    SCOPED_TRACE("key " + c.key);
    // A file left from the previous key would end the wait below at once with the old result.
    std::remove(dir_.file("after").c_str());
    // With sh -c the argument after the script becomes $0, so the script runs the probe by that
    // name.
    Start({"-c", script, TERMINAL_PROBE}, "/bin/sh");
    session_->SendKeys({c.key});
    std::string after;
    ASSERT_TRUE(session_->WaitUntil([&] {
      after = ReadFileBytes(dir_.file("after"));
      // The status line is appended after stty has finished, so once it is there the modes are
      // complete.
      return after.find("status=") != std::string::npos;
    })) << Screen();
    EXPECT_NE(after.find("status=" + std::to_string(c.status) + "\n"), std::string::npos) << after;
    std::set<std::string> modes = Words(after);
    for (const char* mode : {"icanon", "echo", "isig", "icrnl"}) {
      EXPECT_EQ(modes.count(mode), 1u) << mode << " is off: " << after;
    }
    // The shell has gone on to sleep, so the pane is still open: the normal screen is back and the
    // cursor visible, even after an abort.
    EXPECT_EQ(session_->Format("#{alternate_on} #{cursor_flag}"), "0 1");
  }
}

TEST_F(TerminalEndToEndTest, StopAndContinueGiveBackAndRetakeTheTerminal) {
  Start({"--as-job"});
  // The signals must go to the job itself; the session's own process is the parent that waits for
  // it.
  int job = std::stoi(ReadFileBytes(dir_.file("job.pid")));
  std::string tty = session_->tty();
  ASSERT_TRUE(Raw(tty));

  ASSERT_EQ(kill(job, SIGTSTP), 0);
  EXPECT_TRUE(session_->WaitUntil([&] {
    // The third word of this file is the process state, T for stopped; splitting at spaces works
    // because the name in parentheses contains none.
    std::ifstream stat("/proc/" + std::to_string(job) + "/stat");
    std::string pid, name, state;
    stat >> pid >> name >> state;
    return state == "T";
  })) << "the probe did not stop";
  // While the job is stopped, the shell's screen, cursor and line modes must be back, as the user
  // would type there.
  EXPECT_EQ(session_->Format("#{alternate_on} #{cursor_flag}"), "0 1");
  EXPECT_TRUE(Canonical(tty));

  ASSERT_EQ(kill(job, SIGCONT), 0);
  // The picture must return on SIGCONT alone, before a key is sent.
  EXPECT_TRUE(session_->WaitForText(1, 0, "┌─┐")) << Screen();
  EXPECT_TRUE(session_->WaitUntil([&] { return Raw(tty); }));
  EXPECT_EQ(session_->Format("#{alternate_on}"), "1");
  // Shows that keys are read again after the stop; it is the first key sent, so the count is 1.
  ExpectKey("Up", false, "5 nav");
}

}  // namespace
}  // namespace tillora::testing
