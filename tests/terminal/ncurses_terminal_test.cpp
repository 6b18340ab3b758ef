/*
 * Runs NcursesTerminal on a pseudo-terminal and checks the bytes it sends, the keys it reads and
 * the terminal modes it sets and gives back. The usual round is Render, then PtyCapture::Take,
 * which returns what was sent since the last Take, so tests discard the first frame before looking
 * at a change. Typed input goes in through Type and comes out of ReadKey. The pseudo-terminal has
 * to outlive the NcursesTerminal opened on it, and one terminal is open at a time. The death tests
 * at the end do the same in a child process, because a terminating signal ends it.
 */
#include "screen/terminal/ncurses_terminal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/cp437.h"
#include "pty_capture.h"
#include "support/temp_dir.h"

namespace tillora::term {
namespace {

using con::CursorState;
using con::ScreenBuffer;
using testing::PtyCapture;

// Shows escape sequences in failure messages without the test runner's own terminal acting on
// them. Bytes from 0x20 up pass unchanged, so UTF-8 glyphs stay readable.
std::string Visible(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == 0x1B) {
      out += "\\e";
    } else if (c < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The UTF-8 bytes the terminal should receive for a code page 437 byte, for example 0xDA for ┌.
std::string GlyphText(uint8_t byte) {
  std::string out;
  AppendUtf8(GlyphOf(byte), &out);
  return out;
}

// A screen of text in many colours, as menus and forms draw it.
ScreenBuffer VariedScreen() {
  ScreenBuffer screen;
  for (int row = 0; row < ScreenBuffer::kRows; ++row) {
    for (int col = 0; col < ScreenBuffer::kCols; ++col) {
      // Neighbouring cells differ in both letter and attribute. Row 1, column 5 gets 'G' in 0x15,
      // and because each row starts 16 further on, the first 16 rows cover all 256 attributes.
      screen.Put(row, col, static_cast<uint8_t>('A' + (row + col) % 26),
                 static_cast<uint8_t>((row * 16 + col) % 256));
    }
  }
  // The tests look for this ┌ in the output as proof that a whole frame was drawn.
  screen.Text(2, 2, Cp437("┌──┐"), 0x1F);
  return screen;
}

class NcursesTerminalTest : public ::testing::Test {
 protected:
  // Uses the pseudo-terminal for both input and output. On failure it reports the status and
  // returns nullptr, so callers check the result before using it.
  std::unique_ptr<NcursesTerminal> Open(PtyCapture& pty, const std::string& type) {
    auto opened = NcursesTerminal::Open(clock_, {pty.terminal(), pty.terminal(), type});
    EXPECT_TRUE(opened.ok()) << opened.status().ToString();
    if (!opened.ok()) return nullptr;
    return std::move(*opened);
  }

  // The terminal a test opens is a local of the test body, so it is destroyed before these members
  // and still has its clock and pseudo-terminal while it restores the modes.
  SystemClock clock_;
  PtyCapture pty_{25, 80};
};

TEST_F(NcursesTerminalTest, SendsOnlyWhatChanged) {
  ASSERT_TRUE(pty_.ok());
  auto term = Open(pty_, "xterm-256color");
  ASSERT_TRUE(term);
  ScreenBuffer screen = VariedScreen();
  CursorState hidden;
  term->Render(screen, hidden);
  std::string first = pty_.Take();
  EXPECT_NE(first.find(GlyphText(0xDA)), std::string::npos) << "┌ missing from the first frame";

  term->Render(screen, hidden);
  EXPECT_EQ(pty_.Take(), "") << "an unchanged frame must send nothing";

  // 0x82 is é in code page 437; the terminal gets it as UTF-8.
  screen.Put(12, 40, 0x82, 0x1E);
  term->Render(screen, hidden);
  std::string one_cell = pty_.Take();
  EXPECT_NE(one_cell.find("é"), std::string::npos) << Visible(one_cell);
  // A cursor move such as ESC [13;41H takes 8 bytes, two colours 10 and é 2. The limit leaves room
  // for resets but not for a repainted row of 80 cells.
  EXPECT_LE(one_cell.size(), 40u) << Visible(one_cell);

  CursorState shown{true, 20, 10};
  term->Render(screen, shown);
  std::string cursor_on = pty_.Take();
  EXPECT_NE(cursor_on.find("\x1b[?25h"), std::string::npos) << Visible(cursor_on);
  // Screen cells count from 0 and the terminal's from 1, so row 20, column 10 is sent as 21;11.
  EXPECT_NE(cursor_on.find("\x1b[21;11H"), std::string::npos) << Visible(cursor_on);
  term->Render(screen, shown);
  EXPECT_EQ(pty_.Take(), "");
}

// One attribute on one terminal type, with the depth that type should be given.
struct ColourCase {
  std::string type;
  uint8_t attr;
  ColourDepth depth;
  std::vector<std::string> expected;  // escape sequences in the cell's output
};

// The high half of an attribute is the background and the low half the foreground, in PC order,
// where blue is 1 and red is 4; the terminal has these two the other way round. So 0x1E is yellow
// on blue: 93 and 44 with sixteen colours. With eight, the bright foreground becomes 33 plus bold,
// and the bright red background of 0xCF falls back to plain red, 41.
TEST_F(NcursesTerminalTest, ColoursFollowTheTerminalsDepth) {
  const ColourCase cases[] = {
      {"xterm-256color", 0x1E, ColourDepth::kSixteen, {"\x1b[93m", "\x1b[44m"}},
      {"xterm-256color", 0xCF, ColourDepth::kSixteen, {"\x1b[97m", "\x1b[101m"}},
      {"xterm", 0x1E, ColourDepth::kEight, {"\x1b[33m", "\x1b[44m", "\x1b[0;1m"}},
      {"xterm", 0xCF, ColourDepth::kEight, {"\x1b[37m", "\x1b[41m", "\x1b[0;1m"}},
      {"xterm-mono", 0x70, ColourDepth::kMono, {"\x1b[7m"}},
      {"xterm-mono", 0x0F, ColourDepth::kMono, {"\x1b[1m"}},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.type + " attribute " + std::to_string(c.attr));
    // Declared before term, so at the end of each round the terminal closes first and the next
    // round can open one.
    PtyCapture pty(25, 80);
    ASSERT_TRUE(pty.ok());
    auto term = Open(pty, c.type);
    ASSERT_TRUE(term);
    EXPECT_EQ(term->depth(), c.depth);
    EXPECT_EQ(term->IsColour(), c.depth != ColourDepth::kMono);
    ScreenBuffer screen;
    term->Render(screen, {});
    // Drops the blank first frame, so that the next Take holds the output for the single cell at
    // 5,5.
    pty.Take();
    screen.Put(5, 5, 'X', c.attr);
    term->Render(screen, {});
    std::string out = pty.Take();
    for (const std::string& sequence : c.expected) {
      EXPECT_NE(out.find(sequence), std::string::npos)
          << Visible(sequence) << " not in " << Visible(out);
    }
  }
}

TEST_F(NcursesTerminalTest, EightColourTerminalReusesAPairNoLongerOnScreen) {
  // 8 colours give 64 combinations for 63 pairs.
  auto term = Open(pty_, "xterm");
  ASSERT_TRUE(term);
  ASSERT_EQ(term->depth(), ColourDepth::kEight);
  ScreenBuffer screen;  // blank cells are 0x07
  int col = 0;
  for (int attr = 0; attr < 0x80; ++attr) {
    // Skips the bright foregrounds, which share a pair with their dark colour, the 0x07 already
    // used by the blank cells, and 0x61, kept for later. That leaves 64 - 2 = 62 cells, and with
    // 0x07 there are 63 combinations on screen, as many as there are pairs.
    if ((attr & 0x08) != 0 || attr == 0x07 || attr == 0x61) continue;
    screen.Put(0, col++, 'x', static_cast<uint8_t>(attr));
  }
  ASSERT_EQ(col, 62);
  term->Render(screen, {});
  pty_.Take();

  // The cell overwritten here held attribute 0x00, the first one the loop placed. That combination
  // leaves the screen, and its pair is the one that can be given to 0x61.
  screen.Put(0, 0, 'y', 0x61);  // blue on brown, the one combination not yet drawn
  term->Render(screen, {});
  std::string out = pty_.Take();
  // In 0x61 the foreground is 1, blue, sent as 34, and the background is 6, brown, sent as 43.
  EXPECT_NE(out.find("\x1b[34m"), std::string::npos) << Visible(out);
  EXPECT_NE(out.find("\x1b[43m"), std::string::npos) << Visible(out);
}

TEST_F(NcursesTerminalTest, SmallWindowShowsTheRequestAndResizeRepaints) {
  auto term = Open(pty_, "xterm-256color");
  ASSERT_TRUE(term);
  ScreenBuffer screen = VariedScreen();
  term->Render(screen, {});
  pty_.Take();

  pty_.SetSize(20, 70);
  // The pseudo-terminal isn't the controlling terminal of the test, so the kernel sends no
  // SIGWINCH for the new size and the test raises it itself.
  raise(SIGWINCH);
  term->Render(screen, {});
  // Takes columns first, unlike SetSize, which takes rows first.
  std::string message = TooSmallMessage(70, 20);
  EXPECT_EQ(message, "Please make this window at least 80 columns by 25 rows (now 70 x 20)");
  std::string out = pty_.Take();
  EXPECT_NE(out.find(message), std::string::npos) << Visible(out);
  EXPECT_TRUE(term->too_small());

  screen.Put(0, 0, 'Q', 0x07);  // drawn later, from the last frame
  term->Render(screen, {});
  // The message contains no capital Q, so finding one would mean that cells were drawn in the
  // small window.
  EXPECT_EQ(pty_.Take().find('Q'), std::string::npos);

  pty_.SetSize(25, 80);
  raise(SIGWINCH);
  term->Render(screen, {});
  EXPECT_FALSE(term->too_small());
  out = pty_.Take();
  // After a resize the old contents can't be relied on, so comparing with the last frame isn't
  // enough: the screen is cleared and drawn in full.
  EXPECT_NE(out.find("\x1b[H\x1b[2J"), std::string::npos) << "the screen is cleared";
  EXPECT_NE(out.find(GlyphText(0xDA)), std::string::npos);
  EXPECT_NE(out.find('Q'), std::string::npos);
}

// 80 by 25 is a minimum, not the one accepted size.
TEST_F(NcursesTerminalTest, LargerWindowIsNotTooSmall) {
  PtyCapture pty(40, 132);
  auto term = Open(pty, "xterm-256color");
  ASSERT_TRUE(term);
  EXPECT_FALSE(term->too_small());
}

TEST_F(NcursesTerminalTest, DecodesTypedKeysAndRingsForRefusedOnes) {
  auto term = Open(pty_, "xterm-256color");
  ASSERT_TRUE(term);
  term->Render(ScreenBuffer(), {});
  pty_.Take();
  // With a wait of 0 and nothing typed, ReadKey returns at once without a key.
  EXPECT_EQ(term->ReadKey(0), std::nullopt);

  // Four keys arrive in one write; those behind the first must be kept for the later ReadKey
  // calls.
  pty_.Type("\x1b[A\x1b[21~é\x03");
  EXPECT_EQ(term->ReadKey(-1), con::keys::Nav(con::keys::kUp));
  EXPECT_EQ(term->ReadKey(-1), (con::Key{con::keys::kF10, false}));
  EXPECT_EQ(term->ReadKey(-1), (con::Key{0x82, false}));
  EXPECT_EQ(term->ReadKey(-1), (con::Key{con::keys::kCtrlC, false}));

  pty_.Type("€a");
  // ReadKey passes over the refused € and returns the key behind it.
  EXPECT_EQ(term->ReadKey(-1), (con::Key{'a', false}));
  EXPECT_NE(pty_.Take().find('\a'), std::string::npos) << "a refused character rings the bell";
}

TEST_F(NcursesTerminalTest, RawWhileOpenAndRestoredAfter) {
  termios before{};
  ASSERT_EQ(tcgetattr(pty_.terminal(), &before), 0);
  auto term = Open(pty_, "xterm-256color");
  ASSERT_TRUE(term);
  term->Render(ScreenBuffer(), {});
  pty_.Take();

  termios raw{};
  ASSERT_EQ(tcgetattr(pty_.terminal(), &raw), 0);
  // Without ICANON bytes arrive before Enter is pressed, and without ISIG Ctrl-C arrives as byte 3
  // and raises no signal.
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  // IXON would hold back Ctrl-S and Ctrl-Q for flow control, and ICRNL would turn Enter's \r into
  // \n, which is Ctrl-Enter.
  EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u);
  EXPECT_EQ(raw.c_oflag, before.c_oflag) << "output processing is left alone";

  term->Restore();
  std::string out = pty_.Take();
  EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos)
      << "leaves full-screen mode: " << Visible(out);
  EXPECT_NE(out.find("\x1b[?25h"), std::string::npos) << "cursor on: " << Visible(out);
  termios after{};
  ASSERT_EQ(tcgetattr(pty_.terminal(), &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);

  term->Render(VariedScreen(), {});
  EXPECT_EQ(pty_.Take(), "") << "nothing is drawn once restored";
  // ReadKey on a restored terminal answers Escape even when told to wait without limit, so a
  // caller still in a key loop can't hang.
  EXPECT_EQ(term->ReadKey(-1), (con::Key{con::keys::kEscape, false}));
}

TEST_F(NcursesTerminalTest, OpenFailsCleanly) {
  auto term = Open(pty_, "xterm-256color");
  ASSERT_TRUE(term);
  // The first terminal is still open, so this one must be refused.
  auto second = NcursesTerminal::Open(clock_, {pty_.terminal(), pty_.terminal(), ""});
  EXPECT_FALSE(second.ok());
  // Closes the first terminal, so the failures below come from their own causes and not from one
  // being open already.
  term.reset();

  auto unknown = NcursesTerminal::Open(clock_, {pty_.terminal(), pty_.terminal(), "no-such-tty"});
  ASSERT_FALSE(unknown.ok());
  EXPECT_NE(unknown.status().message().find("no-such-tty"), std::string::npos);

  int fds[2];
  // A pipe isn't a terminal, so it has no modes to read or set.
  ASSERT_EQ(pipe(fds), 0);
  auto piped = NcursesTerminal::Open(clock_, {fds[0], fds[1], "xterm-256color"});
  EXPECT_FALSE(piped.ok());
  close(fds[0]);
  close(fds[1]);

  // A failed open leaves nothing behind: the next one works.
  EXPECT_TRUE(Open(pty_, "xterm-256color"));
}

// Sets an environment variable (or removes it, for nullptr) until destroyed.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    // Copied before setenv, which may invalidate the pointer getenv returned.
    if (old != nullptr) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // Empty means the variable didn't exist, which is restored by removing it; a variable that
    // existed with an empty value is set to empty again.
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

TEST_F(NcursesTerminalTest, TerminalsThatCannotMoveTheCursorAreRefusedUntouched) {
  // A terminfo entry of its own that can clear the screen but not place the
  // cursor.
  testing::TempDir terminfo;
  // The entry has clear and bel but no cup, the capability that places the cursor.
  testing::WriteFileBytes(terminfo.file("nocup.src"),
                          "nocup|a terminal without cursor addressing,\n"
                          "\tcols#80, lines#25, clear=\\E[H\\E[2J, bel=^G,\n");
  const std::string tic = "tic -o " + terminfo.path() + " " + terminfo.file("nocup.src");
  ASSERT_EQ(std::system(tic.c_str()), 0) << tic;
  // ncurses looks in this folder first. The check at the end opens xterm-256color with TERMINFO
  // still set, so the lookup has to go on to the system's own entries.
  ScopedEnv terminfo_dirs("TERMINFO", terminfo.path().c_str());

  // An empty type falls back to $TERM, and any other type wins over it: "dumb" is refused even
  // though TERM says xterm.
  struct Case {
    const char* type;      // NcursesOptions::terminal_type
    const char* term_env;  // $TERM; nullptr: unset
    const char* message;
  } cases[] = {
      {"dumb", "xterm", "a full-screen terminal is needed (TERM=dumb cannot move the cursor)"},
      {"", "dumb", "a full-screen terminal is needed (TERM=dumb cannot move the cursor)"},
      {"nocup", "xterm", "a full-screen terminal is needed (TERM=nocup cannot move the cursor)"},
      {"", nullptr, "a full-screen terminal is needed (TERM is not set)"},
      {"", "", "a full-screen terminal is needed (TERM is not set)"},
      {"no-such-tty", "xterm",
       "a full-screen terminal is needed (TERM=no-such-tty is not a known "
       "terminal)"},
  };
  termios before{};
  ASSERT_EQ(tcgetattr(pty_.terminal(), &before), 0);
  for (const Case& c : cases) {
    // term_env may be nullptr, which must not be added to a std::string.
    SCOPED_TRACE(std::string(c.type) + " with TERM " + (c.term_env ? c.term_env : "unset"));
    ScopedEnv term("TERM", c.term_env);
    auto opened = NcursesTerminal::Open(clock_, {pty_.terminal(), pty_.terminal(), c.type});
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.status().message(), c.message);
    // The refusal has to come before the first byte is written and before the modes are changed,
    // which the comparison below checks.
    EXPECT_EQ(pty_.Take(), "") << "nothing is sent to the terminal";
    termios after{};
    ASSERT_EQ(tcgetattr(pty_.terminal(), &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
  }
  EXPECT_TRUE(Open(pty_, "xterm-256color")) << "a refused terminal leaves nothing behind";
}

// The terminating signal reaches the program through the key wait: the
// callback runs there, a key wait inside it gets Escape, and a callback that
// returns still ends the process with 128 + signal.
void TerminateFromKeyWait(int signal, bool hang_up) {
  SystemClock clock;
  PtyCapture pty(25, 80);
  auto opened = NcursesTerminal::Open(clock, {pty.terminal(), pty.terminal(), "xterm-256color"});
  // Status 1 differs from the 128 + signal the death tests expect, so a failed open shows as a
  // failure.
  if (!opened.ok()) std::exit(1);
  NcursesTerminal& term = **opened;
  term.set_on_terminate([&](int received) {
    // Would block for good if the wait inside the callback didn't get Escape, since nothing is
    // typed.
    auto inner = term.ReadKey(-1);
    // Goes to stderr because the death test matches its pattern against that stream.
    std::fprintf(stderr, "closing on %d, inner key %d\n", received, inner ? inner->code : 0);
  });
  term.Render(ScreenBuffer(), {});
  if (hang_up) {
    pty.HangUp();
  } else {
    raise(signal);
  }
  term.ReadKey(-1);
  std::exit(1);  // not reached
}

TEST(NcursesTerminalDeathTest, TerminatingSignalRunsTheCallbackThenExits) {
  // This style runs the test binary anew for the child, which therefore starts without threads or
  // ncurses state from earlier tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(TerminateFromKeyWait(SIGTERM, false), ::testing::ExitedWithCode(128 + SIGTERM),
              "closing on 15, inner key 27");
  EXPECT_EXIT(TerminateFromKeyWait(SIGINT, false), ::testing::ExitedWithCode(128 + SIGINT),
              "closing on 2, inner key 27");
}

TEST(NcursesTerminalDeathTest, LostKeyboardEndsAsAHangUp) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Closing the far end sends no signal here, as the pseudo-terminal isn't the controlling
  // terminal. The key wait has to notice the lost input and act as on SIGHUP, which is 1, so the
  // exit status is 129. The signal argument 0 isn't used.
  EXPECT_EXIT(TerminateFromKeyWait(0, true), ::testing::ExitedWithCode(128 + SIGHUP),
              "closing on 1, inner key 27");
}

}  // namespace
}  // namespace tillora::term
