// Moving through a table in natural order: the phantom record, Bof and Eof,
// the filter, the deleted setting, Locate / Continue and ForEach.
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace tillora::db {
namespace {

// Checks movement without any index, where the order is that of the record numbers. FiveItems
// gives most tests the same table, with B and D deleted, and Walk turns a pass in either direction
// into a string of codes that is easy to compare. The hiding rules come from two places:
// ws_.deleted, which belongs to the workspace, and the filter, which belongs to the area. The
// phantom record, numbered one past the last, is where the area rests at end of file.
class NavigationTest : public EngineTest {
 protected:
  // Five items A..E with quantities 1..5; B and D are marked deleted.
  WorkArea& FiveItems() {
    WorkArea& area = Open("ITEMS.DBF", ItemLayout());
    const char* codes[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i) {
      EXPECT_OK(AddItem(area, codes[i], std::string("item ") + codes[i], i + 1));
      // Delete acts on the current record, which right after AddItem is the one just appended.
      // Positions 1 and 3 are B and D.
      if (i == 1 || i == 3) EXPECT_OK(area.Delete());
    }
    return area;
  }

  // Codes met moving with Skip(step) from where `start` leaves the area.
  static std::string Walk(WorkArea& area, Status (WorkArea::*start)(), int step) {
    std::string seen;
    EXPECT_OK((area.*start)());
    // The end to watch depends on the direction. Going backwards the area stays on the first
    // record when it runs out, so only Bof tells that the walk is over.
    while (step > 0 ? !area.Eof() : !area.Bof()) {
      seen += area.Get("CODE").text()[0];
      EXPECT_OK(area.Skip(step));
    }
    return seen;
  }
};

TEST_F(NavigationTest, EmptyTableIsBofAndEofOnThePhantomRecord) {
  WorkArea& area = Open("ITEMS.DBF", ItemLayout());
  EXPECT_TRUE(area.Eof());
  EXPECT_TRUE(area.Bof());
  // With no records the phantom record is number 1, which is 0 + 1.
  EXPECT_EQ(area.RecNo(), 1u);
  for (auto move : {&WorkArea::GoTop, &WorkArea::GoBottom}) {
    ASSERT_OK((area.*move)());
    EXPECT_TRUE(area.Eof());
    EXPECT_TRUE(area.Bof());
  }
  ASSERT_OK(area.Skip(-1));
  EXPECT_TRUE(area.Bof());
  EXPECT_TRUE(area.Eof());
  // The phantom record reads as blank values that still have the width and decimals of their
  // fields.
  EXPECT_EQ(area.Get("QTY"), Value::Number(0, 6, 0));
  EXPECT_EQ(area.Get("CODE"), Value::Char("      "));
  EXPECT_FALSE(area.Deleted());
}

TEST_F(NavigationTest, SkipPastEitherEnd) {
  WorkArea& area = FiveItems();
  ASSERT_OK(area.GoBottom());
  EXPECT_EQ(area.RecNo(), 5u);
  ASSERT_OK(area.Skip());
  EXPECT_TRUE(area.Eof());
  EXPECT_FALSE(area.Bof());
  EXPECT_EQ(area.RecNo(), 6u);
  EXPECT_TRUE(area.Get("CODE").text() == "      ") << "phantom reads blank";
  ASSERT_OK(area.Skip());
  EXPECT_EQ(area.RecNo(), 6u) << "Skip at end of file stays there";
  ASSERT_OK(area.Skip(-1));
  EXPECT_EQ(area.RecNo(), 5u) << "back from the phantom record to the last";
  EXPECT_FALSE(area.Eof());

  ASSERT_OK(area.GoTop());
  ASSERT_OK(area.Skip(-1));
  EXPECT_TRUE(area.Bof());
  EXPECT_FALSE(area.Eof());
  EXPECT_EQ(area.RecNo(), 1u) << "before the first: Bof on the first record";
  // Bof does not count as a position before record 1, so three steps lead to 4. Moving also clears
  // the flag.
  ASSERT_OK(area.Skip(3));
  EXPECT_EQ(area.RecNo(), 4u);
  EXPECT_FALSE(area.Bof());
  // Steps beyond the end are dropped, not remembered: 4 + 10 stops at the phantom record 6, and
  // ten steps back from there stop at record 1 with Bof set.
  ASSERT_OK(area.Skip(10));
  EXPECT_TRUE(area.Eof());
  ASSERT_OK(area.Skip(-10));
  EXPECT_TRUE(area.Bof());
  EXPECT_EQ(area.RecNo(), 1u);
}

TEST_F(NavigationTest, GoToIgnoresFilterAndDeletedSetting) {
  WorkArea& area = FiveItems();
  ws_.deleted = true;
  area.SetFilter([](const WorkArea& a) { return a.Get("QTY").number() > 2; });
  // Record 2 is hidden twice, being deleted and having a quantity not above 2, yet GoTo reaches
  // it.
  ASSERT_OK(area.GoTo(2));
  EXPECT_EQ(area.RecNo(), 2u);
  EXPECT_TRUE(area.Deleted());
  EXPECT_FALSE(area.Eof());
  // Numbers outside 1 to 5, whether 0 or 77, lead to the phantom record without an error.
  ASSERT_OK(area.GoTo(0));
  EXPECT_TRUE(area.Eof());
  EXPECT_EQ(area.RecNo(), 6u);
  ASSERT_OK(area.GoTo(77));
  EXPECT_TRUE(area.Eof());
  EXPECT_EQ(area.RecNo(), 6u);
}

TEST_F(NavigationTest, DeletedSettingAndFilterAreSkippedBothWays) {
  WorkArea& area = FiveItems();
  EXPECT_EQ(Walk(area, &WorkArea::GoTop, 1), "ABCDE");
  ws_.deleted = true;
  EXPECT_EQ(Walk(area, &WorkArea::GoTop, 1), "ACE");
  EXPECT_EQ(Walk(area, &WorkArea::GoBottom, -1), "ECA");
  // Both rules now apply together: quantities from 3 up leave C, D and E, and the deleted setting
  // takes out D.
  area.SetFilter([](const WorkArea& a) { return a.Get("QTY").number() >= 3; });
  EXPECT_EQ(Walk(area, &WorkArea::GoTop, 1), "CE");
  ws_.deleted = false;
  EXPECT_EQ(Walk(area, &WorkArea::GoTop, 1), "CDE");
  EXPECT_EQ(Walk(area, &WorkArea::GoBottom, -1), "EDC");
  ASSERT_OK(area.GoTop());
  ASSERT_OK(area.Skip(-1));
  EXPECT_TRUE(area.Bof());
  EXPECT_EQ(area.RecNo(), 3u) << "Bof rests on the first record that passes";
  // When no record passes, the area behaves like an empty table, with Bof and Eof both set.
  area.SetFilter([](const WorkArea&) { return false; });
  ASSERT_OK(area.GoTop());
  EXPECT_TRUE(area.Eof());
  EXPECT_TRUE(area.Bof());
  area.ClearFilter();
  EXPECT_EQ(Walk(area, &WorkArea::GoTop, 1), "ABCDE");
}

TEST_F(NavigationTest, DeleteAndRecall) {
  WorkArea& area = FiveItems();
  ASSERT_OK(area.GoTo(2));
  EXPECT_TRUE(area.Deleted());
  ASSERT_OK(area.Recall());
  EXPECT_FALSE(area.Deleted());
  ASSERT_OK(area.GoTo(3));
  ASSERT_OK(area.Delete());
  // Closing and opening again makes the check read the marks from the file. Record 2 was recalled,
  // 3 is newly deleted, and 4 keeps its mark from FiveItems.
  ASSERT_OK(area.Close());
  ASSERT_OK(area.Use(Path("ITEMS")));
  std::string marks;
  for (uint32_t r = 1; r <= 5; ++r) {
    ASSERT_OK(area.GoTo(r));
    marks += area.Deleted() ? '*' : ' ';
  }
  EXPECT_EQ(marks, "  ** ");
  ASSERT_OK(area.GoTo(6));
  EXPECT_OK(area.Delete());  // nothing to mark on the phantom record
  EXPECT_FALSE(area.Deleted());
}

TEST_F(NavigationTest, LocateAndContinue) {
  WorkArea& area = FiveItems();
  // Starts from the last record on purpose: a Locate that searched from the current position would
  // find E, not B.
  ASSERT_OK(area.GoBottom());
  ASSERT_OK(area.Locate([](const WorkArea& a) { return a.Get("QTY").number() > 1; }));
  EXPECT_TRUE(area.Found());
  EXPECT_EQ(area.RecNo(), 2u) << "Locate starts from the first record";
  ASSERT_OK(area.Continue());
  EXPECT_TRUE(area.Found());
  EXPECT_EQ(area.RecNo(), 3u);
  // Continue keeps the condition given to Locate but follows the deleted setting as it is now, so
  // a change between the two calls takes effect.
  ws_.deleted = true;
  ASSERT_OK(area.Continue());
  EXPECT_EQ(area.RecNo(), 5u) << "D is deleted and skipped";
  ASSERT_OK(area.Continue());
  EXPECT_FALSE(area.Found());
  EXPECT_TRUE(area.Eof());
  ASSERT_OK(area.Locate([](const WorkArea& a) { return a.Get("CODE").text()[0] == 'Z'; }));
  EXPECT_FALSE(area.Found());
  EXPECT_TRUE(area.Eof());
  ASSERT_OK(area.GoTop());
  EXPECT_FALSE(area.Found()) << "movement clears Found";
}

TEST_F(NavigationTest, ForEachVisitsMatchingRecordsAndStopsAtAnError) {
  WorkArea& area = FiveItems();
  ws_.deleted = true;
  std::vector<uint32_t> seen;
  // The deleted setting hides B and D and the condition rejects C, which leaves records 1 and 5.
  // The action may write to the record it is given.
  ASSERT_OK(area.ForEach([](const WorkArea& a) { return a.Get("QTY").number() != 3; },
                         [&](WorkArea& a) {
                           seen.push_back(a.RecNo());
                           return a.Put("QTY", Value::Number(a.Get("QTY").number() * 10));
                         }));
  EXPECT_EQ(seen, (std::vector<uint32_t>{1, 5}));
  EXPECT_TRUE(area.Eof());
  ws_.deleted = false;
  std::vector<double> qty;
  // A null condition selects all records the area shows. Only 1 and 5 were multiplied by ten
  // above; the others keep their quantities.
  ASSERT_OK(area.ForEach(nullptr, [&](WorkArea& a) {
    qty.push_back(a.Get("QTY").number());
    return Status::OK();
  }));
  EXPECT_EQ(qty, (std::vector<double>{10, 2, 3, 4, 50}));
  int calls = 0;
  // The error from the second call ends the walk at once and is returned unchanged, so the other
  // three records are not visited.
  Status st = area.ForEach(nullptr, [&](WorkArea&) {
    return ++calls == 2 ? Status::IOError("stop here") : Status::OK();
  });
  EXPECT_EQ(st.message(), "stop here");
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace tillora::db
