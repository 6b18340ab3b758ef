// Posting an order and receiving it, stopped at every write they make (the
// disk takes no more, as when the machine goes off), then the program started
// again: each item has taken the order once or not at all, and the order's
// dates say which, so that the warning against doing it twice holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "order_fixture.h"
#include "orders/order_posting.h"
#include "orders/order_receiving.h"
#include "screen/console/key.h"
#include "support/fault_file_system.h"
#include "support/temp_dir.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

constexpr char kOrder[] = "ACME1220.SL1";

FieldValues Line(const std::string& plu, double pieces) {
  return {{"PLU", Text(plu)},
          {"ORDQTY", Num(pieces)},
          {"OQITEMS", Num(pieces)},
          {"RECVD", Num(pieces)},
          {"UNITCOST", Num(2)}};
}

class StopTest : public OrderTest {
 protected:
  void SetUp() override {
    static std::unique_ptr<FileSystem> disk = NewPosixFileSystem();
    auto faulty = std::make_unique<FaultFileSystem>(*disk);
    faults_ = faulty.get();
    fs_ = std::move(faulty);
    MakeShop({"SL1"}, {{{"PLU", Text("101")}, {"PROD", Text("BLUE WIDGET")}, {"ONHAND", Num(1)}},
                       {{"PLU", Text("102")}, {"PROD", Text("RED GADGET")}, {"ONHAND", Num(2)}}});
    WriteOrder(kOrder, {Line("101", 12), Line("102", 6), Line("101", 3)});
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      shop_[entry.path().filename().string()] = ReadFileBytes(entry.path().string());
    }
  }

  void RestoreShop() {
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      std::filesystem::remove(entry.path());
    }
    for (const auto& [name, bytes] : shop_) WriteFileBytes(dir_.file(name), bytes);
  }

  void Post(const std::function<void()>& fail) {
    term_.Key('Y');
    RunWith([&](shell::App& app) {
      fail();
      orders::XUPD(app, kOrder);
    });
  }
  void Receive(const std::function<void()>& fail) {
    term_.Key(keys::kF10).Key('Y');
    for (int i = 0; i < 3; ++i) term_.Key('N').Key(keys::kEnter);
    term_.Key(keys::kEnter);
    RunWith([&](shell::App& app) {
      fail();
      orders::EnterAsShipment(app, kOrder);
    });
  }

  // The size of each write of a run that goes through.
  std::vector<uint64_t> WritesOf(const std::function<void(const std::function<void()>&)>& run) {
    size_t first = faults_->write_sizes().size();
    run([] {});
    std::vector<uint64_t> sizes(faults_->write_sizes().begin() + first,
                                faults_->write_sizes().end());
    app_.reset();
    RestoreShop();
    return sizes;
  }

  // The program started again after a stop.
  void StartAgain() {
    app_.reset();
    faults_->Heal();
    while (term_.pending() > 0) (void)term_.ReadKey(1);
    term_.Idle();  // past the title box
    // A journal left on disk: the start says what became of its change.
    if (FileExists("TILLORA.JRNL")) term_.Key(keys::kEnter);
    term_.Key(keys::kEscape);  // off the Inventory pull-down
    QuitFromBar();
    RunProgram();
    EXPECT_FALSE(FileExists("TILLORA.JRNL"));
  }

  // Every point the run can be stopped at: before its first write, and
  // after each one.
  void Sweep(const std::function<void(const std::function<void()>&)>& run,
             const std::function<void(bool)>& check, const char* field) {
    std::vector<uint64_t> points = {0};
    for (uint64_t size : WritesOf(run)) points.push_back(points.back() + size);
    int done = 0;
    for (uint64_t budget : points) {
      SCOPED_TRACE("stopped after " + std::to_string(budget) + " bytes");
      RestoreShop();
      run([&] { faults_->StopAfter(budget); });
      StartAgain();
      std::vector<TableRow> lines = Records(kOrder);
      const bool dated = !lines[0].fields[field].date().IsBlank();
      for (const TableRow& line : lines) EXPECT_EQ(!line.fields.at(field).date().IsBlank(), dated);
      check(dated);
      done += dated;
      if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(done, 0);
    EXPECT_LT(done, static_cast<int>(points.size()));
  }

  FaultFileSystem* faults_ = nullptr;
  std::map<std::string, std::string> shop_;
};

TEST_F(StopTest, APostingStoppedAtAnyWriteIsWholeOrNotMadeAfterTheNextStart) {
  Sweep([&](const std::function<void()>& fail) { Post(fail); },
        [&](bool posted) {
          EXPECT_EQ(ItemNumber(1, "ONORDER"), posted ? 15 : 0);
          EXPECT_EQ(ItemNumber(2, "ONORDER"), posted ? 6 : 0);
        },
        "WASREAD");
}

TEST_F(StopTest, AReceiptStoppedAtAnyWriteIsWholeOrNotMadeAfterTheNextStart) {
  Sweep([&](const std::function<void()>& fail) { Receive(fail); },
        [&](bool received) {
          EXPECT_EQ(ItemNumber(1, "ONHAND"), received ? 16 : 1);
          EXPECT_EQ(ItemNumber(2, "ONHAND"), received ? 8 : 2);
        },
        "SREAD");
}

}  // namespace
}  // namespace tillora::testing
