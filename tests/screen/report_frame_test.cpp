#include "screen/report_frame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kit_fixture.h"
#include "screen/console/key.h"

namespace tillora::ui {
namespace {

using con::keys::kEnter;
using con::keys::kEscape;
using testing::ReadFileBytes;

class ReportFrameTest : public KitTest {
 protected:
  // A printer whose port is a file in a folder that may not exist yet (not
  // ready until it does).
  std::string folder_ = dir_.file("lpt");
  std::string port_ = folder_ + "/lpt1.prn";
  con::Printer printer_{con_, *fs_, port_};

  void MakePrinterReady() { std::filesystem::create_directory(folder_); }

  // A report of two items with the Escape test before each.
  Status PrintTwoItems(ReportFrame& report) {
    report.Line("TITLE");
    for (const char* item : {"ITEM ONE", "ITEM TWO"}) {
      if (report.Cancelled()) break;
      report.Line(item);
    }
    return report.Close();
  }
};

TEST_F(ReportFrameTest, AReadyPrinterGetsTheLinesAndTheEjectWhileTheWaitBoxIsUp) {
  MakePrinterReady();
  printer_.set_screen_echo(true);
  ReportFrame report(kit_, printer_);
  ASSERT_TRUE(report.Open({}));
  // On the screen at once, although no key wait follows.
  EXPECT_EQ(Shown(11, 21, 36), " Creating Report - ESCAPE To Cancel ");
  EXPECT_FALSE(printer_.screen_echo());
  EXPECT_TRUE(printer_.printer_on());
  EXPECT_TRUE(PrintTwoItems(report).ok());
  EXPECT_EQ(ReadFileBytes(port_), "\r\nTITLE\r\nITEM ONE\r\nITEM TWO\f");
  EXPECT_TRUE(printer_.screen_echo());
  EXPECT_FALSE(printer_.printer_on());
  EXPECT_EQ(kit_.v.wait_box, "");
  EXPECT_EQ(Text(11, 21, 7), std::string(7, ' '));
}

TEST_F(ReportFrameTest, ThePrinterIsAskedForUntilReadyOrDeclined) {
  struct Case {
    const char* name;
    bool yes_then_ready;  // Yes once, with the printer made ready meanwhile
    bool printed;
  } cases[] = {{"No", false, false}, {"Yes after the printer came on line", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder_);
    term_.Then([&] { EXPECT_EQ(Shown(13, 12, 47), std::string(kPrinterNotReady)); });
    if (c.yes_then_ready) {
      term_.Then([&] { MakePrinterReady(); }).Key(kEnter);
    } else {
      term_.Key(con::keys::kRight).Key(kEnter);
    }
    ReportFrame report(kit_, printer_);
    ASSERT_EQ(report.Open({}), c.printed);
    EXPECT_TRUE(PrintTwoItems(report).ok());
    EXPECT_EQ(std::filesystem::exists(port_), c.printed);
  }
}

TEST_F(ReportFrameTest, TheCompressedPrintReminderEndsTheReportOnEscape) {
  MakePrinterReady();
  for (int key : {kEscape, int{'x'}}) {
    SCOPED_TRACE(key);
    std::filesystem::remove(port_);
    term_.Then([&] { EXPECT_EQ(Shown(9, 21, 38), "Please Set Printer To Compressed Print"); });
    term_.Key(key);
    ReportFrame report(kit_, printer_);
    EXPECT_EQ(report.Open({.compressed = true}), key != kEscape);
    EXPECT_TRUE(PrintTwoItems(report).ok());
    EXPECT_EQ(std::filesystem::exists(port_), key != kEscape);
  }
}

TEST_F(ReportFrameTest, OutputToAFileAsksNothingAndStillEjects) {
  std::string file = dir_.file("REPORT.TXT");
  ASSERT_TRUE(printer_.RedirectTo(file, false).ok());  // the printer itself is not ready
  ReportFrame report(kit_, printer_);
  ASSERT_TRUE(report.Open({.compressed = true}));
  EXPECT_TRUE(PrintTwoItems(report).ok());
  EXPECT_EQ(term_.pending(), 0u);
  EXPECT_EQ(ReadFileBytes(file), "\r\nTITLE\r\nITEM ONE\r\nITEM TWO\f");
}

TEST_F(ReportFrameTest, EscapeBeforeAnItemPrintsTheCancelLineAndEmptiesTheTypeAhead) {
  MakePrinterReady();
  ReportFrame report(kit_, printer_);
  ASSERT_TRUE(report.Open({}));
  report.Line("TITLE");
  term_.Key(kEscape).Key('a').Key('b');
  EXPECT_TRUE(report.Cancelled());
  EXPECT_FALSE(report.open());
  EXPECT_TRUE(report.Close().ok());
  EXPECT_EQ(ReadFileBytes(port_), "\r\nTITLE\r\n\r\nPRINTOUT CANCELLED BY USER\f");
  EXPECT_EQ(term_.pending(), 0u);
  EXPECT_FALSE(con_.HasTypeAhead());
  EXPECT_EQ(kit_.v.wait_box, "");
  EXPECT_TRUE(printer_.screen_echo());
}

// A look at the keyboard costs calls into the system: the Escape test looks
// before the first item and then once 20 ms have passed since its last look.
TEST_F(ReportFrameTest, TheEscapeTestLooksAtTheKeyboardEveryFiftiethOfASecond) {
  MakePrinterReady();
  ReportFrame report(kit_, printer_);
  ASSERT_TRUE(report.Open({}));
  EXPECT_FALSE(report.Cancelled());  // looked: nothing typed
  term_.Key(kEscape);
  clock_.Advance(19);
  EXPECT_FALSE(report.Cancelled());  // not looked again yet
  EXPECT_EQ(term_.pending(), 1u);
  clock_.Advance(1);
  EXPECT_TRUE(report.Cancelled());
  EXPECT_EQ(ReadFileBytes(port_), "\r\n\r\nPRINTOUT CANCELLED BY USER\f");
  // A report opened afresh looks before its first item.
  term_.Key(kEscape);
  ASSERT_TRUE(report.Open({}));
  EXPECT_TRUE(report.Cancelled());
}

TEST_F(ReportFrameTest, AReportThatAskedForThePrinterItselfIsNotAskedAgain) {
  ReportFrame report(kit_, printer_);  // the printer is not ready
  ASSERT_TRUE(report.Open({.check_printer = false}));
  EXPECT_EQ(term_.fallback_keys(), 0);
  report.Line("TITLE");
  EXPECT_FALSE(report.Close().ok());  // the job could not start
}

// Lines are sent in large pieces; a frame left without Close still sends
// what it gathered, without the eject, and the printer counts the lines.
TEST_F(ReportFrameTest, ManyLinesArriveWholeAndInOrder) {
  MakePrinterReady();
  std::string expected;
  {
    ReportFrame report(kit_, printer_);
    ASSERT_TRUE(report.Open({}));
    for (int i = 0; i < 20000; ++i) {
      std::string line = "LINE " + std::to_string(i);
      report.Line(line);
      expected += "\r\n" + line;
    }
    report.Text(" END");
    expected += " END";
  }
  EXPECT_EQ(ReadFileBytes(port_), expected);
  EXPECT_EQ(printer_.prow(), 20000);
  EXPECT_EQ(printer_.pcol(), 14);  // "LINE 19999 END"
  EXPECT_FALSE(printer_.printer_on());
  EXPECT_EQ(kit_.v.wait_box, "");
}

TEST_F(ReportFrameTest, AFailedPrintJobIsTheResultOfClose) {
  // A spooler command that fails takes the lines and reports the failure.
  ASSERT_TRUE(printer_.SetPort("|false").ok());
  ReportFrame report(kit_, printer_);
  ASSERT_TRUE(report.Open({}));
  EXPECT_FALSE(PrintTwoItems(report).ok());
  EXPECT_FALSE(printer_.printer_on());
}

}  // namespace
}  // namespace tillora::ui
