/*
 * Encodes a sample journal, decodes it again and pins the three answers a reader can get: the
 * content, no content for a journal that is cut short or damaged, and a corruption status for one
 * that arrives whole but does not parse. Sample supplies the content for the first two tests.
 * WithHeader puts a matching size and SHA-256 before a body, so the last test gets past those
 * checks and reaches the layout of the body itself.
 */
#include "data/journal_format.h"

#include <gtest/gtest.h>

#include "platform/sha256.h"

namespace tillora::data {
namespace {

using db::Value;

JournalContent Sample() {
  JournalContent c;
  c.tables = {{"SL1INV.DBF", {"SL1ALPHA.NTX", "SL1NAME.NTX"}}, {"moves.dbf", {}}};
  c.records = {
      {0,
       7,
       false,
       {{"ONHAND", Value::Number(-5)},
        {"UNITCOST", Value::Number(0.1)},
        {"LASTUPD", Value::FromDate(Date::FromYmd(2026, 12, 20))},
        {"LASTSHIP", Value::FromDate(Date())},
        {"PRTFLAG", Value::Logical(true)},
        {"TAXABLE", Value::Logical(false)}}},
      // Texts may hold anything the layout itself uses: digits, colons, line ends, NUL.
      {1,
       3,
       true,
       {{"PLU", Value::Char(std::string("12:ab\n3:\0\xFF", 11))},
        {"NOTES", Value::Memo("line one\r\nline two")},
        {"QTY", Value::Number(1234567.891)}}},
  };
  return c;
}

// A journal whose header is right for `body`, whatever the body says.
std::string WithHeader(const std::string& body) {
  std::string hex;
  // Two lowercase digits per byte, high half first: 0xA7 becomes "a7".
  for (uint8_t b : Sha256(body)) {
    static constexpr char kHex[] = "0123456789abcdef";
    hex += kHex[b >> 4];
    hex += kHex[b & 15];
  }
  return "TILLORA JOURNAL 1 " + std::to_string(body.size()) + " " + hex + "\n" + body;
}

TEST(JournalFormatTest, AJournalReadsBackAsWritten) {
  std::string bytes = EncodeJournal(Sample());
  auto read = DecodeJournal(bytes);
  ASSERT_TRUE(read.ok()) << read.status().ToString();
  ASSERT_TRUE(read->has_value());
  // Two stars because the result holds an optional: ok() rules out an error, has_value() an
  // incomplete journal, and both must be tested first.
  const JournalContent& c = **read;
  // Encoding again covers what is not compared below, such as the table names and the table number
  // of each record.
  EXPECT_EQ(EncodeJournal(c), bytes);
  ASSERT_EQ(c.tables.size(), 2u);
  EXPECT_EQ(c.tables[0].indexes, (std::vector<std::string>{"SL1ALPHA.NTX", "SL1NAME.NTX"}));
  ASSERT_EQ(c.records.size(), 2u);
  EXPECT_EQ(c.records[0].recno, 7u);
  EXPECT_FALSE(c.records[0].append);
  EXPECT_EQ(c.records[0].fields[0].value.number(), -5);
  EXPECT_EQ(c.records[0].fields[1].value.number(), 0.1);  // the very same double
  EXPECT_EQ(c.records[0].fields[2].value.date(), Date::FromYmd(2026, 12, 20));
  EXPECT_TRUE(c.records[0].fields[3].value.date().IsBlank());
  EXPECT_TRUE(c.records[0].fields[4].value.logical());
  EXPECT_TRUE(c.records[0].fields[5].value.is_logical());
  EXPECT_TRUE(c.records[1].append);
  // The length is given because a plain C string would end at the inner NUL; 11 also takes in the
  // literal's closing NUL.
  EXPECT_EQ(c.records[1].fields[0].value.text(), std::string("12:ab\n3:\0\xFF", 11));
  EXPECT_TRUE(c.records[1].fields[1].value.is_memo());
  EXPECT_EQ(c.records[1].fields[2].value.number(), 1234567.891);
}

TEST(JournalFormatTest, EveryCutOrDamagedJournalIsIncomplete) {
  const std::string bytes = EncodeJournal(Sample());
  // Starts at 0, so an empty file counts as incomplete too and not as an error.
  for (size_t n = 0; n < bytes.size(); ++n) {
    auto read = DecodeJournal(bytes.substr(0, n));
    ASSERT_TRUE(read.ok()) << "cut at " << n;
    EXPECT_FALSE(read->has_value()) << "cut at " << n;
  }
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::string damaged = bytes;
    // Flips the lowest bit of one byte, header included; a '1' becomes '0'.
    damaged[i] ^= 0x01;
    auto read = DecodeJournal(damaged);
    ASSERT_TRUE(read.ok()) << "byte " << i;
    EXPECT_FALSE(read->has_value()) << "byte " << i;
  }
  auto longer = DecodeJournal(bytes + "x");
  ASSERT_TRUE(longer.ok());
  EXPECT_FALSE(longer->has_value());
}

TEST(JournalFormatTest, ACompleteJournalOutsideTheLayoutIsCorruption) {
  for (const std::string& body : {
           // Items are written as length, colon, text and line end. The third body says: one
           // table, A.DBF, no indexes, one record, in table 3, record 7, U, no fields.
           std::string("garbage"),
           std::string("1:0\n1:1\n"),  // a record count, no record
           std::string("1:1\n6:A.DBF\n1:0\n1:1\n1:3\n1:7\n1:U\n1:0\n"),  // table 3 of 1
           std::string("1:0\n1:0\nextra"),
       }) {
    SCOPED_TRACE(body);
    auto read = DecodeJournal(WithHeader(body));
    EXPECT_TRUE(read.status().IsCorruption()) << read.status().ToString();
  }
  // No tables and no records is still a complete journal, unlike an empty file.
  auto empty = DecodeJournal(WithHeader("1:0\n1:0\n"));
  ASSERT_TRUE(empty.ok());
  ASSERT_TRUE(empty->has_value());
  EXPECT_TRUE((*empty)->records.empty());
}

}  // namespace
}  // namespace tillora::data
