/*
 * Gives the data tests a shared check of a location's start values and two looks into the program
 * directory: a table's layout and the sorted file names.
 */
#include "table_fixture.h"

#include <algorithm>
#include <filesystem>

namespace tillora::data {

void ExpectLocationStartValues(std::map<std::string, db::Value>& f) {
  for (const char* name : {"STORENAME", "EXITOT", "CDATA", "ED_ENABLE", "OPTIONAL"}) {
    EXPECT_FALSE(f[name].logical()) << name;
  }
  EXPECT_TRUE(f["LOCLINEPOS"].logical());
  EXPECT_TRUE(f["PE"].logical());
  EXPECT_EQ(f["STARTLINE"].number(), 1);
  EXPECT_EQ(f["PRTYPE"].number(), 1);
  EXPECT_EQ(f["INVOICE"].number(), 1001);
  EXPECT_EQ(f["COPIES"].number(), 1);
  EXPECT_EQ(f["LOCLINE1"].text(), std::string(70, ' '));
}

TableTest::TableTest() = default;
// Members are destroyed after this body, so the tables close while the file system and the
// directory still exist.
TableTest::~TableTest() {
  (void)ws_.CloseAll();
}

db::Layout TableTest::LayoutOf(const std::string& file) {
  Result<db::Layout> layout = db::ReadLayout(fs_, file);
  EXPECT_TRUE(layout.ok()) << layout.status().ToString();
  return layout.ok() ? *layout : db::Layout{};
}

std::vector<std::string> TableTest::Files() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    names.push_back(entry.path().filename().string());
  }
  // The directory iterator has no specified order; tests compare the whole list.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tillora::data
