// Transfers between locations: the entry, its checks, both tables, the audit
// trail, and a transfer stopped part-way and finished at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "data/engine/ntx_index.h"
#include "data/journal_format.h"
#include "screen/console/key.h"
#include "stock_fixture.h"
#include "support/fault_file_system.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

const Date kToday = Date::FromYmd(2026, 12, 20);

class TransferTest : public StockTest {
 protected:
  void SetUp() override {
    MakeShop({"SL1", "SL2", "SL3"}, {{{"PLU", Text("101")},
                                      {"PROD", Text("BLUE WIDGET")},
                                      {"SIZE", Text("LARGE")},
                                      {"ONHAND", Num(20)}},
                                     {{"PLU", Text("102")}, {"PROD", Text("RED GADGET")}}});
    AddItem("SL1", {{"PLU", Text("103")}, {"PROD", Text("PAPER CUP")}, {"ONHAND", Num(5)}});
    AddItem("SL2", "103", "paper cups");
    AddItem("SL1", "104", "ONLY HERE");
  }

  // One entry: code, quantity, and the locations (empty: keep what is offered).
  void Enter(const std::string& code, const std::string& quantity, const std::string& from = "",
             const std::string& to = "") {
    term_.Type(code).Key(keys::kEnter).Type(quantity).Key(keys::kEnter);
    term_.Type(from).Key(keys::kEnter).Type(to).Key(keys::kEnter);
  }
};

TEST_F(TransferTest, StockLeavesOneLocationAndReachesTheOtherWithItsAuditTrail) {
  term_.Key('Y');
  Enter("101", "5", "", "SL2");
  term_.Snap();        // the next entry offers the same locations
  Enter("101", "15");  // the whole rest of the on-hand quantity
  term_.Key(keys::kEscape);
  Run("TRANS");

  // The dialog's fields (rows 10-16, column 28): code and quantity empty again.
  EXPECT_EQ(term_.snapshots()[0].TextAt(10, 28, 10), std::string(10, ' '));
  EXPECT_EQ(term_.snapshots()[0].TextAt(12, 28, 6), "     0");
  EXPECT_EQ(term_.snapshots()[0].TextAt(14, 28, 3), "SL1");
  EXPECT_EQ(term_.snapshots()[0].TextAt(16, 28, 3), "SL2");
  EXPECT_TRUE(SnapHas(0, "Product Code (F3 For List)"));
  TableRow from = Item("SL1", 1), to = Item("SL2", 1);
  EXPECT_EQ(from.fields["ONHAND"].number(), 0);
  EXPECT_EQ(to.fields["ONHAND"].number(), 40);
  EXPECT_EQ(from.fields["LASTUPD"].date(), kToday);
  EXPECT_EQ(to.fields["LASTUPD"].date(), kToday);
  EXPECT_EQ(Field("SL3", 1, "ONHAND"), 20);
  Printout printed = Printed();
  ExpectLines(printed.lines, Golden("transfer.txt"));
  EXPECT_TRUE(printed.ejected);
  EXPECT_FALSE(FileExists("TILLORA.JRNL"));
}

TEST_F(TransferTest, DifferentNamesAreShownAndTheTransferWaitsForYes) {
  const std::string from_line = "The Name In SL1 Is PAPER CUP";
  const std::string to_line = "The Name In SL2 Is paper cups";
  term_.Key('N');
  Enter("103", "1", "", "SL2");
  term_.Snap().Key(keys::kEnter);  // the warning
  term_.Snap().Key('N');           // the question: no
  term_.Snap();                    // the next entry
  Enter("103", "1");
  term_.Key(keys::kEnter).Key('Y');
  term_.Snap().Key(keys::kEscape);  // the next entry
  Run("TRANS");

  EXPECT_TRUE(SnapHas(0, "WARNING - The Product Names Do Not Match In Both Files"));
  EXPECT_TRUE(SnapHas(0, from_line));
  EXPECT_EQ(SnapRow(1, 20), Centred(from_line));
  EXPECT_EQ(SnapRow(1, 21), Centred(to_line));
  EXPECT_TRUE(SnapHas(1, "  Do You Want To Proceed With The Transfer ?"));
  // Answered either way, the names go with the question.
  for (size_t snap : {2, 3}) {
    EXPECT_EQ(SnapRow(snap, 20), std::string(80, ' ')) << snap;
    EXPECT_EQ(SnapRow(snap, 21), std::string(80, ' ')) << snap;
  }
  // Once, after Yes.
  EXPECT_EQ(Field("SL1", 3, "ONHAND"), 4);
  EXPECT_EQ(Field("SL2", 3, "ONHAND"), 1);
}

TEST_F(TransferTest, AMissingAlphaCodeIndexIsBuiltFirst) {
  std::filesystem::remove(dir_.file("SL2ALPHA.NTX"));
  term_.Key('N');
  Enter("102", "-3", "", "SL2");  // a negative quantity moves stock the other way
  term_.Key(keys::kEscape);
  Run("TRANS");
  EXPECT_TRUE(db::NtxIndex::Open(*fs_, "SL2ALPHA.NTX").ok());
  EXPECT_EQ(Field("SL1", 2, "ONHAND"), 3);
  EXPECT_EQ(Field("SL2", 2, "ONHAND"), -3);
}

TEST_F(TransferTest, AnEntryThatCannotBeMadeIsRefusedAndChangesNothing) {
  // A table that is not in the location list, to show that only the list counts.
  std::filesystem::copy_file(dir_.file("SL1INV.DBF"), dir_.file("ZZ9INV.DBF"));
  std::filesystem::remove(dir_.file("SL3INV.DBF"));
  struct Case {
    const char *code, *quantity, *from, *to;
    std::vector<std::string> message;  // empty: the entry is asked again without a word
    int bells;
  } cases[] = {
      {"101", "5", "", "ZZ9", {"Location ZZ9 Not Found"}, 1},
      {"101", "5", "SL3", "SL2", {"Location SL3 Not Found"}, 1},
      {"101", "5", "", "../", {"Location ../ Not Found"}, 1},
      {"101",
       "21",
       "",
       "SL2",
       {"Transfer Quantity Exceeds Onhand Quantity", "SL1 Only Has 20 Of This Item"},
       0},
      {"999", "5", "", "SL2", {"999 Not Found In SL1", "Please Check Code Number"}, 0},
      {"104", "-1", "", "SL2", {"104 Not Found In SL2", "Please Check Code Number"}, 0},
      {"101", "5", "", "SL1", {}, 0},
      {"101", "0", "", "SL2", {}, 0},
      {"101", "5", "", "S", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.quantity + " " + c.from + " -> " + c.to);
    int bells = term_.bells();
    size_t snap = term_.snapshots().size();
    term_.Key('N');
    Enter(c.code, c.quantity, c.from, c.to);
    term_.Snap();
    if (!c.message.empty()) term_.Key(keys::kEnter);
    term_.Key(keys::kEscape);
    Run("TRANS");
    for (const std::string& line : c.message) EXPECT_TRUE(SnapHas(snap, line)) << line;
    if (c.message.empty()) {
      EXPECT_TRUE(SnapHas(snap, "Product Code (F3 For List)"));
    }
    EXPECT_EQ(term_.bells() - bells, c.bells);
    EXPECT_EQ(Field("SL1", 1, "ONHAND"), 20);
    EXPECT_EQ(Field("SL2", 1, "ONHAND"), 20);
    EXPECT_TRUE(Item("SL1", 1).fields["LASTUPD"].date().IsBlank());
  }
  EXPECT_FALSE(FileExists("printer.prn"));
}

class FaultyDiskTransferTest : public TransferTest {
 protected:
  // The shop again, on a disk that fails when told to.
  void SetUp() override {
    static std::unique_ptr<FileSystem> disk = NewPosixFileSystem();
    auto faulty = std::make_unique<FaultFileSystem>(*disk);
    faults_ = faulty.get();
    fs_ = std::move(faulty);
    TransferTest::SetUp();
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      shop_[entry.path().filename().string()] = ReadFileBytes(entry.path().string());
    }
  }

  // The shop as SetUp left it, written back (much quicker than building it).
  void RestoreShop() {
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      std::filesystem::remove(entry.path());
    }
    for (const auto& [name, bytes] : shop_) WriteFileBytes(dir_.file(name), bytes);
  }

  // The transfer of 5 of item 101 from SL1 to SL2, without an audit trail,
  // with the disk failing as `fail` says once the routine runs. The screen
  // is snapped after the entry: the next entry, or a failure's message.
  void Transfer(const std::function<void()>& fail = [] {}) {
    shell::App& app = AppAt("SL1");
    ASSERT_TRUE(app.printer.SetPort(port_).ok());
    term_.Key('N');
    Enter("101", "5", "", "SL2");
    term_.Snap().Key(keys::kEscape);
    fail();
    (*app.routines.Find("TRANS"))(app);
  }

  // The program started again: on the disk, the item is in one location or
  // the other, 40 pieces in all. True when it moved.
  bool StartAgainAndCount() {
    app_.reset();
    faults_->Heal();
    DropUnreadKeys();
    term_.Idle();  // past the title box
    // A journal left on disk: the start says what became of its change.
    if (FileExists("TILLORA.JRNL")) term_.Key(keys::kEnter);
    term_.Key(keys::kEscape);  // off the Inventory pull-down
    QuitFromBar();
    RunProgram();
    double from = Field("SL1", 1, "ONHAND"), to = Field("SL2", 1, "ONHAND");
    EXPECT_EQ(from + to, 40);
    EXPECT_TRUE(from == 20 || from == 15) << from;
    EXPECT_EQ(Item("SL1", 1).fields["LASTUPD"].date().IsBlank(), from == 20);
    EXPECT_EQ(Item("SL2", 1).fields["LASTUPD"].date().IsBlank(), from == 20);
    EXPECT_FALSE(FileExists("TILLORA.JRNL"));
    return from == 15;
  }

  // The size of each write of a transfer that goes through.
  std::vector<uint64_t> WritesOfATransfer() {
    size_t first = faults_->write_sizes().size();
    Transfer();
    EXPECT_EQ(Field("SL1", 1, "ONHAND"), 15);
    std::vector<uint64_t> sizes(faults_->write_sizes().begin() + first,
                                faults_->write_sizes().end());
    app_.reset();
    RestoreShop();
    return sizes;
  }

  FaultFileSystem* faults_ = nullptr;
  std::map<std::string, std::string> shop_;
};

// The program stops at every write the transfer makes (the disk takes no
// more, as when the machine goes off) and is started again: the stock is
// counted once, in one of the two locations.
TEST_F(FaultyDiskTransferTest, ATransferStoppedAtAnyWriteIsWholeOrUndoneAfterTheNextStart) {
  std::vector<uint64_t> points = {0};
  for (uint64_t size : WritesOfATransfer()) points.push_back(points.back() + size);
  int between = 0;  // stops that left one table written and the other not yet
  for (uint64_t budget : points) {
    SCOPED_TRACE("stopped after " + std::to_string(budget) + " bytes");
    RestoreShop();
    Transfer([&] { faults_->StopAfter(budget); });
    faults_->Heal();
    if ((Field("SL1", 1, "ONHAND") == 20) != (Field("SL2", 1, "ONHAND") == 20)) ++between;
    StartAgainAndCount();
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(between, 0);
}

// The disk fills up once the journal is written: the transfer cannot be
// finished now, so the program says so and ends; the next start finishes it.
TEST_F(FaultyDiskTransferTest, AFullDiskAfterTheJournalEndsTheProgramAndTheNextStartFinishes) {
  uint64_t journal = WritesOfATransfer().front();
  size_t snap = term_.snapshots().size();
  Transfer([&] { faults_->FailWritesAfter(journal); });
  EXPECT_TRUE(app_->ending);
  EXPECT_TRUE(SnapHas(snap, "Tillora+ Ends - The Change Is Completed When It Starts Again"));
  EXPECT_TRUE(FileExists("TILLORA.JRNL"));
  EXPECT_TRUE(StartAgainAndCount());
}

// A journal whose change cannot be made (its table is gone) stops the start:
// the tables are left as they are, and so is the journal, for the next try.
TEST_F(TransferTest, AJournalThatCannotBeFinishedStopsTheStart) {
  data::JournalContent change;
  change.tables = {{"SL1INV.DBF", {}}, {"SL9INV.DBF", {}}};
  change.records = {{0, 1, false, {{"ONHAND", Num(15)}}}, {1, 1, false, {{"ONHAND", Num(25)}}}};
  WriteFileBytes(dir_.file("TILLORA.JRNL"), data::EncodeJournal(change));
  term_.Snap().Key(keys::kEnter);
  EXPECT_EQ(RunProgram(), 1);
  EXPECT_TRUE(SnapHas(0, "Tillora+ Cannot Start - The File Was Left As It Is"));
  EXPECT_TRUE(SnapHas(0, "SL9INV.DBF"));
  EXPECT_TRUE(FileExists("TILLORA.JRNL"));
  EXPECT_EQ(Field("SL1", 1, "ONHAND"), 20);
}

}  // namespace
}  // namespace tillora::testing
