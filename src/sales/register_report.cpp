/*
 * Turns the bytes of a report into checked values and, at the end, builds such bytes from items.
 * Reading goes in stages that feed each other: the mark decides how the header search starts, the
 * second bar fixes where the head lies, and the head gives the offset at which PairReader begins.
 * ReadReportHead takes header.end as it stands, so callers must test header.found first. Reader
 * and writer share the offset constants, so a change of layout there reaches both.
 */
#include "sales/register_report.h"

#include <algorithm>
#include <cstdio>

#include "screen/console/picture.h"

namespace tillora::sales {
namespace {

constexpr char kBar = '|';
constexpr char kMarkByte = '<';
constexpr size_t kMarkDateSize = 8;

// Offsets in the head, from the byte after the header's second bar.
constexpr size_t kTypeAt = 25;
constexpr size_t kDateAt = 32;
constexpr size_t kHeadSize = 42;
constexpr size_t kFoundSize = 3;

// Offsets in the blocks (from 0).
constexpr size_t kCodeAt = 8, kCodeSize = 8;
constexpr size_t kWholeAt = 12, kWholeSize = 6;
constexpr size_t kHundredthsAt = 18, kHundredthsSize = 2;
constexpr size_t kCentsAt = 20, kCentsSize = 10;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// `n` bytes at `at`, fewer (or none) where the bytes end.
std::string_view Piece(std::string_view bytes, size_t at, size_t n) {
  // substr throws when its start is past the end, so that case is answered first; a count that
  // runs over the end is simply shortened.
  if (at >= bytes.size()) return {};
  return bytes.substr(at, n);
}

// The number the digits of `field` make after its leading blanks, up to the
// first other byte (0 when there is none).
int64_t DigitsValue(std::string_view field) {
  // An all-blank field gives npos, which fails the loop test and leaves 0. "  12.5" gives 12. The
  // widest field passed in has 10 digits, so the sum cannot overflow.
  size_t i = field.find_first_not_of(' ');
  int64_t n = 0;
  for (; i < field.size() && IsDigit(field[i]); ++i) n = n * 10 + (field[i] - '0');
  return n;
}

bool StartsWith(std::string_view block, std::string_view mark) {
  return block.substr(0, mark.size()) == mark;
}

// The code of a code block: its digits without leading zeros.
std::string CodeOf(std::string_view block) {
  // "00001230" gives "1230". Leading zeros must go so that the code matches the PLU text, which is
  // padded with blanks on the right.
  if (!StartsWith(block, "99")) return "";
  std::string_view digits = block.substr(kCodeAt, kCodeSize);
  if (!std::all_of(digits.begin(), digits.end(), IsDigit)) return "";
  size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? "" : std::string(digits.substr(first));
}

// The report date: YYMMDD, all digits and a possible date.
Date DateOf(std::string_view yymmdd, int this_year) {
  if (yymmdd.size() != 6 || !std::all_of(yymmdd.begin(), yymmdd.end(), IsDigit)) return Date();
  auto two = [&](size_t at) { return (yymmdd[at] - '0') * 10 + (yymmdd[at + 1] - '0'); };
  int year = con::CenturyYear(two(0), this_year);
  if (!Date::IsValidYmd(year, two(2), two(4))) return Date();
  return Date::FromYmd(year, two(2), two(4));
}

}  // namespace

ReadMark ReadMarkOf(std::string_view bytes) {
  ReadMark mark;
  if (bytes.empty()) {
    mark.state = ReadMark::State::kShort;
  } else if (bytes[0] == kMarkByte) {
    // A file of "<" and five more bytes is kShort, yet date still holds those five, so the state
    // must be tested before the date is used.
    std::string_view date = Piece(bytes, 1, kMarkDateSize);
    mark.state = date.size() == kMarkDateSize ? ReadMark::State::kMarked : ReadMark::State::kShort;
    mark.date = std::string(date);
  }
  return mark;
}

std::string ReadMarkFor(Date today) {
  return std::string(1, kMarkByte) + con::ShortDate(today);
}

Header FindHeader(std::string_view bytes, bool read_again) {
  Header h;
  const size_t limit = std::min(bytes.size(), kHeaderLimit);
  size_t i = 0;
  // In a marked file the mark has overwritten bytes 0-8, the first bar included, so the search
  // stays at byte 0 and looks for the second bar from byte 1.
  if (!read_again) {
    while (i < limit && bytes[i] != kBar) ++i;
  }
  h.reached = i;
  if (i >= limit) return h;
  h.start = i;
  h.start_found = true;
  for (++i; i < limit && bytes[i] != kBar; ++i) {
  }
  h.reached = i;
  if (i >= limit) return h;
  h.end = i;
  h.found = true;
  return h;
}

ReportHead ReadReportHead(std::string_view bytes, const Header& header, int this_year) {
  ReportHead head;
  // With the second bar at offset 20 the base is 21: the type is at 46, the date at 53 and the
  // first item at 63.
  const size_t base = header.end + 1;
  std::string_view type = Piece(bytes, base + kTypeAt, 1);
  if (!type.empty()) head.type = static_cast<uint8_t>(type[0]);
  head.valid = type == "5";
  if (!head.valid) {
    head.found_at = base + kTypeAt + 1;
    head.found = std::string(Piece(bytes, head.found_at, kFoundSize));
    return head;
  }
  head.date = DateOf(Piece(bytes, base + kDateAt, 6), this_year);
  head.items = base + kHeadSize;
  // Equality is enough: a report that ends right after the head is complete and has no items.
  head.complete = bytes.size() >= head.items;
  return head;
}

double ItemPair::UnitPrice() const {
  double quantity = Quantity();
  return quantity == 0 ? 0 : Total() / quantity;
}

PairReader::Next PairReader::Read(ItemPair* pair) {
  *pair = ItemPair();
  if (pos_ >= bytes_.size()) return Next::kEnd;
  // A file that ends inside or just after a separator ends normally. The position is pulled back
  // to the size, so it never points past the bytes.
  if (bytes_[pos_] == kBar) {
    pos_ += kSeparatorSize;
    if (pos_ >= bytes_.size()) {
      pos_ = bytes_.size();
      return Next::kEnd;
    }
  }
  std::string_view code = Piece(bytes_, pos_, kBlockSize);
  pair->code_block = std::string(code);
  // Decided before the lengths are checked, because it separates a cut item from harmless trailing
  // bytes. With 45 bytes left, a block beginning "99" gives kCut and any other gives kEnd. A lone
  // "9" is too short to match and also gives kEnd.
  const bool item = StartsWith(code, "99");
  if (code.size() < kBlockSize) {
    pos_ = bytes_.size();
    return item ? Next::kCut : Next::kEnd;
  }
  pos_ += kBlockSize;
  pair->code_end = pos_;
  std::string_view amount = Piece(bytes_, pos_, kBlockSize);
  pair->amount_block = std::string(amount);
  if (amount.size() < kBlockSize) {
    pos_ = bytes_.size();
    return item ? Next::kCut : Next::kEnd;
  }
  pos_ += kBlockSize;
  pair->end = pos_;
  // The parsed fields are filled only once both blocks are whole; after kCut the raw blocks alone
  // hold data.
  pair->code = CodeOf(code);
  pair->amounts = StartsWith(amount, "30");
  if (pair->amounts) {
    // "000012", "50" and "0000002500" give a quantity of 12.50, a total of 25.00 and so a unit
    // price of 2.00.
    pair->whole = DigitsValue(amount.substr(kWholeAt, kWholeSize));
    pair->hundredths = DigitsValue(amount.substr(kHundredthsAt, kHundredthsSize));
    pair->cents = DigitsValue(amount.substr(kCentsAt, kCentsSize));
  }
  return Next::kPair;
}

namespace {

// `n` digits of `value` with leading zeros.
std::string Digits(int64_t value, int n) {
  // The width is a minimum: a value with more digits is written in full, which would lengthen its
  // block and shift all that follows. The stated ranges prevent this.
  char buf[24];
  std::snprintf(buf, sizeof buf, "%0*lld", n, static_cast<long long>(value));
  return buf;
}

}  // namespace

std::string RegisterReportBytes(std::string_view header_text, Date date, int hhmm,
                                const std::vector<ReportItem>& items) {
  std::string bytes = std::string(1, kBar) + std::string(header_text) + kBar;
  std::string head(kHeadSize, '0');
  head[kTypeAt] = '5';
  head.replace(kDateAt, 6,
               Digits(date.year() % 100, 2) + Digits(date.month(), 2) + Digits(date.day(), 2));
  head.replace(kDateAt + 6, 4, Digits(hhmm, 4));
  bytes += head;
  for (const ReportItem& item : items) {
    std::string code(kBlockSize, '0');
    code.replace(0, 2, "99");
    // stoll drops any leading zeros and Digits puts them back to eight, so "42" is written as
    // "00000042". It throws on a code without digits.
    code.replace(kCodeAt, kCodeSize, Digits(std::stoll(item.code), kCodeSize));
    std::string amount(kBlockSize, '0');
    amount.replace(0, 2, "30");
    amount.replace(kWholeAt, kWholeSize, Digits(item.whole, kWholeSize));
    amount.replace(kHundredthsAt, kHundredthsSize, Digits(item.hundredths, kHundredthsSize));
    amount.replace(kCentsAt, kCentsSize, Digits(item.cents, kCentsSize));
    bytes += code + amount;
  }
  return bytes;
}

}  // namespace tillora::sales
