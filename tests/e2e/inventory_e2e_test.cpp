// The item screens in a real terminal (tmux): two items added, one found by
// its code with the F3 list, its price changed in the grid and its mark set;
// an independent dBASE reader then sees exactly that in the table.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/engine/workspace.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "data/reindex.h"
#include "data/start_tables.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace tillora::testing {
namespace {

const std::string kDbfTool = std::string(TILLORA_FIXTURES) + "/../engine/dbf_tool.py";

// The records of `file` as python3-dbfread reads them: one line each, the
// deletion mark and the fields separated by '|'.
std::vector<std::string> DbfRead(const std::string& file) {
  std::string out;
  FILE* pipe =
      popen(("/usr/bin/python3 '" + kDbfTool + "' dbfread '" + file + "' 2>&1").c_str(), "r");
  if (pipe == nullptr) return {};
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  EXPECT_EQ(pclose(pipe), 0) << out;
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A line's fields by name (the mark under "*").
std::map<std::string, std::string> Fields(const std::string& line) {
  std::map<std::string, std::string> fields;
  std::vector<std::string> values;
  std::istringstream in(line);
  for (std::string v; std::getline(in, v, '|');) values.push_back(v);
  const db::Layout& layout = *data::LayoutFor("INV");
  EXPECT_EQ(values.size(), layout.size() + 1) << line;
  fields["*"] = values.empty() ? "" : values[0];
  for (size_t i = 0; i < layout.size() && i + 1 < values.size(); ++i) {
    fields[layout[i].name] = values[i + 1];
  }
  return fields;
}

bool WaitForAnywhere(TmuxSession& tmux, const std::string& text) {
  return tmux.WaitUntil([&] {
    for (const std::string& row : tmux.Capture()) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  });
}

class InventoryProgramTest : public ::testing::Test {
 protected:
  // A shop with location SL1 holding one item, EXISTING coded 900.
  void SetUp() override {
    ScopedChdir cd(dir_.path());
    auto fs = NewPosixFileSystem();
    SystemClock clock;
    db::Workspace ws(*fs, clock);
    ASSERT_TRUE(data::CreateLocationList(ws).ok());
    ASSERT_TRUE(data::CreateConfiguration(ws, "TILLORA", true).ok());
    ASSERT_TRUE(data::MKDBF(ws, "INV", "SL1INV").ok());
    db::WorkArea& inv = ws.Select(1);
    ASSERT_TRUE(inv.Use("SL1INV").ok());
    ASSERT_TRUE(inv.AppendBlank().ok());
    ASSERT_TRUE(inv.Put("PROD", db::Value::Char("EXISTING")).ok());
    ASSERT_TRUE(inv.Put("PLU", db::Value::Char("900")).ok());
    ASSERT_TRUE(inv.Put("UNITPRICE", db::Value::Number(9.99, 7, 2)).ok());
    ASSERT_TRUE(inv.Close().ok());
    ASSERT_TRUE(data::RebuildLocationIndexes(ws, "SL1").ok());
  }

  // Fills the item form of New Item: name, code, six fields on, the price.
  void NewItem(TmuxSession& tmux, const std::string& name, const std::string& code,
               const std::string& cost, const std::string& price) {
    ASSERT_TRUE(tmux.WaitForText(4, 3, "Item:"));
    tmux.SendText(name);
    tmux.SendKeys({"Enter"});
    tmux.SendText(code);
    tmux.SendKeys({"Enter", "Enter", "Enter", "Enter"});  // class, size, pack
    tmux.SendText(cost);
    tmux.SendKeys({"Enter", "Enter"});  // the adjusted cost
    tmux.SendText(price);
    tmux.SendKeys({"Enter", "F10"});
    ASSERT_TRUE(tmux.WaitForText(24, 1, "F1Help  F4Edit"));
    tmux.SendKeys({"F10"});
    ASSERT_TRUE(WaitForAnywhere(tmux, "Save This Record ?"));
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(WaitForAnywhere(tmux, "SELECT"));
  }

  TempDir dir_;
};

TEST_F(InventoryProgramTest, ItemsAddedFoundEditedAndMarkedAreWhatAnotherReaderSees) {
  const std::string table = dir_.file("SL1INV.DBF");
  std::vector<std::string> before = DbfRead(table);
  ASSERT_EQ(before.size(), 1u);

  TmuxSession tmux(TILLORA_BINARY, dir_.path());
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText(10, 36, "TILLORA+"));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(4, 3, " Find Item "));

  // New Item: WIDGET and, after " Enter A New Item ", BOLT; then Quit.
  tmux.SendKeys({"Down", "Enter"});
  NewItem(tmux, "widget", "501", "1.5", "2.5");
  tmux.SendKeys({"Enter"});
  NewItem(tmux, "bolt", "502", "", "0.5");
  tmux.SendKeys({"Up", "Enter"});

  // Find Item by code; F3 lists the items by name (BOLT, EXISTING, WIDGET)
  // and types the code of the one picked.
  ASSERT_TRUE(tmux.WaitForText(2, 3, " Inventory "));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(4, 3, " Find Item "));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "FIND BY"));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Enter The Item Code To Find (F3 For List)"));
  tmux.SendKeys({"F3"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "WIDGET"));
  tmux.SendKeys({"Down", "Down", "Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "501"));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(4, 8, "WIDGET"));
  EXPECT_EQ(tmux.TextAt(4, 44, 10), "501       ");

  // The grid on WIDGET: its price (column 10) and its mark.
  tmux.SendKeys({"F2"});
  ASSERT_TRUE(WaitForAnywhere(tmux, " WIDGET   Code:501 "));
  for (int col = 2; col < 10; ++col) tmux.SendKeys({"Right"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "PRICE"));
  tmux.SendText("3.75");  // the cell is full: it waits for the Enter
  tmux.SendKeys({"Enter", "F7"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "3.75"));
  tmux.SendKeys({"F10"});  // ends the grid and the edit screen
  ASSERT_TRUE(tmux.WaitForText(2, 3, " Inventory "));
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText(4, 54, " Yes  "));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForExit());
  EXPECT_EQ(tmux.ExitStatus(), 0);

  std::vector<std::string> after = DbfRead(table);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], before[0]);  // EXISTING, untouched
  struct Expected {
    std::map<std::string, std::string> set;  // every other field is empty, 0 or F
  } expected[] = {
      {{{"PROD", "WIDGET"},
        {"PLU", "501"},
        {"CLASS", "UNCLASSIFIED"},
        {"PKG", "1"},
        {"UNITCOST", "1.5"},
        {"ADJCOST", "1.5"},
        {"UNITPRICE", "3.75"},
        {"PRTFLAG", "T"}}},
      {{{"PROD", "BOLT"},
        {"PLU", "502"},
        {"CLASS", "UNCLASSIFIED"},
        {"PKG", "1"},
        {"UNITPRICE", "0.5"}}},
  };
  for (int i = 0; i < 2; ++i) {
    std::map<std::string, std::string> fields = Fields(after[1 + i]);
    SCOPED_TRACE(after[1 + i]);
    EXPECT_EQ(fields["*"], " ");
    for (const auto& [name, value] : fields) {
      if (name == "*") continue;
      auto it = expected[i].set.find(name);
      if (it != expected[i].set.end()) {
        EXPECT_EQ(value, it->second) << name;
      } else {
        EXPECT_TRUE(value.empty() || value == "0" || value == "F") << name << " = " << value;
      }
    }
  }
}

}  // namespace
}  // namespace tillora::testing
