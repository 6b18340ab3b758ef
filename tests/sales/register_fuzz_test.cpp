// Replays the register reader's fuzz harness: over the seed files kept for
// the fuzzer, and over every cut and many single-byte changes of a report,
// so that a broken promise of the reader fails here too.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "register_files.h"
#include "support/temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace tillora::testing {
namespace {

void Replay(const std::string& bytes) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string SampleReport() {
  return "<26.12.01" + RegisterHead("261220", '5', "SALES", "") + ItemBytes("00000101", 3, 0, 450) +
         SeparatorBytes() + ItemBytes("00004711", 12, 50, 1875);
}

TEST(RegisterFuzzTest, TheSeedFilesReplay) {
  const std::filesystem::path seeds =
      std::filesystem::path(TILLORA_SALES_SOURCE) / "register_seeds";
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
    SCOPED_TRACE(entry.path().string());
    Replay(ReadFileBytes(entry.path().string()));
    ++replayed;
  }
  EXPECT_GE(replayed, 3);
}

TEST(RegisterFuzzTest, EveryCutAndChangedByteOfAReportReplays) {
  const std::string report = SampleReport();
  for (size_t n = 0; n <= report.size(); ++n) Replay(report.substr(0, n));
  for (size_t i = 0; i < report.size(); ++i) {
    for (char c : {'|', '<', '9', '3', '0', '\0', '\xff'}) {
      std::string changed = report;
      changed[i] = c;
      Replay(changed);
    }
  }
}

}  // namespace
}  // namespace tillora::testing
