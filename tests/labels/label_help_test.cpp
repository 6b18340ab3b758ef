// F1 in the label dialogs: each question, menu and field shows its own text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "labels_fixture.h"

namespace tillora::labels::testing {
namespace {

using con::keys::kEnter;
using con::keys::kEscape;
using con::keys::kF1;

class LabelHelpTest : public LabelsTest {};

TEST_F(LabelHelpTest, EveryQuestionMenuAndFieldShowsItsOwnHelp) {
  MakeShop({"SL1"}, {Marked("101", "OAK SHELF")});
  struct Case {
    const char* place;
    std::function<void()> keys;  // from the start of LAB to the place
    const char* title;
  } cases[] = {
      {"printer kind", [&] { term_.Key(kEnter); }, "LABEL QUESTIONS"},
      {"dot-matrix menu", [&] { DotMatrix(); }, "DOT-MATRIX LABELS AND TAGS"},
      {"dot-matrix copies",
       [&] {
         DotMatrix();
         term_.Key('B').Key('N');
       },
       "COPIES OF EACH LABEL"},
      {"laser menu", [&] { Laser(); }, "LASER LABELS AND TAGS"},
      {"laser size",
       [&] {
         Laser();
         term_.Key('C');
       },
       "LASER LABEL QUESTIONS"},
      {"laser copies",
       [&] {
         Laser();
         term_.Key('B').Key('N');
       },
       "COPIES OF EACH LABEL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    c.keys();
    size_t snap = term_.snapshots().size();
    term_.Key(kF1).Snap().Key('x');
    RunLab();
    ASSERT_GT(term_.snapshots().size(), snap);
    EXPECT_TRUE(SnapHas(snap, c.title));
    EXPECT_FALSE(SnapHas(snap, "No More Help Information"));
  }
}

// Escape at the kind of printer does not leave the labels: it opens the laser
// menu, and the help of the question says so.
TEST_F(LabelHelpTest, EscapeAtThePrinterKindOpensTheLaserMenuAsItsHelpSays) {
  MakeShop({"SL1"}, {Marked("101", "OAK SHELF")});
  term_.Key(kEnter).Key(kF1).Snap().Key('x');
  term_.Key(kEscape).Then([&] { EXPECT_EQ(At(8, 32, 17), "Code39 Bar Codes "); });
  term_.Key('Q');
  RunLab();
  EXPECT_TRUE(SnapHas(0, "ESCAPE at PRINTER KIND opens the laser label menu, where ESCAPE"));
  EXPECT_FALSE(SnapHas(0, "Press ESCAPE at any question to stop without printing."));
  EXPECT_EQ(term_.fallback_keys(), 0);
}

}  // namespace
}  // namespace tillora::labels::testing
