// Replays inputs through a fuzz harness without libFuzzer, so that builds with
// any compiler run the seeds and every input that once failed:
//
//   fuzz_dbf [FILE | FOLDER]...
//
// Folders are read file by file in name order; a folder that does not exist
// (a harness with no regression case yet) holds no inputs. Each input runs once; a failed
// check aborts with the harness's report, and an input that runs longer than
// kSecondsPerInput ends the replay with its name, as a hang.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

constexpr unsigned kSecondsPerInput = 20;

// The input being run, for the hang report (read in a signal handler).
char g_current[4096];

void ReportHang(int) {
  const char head[] = "replay: this input runs for ever: ";
  ssize_t ignored = write(STDERR_FILENO, head, sizeof head - 1);
  ignored = write(STDERR_FILENO, g_current, std::strlen(g_current));
  ignored = write(STDERR_FILENO, "\n", 1);
  (void)ignored;
  _exit(1);
}

std::vector<std::string> InputsOf(const std::string& arg) {
  std::vector<std::string> files;
  std::error_code ec;
  if (!std::filesystem::exists(arg, ec)) return {};
  if (!std::filesystem::is_directory(arg, ec)) return {arg};
  for (const auto& entry : std::filesystem::directory_iterator(arg, ec)) {
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGALRM, ReportHang);
  size_t replayed = 0;
  for (int i = 1; i < argc; ++i) {
    for (const std::string& file : InputsOf(argv[i])) {
      std::ifstream in(file, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "replay: cannot read %s\n", file.c_str());
        return 1;
      }
      const std::string bytes((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
      std::snprintf(g_current, sizeof g_current, "%s", file.c_str());
      std::fprintf(stderr, "replay: %s\n", file.c_str());
      alarm(kSecondsPerInput);
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      alarm(0);
      ++replayed;
    }
  }
  std::printf("replayed %zu inputs\n", replayed);
  return 0;
}
