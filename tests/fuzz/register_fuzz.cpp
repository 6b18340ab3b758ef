// The cash register's item sales report reader: an input is the bytes of a
// register file, read as the import reads it (the read mark, the header both
// ways, the head, the item pairs after it, and pairs from byte 0). Whatever
// it holds, every offset stays inside the bytes, every pair moves the reading
// on, and codes and amounts are what their digits can say.
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "sales/register_report.h"

namespace tillora::sales {
namespace {

bool IsDigits(std::string_view s) {
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Every pair from `first` on; the reader must move on with every pair.
void ReadPairs(std::string_view bytes, size_t first) {
  PairReader reader(bytes, first);
  ItemPair pair;
  size_t pairs = 0;
  for (;;) {
    size_t before = reader.position();
    PairReader::Next next = reader.Read(&pair);
    TILLORA_FUZZ_CHECK(reader.position() <= bytes.size() || before >= bytes.size(),
                       "position past the end");
    if (next != PairReader::Next::kPair) {
      TILLORA_FUZZ_CHECK(reader.Read(&pair) == PairReader::Next::kEnd,
                         "a read after the end found more");
      return;
    }
    TILLORA_FUZZ_CHECK(++pairs <= bytes.size() / (2 * kBlockSize),
                       "more pairs than the bytes hold");
    TILLORA_FUZZ_CHECK(reader.position() > before, "a pair read without moving on");
    TILLORA_FUZZ_CHECK(pair.end == reader.position() && pair.code_end + kBlockSize == pair.end,
                       "pair offsets disagree with the position");
    TILLORA_FUZZ_CHECK(
        pair.code_block.size() == kBlockSize && pair.amount_block.size() == kBlockSize,
        "a whole pair with a short block");
    TILLORA_FUZZ_CHECK(
        pair.code.size() <= 8 && IsDigits(pair.code) && (pair.code.empty() || pair.code[0] != '0'),
        "a code that is not digits without leading zeros");
    TILLORA_FUZZ_CHECK(pair.whole >= 0 && pair.whole <= 999999 && pair.hundredths >= 0 &&
                           pair.hundredths <= 99 && pair.cents >= 0 && pair.cents <= 9999999999,
                       "an amount beyond its digits");
    TILLORA_FUZZ_CHECK(pair.amounts || (pair.whole == 0 && pair.cents == 0),
                       "amounts without a 30 block");
    double price = pair.UnitPrice();
    TILLORA_FUZZ_CHECK(price >= 0 && price <= 9999999999.0 * 100, "a unit price out of bounds");
  }
}

void ReadReport(std::string_view bytes) {
  ReadMark mark = ReadMarkOf(bytes);
  TILLORA_FUZZ_CHECK(
      mark.state != ReadMark::State::kMarked || (mark.date.size() == 8 && bytes[0] == '<'),
      "a read mark without its date");
  for (bool read_again : {false, true}) {
    Header h = FindHeader(bytes, read_again);
    TILLORA_FUZZ_CHECK(h.reached <= kHeaderLimit && h.reached <= bytes.size(),
                       "the header search ran on");
    if (!h.found) continue;
    TILLORA_FUZZ_CHECK(
        h.start < h.end && h.end < kHeaderLimit && h.end < bytes.size() && bytes[h.end] == '|',
        "a header end that is no bar within the limit");
    TILLORA_FUZZ_CHECK((read_again && h.start == 0) || bytes[h.start] == '|',
                       "a header start that is no bar");
    ReportHead head = ReadReportHead(bytes, h, 2026);
    TILLORA_FUZZ_CHECK(head.found.size() <= 3, "more than three bytes found");
    if (!head.valid) continue;
    TILLORA_FUZZ_CHECK(head.items == h.end + 43, "items elsewhere than after the head");
    TILLORA_FUZZ_CHECK(
        head.date.IsBlank() || (head.date.year() >= 1976 && head.date.year() <= 2075),
        "a report date outside the window of typed years");
    if (head.complete) ReadPairs(bytes, head.items);
  }
  ReadPairs(bytes, 0);
}

}  // namespace
}  // namespace tillora::sales

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tillora::sales::ReadReport(tillora::fuzz::AsText(data, size));
  return 0;
}
