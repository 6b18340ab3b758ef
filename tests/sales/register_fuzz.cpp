// The fuzz harness of the register report reader: any bytes, read as the
// import reads them. An input the reader refuses is fine; a crash, a read
// past the end, a loop that does not end or a broken promise of the reader
// is a finding. Built as a libFuzzer program with clang (target
// fuzz_register, see CMakeLists.txt); the tests replay it over seeds.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sales/register_report.h"

namespace tillora::sales {
namespace {

// Ends the run with a report when a property of the reader does not hold.
void Check(bool cond, const char* what) {
  if (cond) return;
  std::fprintf(stderr, "register reader: %s\n", what);
  std::abort();
}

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
    Check(reader.position() <= bytes.size() || before >= bytes.size(), "position past the end");
    if (next != PairReader::Next::kPair) {
      Check(reader.Read(&pair) == PairReader::Next::kEnd, "a read after the end found more");
      return;
    }
    Check(++pairs <= bytes.size() / (2 * kBlockSize), "more pairs than the bytes hold");
    Check(reader.position() > before, "a pair read without moving on");
    Check(pair.end == reader.position() && pair.code_end + kBlockSize == pair.end,
          "pair offsets disagree with the position");
    Check(pair.code_block.size() == kBlockSize && pair.amount_block.size() == kBlockSize,
          "a whole pair with a short block");
    Check(
        pair.code.size() <= 8 && IsDigits(pair.code) && (pair.code.empty() || pair.code[0] != '0'),
        "a code that is not digits without leading zeros");
    Check(pair.whole >= 0 && pair.whole <= 999999 && pair.hundredths >= 0 &&
              pair.hundredths <= 99 && pair.cents >= 0 && pair.cents <= 9999999999,
          "an amount beyond its digits");
    Check(pair.amounts || (pair.whole == 0 && pair.cents == 0), "amounts without a 30 block");
    double price = pair.UnitPrice();
    Check(price >= 0 && price <= 9999999999.0 * 100, "a unit price out of bounds");
  }
}

void ReadReport(std::string_view bytes) {
  ReadMark mark = ReadMarkOf(bytes);
  Check(mark.state != ReadMark::State::kMarked || (mark.date.size() == 8 && bytes[0] == '<'),
        "a read mark without its date");
  for (bool read_again : {false, true}) {
    Header h = FindHeader(bytes, read_again);
    Check(h.reached <= kHeaderLimit && h.reached <= bytes.size(), "the header search ran on");
    if (!h.found) continue;
    Check(h.start < h.end && h.end < kHeaderLimit && h.end < bytes.size() && bytes[h.end] == '|',
          "a header end that is no bar within the limit");
    Check((read_again && h.start == 0) || bytes[h.start] == '|', "a header start that is no bar");
    ReportHead head = ReadReportHead(bytes, h, 2026);
    Check(head.found.size() <= 3, "more than three bytes found");
    if (!head.valid) continue;
    Check(head.items == h.end + 43, "items elsewhere than after the head");
    Check(head.date.IsBlank() || (head.date.year() >= 1976 && head.date.year() <= 2075),
          "a report date outside the window of typed years");
    if (head.complete) ReadPairs(bytes, head.items);
  }
  ReadPairs(bytes, 0);
}

}  // namespace
}  // namespace tillora::sales

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tillora::sales::ReadReport(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
