// The tillora.ini reader: an input is a settings file, read after the
// installed one. Whatever it holds, reading ends, every problem names the file
// and its line, and the log-in value is stored as the configuration needs it.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "memory_file_system.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tillora;
  fuzz::MemoryFileSystem fs;
  fs.SetFile("installed.ini", "printer_port = |lp\ndefault_login = tillora\n");
  fs.SetFile("shop.ini", std::string(fuzz::AsText(data, size)));
  std::vector<std::string> problems;
  const shell::Settings settings =
      shell::LoadSettings(fs, {"installed.ini", "missing.ini", "shop.ini"}, &problems);

  for (const std::string& problem : problems) {
    TILLORA_FUZZ_CHECK(problem.rfind("shop.ini line ", 0) == 0,
                       "a problem that names no line of the file: " + problem);
  }
  const std::string& login = settings.default_login;
  TILLORA_FUZZ_CHECK(!login.empty() && login.size() <= 10 && login == shell::NormalisedLogin(login),
                     "the log-in value \"" + login + "\" is not stored as the configuration needs");
  return 0;
}
