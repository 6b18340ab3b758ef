/*
 * Ends a run whose check failed, supplies the fixed date, layout and memo bytes the harnesses
 * share, packs two files into one input and walks a work area under a bound. The fixed data does
 * not vary between runs. In the walks an error from the area goes back to the caller as a status,
 * while passing the bound aborts the process.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "data/engine/memo_file.h"

namespace tillora::fuzz {

void Fail(const char* file, int line, const char* cond, const std::string& what) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n  %s\n", file, line, cond, what.c_str());
  std::abort();
}

Date Today() {
  return Date::FromYmd(2026, 3, 15);
}

const db::Layout& ExpressionLayout() {
  using db::FieldType;
  static const db::Layout layout = {
      {"PROD", FieldType::kCharacter, 30, 0},  {"PLU", FieldType::kCharacter, 10, 0},
      {"CLASS", FieldType::kCharacter, 13, 0}, {"UNITPRICE", FieldType::kNumeric, 7, 2},
      {"ONHAND", FieldType::kNumeric, 6, 0},   {"TOTAL", FieldType::kNumeric, 19, 4},
      {"LASTUPD", FieldType::kDate, 8, 0},     {"PRTFLAG", FieldType::kLogical, 1, 0},
      {"NOTES", FieldType::kMemo, 10, 0},
  };
  return layout;
}

std::string SampleMemoFile() {
  // Block 0 is the header and blocks 1 and 2 take one text each. Each replace swaps as many bytes
  // as it puts in, so the size stays at three blocks and the rest stays zero.
  std::string memo(3 * db::MemoFile::kBlockSize, '\0');
  memo[0] = 3;  // the next free block
  memo[16] = 0x03;
  const std::string first = "the first note\x1A\x1A";
  const std::string second = "the second note,\r\nover two lines\x1A\x1A";
  memo.replace(db::MemoFile::kBlockSize, first.size(), first);
  memo.replace(2 * db::MemoFile::kBlockSize, second.size(), second);
  return memo;
}

FilePair SplitFilePair(std::string_view input) {
  if (input.size() < 4) return {};
  uint32_t n = 0;
  // The highest byte goes in first: 02 01 00 00 gives 0x102, or 258. The cast keeps a byte above
  // 0x7F from being sign-extended over the others.
  for (int i = 3; i >= 0; --i) n = n << 8 | static_cast<uint8_t>(input[i]);
  input.remove_prefix(4);
  if (n >= input.size()) return {input, {}};
  return {input.substr(0, n), input.substr(n)};
}

std::string JoinFilePair(std::string_view first, std::string_view second) {
  std::string out;
  const uint32_t n = static_cast<uint32_t>(first.size());
  for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
  out += first;
  out += second;
  return out;
}

Result<uint64_t> WalkForward(db::WorkArea& area, uint64_t bound, const Visit& visit) {
  TILLORA_RETURN_IF_ERROR(area.GoTop());
  uint64_t visited = 0;
  while (!area.Eof()) {
    // Counts before the visit, so with a bound of 3 a fourth record fails unvisited.
    TILLORA_FUZZ_CHECK(++visited <= bound, "a walk to the end passed " + std::to_string(bound) +
                                               " records without reaching it");
    if (visit) visit(area);
    TILLORA_RETURN_IF_ERROR(area.Skip(1));
  }
  return visited;
}

Result<uint64_t> WalkBackward(db::WorkArea& area, uint64_t bound, const Visit& visit) {
  TILLORA_RETURN_IF_ERROR(area.GoBottom());
  if (area.Eof()) return uint64_t{0};
  uint64_t visited = 1;
  for (;;) {
    if (visit) visit(area);
    TILLORA_RETURN_IF_ERROR(area.Skip(-1));
    // Tested before the count, so the skip that meets the beginning adds nothing.
    if (area.Bof()) return visited;
    TILLORA_FUZZ_CHECK(
        ++visited <= bound,
        "a walk to the beginning passed " + std::to_string(bound) + " records without reaching it");
  }
}

}  // namespace tillora::fuzz
