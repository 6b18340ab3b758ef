// A cash register's item sales report, read from its bytes. The file is
// outside input: nothing here writes, draws or opens a table, every offset,
// length and count is checked against the bytes given, and a report that is
// short, cut off or malformed gives one of the results below, never a read
// past the end.
//
// Layout, in file order:
//   read mark  optional: "<" at byte 0 and the date of an earlier import as
//              "yy.mm.dd" in bytes 1-8 (written by the import, ReadMarkFor)
//   header     a "|", header text, a "|"; both within the first 500 bytes.
//              A file that starts with "|" has no lead-in before it.
//   head       from the byte after the header's second "|": offsets 0-24
//              skipped, 25 the report type "5", 26-31 skipped, 32-37 the
//              date YYMMDD, 38-41 the time HHMM (not used)
//   items      from offset 42 to the end: pairs of a 30-byte code block and
//              a 30-byte amount block (ItemPair). A code block that begins
//              with "|" is a 13-byte separator: the code block follows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date.h"

namespace tillora::sales {

inline constexpr size_t kHeaderLimit = 500;  // both header bars lie before this offset
inline constexpr size_t kBlockSize = 30;
inline constexpr size_t kSeparatorSize = 13;

// What byte 0 says about an earlier import.
struct ReadMark {
  enum class State {
    kNone,    // no "<" at byte 0
    kMarked,  // read before, on `date`
    kShort,   // the file ends before byte 0, or before the mark's date ends
  };
  State state = State::kNone;
  std::string date;  // kMarked: bytes 1-8 as they stand
};
ReadMark ReadMarkOf(std::string_view bytes);

// The read mark of an import made `today`: "<" and "yy.mm.dd", 9 bytes
// written over bytes 0-8.
std::string ReadMarkFor(Date today);

struct Header {
  bool found = false;        // false: the end of the file or byte 500 came first
  bool start_found = false;  // the first "|" was found (the search for the second ran)
  size_t start = 0;          // offset of the first "|"
  size_t end = 0;            // offset of the second "|"
  size_t reached = 0;        // the offset the search got to
};
// The header bars. With `read_again` (the user chose to read a marked file
// again) byte 0 counts as the first bar, as the file gets a fresh mark.
Header FindHeader(std::string_view bytes, bool read_again);

// The fixed part after the header.
struct ReportHead {
  bool valid = false;  // the report type is "5"
  uint8_t type = 0;    // the type byte (0 when the file ends before it)
  // Not valid: the bytes after the type byte (up to 3) and their offset.
  std::string found;
  size_t found_at = 0;
  Date date;              // the report date; blank when its bytes are no date
  bool complete = false;  // the file holds the whole part, time included
  size_t items = 0;       // offset of the first item pair
};
// The report date's two-digit year takes its century from the window of
// typed dates around `this_year` (con::CenturyYear).
ReportHead ReadReportHead(std::string_view bytes, const Header& header, int this_year);

// One item pair.
struct ItemPair {
  // The code block's eight code digits (block bytes 9-16) without leading
  // zeros; "" when the block does not begin "99", its code holds anything
  // but digits, or the code is all zeros: then the pair is skipped.
  std::string code;
  // The amount block begins "30"; otherwise the amounts are 0. Each amount
  // is read as its digits (after leading blanks, up to the first other byte).
  bool amounts = false;
  int64_t whole = 0;         // quantity sold, whole part (block bytes 13-18)
  int64_t hundredths = 0;    // quantity sold, hundredths (19-20)
  int64_t cents = 0;         // total sales value (21-30)
  std::string code_block;    // as read, for the diagnostic page
  std::string amount_block;  // as read (shorter or empty when cut off)
  size_t code_end = 0;       // offset after the code block
  size_t end = 0;            // offset after the pair

  double Quantity() const { return static_cast<double>(whole) + hundredths / 100.0; }
  double Total() const { return static_cast<double>(cents) / 100.0; }
  // Total / quantity; 0 for a quantity of 0.
  double UnitPrice() const;
};

// Reads the item pairs one after the other.
class PairReader {
 public:
  enum class Next {
    kPair,
    kEnd,  // the end of the file, or trailing bytes that hold no item
    kCut,  // the file ends inside an item (a "99" code block or its amounts)
  };

  PairReader(std::string_view bytes, size_t first) : bytes_(bytes), pos_(first) {}

  // The next pair into `pair`; after kCut `pair` holds what was read of it.
  Next Read(ItemPair* pair);
  size_t position() const { return pos_; }

 private:
  std::string_view bytes_;
  size_t pos_;
};

// ---- Writing a report, as a register writes one
// One item line of a report to write.
struct ReportItem {
  std::string code;        // 1 to 8 digits
  int64_t whole = 0;       // quantity sold, whole part: 0 ... 999999
  int64_t hundredths = 0;  // 0 ... 99
  int64_t cents = 0;       // total sales value: 0 ... 9999999999
};

// The bytes of a report without a read mark: "|" + `header_text` + "|", the
// head with the report type "5", the date as YYMMDD and the time `hhmm` as
// HHMM, then a code block and an amount block per item; every gap and
// unused byte of a block is "0", a code is written as its eight digits with
// leading zeros. What the reader above gives back for it is what was
// written.
// REQUIRES: header_text holds no "|" and is at most 400 bytes long; every
// item and hhmm (0 ... 2359) lie in the ranges above.
std::string RegisterReportBytes(std::string_view header_text, Date date, int hhmm,
                                const std::vector<ReportItem>& items);

}  // namespace tillora::sales
