// Backups on folders standing for drive A:: what lands on the medium, the
// room the files take, the deleting of files, and media that fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "screen/console/key.h"
#include "support/temp_dir.h"
#include "utilities/whole_file_copy.h"
#include "utilities_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

const char* const kBackedUp[] = {"SL1INV.DBF", "SL1INV.DBT", "TILLOC.DBF"};
const char* const kShopNames[] = {"SL1INV.DBF", "SL1INV.DBT", "tilloc.dbf"};

class BackupTest : public UtilitiesTest {
 protected:
  // The keys of one backup of the first location to drive A:, after which
  // Escape at the location list ends the backup.
  void BackUpFirstLocation() {
    term_.Key(keys::kEnter);  // " A: Drive  "
    term_.Key(keys::kEnter);  // the first location
    term_.Key(keys::kEnter);  // "Place Backup Diskette ..."
  }
  std::string Shop(const std::string& name) { return ReadFileBytes(dir_.file(name)); }
  std::string Medium(const std::string& name) { return ReadFileBytes(OnA(name)); }
  uint64_t ShopSize(const std::string& name) { return std::filesystem::file_size(dir_.file(name)); }
  // Every file on the medium, by name.
  std::vector<std::string> MediumFiles() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(drive_a_)) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // The shop's three files are on the medium as they are in the shop.
  void ExpectBackedUp() {
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Medium(kBackedUp[i]), Shop(kShopNames[i])) << kBackedUp[i];
  }
};

TEST_F(BackupTest, TheInventoryAndTheLocationListAreCopiedUnderTheirNames) {
  MakeShop({"SL1", "SL2"});
  term_.Snap();
  term_.Key(keys::kEnter).Snap();
  term_.Key(keys::kEnter).Snap();
  term_.Key(keys::kEnter).Snap();
  Run("BU");
  EXPECT_TRUE(SnapHas(0, "┤ TO DRIVE ├"));
  EXPECT_TRUE(SnapHas(0, " B: Drive  "));
  EXPECT_EQ(term_.snapshots()[1].TextAt(9, 6, 12), " FILE BACKUP");
  EXPECT_TRUE(SnapHas(1, "┤ LOCATION ├"));
  EXPECT_TRUE(SnapHas(2, "Place Backup Diskette For SL1"));
  EXPECT_TRUE(SnapHas(2, "In Drive A:"));
  EXPECT_TRUE(SnapHas(3, " FILE BACKUP")) << "the next location is asked for";
  ExpectBackedUp();
  EXPECT_EQ(MediumFiles(), (std::vector<std::string>{"SL1INV.DBF", "SL1INV.DBT", "TILLOC.DBF"}));
  EXPECT_TRUE(std::filesystem::is_empty(drive_b_));
}

TEST_F(BackupTest, AnEarlierBackupIsReplacedEvenWithLessFreeSpaceThanTheTotalNeed) {
  MakeShop({"SL1"});
  BackUpFirstLocation();
  Run("BU");
  uint64_t earlier = 0;
  for (const char* name : kBackedUp) earlier += std::filesystem::file_size(OnA(name));
  AddItem("SL1", "999", "ONE MORE ITEM");
  // Free: the new inventory file alone, so the three files do not fit beside
  // the earlier ones, but each fits once the one before has replaced its own.
  const uint64_t free = ShopSize("SL1INV.DBF");
  medium_->SetCapacity(drive_a_, earlier + free);
  ASSERT_LT(free, ShopSize("SL1INV.DBF") + ShopSize("SL1INV.DBT") + ShopSize("tilloc.dbf"));
  BackUpFirstLocation();
  term_.Snap();
  Run("BU");
  EXPECT_FALSE(SnapHas(0, "Insufficient Disk Space"));
  ExpectBackedUp();
  EXPECT_EQ(MediumFiles().size(), 3u);
}

TEST_F(BackupTest, FilesOnTheMediumAreDeletedOneByOneUntilTheBackupFits) {
  MakeShop({"SL1"});
  uint64_t need = ShopSize("SL1INV.DBF") + ShopSize("SL1INV.DBT") + ShopSize("tilloc.dbf");
  WriteFileBytes(OnA("AAA.DAT"), std::string(3000, 'a'));
  WriteFileBytes(OnA("OLD.DAT"), std::string(need, 'o'));
  medium_->SetCapacity(drive_a_, need + 3000 + 10);  // 10 bytes free
  term_.Key(keys::kEnter).Key(keys::kEnter).Key(keys::kEnter);
  term_.Snap().Key(keys::kEnter);                   // "Choose Files To Delete On A: ?" YES
  term_.Snap().Key(keys::kEnter);                   // AAA.DAT: still too little room
  term_.Snap().Nav(keys::kDown).Key(keys::kEnter);  // OLD.DAT
  Run("BU");
  EXPECT_TRUE(SnapHas(0, "  Insufficient Disk Space - Choose Files To Delete On A: ?"));
  const auto& box = term_.snapshots()[1];
  EXPECT_EQ(box.TextAt(9, 2, 14), " DELETE A FILE");
  EXPECT_EQ(box.TextAt(11, 2, 19), " Space Needed On A:");
  std::string shown_need = std::to_string(need);
  shown_need.resize(8, ' ');
  EXPECT_EQ(box.TextAt(12, 10, 8), shown_need);
  EXPECT_EQ(box.TextAt(14, 2, 22), " Space Available On A:");
  EXPECT_EQ(box.TextAt(15, 10, 3), "10 ");
  EXPECT_EQ(box.TextAt(7, 31, 9), "FILE NAME");
  EXPECT_EQ(box.TextAt(9, 31, 7), "AAA.DAT");
  EXPECT_EQ(term_.snapshots()[2].TextAt(15, 10, 5), "3010 ");
  EXPECT_GE(term_.bells(), 1);
  ExpectBackedUp();
  EXPECT_EQ(MediumFiles(), (std::vector<std::string>{"SL1INV.DBF", "SL1INV.DBT", "TILLOC.DBF"}));
}

TEST_F(BackupTest, WithoutRoomNothingIsWritten) {
  MakeShop({"SL1"});
  uint64_t need = ShopSize("SL1INV.DBF") + ShopSize("SL1INV.DBT") + ShopSize("tilloc.dbf");
  struct Case {
    const char* what;
    uint64_t capacity;
    int answer;  // to "Choose Files To Delete ?": 1 YES, 2 NO
    const char* message;
  } cases[] = {
      {"NO to deleting files", need - 500, 2, nullptr},
      {"short by less than the slack of the deleting", need - 50, 1,
       "SL1 Inventory Was Not Backed Up"},
      {"YES, but the medium holds no file to delete", need - 500, 1,
       "SL1 Inventory Was Not Backed Up"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    medium_->SetCapacity(drive_a_, c.capacity);
    BackUpFirstLocation();
    if (c.answer == 2) term_.Nav(keys::kRight);
    term_.Key(keys::kEnter).Snap();
    if (c.message != nullptr) term_.Key(keys::kEnter).Snap();
    Run("BU");
    const size_t last = term_.snapshots().size() - 1;
    if (c.message != nullptr) {
      EXPECT_TRUE(SnapHas(last - 1, "Insufficient Disk Space"));
      EXPECT_TRUE(SnapHas(last - 1, c.message));
    }
    EXPECT_TRUE(SnapHas(last, " FILE BACKUP")) << "another location is asked for";
    EXPECT_TRUE(MediumFiles().empty());
  }
}

// The medium fills up (or garbles what it reads back) at each point of the
// copies: the shop's files and the earlier backup stay as they were, and the
// location is reported as not backed up.
TEST_F(BackupTest, AFailingMediumLeavesTheShopAndTheEarlierBackupIntact) {
  MakeShop({"SL1"});
  BackUpFirstLocation();
  Run("BU");
  std::map<std::string, std::string> earlier;
  for (const char* name : kBackedUp) earlier[name] = Medium(name);
  AddItem("SL1", "999", "ONE MORE ITEM");
  std::map<std::string, std::string> shop;
  for (const char* name : kShopNames) shop[name] = Shop(name);
  const uint64_t table = ShopSize("SL1INV.DBF");
  const uint64_t memo = ShopSize("SL1INV.DBT");
  struct Case {
    const char* what;
    uint64_t budget;  // bytes written before the medium is full; 0: it garbles reads
  } cases[] = {{"full in the table", table / 2},
               {"full in the memo file", table + memo / 2},
               {"full in the location list", table + memo + 10},
               {"a copy reads back wrong", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fault_->Heal();
    medium_->GarbleReadsOf("");
    if (c.budget == 0) {
      medium_->GarbleReadsOf(".~NEW");
    } else {
      fault_->FailWritesAfter(c.budget);
    }
    BackUpFirstLocation();
    term_.Snap().Key(keys::kEnter);
    Run("BU");
    size_t snap = term_.snapshots().size() - 1;
    EXPECT_TRUE(SnapHas(snap, "SL1 Inventory Was Not Backed Up"));
    for (const auto& [name, bytes] : earlier) EXPECT_EQ(Medium(name), bytes) << name;
    for (const auto& [name, bytes] : shop) EXPECT_EQ(Shop(name), bytes) << name;
    EXPECT_EQ(MediumFiles().size(), 3u) << "no copy is left behind";
  }
}

TEST_F(BackupTest, ADriveThatCannotBeReadEndsTheBackup) {
  MakeShop({"SL1"});
  fault_->FailListings();
  BackUpFirstLocation();
  term_.Snap().Key(keys::kEnter).Snap();
  Run("BU");
  EXPECT_TRUE(SnapHas(0, "Error On Drive A:"));
  EXPECT_TRUE(SnapHas(0, "Cannot Proceed"));
  EXPECT_EQ(term_.snapshots().size(), 1u) << "the backup ended: nothing more was asked";
  EXPECT_EQ(term_.bells(), 1);
  fault_->Heal();
  EXPECT_TRUE(MediumFiles().empty());
}

// A drive that is the data folder itself (an empty setting, or one naming it)
// would get the tables copied onto themselves and offered for deletion: backup
// and restore refuse it at once.
TEST_F(BackupTest, ADriveThatIsTheDataFolderItselfIsRefused) {
  MakeShop({"SL1"});
  const std::string before = Shop("SL1INV.DBF");
  for (const char* routine : {"BU", "RESTORE"}) {
    for (const std::string& folder : {std::string(), std::string("."), dir_.path()}) {
      SCOPED_TRACE(std::string(routine) + " with drive_a \"" + folder + "\"");
      size_t snap = term_.snapshots().size();
      term_.Key(keys::kEnter).Snap().Key(keys::kEnter);  // " A: ...", then the message
      shell::App& app = Prepared();
      app.settings.drive_a = folder;
      (*app.routines.Find(routine))(app);
      EXPECT_TRUE(SnapHas(snap, "Drive A: Stands For The Data Folder Itself"));
      EXPECT_TRUE(SnapHas(snap, "Set drive_a In tillora.ini To The Folder"));
      EXPECT_EQ(term_.snapshots().size(), snap + 1) << "nothing more was asked";
      EXPECT_EQ(Shop("SL1INV.DBF"), before);
    }
  }
}

TEST_F(BackupTest, ALocationWithoutItsInventoryFileIsReportedAndAnotherAskedFor) {
  MakeShop({"SL1", "SL2"});
  std::filesystem::remove(dir_.file("SL2INV.DBF"));
  term_.Key(keys::kEnter).Nav(keys::kDown).Key(keys::kEnter).Key(keys::kEnter);
  term_.Snap().Key(keys::kEnter).Snap();
  Run("BU");
  EXPECT_TRUE(SnapHas(0, "File For SL2 Not Found"));
  EXPECT_TRUE(SnapHas(1, " FILE BACKUP"));
  EXPECT_EQ(term_.bells(), 1);
  EXPECT_TRUE(MediumFiles().empty());
}

TEST(SpaceNeededTest, EachCopyNeedsRoomBesideItsTargetsEarlierFile) {
  TempDir dir;
  auto fs = NewPosixFileSystem();
  auto file = [&](const std::string& name, size_t size) {
    WriteFileBytes(dir.file(name), std::string(size, 'x'));
    return dir.file(name);
  };
  std::vector<utilities::FileCopy> copies = {{file("a", 1000), file("A.BAK", 900)},
                                             {file("b", 300), file("B.BAK", 0)},
                                             {file("c", 50), dir.file("C.BAK")}};
  // a needs 1000 beside the 900 of its earlier file, which it then frees: 100
  // more are in use when b needs 300 beside its empty earlier file, and 400
  // when c needs 50 beside none.
  EXPECT_EQ(utilities::SpaceNeeded(*fs, copies), 1000u);
  copies[1].from = file("b", 1200);
  EXPECT_EQ(utilities::SpaceNeeded(*fs, copies), 100u + 1200u + 50u);
  copies[2].from = file("c", 2000);
  EXPECT_EQ(utilities::SpaceNeeded(*fs, copies), 100u + 1200u + 2000u);
}

}  // namespace
}  // namespace tillora::testing
