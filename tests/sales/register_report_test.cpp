// The register report reader: the read mark, the header, the head and the
// item pairs, on well-formed, short and malformed bytes.
#include "sales/register_report.h"

#include <gtest/gtest.h>

#include "register_files.h"

namespace tillora::sales {
namespace {

using testing::AmountBlock;
using testing::CodeBlock;
using testing::ItemBytes;
using testing::RegisterHead;
using testing::SeparatorBytes;

// A mark takes nine bytes: the sign and the eight characters of yy.mm.dd. With fewer bytes the
// state is kShort and date keeps what was there, so "<26.12.2" gives "26.12.2"; empty input is
// short as well, not unmarked.
TEST(RegisterReportTest, TheReadMarkIsTheDateAfterALeadingLessThanSign) {
  struct Case {
    std::string bytes;
    ReadMark::State state;
    std::string date;
  } cases[] = {
      {"", ReadMark::State::kShort, ""},
      {"|HEADER|", ReadMark::State::kNone, ""},
      {"<26.12.20RT|", ReadMark::State::kMarked, "26.12.20"},
      {"<26.12.2", ReadMark::State::kShort, "26.12.2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    ReadMark mark = ReadMarkOf(c.bytes);
    EXPECT_EQ(mark.state, c.state);
    EXPECT_EQ(mark.date, c.date);
  }
  // Month and day are padded to two digits, which keeps the mark at the nine bytes that ReadMarkOf
  // takes apart.
  EXPECT_EQ(ReadMarkFor(Date::FromYmd(2027, 1, 5)), "<27.01.05");
}

TEST(RegisterReportTest, BothHeaderBarsLieInTheFirst500Bytes) {
  struct Case {
    const char* name;
    std::string bytes;
    // When a file is read again, the sign at byte 0 stands in for the first bar. In
    // "<26.12.20HEAD|" the mark fills bytes 0 to 8 and HEAD 9 to 12, so the header ends at 13. A
    // bar within the mark ends it sooner, at 3 in "<26|12.20HEAD|".
    bool read_again;
    bool found;
    // For a found header, reached equals end. Otherwise it is the number of bytes searched, the
    // smaller of the size and 500: 7 for "|HEADER", 500 when the second bar lies at byte 500.
    size_t start, end, reached;
  } cases[] = {
      {"no lead-in", "|HEAD|rest", false, true, 0, 5, 5},
      {"a lead-in", "ABC|HEAD|", false, true, 3, 8, 8},
      {"the second bar at byte 499", "|" + std::string(498, 'H') + "|", false, true, 0, 499, 499},
      {"the second bar at byte 500", "|" + std::string(499, 'H') + "|", false, false, 0, 0, 500},
      {"the first bar at byte 500", std::string(500, 'L') + "|H|", false, false, 0, 0, 500},
      {"no second bar", "|HEADER", false, false, 0, 0, 7},
      {"no bar", "HEADER", false, false, 0, 0, 6},
      {"empty", "", false, false, 0, 0, 0},
      {"read again: byte 0 is the first bar", "<26.12.20HEAD|", true, true, 0, 13, 13},
      {"read again, with a bar in the old mark", "<26|12.20HEAD|", true, true, 0, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Header h = FindHeader(c.bytes, c.read_again);
    EXPECT_EQ(h.found, c.found);
    EXPECT_EQ(h.reached, c.reached);
    if (c.found) {
      EXPECT_EQ(h.start, c.start);
      EXPECT_EQ(h.end, c.end);
    }
  }
}

// With 2026 as the current year, two typed digits fall between 1976 and 2075, so 76 goes back and
// 75 goes forward. The results are independent: month 13 leaves an empty Date() in a head that is
// still valid and complete, so a caller must check the date separately.
TEST(RegisterReportTest, TheHeadGivesTheTypeAndTheDateInTheWindowOfTypedYears) {
  struct Case {
    const char* name;
    std::string bytes;
    bool valid;
    // Filled when another type is read. It stays empty when the bytes end before the type, which
    // tells a short file from a wrong one.
    std::string found;
    Date date;
    bool complete;
  } cases[] = {
      {"a report of type 5", RegisterHead("261220"), true, "", Date::FromYmd(2026, 12, 20), true},
      {"another type", RegisterHead("261220", '4'), false, "000", Date(), false},
      {"99 is 1999", RegisterHead("991231"), true, "", Date::FromYmd(1999, 12, 31), true},
      {"76 is 1976", RegisterHead("760101"), true, "", Date::FromYmd(1976, 1, 1), true},
      {"75 is 2075", RegisterHead("750101"), true, "", Date::FromYmd(2075, 1, 1), true},
      {"no such date", RegisterHead("261340"), true, "", Date(), true},
      {"not digits", RegisterHead("26 2 0"), true, "", Date(), true},
      {"cut after the type", RegisterHead().substr(0, 19 + 26), true, "", Date(), false},
      {"cut before the type", RegisterHead().substr(0, 19 + 20), false, "", Date(), false},
      {"cut in the time", RegisterHead().substr(0, 19 + 40), true, "", Date::FromYmd(2026, 12, 20),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Header h = FindHeader(c.bytes, false);
    // The offsets checked below are counted from h.end, so they mean nothing without a header.
    ASSERT_TRUE(h.found);
    ReportHead head = ReadReportHead(c.bytes, h, 2026);
    EXPECT_EQ(head.valid, c.valid);
    EXPECT_EQ(head.found, c.found);
    EXPECT_EQ(head.date, c.date);
    EXPECT_EQ(head.complete, c.complete);
    if (c.valid) {
      // The offset is the same for heads that are cut short, so it does not show that item bytes
      // exist there; complete does.
      EXPECT_EQ(head.items, h.end + 43);
    } else {
      EXPECT_EQ(head.found_at, h.end + 27);
    }
  }
}

// A bad block spoils its own half of the pair. A code that is not plain digits, or lacks its 99,
// comes back empty with the amounts intact; an amount block without its 30 clears amounts and
// gives zeros but keeps the code. Either way the pair is consumed, so the reader stays in step
// with the blocks.
TEST(RegisterReportTest, PairsGiveTheCodeWithoutLeadingZerosAndTheAmounts) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string code;
    bool amounts;
    // Total divided by quantity is the price: 18.75 / 12.5 = 1.5. Quantity 0 gives price 0 instead
    // of a division by zero. Bytes that are not digits are passed over, so "   12X" and "5 " read
    // as 12 whole and 5 hundredths, 12.05 and not 12.50.
    double quantity, total, price;
  } cases[] = {
      {"leading zeros dropped", ItemBytes("00004711", 3, 0, 450), "4711", true, 3, 4.5, 1.5},
      {"12.50 sold for 18.75", ItemBytes("00000012", 12, 50, 1875), "12", true, 12.5, 18.75, 1.5},
      {"quantity 0: price 0", ItemBytes("12345678", 0, 0, 999), "12345678", true, 0, 9.99, 0},
      {"an all-zero code is empty", ItemBytes("00000000", 1, 0, 100), "", true, 1, 1, 1},
      {"a code with other bytes is empty", ItemBytes("0047 1/1", 1, 0, 100), "", true, 1, 1, 1},
      {"a code block without 99", "98" + CodeBlock("00000001").substr(2) + AmountBlock(1, 0, 100),
       "", true, 1, 1, 1},
      {"an amount block without 30",
       CodeBlock("00000005") + "31" + AmountBlock(7, 0, 700).substr(2), "5", false, 0, 0, 0},
      {"amounts read as their digits",
       CodeBlock("00000005") + "30" + std::string(10, '0') + "   12X" + "5 " + "0000001250", "5",
       true, 12.05, 12.5, 12.5 / 12.05},
      {"a separator first", SeparatorBytes() + ItemBytes("00000042", 2, 0, 300), "42", true, 2, 3,
       1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PairReader reader(c.bytes, 0);
    ItemPair pair;
    ASSERT_EQ(reader.Read(&pair), PairReader::Next::kPair);
    EXPECT_EQ(pair.code, c.code);
    EXPECT_EQ(pair.amounts, c.amounts);
    EXPECT_DOUBLE_EQ(pair.Quantity(), c.quantity);
    EXPECT_DOUBLE_EQ(pair.Total(), c.total);
    EXPECT_DOUBLE_EQ(pair.UnitPrice(), c.price);
    EXPECT_EQ(pair.end, c.bytes.size());
    // The amount block is 30 bytes long, so code_end is where it begins, also when a separator
    // came before the code.
    EXPECT_EQ(pair.code_end, c.bytes.size() - 30);
    EXPECT_EQ(reader.Read(&pair), PairReader::Next::kEnd);
  }
}

// kCut means an item had begun and the bytes ran out, as in "99000" after a separator. Leftovers
// that do not begin an item, such as "|--" or forty x's, are a normal end.
TEST(RegisterReportTest, AFileThatEndsInsideAnItemIsCutAndTrailingBytesEndIt) {
  const std::string item = ItemBytes("00000001", 1, 0, 100);
  struct Case {
    const char* name;
    std::string tail;  // after one whole item
    PairReader::Next next;
  } cases[] = {
      {"nothing", "", PairReader::Next::kEnd},
      {"a line end and an end-of-file mark", "\r\n\x1a", PairReader::Next::kEnd},
      {"a separator", SeparatorBytes(), PairReader::Next::kEnd},
      {"part of a separator", "|--", PairReader::Next::kEnd},
      {"a code block cut short", CodeBlock("00000002").substr(0, 20), PairReader::Next::kCut},
      {"a code block without its amounts", CodeBlock("00000002"), PairReader::Next::kCut},
      {"amounts cut short", item.substr(0, 45), PairReader::Next::kCut},
      {"a separator and a cut item", SeparatorBytes() + "99000", PairReader::Next::kCut},
      {"a block that is no item", std::string(40, 'x'), PairReader::Next::kEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = item + c.tail;
    PairReader reader(bytes, 0);
    ItemPair pair;
    ASSERT_EQ(reader.Read(&pair), PairReader::Next::kPair);
    EXPECT_EQ(reader.Read(&pair), c.next);
    // Both outcomes use up the remaining bytes. A cut is therefore reported once, and the next
    // Read gives kEnd, so a loop over Read still finishes.
    EXPECT_EQ(reader.position(), bytes.size());
    EXPECT_EQ(reader.Read(&pair), PairReader::Next::kEnd);
  }
}

// What the writer writes, the reader reads back: the header, the head with
// its date and every item, and the bytes are those a register writes.
TEST(RegisterReportTest, AWrittenReportReadsBackAsWritten) {
  // The last item fills its amount fields: six digits of whole units, two of hundredths and ten of
  // cents. Its cents do not fit in 32 bits.
  const std::vector<ReportItem> items = {{"4711", 3, 0, 450},
                                         {"12345678", 12, 50, 1875},
                                         {"7", 0, 0, 0},
                                         {"1003", 999999, 99, 9999999999}};
  const std::string bytes =
      RegisterReportBytes("ITEM SALES REPORT", Date::FromYmd(2026, 12, 20), 1730, items);
  // Comparing the bytes with separately built ones catches a mistake that writer and reader share,
  // which reading back alone would not show.
  EXPECT_EQ(bytes, RegisterHead("261220") + ItemBytes("00004711", 3, 0, 450) +
                       ItemBytes("12345678", 12, 50, 1875) + ItemBytes("00000007", 0, 0, 0) +
                       ItemBytes("00001003", 999999, 99, 9999999999));

  EXPECT_EQ(ReadMarkOf(bytes).state, ReadMark::State::kNone);
  const Header header = FindHeader(bytes, false);
  ASSERT_TRUE(header.found);
  const ReportHead head = ReadReportHead(bytes, header, 2026);
  ASSERT_TRUE(head.valid);
  ASSERT_TRUE(head.complete);
  EXPECT_EQ(head.date, Date::FromYmd(2026, 12, 20));
  // Items start at head.items, not at 0 as in the tests above that have no head.
  PairReader reader(bytes, head.items);
  for (const ReportItem& item : items) {
    SCOPED_TRACE(item.code);
    ItemPair pair;
    ASSERT_EQ(reader.Read(&pair), PairReader::Next::kPair);
    EXPECT_EQ(pair.code, item.code);
    EXPECT_EQ(pair.whole, item.whole);
    EXPECT_EQ(pair.hundredths, item.hundredths);
    EXPECT_EQ(pair.cents, item.cents);
  }
  ItemPair after;
  EXPECT_EQ(reader.Read(&after), PairReader::Next::kEnd);
}

}  // namespace
}  // namespace tillora::sales
