// F1 on the item screens finds the help text of the field or menu in use.
#include <gtest/gtest.h>

#include "item_screens_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

// Checks that F1 brings up the help text belonging to the place where it is pressed. A table pairs
// a routine and the keys leading to a field or menu with the heading expected there; the loop
// plays the keys, takes a snapshot and runs the routine. The two items in the shop are there so
// that the screens have a record to open.
class HelpTextsTest : public ItemScreensTest {
 protected:
  void SetUp() override { MakeShop({"SL1"}, 2); }
};

TEST_F(HelpTextsTest, EachFieldAndMenuHasItsText) {
  const std::vector<int> first_item = {keys::kDown, keys::kDown, keys::kEnter};
  // Takes the first list by value and returns the extended copy, so first_item can start several
  // cases. Inside the lambda the parameter hides the namespace alias of the same name.
  auto then = [](std::vector<int> keys, std::initializer_list<int> more) {
    keys.insert(keys.end(), more);
    return keys;
  };
  std::vector<int> this_year = then(first_item, {keys::kF8, keys::kRight, keys::kEnter});
  // One Enter for each month's projection: F1 then lands on the first field of this year's sales.
  this_year.insert(this_year.end(), 12, keys::kEnter);  // past the projections
  this_year.push_back(keys::kF1);
  struct Case {
    std::string routine;
    std::vector<int> keys;  // F1 last
    std::string heading;
  } cases[] = {
      {"FINDREC", {keys::kF1}, "FIND AN ITEM"},
      {"FINDREC", {keys::kDown, keys::kEnter, keys::kF1}, "FIND BY ITEM NAME"},
      {"FINDREC", {keys::kEnter, keys::kF1}, "FIND BY ITEM CODE"},
      {"FINDREC", then(first_item, {keys::kF4, keys::kEnter, keys::kF1}), "ITEM CODE"},
      {"ADDREC", {keys::kF1}, "ITEM NAME"},
      {"FINDREC", then(first_item, {keys::kF8, keys::kRight, keys::kEnter, keys::kF1}),
       "PROJECTED SALES"},
      {"FINDREC", this_year, "THIS YEAR'S SALES"},
      {"FINDREC", then(first_item, {keys::kF8, keys::kEnter, keys::kEnter, keys::kF1}),
       "WEEKLY SALES HISTORY"},
      {"FINDREC", then(first_item, {keys::kF9, keys::kF1}), "ITEM NOTES"},
      {"BRWS", {'1', keys::kF1}, "EDITING A CELL"},
      {"BRWS", {keys::kF8, keys::kRight, keys::kEnter, keys::kF1}, "PROJECTED SALES"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    for (int k : c.keys) term_.Key(k);
    term_.Snap();
    Run(c.routine);
    // Snapshots pile up over the loop, so the current case is the last one.
    EXPECT_TRUE(SnapHas(term_.snapshots().size() - 1, c.heading));
  }
}

TEST_F(HelpTextsTest, TheNoteEditorsHelpIsFollowedByTheTextEditingKeys) {
  // Enter on the note's own help text turns to the text on editing keys; the snapshot is taken
  // after that.
  term_.Keys({keys::kDown, keys::kDown, keys::kEnter, keys::kF9, keys::kF1, keys::kEnter}).Snap();
  Run("FINDREC");
  EXPECT_TRUE(SnapHas(0, "TEXT EDITING KEYS"));
}

}  // namespace
}  // namespace tillora::testing
