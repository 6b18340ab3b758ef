// What the fuzz harnesses share: the failure that makes the fuzzer keep an
// input, the layout of inputs that carry two files, and bounded walks over a
// work area.
//
// Each harness is one LLVMFuzzerTestOneInput over one reader. An input the
// reader refuses is fine; what must never happen is a crash, a hang, a
// sanitizer report, or a broken promise of the code under test, which the
// harness checks with TILLORA_FUZZ_CHECK.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/engine/work_area.h"
#include "platform/date.h"
#include "platform/status.h"

// Ends the run with a report when `cond` is false: a property of the code
// under test does not hold for this input.
#define TILLORA_FUZZ_CHECK(cond, what)                                                \
  do {                                                                                \
    if (!(cond)) ::tillora::fuzz::Fail(__FILE__, __LINE__, #cond, std::string(what)); \
  } while (0)

namespace tillora::fuzz {

// Prints where and what failed, then aborts.
[[noreturn]] void Fail(const char* file, int line, const char* cond, const std::string& what);

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The date on the harnesses' clock.
Date Today();

// The layout of the record the expression harness evaluates over: a part of
// the inventory's, with a field of each type.
const db::Layout& ExpressionLayout();

// A valid memo file with two texts, in blocks 1 and 2, for the memo fields of
// a fuzzed table to point at.
std::string SampleMemoFile();

// An input that carries two files: the first file's length n as 4 bytes,
// little-endian, then its n bytes, then the second file. A length past the
// end of the input gives the first file what there is and the second none.
struct FilePair {
  std::string_view first;
  std::string_view second;
};
FilePair SplitFilePair(std::string_view input);
std::string JoinFilePair(std::string_view first, std::string_view second);

// Walks `area` from the first record to end of file (or from the last back to
// the beginning), calling `visit` on each record, and returns how many records
// it visited. A walk that visits more than `bound` records fails the run: it
// would not end.
using Visit = std::function<void(db::WorkArea&)>;
Result<uint64_t> WalkForward(db::WorkArea& area, uint64_t bound, const Visit& visit = nullptr);
Result<uint64_t> WalkBackward(db::WorkArea& area, uint64_t bound, const Visit& visit = nullptr);

}  // namespace tillora::fuzz
