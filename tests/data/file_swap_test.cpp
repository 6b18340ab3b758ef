// Swapping several files at once: every old file or every new one, whenever
// the program stops, once the next start has recovered.
#include "data/file_swap.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "data/layouts.h"
#include "data/mkdbf.h"
#include "table_fixture.h"

namespace tillora::data {
namespace {

class FileSwapTest : public TableTest {
 protected:
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_.file(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_.file(name), std::ios::binary);
    if (!in) return "<none>";
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The old files: A.DAT is replaced, B.DAT does not exist yet.
  void OldFiles() {
    for (const std::string& name : Files()) std::filesystem::remove(dir_.file(name));
    Write("A.DAT", "old a");
  }

  // A swap of two files: begun, its work files written, committed. Stops at
  // the first failure.
  void Swap() {
    FileSwap swap(fs_, {{"A.NEW", "A.DAT"}, {"B.NEW", "B.DAT"}});
    if (!swap.Begin().ok()) return;
    for (const char* name : {"A.NEW", "B.NEW"}) {
      auto file = fs_.Open(name, OpenMode::kCreate);
      if (!file.ok()) return;
      const std::string bytes = name[0] == 'A' ? "new a" : "new b";
      if (!(*file)->WriteAt(0, bytes).ok() || !(*file)->Sync().ok()) return;
    }
    (void)swap.Commit();
  }

  // After the next start's recovery: the old files or the new ones, nothing
  // else. True when the swap was made.
  bool Recovered() {
    fs_.Heal();
    EXPECT_TRUE(RecoverFileSwap(fs_).ok());
    const bool made = Read("A.DAT") == "new a";
    EXPECT_EQ(Read("B.DAT"), made ? "new b" : "<none>");
    if (!made) {
      EXPECT_EQ(Read("A.DAT"), "old a");
    }
    std::vector<std::string> expected = {"A.DAT"};
    if (made) expected.push_back("B.DAT");
    EXPECT_EQ(Files(), expected);
    return made;
  }
};

TEST_F(FileSwapTest, CommitPutsEveryWorkFileInPlaceAndLeavesNoPlan) {
  OldFiles();
  Swap();
  EXPECT_EQ(Read("A.DAT"), "new a");
  EXPECT_EQ(Read("B.DAT"), "new b");
  EXPECT_EQ(Files(), (std::vector<std::string>{"A.DAT", "B.DAT"}));
}

// Stopped after every write, and at every rename, the swap is whole or not
// made at all once the program has started again.
TEST_F(FileSwapTest, AStopAnywhereLeavesTheOldFilesOrTheNewOnesAfterRecovery) {
  OldFiles();
  size_t first = fs_.write_sizes().size();
  Swap();
  std::vector<uint64_t> points = {0};
  for (size_t i = first; i < fs_.write_sizes().size(); ++i) {
    points.push_back(points.back() + fs_.write_sizes()[i]);
  }
  int made = 0;
  for (uint64_t budget : points) {
    SCOPED_TRACE("stopped after " + std::to_string(budget) + " bytes");
    OldFiles();
    fs_.StopAfter(budget);
    Swap();
    made += Recovered();
  }
  EXPECT_EQ(made, 0);  // the last write is a work file's: the commit only renames

  OldFiles();
  int renames = fs_.renames_done();
  Swap();
  renames = fs_.renames_done() - renames;
  EXPECT_EQ(renames, 3);  // the plan, then the two work files
  made = 0;
  for (int ok = 0; ok < renames; ++ok) {
    SCOPED_TRACE("stopped at rename " + std::to_string(ok + 1));
    OldFiles();
    fs_.FailRenames(ok);
    Swap();
    EXPECT_EQ(fs_.Exists(kFileSwapMade), ok > 0);  // committed, left for the next start
    made += Recovered();
  }
  EXPECT_EQ(made, 2);  // stopped after the plan was renamed
}

TEST_F(FileSwapTest, AnAbandonedSwapErasesItsWorkFilesAndItsPlan) {
  OldFiles();
  {
    FileSwap swap(fs_, {{"A.NEW", "A.DAT"}});
    ASSERT_TRUE(swap.Begin().ok());
    EXPECT_TRUE(fs_.Exists(kFileSwapPlan));
    Write("A.NEW", "new a");
  }  // given up at the end of the scope
  EXPECT_EQ(Files(), std::vector<std::string>{"A.DAT"});
  EXPECT_EQ(Read("A.DAT"), "old a");
}

// A work table is given up with what a rewrite of it left and its memo file.
TEST_F(FileSwapTest, RecoveryOfAPlannedSwapErasesAWorkTableWithItsMemoFile) {
  ASSERT_TRUE(MKDBF(ws_, "INV", "SL1NEWINV.DBF").ok());
  Write(kFileSwapPlan.data(), "TILLORA FILE SWAP 1\nMOVE SL1NEWINV.DBF\nTO SL1INV.DBF\nEND\n");
  ASSERT_TRUE(RecoverFileSwap(fs_).ok());
  EXPECT_TRUE(Files().empty());
}

TEST_F(FileSwapTest, AMissingWorkFileStopsTheCommitBeforeAnythingMoves) {
  OldFiles();
  FileSwap swap(fs_, {{"A.NEW", "A.DAT"}, {"B.NEW", "B.DAT"}});
  ASSERT_TRUE(swap.Begin().ok());
  Write("A.NEW", "new a");
  Status s = swap.Commit();
  EXPECT_TRUE(s.IsNotFound()) << s.ToString();
  EXPECT_FALSE(swap.pending());
  EXPECT_EQ(Read("A.DAT"), "old a");
  EXPECT_TRUE(swap.Abandon().ok());
  EXPECT_EQ(Files(), std::vector<std::string>{"A.DAT"});
}

TEST_F(FileSwapTest, PlansThatCannotBeFollowedAreRefused) {
  FileSwap outside(fs_, {{"../A.NEW", "A.DAT"}});
  EXPECT_EQ(outside.Begin().code(), Status::Code::kInvalidArgument);
  EXPECT_FALSE(fs_.Exists(kFileSwapPlan));

  // A plan cut off while it was written: no work file was written yet, so
  // nothing but the plan goes, whatever its lines name.
  Write("A.DAT", "old a");
  Write(kFileSwapPlan.data(), "TILLORA FILE SWAP 1\nMOVE A.DAT\nTO B.D");
  ASSERT_TRUE(RecoverFileSwap(fs_).ok());
  EXPECT_EQ(Files(), std::vector<std::string>{"A.DAT"});

  // A committed plan is always whole: one that is not is left for a person
  // to look at, and so are the files.
  Write(kFileSwapMade.data(), "TILLORA FILE SWAP 1\nMOVE A.DAT\nTO /etc/B.DAT\nEND\n");
  EXPECT_TRUE(RecoverFileSwap(fs_).IsCorruption());
  EXPECT_EQ(Read("A.DAT"), "old a");
  EXPECT_TRUE(fs_.Exists(kFileSwapMade));
}

}  // namespace
}  // namespace tillora::data
