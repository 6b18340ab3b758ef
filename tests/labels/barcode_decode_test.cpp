// Bar-code labels as a scanner reads them: the rectangles the printer draws
// for a printout, made into a bitmap of the sheet and decoded by an
// independent reader, zbarimg of Debian's zbar-tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "labels_fixture.h"
#include "pcl_pages.h"

namespace tillora::labels::testing {
namespace {

// Codes that hold every character of the symbol set between them.
const std::vector<std::string> kCodes = {"0123456789", "ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ-. $",
                                         "/+%"};

// The Code 39 symbols zbarimg finds in the bitmap `file`, one text each, in
// order. What it says on its error output (that it cannot read the file, or
// is missing) goes to the file `messages`.
std::vector<std::string> Decode(const std::string& file, const std::string& messages) {
  std::string command =
      "zbarimg --quiet --raw -Sdisable -Scode39.enable '" + file + "' 2>'" + messages + "'";
  std::vector<std::string> found;
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) return {"cannot run zbarimg"};
  std::string line;
  for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    found.push_back(line);
    line.clear();
  }
  if (!line.empty()) found.push_back(line);
  pclose(out);
  std::sort(found.begin(), found.end());
  return found;
}

class BarCodeDecodeTest : public LabelsTest {};

TEST_F(BarCodeDecodeTest, AScannerReadsEveryCodeOfSmallAndLargeLabels) {
  std::vector<FieldValues> items;
  for (const std::string& code : kCodes) items.push_back(Marked(code, "ITEM " + code));
  MakeShop({"SL1"}, items);
  std::vector<std::string> expected = kCodes;
  std::sort(expected.begin(), expected.end());
  for (char size : {'S', 'L'}) {
    SCOPED_TRACE(size);
    std::filesystem::remove(port_);
    Laser();
    term_.Key('C').Key(size);
    Copies("1");
    term_.Key('T').Idle().Key('Q');
    RunLab();
    std::vector<Page> pages = ReadPcl(Printed());
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].rects.size(), [] {
      size_t bars = 0;
      for (const std::string& code : kCodes) bars += 5 * (code.size() + 2);
      return bars;
    }());
    std::string bitmap = dir_.file("sheet.pbm");
    tillora::testing::WriteFileBytes(bitmap, PageBitmap(pages[0]));
    std::string messages = dir_.file("zbarimg.txt");
    EXPECT_EQ(Decode(bitmap, messages), expected)
        << "zbarimg said: " << tillora::testing::ReadFileBytes(messages);
  }
}

}  // namespace
}  // namespace tillora::labels::testing
