/*
 * Checks the file list box in two layers: ChooserEntry, which formats one line, and CHOOSEFL,
 * which lists the files matching a pattern and returns the picked name. The fixture writes real
 * files with a fixed size and time into its own folder, then queues keys and Then callbacks before
 * calling Choose, since the call returns only once a key has closed the box. An empty name means
 * that nothing was picked, while a folder that cannot be read is an error status. PICKFL is set
 * while the chooser is up and must be clear again afterwards.
 */
#include "screen/file_chooser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <filesystem>

#include "kit_fixture.h"
#include "platform/cp437.h"
#include "support/fault_file_system.h"

namespace tillora::ui {
namespace {

using con::keys::kEnter;
using con::keys::kEscape;

DirEntry File(std::string name, uint64_t size, int hh = 14, int mm = 7) {
  return DirEntry{std::move(name), size, DateTime{Date::FromYmd(1993, 5, 5), hh * 3600 + mm * 60}};
}

// A wide entry is the name padded to 12, two blanks, the size in ten places, two blanks, the date,
// two blanks and the time: 41 characters. A longer size uses up the blanks before it, then one of
// those after it. With 14 places, as for 12,345,678,901, nothing is left to give and the entry
// grows to 42.
TEST(ChooserEntryTest, WideAndNarrowEntries) {
  struct Case {
    DirEntry file;
    bool wide;
    std::string entry;
  };
  const Case cases[] = {
      {File("SL1INV.DBF", 500), true, "SL1INV.DBF           500  93.05.05  14:07"},
      {File("A.TXT", 1234, 9, 5), true, "A.TXT              1,234  93.05.05  09:05"},
      {File("ZRP00001.001", 12345678, 0, 0), true, "ZRP00001.001  12,345,678  93.05.05  00:00"},
      {File("X", 0, 23, 59), true, "X                      0  93.05.05  23:59"},
      // Wider than ten places: the blanks before the size give way first.
      {File("BIG.DAT", 123456789), true, "BIG.DAT      123,456,789  93.05.05  14:07"},
      {File("HUGE.DAT", 1234567890), true, "HUGE.DAT    1,234,567,890 93.05.05  14:07"},
      {File("HUGER.DAT", 12345678901), true, "HUGER.DAT   12,345,678,901 93.05.05  14:07"},
      // A long name is kept whole.
      {File("INVENTORY-JANUARY.TXT", 10), true,
       "INVENTORY-JANUARY.TXT          10  93.05.05  14:07"},
      {File("SL1INV.DBF", 500), false, "SL1INV.DBF  "},
      {File("INVENTORY-JANUARY.TXT", 10), false, "INVENTORY-JANUARY.TXT"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooserEntry(c.file, c.wide), c.entry)
        << c.file.name << " " << c.file.size << (c.wide ? " wide" : " narrow");
  }
  // 41 is also the number of columns inside a wide box, so an ordinary entry fills its row
  // exactly.
  EXPECT_EQ(ChooserEntry(File("SL1INV.DBF", 99999999), true).size(), 41u);
  // Names on disk are UTF-8; the screen shows them in code page 437.
  EXPECT_EQ(ChooserEntry(File("CAFÉ.TXT", 1), false), Cp437("CAFÉ.TXT    "));
}

class FileChooserTest : public KitTest {
 protected:
  void SetUp() override { C1(kit_); }

  // A file of `size` bytes last written on 5 May 1993 at hh:mm, local time.
  void MakeFile(const std::string& name, uint64_t size, int hh = 14, int mm = 7) {
    testing::WriteFileBytes(dir_.file(name), std::string(size, 'x'));
    // tm counts years from 1900 and months from 0, so 93 and 4 are May 1993.
    std::tm t{};
    t.tm_year = 93;
    t.tm_mon = 4;
    t.tm_mday = 5;
    t.tm_hour = hh;
    t.tm_min = mm;
    // With -1, mktime works out for itself whether summer time applies, so the hour listed is the
    // hour given in whatever zone the test runs.
    t.tm_isdst = -1;
    utimbuf times{std::mktime(&t), std::mktime(&t)};
    ASSERT_EQ(utime(dir_.file(name).c_str(), &times), 0);
  }
  // Exactly the files F01.TXT ... Fnn.TXT.
  void MakeFiles(int n) {
    // The sizing test calls this once for each case, so files left by the case before must go or
    // the count would be wrong.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      std::filesystem::remove(entry.path());
    }
    for (int i = 0; i < n; ++i) {
      char name[16];
      // Two digits keep the order by name the same as the order by number: F02 comes before F10.
      std::snprintf(name, sizeof name, "F%02d.TXT", i + 1);
      MakeFile(name, 100 + i);
    }
  }

  std::string Choose(std::string_view pattern = "*.TXT", int top = 8, int left = 30,
                     int bottom = 22, bool wide = true) {
    auto chosen = CHOOSEFL(kit_, pattern, top, left, bottom, wide);
    EXPECT_TRUE(chosen.ok()) << chosen.status().ToString();
    // An empty string is a proper answer, so a failure returns "?" to keep the two apart.
    return chosen.ok() ? *chosen : "?";
  }
  // The box's frame corners as shown.
  void ExpectBox(int top, int left, int bottom, int right) {
    EXPECT_EQ(Shown(top, left, 1), "╓") << "top left";
    EXPECT_EQ(Shown(top, right, 1), "╖") << "top right";
    EXPECT_EQ(Shown(bottom, left, 1), "╙") << "bottom left";
    EXPECT_EQ(Shown(bottom, right, 1), "╜") << "bottom right";
  }
};

// The files are created out of order and listed by name, and OTHER.DOC is left out by the pattern.
// The right edge is 30 + 41 + 1 = 72.
TEST_F(FileChooserTest, ListsTheFilesWithSizeDateAndTimeAndReturnsThePickedName) {
  MakeFile("REPORTS.TXT", 1234, 9, 5);
  MakeFile("APRIL.TXT", 12, 17, 30);
  MakeFile("MAY.TXT", 2048000, 8, 0);
  MakeFile("OTHER.DOC", 1);
  FillPattern();
  C1(kit_);
  const con::ScreenBuffer before = con_.screen();
  const con::Colour colour_before = con_.colour();
  term_.Then([&] {
    // Three files: rows 8 to 8 + 3 + 1, columns 30 to 72.
    ExpectBox(8, 30, 12, 72);
    EXPECT_EQ(Shown(9, 31, 41), "APRIL.TXT             12  93.05.05  17:30");
    EXPECT_EQ(Shown(10, 31, 41), "MAY.TXT        2,048,000  93.05.05  08:00");
    EXPECT_EQ(Shown(11, 31, 41), "REPORTS.TXT        1,234  93.05.05  09:05");
    // The highlight (W+/N) fills the first row inside the frame; the others
    // are black on white.
    EXPECT_EQ(ShownAttr(9, 31), 0x0F);
    EXPECT_EQ(ShownAttr(9, 71), 0x0F);
    EXPECT_EQ(ShownAttr(10, 31), 0x70);
    EXPECT_EQ(Shown(9, 30, 1), "║");
    EXPECT_EQ(Shown(9, 72, 1), "║");
    EXPECT_TRUE(kit_.v.PICKFL);
  });
  term_.Nav(con::keys::kDown).Then([&] { EXPECT_EQ(ShownAttr(10, 31), 0x0F); });
  term_.Key(kEnter);
  EXPECT_EQ(Choose(), "MAY.TXT");
  EXPECT_FALSE(kit_.v.PICKFL);
  EXPECT_EQ(con_.screen(), before);
  EXPECT_EQ(con_.colour().pairs, colour_before.pairs);
}

// Moving the highlight first shows that Escape discards it.
TEST_F(FileChooserTest, EscapeReturnsNothing) {
  MakeFiles(2);
  term_.Nav(con::keys::kDown).Key(kEscape);
  EXPECT_EQ(Choose(), "");
  EXPECT_FALSE(kit_.v.PICKFL);
}

// A folder that does not exist is treated like a pattern without matches: a message and an empty
// name, with an ok status. This differs from a folder that is there but cannot be listed.
TEST_F(FileChooserTest, NoMatchingFileSaysSoAndReturnsNothing) {
  MakeFile("OTHER.DOC", 1);
  for (const std::string& pattern :
       std::vector<std::string>{"*.TXT", dir_.file("missing") + "/*.*"}) {
    SCOPED_TRACE(pattern);
    term_.Then([&] {
      // One line: width 23, columns 27 to 52, rows 8 to 12.
      EXPECT_EQ(Shown(9, 29, 22), "Sorry - No Files Found");
      EXPECT_EQ(Shown(11, 29, 14), "Press a key...");
      EXPECT_TRUE(kit_.v.PICKFL);
    });
    term_.Key('x');
    EXPECT_EQ(Choose(pattern), "");
    EXPECT_FALSE(kit_.v.PICKFL);
    EXPECT_EQ(term_.pending(), 0u);
  }
}

TEST_F(FileChooserTest, AnEmptyPatternListsEveryFile) {
  MakeFile("README", 1);
  MakeFile("A.DOC", 1);
  term_.Then([&] {
    ExpectBox(8, 30, 11, 72);
    EXPECT_EQ(Shown(9, 31, 12), "A.DOC       ");
    EXPECT_EQ(Shown(10, 31, 12), "README      ");
  });
  // End moves to the last entry, README, which has no extension and would be missed by a pattern
  // that needs one.
  term_.Nav(con::keys::kEnd).Key(kEnter);
  EXPECT_EQ(Choose(""), "README");
}

TEST_F(FileChooserTest, AFolderInThePatternIsNotInTheName) {
  std::filesystem::create_directory(dir_.file("a"));
  MakeFile("a/SL1INV.DBF", 10);
  term_.Key(kEnter);
  // The folder is dropped from the result, so a caller that needs the path must keep the folder
  // from its own pattern.
  EXPECT_EQ(Choose(dir_.file("a") + "/*.DBF"), "SL1INV.DBF");
}

TEST_F(FileChooserTest, AListLongerThanTheBoxScrollsToItsLastFile) {
  MakeFiles(14);
  // Rows 9 to 21 hold 13 names. Going to the fourteenth scrolls the list by one, which puts F02 at
  // the top.
  term_.Nav(con::keys::kEnd).Then([&] {
    EXPECT_EQ(Shown(9, 31, 7), "F02.TXT");
    EXPECT_EQ(Shown(21, 31, 7), "F14.TXT");
    EXPECT_EQ(ShownAttr(21, 31), 0x0F);
  });
  term_.Key(kEnter);
  EXPECT_EQ(Choose(), "F14.TXT");
}

// The whole name comes back, so a name longer than the box shows, one that
// differs only in case, or one with a trailing blank, picks that file and no
// other.
TEST_F(FileChooserTest, ThePickedFilesWholeNameComesBack) {
  // The list sorts these as A.TXT, a.txt, the two INVENTORY names, REPORT.TXT and REPORT.TXT with
  // its blank; downs counts from the first. The test needs a file system that keeps names
  // differing in case apart.
  for (const char* name : {"INVENTORY-JANUARY-1993.TXT", "INVENTORY-JANUARY-1994.TXT", "A.TXT",
                           "a.txt", "REPORT.TXT", "REPORT.TXT "}) {
    MakeFile(name, 10);
  }
  struct Case {
    int downs;
    bool wide;
    std::string name;
  };
  const Case cases[] = {
      {1, true, "a.txt"},
      {3, true, "INVENTORY-JANUARY-1994.TXT"},
      {5, true, "REPORT.TXT "},
      {3, false, "INVENTORY-JANUARY-1994.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < c.downs; ++i) term_.Nav(con::keys::kDown);
    // Only the display is cut to the box.
    term_.Then([&] {
      // Row 12 holds the fourth name in each case. In the narrow box both INVENTORY names are cut
      // to INVENTORY-JA, so the shown text could not tell which one was picked.
      EXPECT_EQ(Shown(12, 30, c.wide ? 43 : 14),
                c.wide ? "║INVENTORY-JANUARY-1994.TXT          10  9║" : "║INVENTORY-JA║");
    });
    term_.Key(kEnter);
    EXPECT_EQ(Choose("*.*", 8, 30, 22, c.wide), c.name);
  }
}

TEST_F(FileChooserTest, AFolderThatCannotBeReadIsAFailureAndDrawsNothing) {
  MakeFiles(2);
  testing::FaultFileSystem faulty(*fs_);
  faulty.FailListings();
  // A second kit shares the console and database but lists through the faulty file system.
  // CHOOSEFL is called directly because Choose expects an ok status.
  Kit kit(con_, db_, faulty);
  C1(kit);
  FillPattern();
  const con::ScreenBuffer before = con_.screen();
  auto chosen = CHOOSEFL(kit, "*.TXT", 8, 30, 22);
  EXPECT_FALSE(chosen.ok());
  EXPECT_EQ(con_.screen(), before);
  EXPECT_FALSE(kit.v.PICKFL);
}

// The bottom is the smaller of the given bottom and top + files + 1, so 5 files from row 8 end at
// 14. A bottom out of range becomes 20 first; for top 20 that leaves no list row, so it becomes
// 22. The left edge moves until the box fits: 79 - 42 = 37 for a wide box, 79 - 13 = 66 for a
// narrow one.
TEST_F(FileChooserTest, BoxSizingRules) {
  struct Case {
    int top, left, bottom;
    bool wide;
    int files;
    int box_top, box_left, box_bottom, box_right;
  };
  const Case cases[] = {
      {8, 30, 22, true, 20, 8, 30, 22, 72},    // more files than rows: the list scrolls
      {8, 30, 22, true, 14, 8, 30, 22, 72},    // as many as bottom - top: still 13 rows
      {8, 30, 22, true, 12, 8, 30, 21, 72},    // fewer: top + files + 1
      {8, 28, 22, true, 5, 8, 28, 14, 70},     //
      {-1, 30, 22, true, 20, 6, 30, 22, 72},   // top below 0: 6
      {21, 30, 24, true, 20, 6, 30, 24, 72},   // top beyond 20: 6
      {8, 30, 9, true, 20, 8, 30, 20, 72},     // bottom below top + 2: 20
      {8, 30, 25, true, 20, 8, 30, 20, 72},    // bottom beyond 24: 20
      {20, 30, 21, true, 20, 20, 30, 22, 72},  // never without a row for the list
      {8, 60, 22, true, 1, 8, 37, 10, 79},     // the box stays on the screen
      {8, 70, 22, false, 1, 8, 66, 10, 79},    //
      {8, -3, 22, false, 2, 8, 0, 11, 13},     //
      {8, 30, 22, false, 3, 8, 30, 12, 43},    // narrow: 12 columns inside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "CHOOSEFL(" << c.top << ", " << c.left << ", " << c.bottom
                                      << (c.wide ? ", wide" : ", narrow") << ") over " << c.files);
    MakeFiles(c.files);
    // The frame can only be checked while the box is up, so the check is queued ahead of the
    // Escape that closes it.
    term_.Then([&] { ExpectBox(c.box_top, c.box_left, c.box_bottom, c.box_right); });
    term_.Key(kEscape);
    EXPECT_EQ(Choose("*.TXT", c.top, c.left, c.bottom, c.wide), "");
  }
}

}  // namespace
}  // namespace tillora::ui
