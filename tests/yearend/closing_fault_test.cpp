// The closing stopped part-way: at every write it makes (the machine goes
// off), and at every rename, and then the program started again. The
// inventory is then the old one or the closed one, never a mixture, with no
// item lost, and the summary table is complete or absent.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "data/reindex.h"
#include "screen/console/key.h"
#include "support/fault_file_system.h"
#include "yearend_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

class ClosingFaultTest : public YearEndTest {
 protected:
  void SetUp() override {
    static std::unique_ptr<FileSystem> disk = NewPosixFileSystem();
    auto faulty = std::make_unique<FaultFileSystem>(*disk);
    faults_ = faulty.get();
    fs_ = std::move(faulty);
    YearEndTest::SetUp();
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

  // The closing of 2026, with the disk failing as `fail` says once the
  // routine runs. The keys a stop leaves unread are dropped.
  void Close(const std::function<void()>& fail) {
    shell::App& app = AppAt("SL1");
    AnswerAll("26");
    term_.Key(keys::kEnter);  // a failure's message
    fail();
    (*app.routines.Find("YRCLOSE"))(app);
    DropUnreadKeys();
  }

  // The program started again on a sound disk: on it, the old inventory
  // with no summary, or the closed one with its whole summary. True when
  // the year was closed.
  bool StartAgain() {
    app_.reset();
    faults_->Heal();
    term_.Idle().Key(keys::kEscape);  // past the title box, off the Inventory pull-down
    QuitFromBar();
    EXPECT_EQ(RunProgram(), 0);
    DropUnreadKeys();

    std::vector<TableRow> items = Records("SL1INV");
    const bool closed = items.size() == 2;
    EXPECT_TRUE(closed || items.size() == 3) << items.size();
    if (items.size() < 2) return false;
    EXPECT_EQ(items[0].fields["PLU"].text().substr(0, 3), "101");
    EXPECT_EQ(items[1].fields["PLU"].text().substr(0, 3), "102");
    EXPECT_EQ(items[0].fields["NOTES"].text(), "Keep dry");
    // Every item of one year or the other, whole.
    for (const TableRow& item : items) {
      if (item.deleted) continue;
      auto f = item.fields;
      EXPECT_EQ(f["MARACT"].number(), closed ? 0 : 25);
      EXPECT_EQ(f["MARLST"].number(), closed ? 25 : 0);
    }
    EXPECT_EQ(FileExists("SL1-2026.DBF"), closed);
    if (closed) {
      EXPECT_EQ(RecordCount("SL1-2026.DBF"), 3u);
      EXPECT_EQ(Field("SL1-2026.DBF", 1, "AVPRICE").number(), 2.5);
      EXPECT_EQ(Field("SL1INV", 1, "MARPRO").number(), 28);
    }
    db::Workspace ws(*fs_, clock_);
    Result<bool> usable = data::LocationIndexesUsable(ws, "SL1");
    EXPECT_TRUE(usable.ok() && *usable);
    for (const char* left : {"SL1NEWINV.DBF", "SL1NEWINV.DBT", "SL1NEWYEAR.DBF", "SL1NEWNAME.NTX",
                             "SL1NEWCODE.NTX", "SL1NEWALPHA.NTX", "TILLORA.PLAN", "TILLORA.SWAP"}) {
      EXPECT_FALSE(FileExists(left)) << left;
    }
    return closed;
  }

  FaultFileSystem* faults_ = nullptr;
  std::map<std::string, std::string> shop_;
};

TEST_F(ClosingFaultTest, AClosingStoppedAtAnyWriteIsWholeOrUndoneAfterTheNextStart) {
  size_t first = faults_->write_sizes().size();
  Close([] {});
  std::vector<uint64_t> points = {0};
  for (size_t i = first; i < faults_->write_sizes().size(); ++i) {
    points.push_back(points.back() + faults_->write_sizes()[i]);
  }
  ASSERT_GT(points.size(), 10u);
  app_.reset();
  int closed = 0;
  for (uint64_t budget : points) {
    SCOPED_TRACE("stopped after " + std::to_string(budget) + " bytes");
    RestoreShop();
    Close([&] { faults_->StopAfter(budget); });
    closed += StartAgain();
    if (::testing::Test::HasFailure()) break;
  }
  // The last write is part of the new files: the stop comes before the swap.
  EXPECT_EQ(closed, 0);
}

// Renames only follow the last write: a stop between them is a rename that
// never happens. Before the swap is made the closing says nothing changed;
// after it the program ends, and the next start puts the rest in place.
TEST_F(ClosingFaultTest, AClosingStoppedAtAnyRenameIsWholeOrUndoneAfterTheNextStart) {
  int renames = faults_->renames_done();
  Close([] {});
  renames = faults_->renames_done() - renames;
  ASSERT_GT(renames, 7);
  app_.reset();
  int closed = 0, ended = 0;
  for (int done = 0; done < renames; ++done) {
    SCOPED_TRACE("renames failing after " + std::to_string(done));
    RestoreShop();
    Close([&] { faults_->FailRenames(done); });
    if (app_->ending) {
      ++ended;
      EXPECT_TRUE(FileExists("TILLORA.SWAP"));
    }
    closed += StartAgain();
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_EQ(closed, ended);  // once the swap is made, it is finished
  EXPECT_EQ(ended, 6);       // the swap's moves: summary, three indexes, memo, table
}

}  // namespace
}  // namespace tillora::testing
