#include "data/change_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "data/engine/ntx_index.h"
#include "data/journal_format.h"
#include "data/mkdbf.h"
#include "data/reindex.h"
#include "table_fixture.h"

namespace tillora::data {
namespace {

using db::Value;

const Date kToday = Date::FromYmd(2026, 3, 14);

// Two locations with items 101-103 (on hand 10, 20, 30 in SL1; 1, 2, 3 in
// SL2) and their indexes, and MOVES.DBF, a list of the moves made, indexed on
// its code; the change moves 4 of item 102 from SL1 to SL2 and lists the move.
class ChangeJournalTest : public TableTest {
 protected:
  static db::Layout MovesLayout() {
    return {{"PLU", db::FieldType::kCharacter, 10, 0}, {"QTY", db::FieldType::kNumeric, 6, 0}};
  }

  // The shop as it stands before the change: built once, then written back
  // from memory for each run of a sweep.
  void MakeShop() {
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      std::filesystem::remove(entry.path());
    }
    if (!pristine_.empty()) {
      for (const auto& [name, bytes] : pristine_) {
        std::ofstream(dir_.file(name), std::ios::binary) << bytes;
      }
      return;
    }
    BuildShop();
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      std::ifstream in(entry.path(), std::ios::binary);
      pristine_[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
    }
  }

  void BuildShop() {
    db::Workspace ws(fs_, clock_);
    for (const char* code : {"SL1", "SL2"}) {
      std::string table = std::string(code) + "INV";
      ASSERT_TRUE(MKDBF(ws, "INV", table).ok());
      double base = std::string(code) == "SL1" ? 10 : 1;
      for (int i = 1; i <= 3; ++i) {
        testing::AppendRecord(ws, table,
                              {{"PLU", Text(std::to_string(100 + i))},
                               {"PROD", Text("ITEM " + std::to_string(i))},
                               {"ONHAND", Num(base * i)}});
      }
      ASSERT_TRUE(RebuildLocationIndexes(ws, code).ok());
    }
    ASSERT_TRUE(db::CreateTable(fs_, clock_, "MOVES.DBF", MovesLayout()).ok());
    db::WorkArea& moves = ws.Select(1);
    ASSERT_TRUE(moves.Use("MOVES.DBF").ok());
    ASSERT_TRUE(moves.Index("MOVES", "PLU").ok());
    ASSERT_TRUE(moves.Close().ok());
  }

  // Where a sweep stops the program while `run` writes, counted in bytes from
  // its start: before each of its writes, one byte into it and one byte short
  // of its end, and after the last one.
  std::vector<uint64_t> StopPoints(const std::function<void()>& run) {
    size_t first = fs_.write_sizes().size();
    run();
    std::vector<uint64_t> points;
    uint64_t at = 0;
    for (size_t i = first; i < fs_.write_sizes().size(); ++i) {
      uint64_t n = fs_.write_sizes()[i];
      points.push_back(at);
      if (n > 1) points.push_back(at + 1);
      if (n > 2) points.push_back(at + n - 1);
      at += n;
    }
    points.push_back(at);
    return points;
  }

  std::map<std::string, std::string> pristine_;

  // Opens both inventories on item `plu` and the list of moves, as the
  // change needs them.
  static void OpenForMove(db::Workspace& ws, const std::string& plu) {
    ASSERT_TRUE(ws.area(1).Use("SL1INV", {"SL1ALPHA"}).ok());
    ASSERT_TRUE(ws.area(2).Use("SL2INV", {"SL2ALPHA"}).ok());
    ASSERT_TRUE(ws.area(3).Use("MOVES", {"MOVES"}).ok());
    for (int n : {1, 2}) {
      ASSERT_TRUE(ws.area(n).Seek(Value::Char(plu)).ok());
      ASSERT_TRUE(ws.area(n).Found()) << plu;
    }
  }

  // Moves `qty` of the items OpenForMove found from SL1 to SL2 in one change
  // and lists the move.
  static Status Move(db::Workspace& ws, ChangeJournal& change, double qty) {
    db::WorkArea& from = ws.area(1);
    db::WorkArea& to = ws.area(2);
    change.Update(to, {{"LASTUPD", Value::FromDate(kToday)},
                       {"ONHAND", Value::Number(to.Get("ONHAND").number() + qty)}});
    change.Update(from, {{"ONHAND", Value::Number(from.Get("ONHAND").number() - qty)},
                         {"LASTUPD", Value::FromDate(kToday)}});
    change.Append(ws.area(3), {{"PLU", from.Get("PLU")}, {"QTY", Value::Number(qty)}});
    return change.Commit();
  }

  double OnHand(const std::string& table, int recno) {
    return ReadTable(table).at(recno - 1).fields.at("ONHAND").number();
  }

  // Item 102 is in SL1 or in SL2 (20 + 2 pieces in all), dated today where it
  // moved, and the list of moves says so; every index is current or refused.
  // True when it moved.
  bool ExpectCountedOnce() {
    double from = OnHand("SL1INV.DBF", 2), to = OnHand("SL2INV.DBF", 2);
    bool moved = from == 16;
    EXPECT_EQ(from + to, 22);
    EXPECT_EQ(to, moved ? 6 : 2);
    EXPECT_EQ(ReadTable("SL1INV.DBF")[1].fields.at("LASTUPD").date().IsBlank(), !moved);
    EXPECT_EQ(ReadTable("SL2INV.DBF")[1].fields.at("LASTUPD").date().IsBlank(), !moved);
    std::vector<TableRow> moves = ReadTable("MOVES.DBF");
    EXPECT_EQ(moves.size(), moved ? 1u : 0u);
    db::WorkArea& list = ws_.Select(1);
    if (list.Use("MOVES", {"MOVES"}).ok()) {
      EXPECT_TRUE(list.Seek(Value::Char("102")).ok());
      EXPECT_EQ(list.Found(), moved);
    } else {
      EXPECT_TRUE(db::NtxIndex::Open(fs_, "MOVES.NTX").status().IsCorruption());
    }
    EXPECT_TRUE(list.Close().ok());
    // An index a stop left half-changed is built again by the recovery.
    for (const char* inv : {"SL1", "SL2"}) {
      db::WorkArea& area = ws_.Select(1);
      Status used = area.Use(std::string(inv) + "INV", {std::string(inv) + "ALPHA"});
      EXPECT_TRUE(used.ok()) << inv << ": " << used.ToString();
      EXPECT_TRUE(area.Close().ok());
    }
    EXPECT_FALSE(fs_.Exists(kChangeJournalFile));
    return moved;
  }

  // A journal on disk as a stop would leave it after step 1.
  void WriteJournalFile(const JournalContent& content) {
    std::ofstream(dir_.file(std::string(kChangeJournalFile)), std::ios::binary)
        << EncodeJournal(content);
  }
  JournalContent MoveOf4() {
    return {{{"SL1INV.DBF", {"SL1ALPHA.NTX"}}, {"SL2INV.DBF", {"SL2ALPHA.NTX"}}},
            {{0, 2, false, {{"ONHAND", Num(16)}, {"LASTUPD", Value::FromDate(kToday)}}},
             {1, 2, false, {{"ONHAND", Num(6)}, {"LASTUPD", Value::FromDate(kToday)}}}}};
  }
};

TEST_F(ChangeJournalTest, ACommitWritesEveryRecordKeepsTheIndexesAndLeavesNoJournal) {
  MakeShop();
  {
    OpenForMove(ws_, "102");
    ChangeJournal change(ws_);
    ASSERT_TRUE(Move(ws_, change, 4).ok());
    EXPECT_FALSE(change.pending());
    // The areas stay open on the records changed; a key change reaches the index.
    EXPECT_EQ(ws_.area(3).RecNo(), 1u);
    ChangeJournal rename(ws_);
    rename.Update(ws_.area(1), {{"PLU", Text("902")}});
    ASSERT_TRUE(rename.Commit().ok());
    ASSERT_TRUE(ws_.area(1).Seek(Text("902")).ok());
    EXPECT_TRUE(ws_.area(1).Found());
    ASSERT_TRUE(ws_.area(1).Seek(Text("102")).ok());
    EXPECT_FALSE(ws_.area(1).Found());
    ASSERT_TRUE(ws_.CloseAll().ok());
  }
  EXPECT_EQ(OnHand("SL1INV.DBF", 2), 16);
  EXPECT_EQ(OnHand("SL2INV.DBF", 2), 6);
  EXPECT_EQ(ReadTable("MOVES.DBF").at(0).fields.at("QTY").number(), 4);
  EXPECT_FALSE(fs_.Exists(kChangeJournalFile));
}

TEST_F(ChangeJournalTest, AChangeThatCannotBeStoredIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    FieldWrite write;
  } cases[] = {
      {"no such field", {"ONHANDS", Num(1)}},
      {"text into a number", {"ONHAND", Text("5")}},
      {"a number into a date", {"LASTUPD", Num(5)}},
      {"too many digits", {"ONHAND", Num(1000000)}},
      {"too many negative digits", {"ONHAND", Num(-100000)}},
  };
  MakeShop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint64_t written = fs_.bytes_written();
    OpenForMove(ws_, "101");
    ChangeJournal change(ws_);
    change.Update(ws_.area(2), {{"ONHAND", Num(7)}});
    change.Update(ws_.area(1), {c.write});
    Status s = change.Commit();
    EXPECT_EQ(s.code(), Status::Code::kInvalidArgument) << s.ToString();
    EXPECT_FALSE(change.pending());
    EXPECT_EQ(fs_.bytes_written(), written);
    EXPECT_FALSE(fs_.Exists(kChangeJournalFile));
  }
  // A table opened by a path: the journal names only files of the data folder.
  ASSERT_TRUE(ws_.area(3).Close().ok());
  ASSERT_TRUE(ws_.area(4).Use(dir_.file("MOVES.DBF")).ok());
  ASSERT_TRUE(ws_.area(4).AppendBlank().ok());
  ChangeJournal elsewhere(ws_);
  elsewhere.Update(ws_.area(4), {{"QTY", Num(1)}});
  EXPECT_EQ(elsewhere.Commit().code(), Status::Code::kInvalidArgument);
  EXPECT_FALSE(fs_.Exists(kChangeJournalFile));
  ASSERT_TRUE(ws_.area(4).Close().ok());

  // The largest numbers that fit are taken.
  ChangeJournal change(ws_);
  change.Update(ws_.area(1), {{"ONHAND", Num(999999)}});
  change.Update(ws_.area(2), {{"ONHAND", Num(-99999)}});
  EXPECT_TRUE(change.Commit().ok());
  ASSERT_TRUE(ws_.CloseAll().ok());
  EXPECT_EQ(OnHand("SL1INV.DBF", 1), 999999);
  EXPECT_EQ(OnHand("SL2INV.DBF", 1), -99999);
}

// The program stops at every point where the change writes to the disk, then
// starts again and recovers: the item is counted once, in one of the two
// locations, with the list of moves agreeing.
TEST_F(ChangeJournalTest, AStopAtEveryWritePointLeavesTheStockInExactlyOnePlace) {
  MakeShop();
  std::vector<uint64_t> points = StopPoints([&] {
    db::Workspace ws(fs_, clock_);
    OpenForMove(ws, "102");
    ChangeJournal change(ws);
    EXPECT_TRUE(Move(ws, change, 4).ok());
  });
  int moved = 0, not_moved = 0;
  for (uint64_t budget : points) {
    SCOPED_TRACE("stopped after " + std::to_string(budget) + " bytes");
    MakeShop();
    {
      db::Workspace ws(fs_, clock_);
      OpenForMove(ws, "102");
      fs_.StopAfter(budget);
      ChangeJournal change(ws);
      (void)Move(ws, change, 4);
    }  // the program ends here; nothing more reaches the disk
    fs_.Heal();
    {
      db::Workspace ws(fs_, clock_);
      Status recovered = RecoverChanges(ws);
      ASSERT_TRUE(recovered.ok()) << recovered.ToString();
    }
    (ExpectCountedOnce() ? moved : not_moved)++;
    if (::testing::Test::HasFailure()) break;
  }
  // Stops before the journal was complete, and after it at every write to the
  // tables, their indexes and the journal's emptying.
  EXPECT_GE(not_moved, 3);
  EXPECT_GE(moved, 10);
}

// Recovery itself may be stopped, at any write, and run again.
TEST_F(ChangeJournalTest, AStoppedRecoveryIsFinishedByTheNextOne) {
  MakeShop();
  WriteJournalFile(MoveOf4());
  std::vector<uint64_t> points = StopPoints([&] {
    db::Workspace ws(fs_, clock_);
    EXPECT_TRUE(RecoverChanges(ws).ok());
  });
  for (uint64_t budget : points) {
    SCOPED_TRACE("recovery stopped after " + std::to_string(budget) + " bytes");
    MakeShop();
    WriteJournalFile(MoveOf4());
    fs_.StopAfter(budget);
    {
      db::Workspace ws(fs_, clock_);
      (void)RecoverChanges(ws);
    }
    fs_.Heal();
    {
      db::Workspace ws(fs_, clock_);
      ASSERT_TRUE(RecoverChanges(ws).ok());
    }
    EXPECT_EQ(OnHand("SL1INV.DBF", 2), 16);
    EXPECT_EQ(OnHand("SL2INV.DBF", 2), 6);
    EXPECT_FALSE(fs_.Exists(kChangeJournalFile));
    if (::testing::Test::HasFailure()) break;
  }
}

TEST_F(ChangeJournalTest, AFullDiskDuringTheWritesLeavesTheChangeToBeFinishedFirstThingNext) {
  // The first budget that lets the journal through: the disk is full during
  // the writes to the tables.
  for (uint64_t budget = 0;; ++budget) {
    ASSERT_LT(budget, 4096u) << "the change never got past its journal";
    ASSERT_TRUE(ws_.CloseAll().ok());
    fs_.Heal();
    MakeShop();
    OpenForMove(ws_, "102");
    fs_.FailWritesAfter(budget);
    ChangeJournal change(ws_);
    Status s = Move(ws_, change, 4);
    EXPECT_FALSE(s.ok());
    if (!change.pending()) continue;
    EXPECT_EQ(s.code(), Status::Code::kNoSpace) << s.ToString();
    EXPECT_TRUE(fs_.Exists(kChangeJournalFile));
    break;
  }

  // With room again, the next change finishes the first one before its own.
  fs_.Heal();
  ChangeJournal next(ws_);
  next.Update(ws_.area(1), {{"ONHAND", Num(15)}});
  ASSERT_TRUE(next.Commit().ok());
  ASSERT_TRUE(ws_.CloseAll().ok());
  EXPECT_EQ(OnHand("SL1INV.DBF", 2), 15);
  EXPECT_EQ(OnHand("SL2INV.DBF", 2), 6);
  EXPECT_EQ(ReadTable("MOVES.DBF").size(), 1u);
  EXPECT_FALSE(fs_.Exists(kChangeJournalFile));
}

TEST_F(ChangeJournalTest, AJournalThatCannotBeWrittenChangesNothing) {
  MakeShop();
  OpenForMove(ws_, "102");
  fs_.FailWritesAfter(0);
  ChangeJournal change(ws_);
  EXPECT_FALSE(Move(ws_, change, 4).ok());
  EXPECT_FALSE(change.pending());
  EXPECT_FALSE(fs_.Exists(kChangeJournalFile));
  fs_.Heal();
  ASSERT_TRUE(ws_.CloseAll().ok());
  EXPECT_EQ(OnHand("SL1INV.DBF", 2), 20);
  EXPECT_EQ(OnHand("SL2INV.DBF", 2), 2);
}

// An index that is not sound is left out of the redo and then built afresh
// from its key: a location's indexes from their known keys even when the
// header cannot be read; another index from the key its header names, or, when
// that cannot be read either, left refused for its routine to rebuild.
TEST_F(ChangeJournalTest, RecoveryBuildsAgainAnIndexThatIsNotSound) {
  MakeShop();
  std::ofstream(dir_.file("SL1ALPHA.NTX"), std::ios::binary) << std::string(2048, 'x');
  std::ofstream(dir_.file("MOVES.NTX"), std::ios::binary) << std::string(2048, 'x');
  WriteJournalFile(MoveOf4());
  ASSERT_TRUE(RecoverChanges(ws_).ok());
  EXPECT_EQ(OnHand("SL1INV.DBF", 2), 16);
  EXPECT_EQ(OnHand("SL2INV.DBF", 2), 6);
  db::WorkArea& area = ws_.Select(1);
  ASSERT_TRUE(area.Use("SL1INV", {"SL1ALPHA"}).ok());
  ASSERT_TRUE(area.Seek(Value::Char("102")).ok());
  EXPECT_TRUE(area.Found());
  ASSERT_TRUE(area.Close().ok());
  EXPECT_TRUE(db::NtxIndex::Open(fs_, "MOVES.NTX").status().IsCorruption());
  EXPECT_FALSE(fs_.Exists(kChangeJournalFile));
}

TEST_F(ChangeJournalTest, AJournalThatNamesAnotherFolderOrAMissingRecordIsKept) {
  MakeShop();
  JournalContent outside = MoveOf4();
  outside.tables[1].file = "../SL2INV.DBF";
  JournalContent index_outside = MoveOf4();
  index_outside.tables[0].indexes = {"/tmp/SL1ALPHA.NTX"};
  JournalContent beyond = MoveOf4();
  beyond.records[1].recno = 9;
  for (const JournalContent* c : {&outside, &index_outside, &beyond}) {
    WriteJournalFile(*c);
    EXPECT_TRUE(RecoverChanges(ws_).IsCorruption());
    EXPECT_TRUE(fs_.Exists(kChangeJournalFile));
  }
  EXPECT_EQ(OnHand("SL2INV.DBF", 2), 2);
}

TEST_F(ChangeJournalTest, WithoutACompleteJournalRecoveryOnlyErasesIt) {
  MakeShop();
  Recovery found = Recovery::kFinished;
  ASSERT_TRUE(RecoverChanges(ws_, &found).ok());  // none at all
  EXPECT_EQ(found, Recovery::kNone);
  std::string bytes = EncodeJournal(MoveOf4());
  for (size_t cut : {size_t{0}, size_t{10}, bytes.size() - 1}) {
    std::ofstream(dir_.file(std::string(kChangeJournalFile)), std::ios::binary)
        << bytes.substr(0, cut);
    ASSERT_TRUE(RecoverChanges(ws_, &found).ok());
    EXPECT_EQ(found, Recovery::kDropped);
    EXPECT_FALSE(fs_.Exists(kChangeJournalFile));
  }
  EXPECT_EQ(OnHand("SL1INV.DBF", 2), 20);
  WriteJournalFile(MoveOf4());
  ASSERT_TRUE(RecoverChanges(ws_, &found).ok());
  EXPECT_EQ(found, Recovery::kFinished);
  EXPECT_EQ(OnHand("SL1INV.DBF", 2), 16);
}

}  // namespace
}  // namespace tillora::data
