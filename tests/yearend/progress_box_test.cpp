// The closing's progress box: its frame and scale, and how the bar grows
// with the records worked through.
#include "yearend/progress_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/shop_fixture.h"

namespace tillora::testing {
namespace {

class ProgressBoxTest : public ShopTest {
 protected:
  void SetUp() override { MakeShop(); }

  // The shaded cells of the bar.
  int Cells(shell::App& app) {
    int cells = 0;
    for (int col = 20; col < 60; ++col) cells += app.con.screen().at(19, col).ch == 0xB1;
    return cells;
  }
};

TEST_F(ProgressBoxTest, TheBoxShowsItsScaleAndAFirstCell) {
  shell::App& app = AppAt();
  {
    yearend::ProgressBox box(app);
    app.con.Refresh();
    EXPECT_EQ(At(17, 19, 29), "             Percent Complete");
    EXPECT_EQ(At(18, 19, 42), "┌" + Repeat("─", 40) + "┐");
    EXPECT_EQ(At(19, 19, 42), "│▒" + std::string(39, ' ') + "│");
    EXPECT_EQ(At(20, 19, 42), "└─────────┴─────────┴─────────┴──────────┘");
    EXPECT_EQ(At(21, 19, 42), "0%       25%       50%       75%      100%");
  }
  app.con.Refresh();
  EXPECT_EQ(At(19, 19, 42), std::string(42, ' '));  // the box gave the screen back
}

TEST_F(ProgressBoxTest, TheBarGrowsEachTwoAndAHalfPercentAndTwiceAsFastBelowFortyRecords) {
  struct Case {
    uint32_t count;
    uint32_t done;  // records worked through
    int cells;
  } cases[] = {
      {3, 1, 3},     {3, 3, 7},     // fewer than 40: two cells a record
      {39, 19, 39},  {39, 39, 40},  // never past the end
      {40, 1, 1},    {40, 2, 2},     {40, 40, 40},  {100, 2, 1},   {100, 3, 2},
      {100, 50, 20}, {100, 100, 40}, {1000, 24, 1}, {1000, 26, 2}, {1000, 1000, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.done) + " of " + std::to_string(c.count));
    shell::App& app = AppAt();
    yearend::ProgressBox box(app);
    for (uint32_t done = 1; done <= c.done; ++done) box.Done(done, c.count);
    EXPECT_EQ(Cells(app), c.cells);
  }
}

}  // namespace
}  // namespace tillora::testing
