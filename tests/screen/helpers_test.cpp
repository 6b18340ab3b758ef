/*
 * Calls the free helpers for text, dates and file sizes directly and compares what they return.
 * The text, value and date cases are plain calls, so their order doesn't matter. Only the
 * file-size test needs surroundings: a temporary folder made current, one file in it and a real
 * file system object. Many cases are edge input, which the helpers answer with an empty result, 0
 * or -1.
 */
#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "screen/date_utils.h"
#include "screen/file_size.h"
#include "screen/text_utils.h"
#include "support/temp_dir.h"

namespace tillora::ui {
namespace {

using db::Value;

TEST(TakeoutTest, PiecesBetweenDelimiters) {
  struct Case {
    std::string text, delimiter;
    int n;
    std::string piece;
  };
  // Pieces count from 1, and a leading delimiter leaves piece 1 empty, so the name in "%tilloc" is
  // piece 2. Each character of the delimiter text cuts by itself: ",;" splits "a,b,c" at its
  // commas although it has no semicolon.
  const Case cases[] = {
      {"%tilloc", "%", 2, "tilloc"},
      {"%tilloc", "%", 3, ""},
      {"%sl1inv%sl1name", "%", 3, "sl1name"},
      {"a,b,c", ",;", 3, "c"},
      {"a,b,c", ",", 4, ""},
      {"a,,c", ",", 2, ""},
      {"abc", ",", 1, "abc"},
      {"abc", ",", 0, ""},
      {"abc", "", 1, "abc"},
      {"", ",", 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TAKEOUT(c.text, c.delimiter, c.n), c.piece)
        << "TAKEOUT(\"" << c.text << "\", \"" << c.delimiter << "\", " << c.n << ")";
  }
}

TEST(BigelemTest, LongestTextElementOnly) {
  // The number has width 12, more than the 5 letters of "abcde", yet the result is 5: only text is
  // measured.
  EXPECT_EQ(BIGELEM(std::vector<Value>{Value::Char("abc"), Value::Number(1234567, 12),
                                       Value::Char("abcde"), Value::Logical(true)}),
            5);
  EXPECT_EQ(
      BIGELEM(std::vector<Value>{Value::Number(1), Value::FromDate(Date::FromYmd(1993, 5, 5))}), 0);
  EXPECT_EQ(BIGELEM(std::vector<Value>{}), 0);
  EXPECT_EQ(BIGELEM(std::vector<std::string>{"a", "", "abcd"}), 4);
}

TEST(TextHelpersTest, TrimRightAndPadding) {
  EXPECT_EQ(ALLTRIM("  SL1  "), "SL1");
  EXPECT_EQ(ALLTRIM("    "), "");
  EXPECT_EQ(ALLTRIM("a b"), "a b");
  EXPECT_EQ(RIGHT("SL1INV", 3), "INV");
  EXPECT_EQ(RIGHT("ab", 5), "ab");
  EXPECT_EQ(RIGHT("ab", -1), "");
  // The result has exactly the given width, so ADDSPACE cuts as well as pads: "abcdef" at 3 loses
  // "def".
  EXPECT_EQ(ADDSPACE("ab", 4), "ab  ");
  EXPECT_EQ(ADDSPACE("abcdef", 3), "abc");
  EXPECT_EQ(ADDSPACE("abc", 0), "");
  EXPECT_EQ(ADDSPACE("abc", -2), "");
}

TEST(Var2charTest, EachTypeAsItsDisplayShowsIt) {
  EXPECT_EQ(VAR2CHAR(Value::Char("SL1 ")), "SL1 ");
  EXPECT_EQ(VAR2CHAR(Value::FromDate(Date::FromYmd(1993, 5, 5))), "93.05.05");
  // A blank date keeps its dots and is 8 wide like a filled one.
  EXPECT_EQ(VAR2CHAR(Value::FromDate(Date())), "  .  .  ");
  EXPECT_EQ(VAR2CHAR(Value::Number(12.5, 8, 2)), "   12.50");
  EXPECT_EQ(VAR2CHAR(Value::Number(0)), "         0");
  EXPECT_EQ(VAR2CHAR(Value::Logical(true)), ".T.");
  EXPECT_EQ(VAR2CHAR(Value::Logical(false)), ".F.");
  EXPECT_EQ(VAR2CHAR(Value::Memo("note")), "");
  EXPECT_EQ(VAR2CHAR(Value()), "");
}

TEST(MonthNameTest, OneToTwelveOnly) {
  EXPECT_EQ(CMONTHN(1), "January");
  EXPECT_EQ(CMONTHN(9), "September");
  EXPECT_EQ(CMONTHN(12), "December");
  EXPECT_EQ(CMONTHN(0), "");
  EXPECT_EQ(CMONTHN(13), "");
  EXPECT_EQ(CMONTHN(-1), "");
}

TEST(DateHelpersTest, FormdateBowAndInweeks) {
  EXPECT_EQ(FORMDATE(Date::FromYmd(1993, 5, 5)), "May  5, 1993");
  EXPECT_EQ(FORMDATE(Date::FromYmd(1993, 5, 17)), "May 17, 1993");
  EXPECT_EQ(FORMDATE(Date()), "");

  // 5 May 1993 was a Wednesday.
  EXPECT_EQ(BOW(Date::FromYmd(1993, 5, 5)), Date::FromYmd(1993, 5, 3));
  EXPECT_EQ(BOW(Date::FromYmd(1993, 5, 3)), Date::FromYmd(1993, 5, 3));  // Monday
  EXPECT_EQ(BOW(Date::FromYmd(1993, 5, 9)), Date::FromYmd(1993, 5, 3));  // Sunday
  EXPECT_EQ(BOW(Date::FromYmd(1993, 5, 8)), Date::FromYmd(1993, 5, 3));  // Saturday
  // 1 January 1993 was a Friday, so its Monday lies four days back, in the year before.
  EXPECT_EQ(BOW(Date::FromYmd(1993, 1, 1)), Date::FromYmd(1992, 12, 28));
  EXPECT_TRUE(BOW(Date()).IsBlank());

  // Both end days count: 3 to 9 May is 7 days, or 1.0. Counting 4 to 3 May that way would give 0,
  // so the -1 below is a separate answer for reversed dates.
  EXPECT_DOUBLE_EQ(INWEEKS(Date::FromYmd(1993, 5, 3), Date::FromYmd(1993, 5, 9)), 1.0);
  EXPECT_DOUBLE_EQ(INWEEKS(Date::FromYmd(1993, 5, 3), Date::FromYmd(1993, 5, 12)), 10 / 7.0);
  EXPECT_DOUBLE_EQ(INWEEKS(Date::FromYmd(1993, 5, 3), Date::FromYmd(1993, 5, 3)), 1 / 7.0);
  EXPECT_DOUBLE_EQ(INWEEKS(Date::FromYmd(1993, 5, 4), Date::FromYmd(1993, 5, 3)), -1);
}

TEST(FilesizeTest, SizeOfAFileOrMinusOne) {
  testing::TempDir dir;
  // Must come before the lookups, since the bare file names resolve against the current folder.
  testing::ScopedChdir in(dir.path());
  auto fs = NewPosixFileSystem();
  testing::WriteFileBytes(dir.file("SL1INV.DBF"), std::string(1234, 'x'));
  EXPECT_EQ(FILESIZE(*fs, "SL1INV.DBF"), 1234);
  EXPECT_EQ(FILESIZE(*fs, "sl1inv.dbf"), 1234);
  EXPECT_EQ(FILESIZE(*fs, dir.file("SL1INV.DBF")), 1234);
  // Patterns aren't expanded: this one would match the file in the folder, yet the answer is -1.
  EXPECT_EQ(FILESIZE(*fs, "*.DBF"), -1);
  EXPECT_EQ(FILESIZE(*fs, "SL1INV.DB?"), -1);
  EXPECT_EQ(FILESIZE(*fs, "MISSING.DBF"), -1);
  EXPECT_EQ(FILESIZE(*fs, ""), -1);
  EXPECT_EQ(FILESIZE(*fs, "."), -1);  // a folder
  EXPECT_EQ(FILESIZE(*fs, Value::Char("SL1INV.DBF")), 1234);
  EXPECT_EQ(FILESIZE(*fs, Value::Number(3)), -1);
  EXPECT_EQ(FILESIZE(*fs, Value()), -1);
}

}  // namespace
}  // namespace tillora::ui
