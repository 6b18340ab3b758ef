// The built program in a real terminal (tmux), as a shop owner meets it.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/engine/workspace.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"
#include "terminal/pty_capture.h"

namespace tillora::testing {
namespace {

// Polls until `text` stands anywhere on the screen.
bool WaitForAnywhere(TmuxSession& tmux, const std::string& text) {
  return tmux.WaitUntil([&] {
    for (const std::string& row : tmux.Capture()) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  });
}

// The fixture puts nothing into its folder, so a test starts without any shop files unless it
// makes them itself.
class ProgramTest : public ::testing::Test {
 protected:
  // Each call opens the table afresh through a workspace of its own and so reads what is on disk.
  // Use it after the program has ended. A table that cannot be opened gives a default Value, which
  // the comparisons on text then show.
  db::Value ConfigField(const std::string& field) {
    auto fs = NewPosixFileSystem();
    SystemClock clock;
    db::Workspace ws(*fs, clock);
    db::WorkArea& area = ws.Select(1);
    if (!area.Use(dir_.file("tillora.cfg")).ok()) return db::Value();
    // The value is taken while the table is still open, before Close.
    db::Value v = area.Get(field);
    (void)area.Close();
    return v;
  }
  bool Exists(const std::string& name) { return std::filesystem::exists(dir_.file(name)); }

  // GoogleTest builds a new fixture for each test, so no test sees another's files.
  TempDir dir_;
};

TEST_F(ProgramTest, FirstStartSetsUpALocationAndLeavesThroughExit) {
  TmuxSession tmux(TILLORA_BINARY, dir_.path());
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText(10, 36, "TILLORA+"));
  EXPECT_EQ(tmux.TextAt(13, 34, 12), "Version  3.0");
  tmux.SendKeys({"Enter"});  // past the title

  // The chooser lists SL1, whose inventory does not exist yet.
  ASSERT_TRUE(tmux.WaitForText(7, 34, "SL1"));
  // The full width of the row is compared, frame included, so a shifted or missing menu name
  // shows.
  EXPECT_EQ(tmux.TextAt(2, 0, 80),
            "█     Inventory   Sales   Reports   Utility   Access   Exit       TILLORA+     █");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Inventory File SL1INV.DBF Is Missing"));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Do You Want To Set Up A New Location ?"));
  tmux.SendKeys({"Enter"});  // YES

  // A new location: its code, confirmed; no product line to copy.
  ASSERT_TRUE(WaitForAnywhere(tmux, "New Location Code (F1 For Help)"));
  // Typed in small letters; the program must show and store the code as MN1.
  tmux.SendText("mn1");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "The New Location Code Is MN1 - Is This Correct ?"));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Copy The Product Line"));
  // Escape turns the copying down, and the location is still set up, with an empty inventory of
  // its own.
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "MN1 Is Now The Active Location"));
  // The table, its memo file and its three indexes must all exist before the location is used.
  for (const char* f : {"MN1INV.DBF", "MN1INV.DBT", "MN1NAME.NTX", "MN1CODE.NTX", "MN1ALPHA.NTX"}) {
    EXPECT_TRUE(Exists(f)) << f;
  }
  tmux.SendKeys({"Enter"});

  // The bar opens the Inventory pull-down; Escape twice opens Exit.
  ASSERT_TRUE(tmux.WaitForText(4, 3, " Find Item "));
  EXPECT_EQ(tmux.TextAt(22, 73, 5), " MN1 ");
  tmux.SendKeys({"Right"});
  ASSERT_TRUE(tmux.WaitForText(4, 14, " Manual    "));
  tmux.SendKeys({"Escape"});
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText(4, 54, " Yes  "));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForExit());
  EXPECT_EQ(tmux.ExitStatus(), 0);

  EXPECT_EQ(ConfigField("LOC").text(), "MN1");
  // Only the first four characters count here, so whatever follows CODE in the field does not
  // matter.
  EXPECT_EQ(ConfigField("SORTBY").text().substr(0, 4), "CODE");
  EXPECT_FALSE(ConfigField("ACTIVE").logical());
  // Character fields come back padded to their width: 7 letters and 3 blanks.
  EXPECT_EQ(ConfigField("USERNAM").text(), "TILLORA   ");
}

// The output and exit status of the program run with `arg`, outside a terminal.
std::pair<std::string, int> RunWith(const std::string& folder, const std::string& arg) {
  // The folder and the program are quoted, but `arg` is not, so that "--check nowhere" reaches the
  // program as two arguments. 2>&1 joins the error output to the text returned.
  std::string command = "cd '" + folder + "' && '" + TILLORA_BINARY + "' " + arg + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buf[256];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  int status = pclose(pipe);
  // -1 stands for a command that did not exit by itself. No exit status can equal it, so it fails
  // any comparison with an expected status.
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST_F(ProgramTest, HelpAndVersionPrintOneTextAndExitAndNothingElseIsAnOption) {
  auto [help, help_status] = RunWith(dir_.path(), "--help");
  EXPECT_EQ(help_status, 0);
  // rfind with position 0 can match only at the very start, so this tests for a prefix without
  // searching the rest.
  EXPECT_EQ(help.rfind("Usage: tillora [--help | --version]\n", 0), 0u) << help;
  auto [version, version_status] = RunWith(dir_.path(), "--version");
  EXPECT_EQ(version_status, 0);
  EXPECT_EQ(version, "Tillora+ version 3.0\n");
  auto [other, other_status] = RunWith(dir_.path(), "--colour");
  // An unknown option ends with 2, apart from the 1 that a failed check or an unfit terminal
  // gives.
  EXPECT_EQ(other_status, 2);
  EXPECT_EQ(other.rfind("Usage:", 0), 0u);
  // None of the three runs may get as far as making the configuration table.
  EXPECT_FALSE(Exists("tillora.cfg"));
}

// Runs the program on the terminal side of `pty` with `env` as its whole
// environment; its exit status, or -1 when it is still running after 10
// seconds (it is killed then).
int RunOnTerminal(PtyCapture& pty, const std::string& folder, std::vector<std::string> env) {
  std::vector<char*> envp;
  // The pointers lead into the strings of `env`, which is this function's own copy and must stay
  // unchanged until execve. The list ends with a null pointer, as execve requires. It is built
  // before the fork, so the child has little left to do.
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const std::string binary = TILLORA_BINARY;
  char* argv[] = {const_cast<char*>(binary.c_str()), nullptr};
  pid_t child = fork();
  if (child == 0) {
    // A new session cuts the child off from the terminal the tests run in, so the program has only
    // `pty` to talk to.
    setsid();
    for (int fd : {0, 1, 2}) dup2(pty.terminal(), fd);
    if (chdir(folder.c_str()) == 0) execve(argv[0], argv, envp.data());
    // Reached only if chdir or execve failed. _exit leaves out the exit handlers and buffered
    // output that the child inherited from the test process; the caller sees 127.
    _exit(127);
  }
  if (child < 0) return -1;
  // A pidfd becomes readable when the process ends, which lets poll wait with a time limit;
  // waitpid has none.
  const int exited = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  pollfd wait_for_exit = {exited, POLLIN, 0};
  // If the descriptor could not be opened, `ended` is false and the child is killed below as if it
  // had run out of time.
  const bool ended = exited >= 0 && poll(&wait_for_exit, 1, 10000) == 1;
  if (exited >= 0) close(exited);
  if (!ended) kill(child, SIGKILL);
  int status = 0;
  // The child is collected even after a kill, so no zombie is left. A killed child still gives -1,
  // whatever its status says.
  if (waitpid(child, &status, 0) != child || !ended) return -1;
  // Death by a signal is told apart from an exit as in the shell: SIGABRT, 6, gives 134.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(ProgramTest, WithoutAFullScreenTerminalItEndsAtOnceSayingSo) {
  const struct {
    const char* term;  // the TERM entry of the environment, "" for none
    const char* message;
  } cases[] = {
      {"TERM=dumb", "tillora: a full-screen terminal is needed (TERM=dumb cannot move the cursor)"},
      {"", "tillora: a full-screen terminal is needed (TERM is not set)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    PtyCapture pty(25, 80);
    ASSERT_TRUE(pty.ok());
    termios before{};
    ASSERT_EQ(tcgetattr(pty.terminal(), &before), 0);
    // This is the whole environment, so the TERM of whoever runs the tests cannot slip into the
    // case that needs none.
    std::vector<std::string> env = {"LANG=C.UTF-8", "HOME=" + dir_.path()};
    if (*c.term != '\0') env.emplace_back(c.term);
    EXPECT_EQ(RunOnTerminal(pty, dir_.path(), env), 1);
    // The one line and nothing else: no escape sequence, no screen drawn.
    EXPECT_EQ(pty.Take(), std::string(c.message) + "\r\n");
    termios after{};
    ASSERT_EQ(tcgetattr(pty.terminal(), &after), 0);
    // Echo, line mode and the newline translations live in these three sets of flags; a switch to
    // full-screen input left in place would show here.
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_FALSE(Exists("tillora.cfg")) << "no table is made";
  }
}

TEST_F(ProgramTest, CheckPrintsEachFileAndExitsWithWhetherAllIsSound) {
  {
    // The inner block ends the workspace before the program opens the same files.
    auto fs = NewPosixFileSystem();
    VirtualClock clock(Date::FromYmd(2026, 3, 15));
    db::Workspace ws(*fs, clock);
    ASSERT_TRUE(db::CreateTable(*fs, clock, dir_.file("SL1INV.DBF"),
                                {{"PROD", db::FieldType::kCharacter, 30, 0}})
                    .ok());
    db::WorkArea& area = ws.Select(1);
    ASSERT_TRUE(area.Use(dir_.file("SL1INV")).ok());
    ASSERT_TRUE(area.AppendBlank().ok());
    ASSERT_TRUE(area.Put("PROD", db::Value::Char("Widget")).ok());
    ASSERT_TRUE(area.Index(dir_.file("SL1NAME"), "PROD").ok());
    ASSERT_TRUE(area.Close().ok());
  }
  // Started from the root folder, so the files can be found only through the folder given as
  // argument.
  auto [sound, sound_status] = RunWith("/", "--check " + dir_.path());
  EXPECT_EQ(sound_status, 0) << sound;
  EXPECT_EQ(sound,
            "SL1INV.DBF: 1 record, 0 deleted\n"
            "SL1NAME.NTX: 1 entry, key PROD, table SL1INV.DBF\n"
            "2 files checked: no problems\n");

  std::string index = ReadFileBytes(dir_.file("SL1NAME.NTX"));
  // Zeros in the first two bytes of the index are what the check reports as an update that did not
  // complete.
  index[0] = index[1] = 0;
  WriteFileBytes(dir_.file("SL1NAME.NTX"), index);
  auto [damaged, damaged_status] = RunWith(dir_.path(), "--check");  // the current folder
  EXPECT_EQ(damaged_status, 1) << damaged;
  // For the damaged index the entry count and key are left out, and the problem follows on an
  // indented line. The sound table is still reported as before.
  EXPECT_EQ(damaged,
            "SL1INV.DBF: 1 record, 0 deleted\n"
            "SL1NAME.NTX: table SL1INV.DBF\n"
            "  an update of the index did not complete\n"
            "2 files checked: 1 problem\n");
  // `index` holds the damaged bytes, so equality shows that the check only reads.
  EXPECT_EQ(ReadFileBytes(dir_.file("SL1NAME.NTX")), index) << "nothing is put right";

  auto [missing, missing_status] = RunWith(dir_.path(), "--check nowhere");
  EXPECT_EQ(missing_status, 1);
  EXPECT_EQ(missing, "tillora: nowhere: no such folder\n");
  EXPECT_NE(RunWith(dir_.path(), "--help").first.find("tillora --check [FOLDER]"),
            std::string::npos);
}

}  // namespace
}  // namespace tillora::testing
