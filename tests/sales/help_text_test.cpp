// The help texts of sales entry: each line fits the width of its window, so
// the help key shows it as it is written rather than with a word wrapped onto
// a line of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/cp437.h"
#include "shell/help_window.h"

namespace tillora::testing {
namespace {

TEST(SalesHelpTextTest, EveryLineFitsTheWidthOfItsWindow) {
  const std::string source = std::string(TILLORA_SALES_SOURCE) + "/../../help/sales.txt";
  std::ifstream in(source);
  ASSERT_TRUE(in) << source;
  shell::HelpWindow window;
  std::string entry;
  int texts = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("@ ", 0) == 0) {
      std::istringstream header(line.substr(2));
      std::string routine, field;
      header >> routine >> field >> window.top >> window.left >> window.bottom >> window.right;
      entry = routine + " " + field;
      ++texts;
    } else if (!entry.empty() && line.rfind("#", 0) != 0) {
      EXPECT_LE(static_cast<int>(Cp437(line).size()), window.text_columns())
          << entry << ": " << line;
    }
  }
  EXPECT_GT(texts, 0);
}

}  // namespace
}  // namespace tillora::testing
