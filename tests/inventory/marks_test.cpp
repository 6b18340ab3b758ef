// Set Marks: every item of the location marked or unmarked at once.
#include "inventory/marks.h"

#include <gtest/gtest.h>

#include "inventory/set_marks.h"
#include "item_screens_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

// Marks are counted by reading the table back, deleted record 7 included, so a full marking gives
// 25 and not 24.
class MarksTest : public ItemScreensTest {
 protected:
  void SetUp() override {
    MakeShop({"SL1"}, 25);
    db::Workspace ws(*fs_, clock_);
    ASSERT_TRUE(ws.Select(1).Use("SL1INV").ok());
    ASSERT_TRUE(ws.Select(1).GoTo(7).ok());
    ASSERT_TRUE(ws.Select(1).Delete().ok());  // deleted items are marked too
    ASSERT_TRUE(ws.Select(1).Close().ok());
  }
  int MarkedCount() {
    int n = 0;
    for (const TableRow& row : Items()) n += row.fields.at("PRTFLAG").logical() ? 1 : 0;
    return n;
  }
};

// The three runs share one table and build on each other. Escape is tried while all 25 items are
// marked, so a run that wrongly unmarked them would change the count.
TEST_F(MarksTest, EveryItemIsMarkedOrUnmarkedAndEscapeChangesNothing) {
  term_.Snap().Key(keys::kEnter);
  Run("FLAGOFF");
  EXPECT_TRUE(SnapHas(0, "Do You Want To Mark Or Unmark All Items ?"));
  EXPECT_TRUE(SnapHas(0, " Marked    Unmarked "));
  EXPECT_EQ(MarkedCount(), 25);

  term_.Key(keys::kEscape);
  Run("FLAGOFF");
  EXPECT_EQ(MarkedCount(), 25);

  term_.Key(keys::kRight).Key(keys::kEnter);
  Run("FLAGOFF");
  EXPECT_EQ(MarkedCount(), 0);
}

// With 25 records the callback gets 10 and 20; the last five records bring no further report, yet
// they are marked as well.
TEST_F(MarksTest, EveryTenthRecordIsReported) {
  db::Workspace ws(*fs_, clock_);
  ASSERT_TRUE(ws.Select(1).Use("SL1INV").ok());
  std::vector<uint32_t> reported;
  ASSERT_TRUE(
      inventory::SetAllMarks(ws.Select(1), true, [&](uint32_t r) { reported.push_back(r); }).ok());
  // Closed before MarkedCount, which reads the records back on its own.
  ASSERT_TRUE(ws.Select(1).Close().ok());
  EXPECT_EQ(reported, (std::vector<uint32_t>{10, 20}));
  EXPECT_EQ(MarkedCount(), 25);
}

}  // namespace
}  // namespace tillora::testing
