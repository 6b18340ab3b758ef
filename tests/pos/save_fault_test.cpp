// A sale saved on a disk that stops taking writes (the machine goes off) at
// any point of the save, then the program started again: the sale is booked
// whole or not at all, never twice, and the start says which.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "data/change_journal.h"
#include "data/mkdbf.h"
#include "pos_fixture.h"
#include "support/fault_file_system.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;
using db::Value;

class SaveFaultTest : public PosTest {
 protected:
  void SetUp() override {
    static std::unique_ptr<FileSystem> disk = NewPosixFileSystem();
    auto faulty = std::make_unique<FaultFileSystem>(*disk);
    faults_ = faulty.get();
    fs_ = std::move(faulty);
    PosTest::SetUp();
    SetLocation({{"PRTYPE", Num(4)}, {"CDATA", Value::Logical(true)}});
    // The client table made now, so that the runs differ only in the sale.
    db::Workspace ws(*fs_, clock_);
    ASSERT_TRUE(data::MKDBF(ws, "CLIENT", "CLIENT").ok());
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      shop_[entry.path().filename().string()] = ReadFileBytes(entry.path().string());
    }
  }

  // The shop as SetUp left it, written back.
  void RestoreShop() {
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      std::filesystem::remove(entry.path());
    }
    for (const auto& [name, bytes] : shop_) WriteFileBytes(dir_.file(name), bytes);
  }

  void DropUnreadKeys() {
    while (term_.pending() > 0) (void)term_.ReadKey(1);
  }

  // A sale for a new client of two pieces of 101 and one of 102, saved, with
  // the disk failing as `fail` says once POS runs. The keys after the save
  // end the mode whatever became of it: a failure's message closed, the sale
  // dropped, the mode menu left.
  void RunSale(const std::function<void()>& fail = [] {}) {
    shell::App& app = AppAt();
    ASSERT_TRUE(app.printer.SetPort(port_).ok());
    term_.Key(keys::kEnter).Key(keys::kEnter);
    term_.Key(keys::kF2).Type("ann").Key(keys::kEnter).Type("smith").Key(keys::kEnter);
    term_.Key(keys::kF10);
    term_.Key(keys::kF4).Type("101").Key(keys::kEnter).Type("2").Key(keys::kEnter);
    term_.Type("102").Key(keys::kEnter).Key(keys::kEnter).Key(keys::kEscape);
    term_.Key(keys::kF9).Idle();
    term_.Key(keys::kEnter).Key(keys::kF10).Key(keys::kEnter).Key(keys::kEscape);
    fail();
    (*app.routines.Find("POS"))(app);
    DropUnreadKeys();
  }

  // The size of each write of a sale that goes through.
  std::vector<uint64_t> WritesOfASale() {
    size_t first = faults_->write_sizes().size();
    RunSale();
    EXPECT_EQ(ItemField(1, "ONHAND"), 8);
    std::vector<uint64_t> sizes(faults_->write_sizes().begin() + first,
                                faults_->write_sizes().end());
    app_.reset();
    RestoreShop();
    return sizes;
  }

  // Whether the sale is on disk as a whole (true) or not at all (false);
  // anything between fails the test.
  bool SaleSaved() {
    const double blue = ItemField(1, "ONHAND"), red = ItemField(2, "ONHAND");
    const bool saved = blue == 8;
    EXPECT_EQ(blue, saved ? 8 : 10);
    EXPECT_EQ(red, saved ? 3 : 4);
    EXPECT_EQ(ItemField(1, "YTDTOTAL"), saved ? 2 : 0);
    EXPECT_EQ(ItemField(2, "YTDTOTAL"), saved ? 1 : 0);
    EXPECT_EQ(ItemField(1, "WK51"), saved ? 2 : 0);
    EXPECT_EQ(LocationField("INVOICE").number(), saved ? 1002 : 1001);
    std::vector<TableRow> clients = Records("CLIENT");
    EXPECT_EQ(clients.size(), saved ? 1u : 0u);
    if (saved && !clients.empty()) {
      EXPECT_EQ(clients[0].fields.at("NOTES").text(),
                "DECEMBER 20, 2026\r\n101        BLUE WIDGET                    (2)\r\n"
                "102        RED WIDGET                     (1)\r\n");
    }
    return saved;
  }

  // The program started again and left: what the start said of a journal it
  // found, and whether the sale is saved. The start's message agrees.
  bool StartAgain() {
    app_.reset();
    faults_->Heal();
    const bool journal = FileExists(std::string(data::kChangeJournalFile));
    size_t snap = term_.snapshots().size();
    term_.Idle();  // past the title box
    if (journal) term_.Snap().Key(keys::kEnter);
    term_.Key(keys::kEscape);  // off the Inventory pull-down
    QuitFromBar();
    RunProgram();
    DropUnreadKeys();
    EXPECT_FALSE(FileExists(std::string(data::kChangeJournalFile)));
    const bool saved = SaleSaved();
    if (journal) {
      EXPECT_TRUE(SnapHas(snap, "Tillora+ Was Stopped While It Was Saving A Change"));
      EXPECT_TRUE(SnapHas(snap, saved ? "The Whole Change Has Now Been Made."
                                      : "Nothing Of That Change Was Saved."));
    }
    return saved;
  }

  FaultFileSystem* faults_ = nullptr;
  std::map<std::string, std::string> shop_;
};

// The program stops at every write of the sale in turn, among them the stop
// right after the first item's booking reached the disk and before the
// second's: the next start books the sale whole, once, or not at all.
TEST_F(SaveFaultTest, ASaleStoppedAtAnyWriteIsWholeOrNotMadeAfterTheNextStart) {
  std::vector<uint64_t> points = {0};
  for (uint64_t size : WritesOfASale()) points.push_back(points.back() + size);
  int first_item_only = 0;  // stops that left the first item booked, the second not
  int saved = 0;
  for (uint64_t budget : points) {
    SCOPED_TRACE("stopped after " + std::to_string(budget) + " bytes");
    RestoreShop();
    RunSale([&] { faults_->StopAfter(budget); });
    faults_->Heal();
    app_.reset();
    if (ItemField(1, "ONHAND") == 8 && ItemField(2, "ONHAND") == 4) ++first_item_only;
    if (StartAgain()) ++saved;
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(first_item_only, 0);
  EXPECT_GT(saved, 0);
  EXPECT_LT(saved, static_cast<int>(points.size()));
}

}  // namespace
}  // namespace tillora::testing
