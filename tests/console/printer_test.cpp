/*
 * Drives a printer through positioned output, line output, redirection and failing ports, and
 * compares the exact bytes that reached the port. Switches set by the tests decide whether output
 * goes to the printer, the console or both. The first printed output opens a job and later output
 * joins it until EndJob or the destructor closes it, so the port file is read back after the job
 * has ended. A failure stays with its job until EndJob hands it over.
 */
#include "screen/console/printer.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/cp437.h"
#include "platform/file_system.h"
#include "screen/terminal/headless_terminal.h"
#include "support/fault_file_system.h"
#include "support/temp_dir.h"

namespace tillora::con {
namespace {

using testing::ReadFileBytes;
using testing::WriteFileBytes;

// Members are built top down and destroyed in reverse, so their order matters: the printer goes
// first, while the file system and folder it may need to end an open job still exist.
class PrinterTest : public ::testing::Test {
 protected:
  std::unique_ptr<Printer> PrinterOn(const std::string& port) {
    return std::make_unique<Printer>(con_, *fs_, port);
  }

  testing::TempDir dir_;
  std::string port_ = dir_.file("lpt1.prn");
  VirtualClock clock_{Date::FromYmd(1993, 5, 5)};
  term::HeadlessTerminal term_{clock_};
  Console con_{term_, clock_};
  std::unique_ptr<FileSystem> fs_ = NewPosixFileSystem();
  Printer printer_{con_, *fs_, port_};
};

TEST_F(PrinterTest, PositionedOutputMovesDownAndAcrossAndEjectsForARowAbove) {
  printer_.set_device_printer(true);
  ASSERT_TRUE(printer_.Say(2, 5, "AB").ok());
  ASSERT_TRUE(printer_.Say(2, 10, "CD").ok());
  EXPECT_EQ(printer_.prow(), 2);
  EXPECT_EQ(printer_.pcol(), 12);
  ASSERT_TRUE(printer_.Say(2, 3, "x").ok());  // left of the carriage: overprint
  ASSERT_TRUE(printer_.Say(4, 0, "E").ok());
  ASSERT_TRUE(printer_.Say(1, 3, "F").ok());  // above the printed row: next page
  EXPECT_EQ(printer_.prow(), 1);
  EXPECT_EQ(printer_.pcol(), 4);
  ASSERT_TRUE(printer_.EndJob().ok());
  // Row 2, column 5 takes two line breaks and five spaces; AB ends at column 7, so CD needs three
  // more. Going left to column 3 takes a bare carriage return and spaces counted from column 0.
  // Row 1 lies above row 4, so a form feed restarts the count at row 0, and one line break and
  // three spaces lead to F.
  EXPECT_EQ(ReadFileBytes(port_), "\r\n\r\n     AB   CD\r   x\r\n\r\nE\f\r\n   F");
}

TEST_F(PrinterTest, DeviceOnScreenWritesToTheConsoleAndPrintsNothing) {
  ASSERT_TRUE(printer_.Say(3, 7, "Hello").ok());
  EXPECT_EQ(con_.screen().TextAt(3, 7, 5), "Hello");
  EXPECT_FALSE(printer_.job_open());
  EXPECT_FALSE(fs_->Exists(port_));
}

TEST_F(PrinterTest, LineOutputGoesToPrinterAndScreenIndependently) {
  printer_.set_printer_on(true);
  printer_.set_screen_echo(false);
  ASSERT_TRUE(printer_.Line("one").ok());
  ASSERT_TRUE(printer_.Line().ok());
  ASSERT_TRUE(printer_.Text("tw").ok());
  ASSERT_TRUE(printer_.Text(Cp437("o│")).ok());
  // Line sends its line break before the text: "one" is on row 1, the empty Line moves to row 2,
  // and four characters follow there. The box character counts as one column because Cp437 made it
  // a single byte.
  EXPECT_EQ(printer_.prow(), 2);
  EXPECT_EQ(printer_.pcol(), 4);
  EXPECT_EQ(con_.screen().RowText(0), std::string(80, ' '));

  printer_.set_printer_on(false);
  printer_.set_screen_echo(true);
  con_.MoveCursor(5, 0);
  ASSERT_TRUE(printer_.Line("echo").ok());
  ASSERT_TRUE(printer_.Text("ed").ok());
  EXPECT_EQ(con_.screen().TextAt(6, 0, 7), "echoed ");
  ASSERT_TRUE(printer_.EndJob().ok());
  EXPECT_EQ(ReadFileBytes(port_), "\r\none\r\ntwo\xB3");
}

TEST_F(PrinterTest, ScreenEchoWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  con_.Say(0, 0, "top");
  con_.MoveCursor(23, 75);
  ASSERT_TRUE(printer_.Text("abcdefgh").ok());  // 5 fit, 3 go on row 24
  EXPECT_EQ(con_.screen().TextAt(23, 75, 5), "abcde");
  EXPECT_EQ(con_.screen().TextAt(24, 0, 3), "fgh");
  ASSERT_TRUE(printer_.Line("last").ok());  // from row 24: the screen scrolls up
  EXPECT_EQ(con_.screen().TextAt(22, 75, 5), "abcde");
  EXPECT_EQ(con_.screen().TextAt(23, 0, 3), "fgh");
  EXPECT_EQ(con_.screen().TextAt(24, 0, 5), "last ");
  EXPECT_NE(con_.screen().TextAt(0, 0, 3), "top");
  EXPECT_EQ(con_.row(), 24);
  EXPECT_EQ(con_.col(), 4);
}

TEST_F(PrinterTest, EjectSendsAFormFeedWhateverTheSwitchesAndResetsCounters) {
  printer_.SetPrc(12, 30);
  ASSERT_TRUE(printer_.Eject().ok());
  EXPECT_EQ(printer_.prow(), 0);
  EXPECT_EQ(printer_.pcol(), 0);
  printer_.set_device_printer(true);
  printer_.SetPrc(5, 0);
  ASSERT_TRUE(printer_.Say(5, 2, "z").ok());  // SetPrc moved the counters only
  ASSERT_TRUE(printer_.EndJob().ok());
  // From the counters' row 5, column 0, the z needs two spaces and no line break; the form feed is
  // Eject's.
  EXPECT_EQ(ReadFileBytes(port_), "\f  z");
}

TEST_F(PrinterTest, JobsAppendToThePortFileAndTheDestructorEndsAnOpenJob) {
  WriteFileBytes(port_, "old");
  {
    Printer printer(con_, *fs_, port_);
    printer.set_printer_on(true);
    printer.set_screen_echo(false);
    ASSERT_TRUE(printer.Text("A").ok());
    EXPECT_TRUE(printer.Ready());  // its own open job holds the file
    ASSERT_TRUE(printer.EndJob().ok());
    EXPECT_FALSE(printer.job_open());
    ASSERT_TRUE(printer.Text("B").ok());
  }
  // B was still in an open job when the block ended, so the destructor had to finish it.
  EXPECT_EQ(ReadFileBytes(port_), "oldAB");
}

TEST_F(PrinterTest, RedirectionEmptiesOrAppendsAndEndsBackAtThePort) {
  std::string report = dir_.file("REPORTS.TXT");
  WriteFileBytes(report, "stale");
  printer_.set_printer_on(true);
  printer_.set_screen_echo(false);
  ASSERT_TRUE(printer_.Text("p1").ok());
  ASSERT_TRUE(printer_.RedirectTo(report, /*additive=*/false).ok());  // ends the port's job
  EXPECT_TRUE(printer_.redirected());
  EXPECT_EQ(printer_.redirect_file(), report);
  // Without additive the file is emptied by the redirection itself, before anything is printed.
  EXPECT_EQ(ReadFileBytes(report), "");
  ASSERT_TRUE(printer_.Line("r1").ok());
  ASSERT_TRUE(printer_.EndJob().ok());
  ASSERT_TRUE(printer_.RedirectTo(report, /*additive=*/true).ok());
  ASSERT_TRUE(printer_.Text("r2").ok());
  // Ends the report's job as well, so p2 opens a new one on the port and lands after p1.
  ASSERT_TRUE(printer_.EndRedirect().ok());
  EXPECT_FALSE(printer_.redirected());
  ASSERT_TRUE(printer_.Text("p2").ok());
  ASSERT_TRUE(printer_.EndJob().ok());
  EXPECT_EQ(ReadFileBytes(report), "\r\nr1r2");
  EXPECT_EQ(ReadFileBytes(port_), "p1p2");
}

TEST_F(PrinterTest, RedirectionThatCannotBeCreatedChangesNothing) {
  Status st = printer_.RedirectTo(dir_.file("no/such/dir/OUT.TXT"), false);
  EXPECT_FALSE(st.ok());
  EXPECT_FALSE(printer_.redirected());
  EXPECT_FALSE(printer_.RedirectTo("", true).ok());
}

TEST_F(PrinterTest, ReadinessOfFilesDevicesAndCommands) {
  struct Case {
    std::string port;
    bool ready;
  };
  // A leading | makes the port a command. Blanks may follow it, and the program may be given by
  // name or by path, but it has to exist; a bare | names none.
  const Case cases[] = {
      {port_, true},  // missing, but its folder is writable
      {dir_.file("missing/lpt1.prn"), false},
      {"/dev/null", true},
      {"/dev/tillora-no-such-printer", false},
      {"|cat", true},
      {"|  sh -c 'cat >/dev/null'", true},
      {"|tillora-no-such-spooler -P shop", false},
      {"|/bin/sh", true},
      {"|", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrinterOn(c.port)->Ready(), c.ready) << "port: " << c.port;
  }
}

TEST_F(PrinterTest, SpoolerCommandReceivesTheWholeJobOnItsInput) {
  std::string out = dir_.file("spooled.txt");
  auto printer = PrinterOn("|cat > " + out);
  printer->set_printer_on(true);
  printer->set_screen_echo(false);
  ASSERT_TRUE(printer->Line("first").ok());
  ASSERT_TRUE(printer->Eject().ok());
  ASSERT_TRUE(printer->EndJob().ok());
  EXPECT_EQ(ReadFileBytes(out), "\r\nfirst\f");
  ASSERT_TRUE(printer->Text("second").ok());
  ASSERT_TRUE(printer->EndJob().ok());
  // The shell's > empties the file at each start, so finding "second" alone shows that a new run
  // began. A single long run would have left both jobs here.
  EXPECT_EQ(ReadFileBytes(out), "second");  // each job is one run of the command
}

TEST_F(PrinterTest, FailingSpoolerCommandIsReportedWithWhatItSaid) {
  auto printer = PrinterOn("|echo queue is down >&2; exit 3");
  printer->set_printer_on(true);
  printer->set_screen_echo(false);
  (void)printer->Text(std::string(200000, 'x'));  // fills the pipe after the command ended
  // The command exits without reading, so the large write can meet a pipe with no reader; the Text
  // result is ignored and the verdict taken here. The status must carry both the exit code and the
  // command's error output.
  Status st = printer->EndJob();
  ASSERT_FALSE(st.ok());
  EXPECT_NE(st.message().find("exit status 3"), std::string::npos) << st.ToString();
  EXPECT_NE(st.message().find("queue is down"), std::string::npos) << st.ToString();
  EXPECT_TRUE(printer->EndJob().ok());  // the failure was handed over once
}

TEST_F(PrinterTest, FailedJobStopsSendingAndEndJobReportsTheFirstFailure) {
  auto printer = PrinterOn(dir_.file("missing/lpt1.prn"));
  printer->set_printer_on(true);
  printer->set_screen_echo(false);
  Status first = printer->Line("a");
  EXPECT_TRUE(first.IsNotFound()) << first.ToString();
  // The second Line returns the stored failure instead of trying again; EndJob then clears it,
  // which lets the next job start fresh.
  EXPECT_EQ(printer->Line("b").ToString(), first.ToString());
  EXPECT_EQ(printer->EndJob().ToString(), first.ToString());
  ASSERT_TRUE(printer->SetPort(port_).ok());
  ASSERT_TRUE(printer->Text("c").ok());  // a new job on a good port
  ASSERT_TRUE(printer->EndJob().ok());
  EXPECT_EQ(ReadFileBytes(port_), "c");
}

TEST_F(PrinterTest, FullDeviceAndFullDiskAreReported) {
  auto device = PrinterOn("/dev/full");
  device->set_printer_on(true);
  device->set_screen_echo(false);
  Status st = device->Text("x");
  // The error comes from Text itself, so output is not held back until EndJob.
  EXPECT_EQ(st.code(), Status::Code::kNoSpace) << st.ToString();
  EXPECT_EQ(device->EndJob().code(), Status::Code::kNoSpace);

  testing::FaultFileSystem faulty(*fs_);
  Printer printer(con_, faulty, port_);
  printer.set_printer_on(true);
  printer.set_screen_echo(false);
  ASSERT_TRUE(printer.Text("12345").ok());
  // The allowance counts from this call, not from the start of the file: after the five bytes
  // already written, 6 and 7 still get through and 8 fails.
  faulty.FailWritesAfter(2);
  EXPECT_EQ(printer.Text("678").code(), Status::Code::kNoSpace);
  EXPECT_EQ(printer.Text("9").code(), Status::Code::kNoSpace);  // nothing more is sent
  EXPECT_EQ(printer.EndJob().code(), Status::Code::kNoSpace);
  EXPECT_EQ(ReadFileBytes(port_), "1234567");
}

}  // namespace
}  // namespace tillora::con
