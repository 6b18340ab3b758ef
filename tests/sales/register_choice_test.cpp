// The Auto choice: the folder of the register files, the file chooser, then
// the import of the file picked.
#include "sales/register_choice.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "register_files.h"
#include "screen/console/key.h"
#include "support/shop_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

class RegisterChoiceTest : public ShopTest {
 protected:
  void SetUp() override {
    // One item is enough: the tests tell what was booked by how far its 20 on hand has dropped.
    MakeShop({"SL1"}, {{{"PLU", Text("101")}, {"UNITPRICE", Num(1.5)}, {"ONHAND", Num(20)}}});
  }
  // The keys must be queued before this is called, as the routine runs to its end inside it; a
  // failed ASSERT leaves only this helper, not the test.
  void Run() {
    shell::App& app = AppAt();
    ASSERT_TRUE(app.printer.SetPort(dir_.file("lpt1.prn")).ok());
    const shell::Routine* routine = app.routines.Find("PLUREAD");
    ASSERT_NE(routine, nullptr);
    (*routine)(app);
    EXPECT_EQ(term_.pending(), 0u) << "keys left over";
  }
  double OnHand() { return Records("SL1INV.DBF").at(0).fields.at("ONHAND").number(); }
  std::string SnapAt(size_t snap, int row, int col, int width) const {
    return term_.snapshots().at(snap).TextAt(row, col, width);
  }
  // The keys of the import once the file is picked: the location, the date
  // and the week accepted, no summary.
  void AcceptImport() {
    term_.Key(keys::kEnter).Key(keys::kEnter).Key(keys::kEnter);
    term_.Nav(keys::kRight).Key(keys::kEnter);
  }
};

TEST_F(RegisterChoiceTest, TheFilePickedInTheProgramsFolderIsImported) {
  // The three files sell 1, 5 and 9 units, so the stock left tells which one was read: 19, 15 or
  // 11.
  WriteFileBytes(dir_.file("ZRP001.DAT"), RegisterHead() + ItemBytes("00000101", 1, 0, 150));
  WriteFileBytes(dir_.file("zrp002.dat"), RegisterHead() + ItemBytes("00000101", 5, 0, 750));
  WriteFileBytes(dir_.file("OTHER.DAT"), RegisterHead() + ItemBytes("00000101", 9, 0, 1350));
  term_.Snap().Key(keys::kEnter);  // the program's folder
  term_.Snap().Nav(keys::kDown).Key(keys::kEnter);
  AcceptImport();
  Run();
  const std::string prompt = "Location Of Cash Register Data Files (F1 For Help)";
  EXPECT_TRUE(SnapHas(0, prompt));
  EXPECT_TRUE(SnapHas(0, dir_.path() + "/"));
  EXPECT_EQ(SnapAt(1, 7, 29, 37), "FILE NAME         SIZE    DATE POLLED");
  EXPECT_EQ(SnapAt(1, 9, 4, 14), " Select A Data");
  EXPECT_EQ(SnapAt(1, 10, 4, 14), " File Or Press");
  EXPECT_EQ(SnapAt(1, 11, 4, 15), " ESCAPE To Quit");
  EXPECT_EQ(SnapAt(1, 9, 29, 10), "ZRP001.DAT");
  EXPECT_EQ(SnapAt(1, 10, 29, 10), "zrp002.dat");
  // The lower-case name is listed as it is spelled on disk, while a .DAT file without ZRP in front
  // is left out.
  EXPECT_FALSE(SnapHas(1, "OTHER.DAT"));
  EXPECT_DOUBLE_EQ(OnHand(), 15);
  EXPECT_EQ(ReadFileBytes(dir_.file("zrp002.dat")).substr(0, 9), "<26.12.20");
  // The file not picked keeps its opening bar, so it carries no read mark.
  EXPECT_EQ(ReadFileBytes(dir_.file("ZRP001.DAT"))[0], '|');
}

TEST_F(RegisterChoiceTest, AFolderTypedWithoutItsSlashIsSearched) {
  std::filesystem::create_directory(dir_.file("register"));
  WriteFileBytes(dir_.file("register/ZRP001.DAT"),
                 RegisterHead() + ItemBytes("00000101", 2, 0, 300));
  // The offered folder already ends in a slash, so the name typed goes straight on from it; only
  // the slash after `register` is left out.
  term_.Type("register").Key(keys::kEnter);  // typed after the offered folder
  term_.Key(keys::kEnter);
  AcceptImport();
  Run();
  EXPECT_DOUBLE_EQ(OnHand(), 18);
}

TEST_F(RegisterChoiceTest, NothingIsImportedWithoutAFolderOrAFile) {
  // An empty `message` stands for a case that ends without a word; in a case with a message the
  // last key is the one that leaves it.
  struct Case {
    const char* name;
    std::vector<int> keys;
    const char* message;
  } cases[] = {
      {"Escape at the folder", {keys::kEscape}, ""},
      {"a folder of one character", {keys::kHome, keys::kCtrlY, 'x', keys::kEnter}, ""},
      {"no register files", {keys::kEnter, keys::kEnter}, "No Data Files Found"},
      {"a folder that does not exist",
       {'n', 'o', 'n', 'e', keys::kEnter, keys::kEnter},
       "No Data Files Found"},
      {"Escape in the chooser", {keys::kEnter, keys::kEscape}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The quiet cases get a file that could be imported, so that stock still at 20 is due to the
    // keys and not to an empty folder.
    if (std::string(c.message).empty()) {
      WriteFileBytes(dir_.file("ZRP001.DAT"), RegisterHead() + ItemBytes("00000101", 2, 0, 300));
    } else {
      std::filesystem::remove(dir_.file("ZRP001.DAT"));
    }
    // Both counts run on through the cases, so each case compares with where it began.
    size_t snap = term_.snapshots().size();
    int fallback = term_.fallback_keys();
    for (size_t i = 0; i < c.keys.size(); ++i) {
      if (*c.message && i + 1 == c.keys.size()) term_.Snap();
      term_.Key(c.keys[i]);
    }
    Run();
    if (*c.message) {
      EXPECT_TRUE(SnapHas(snap, c.message));
    }
    EXPECT_EQ(term_.fallback_keys(), fallback) << "a key was waited for after the last";
    EXPECT_DOUBLE_EQ(OnHand(), 20);
  }
}

TEST_F(RegisterChoiceTest, F1AtTheFolderTellsWhereTheFilesAre) {
  // Enter closes the help and brings the folder question back, where Escape ends the run.
  term_.Key(keys::kF1).Snap().Key(keys::kEnter).Key(keys::kEscape);
  Run();
  EXPECT_TRUE(SnapHas(0, "CASH REGISTER DATA FILES"));
  EXPECT_TRUE(SnapHas(0, "register (their names begin with ZRP)"));
}

}  // namespace
}  // namespace tillora::testing
