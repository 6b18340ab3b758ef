// Price tags and bin labels on a dot-matrix printer: the dialog, and the bytes
// the printer gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "labels_fixture.h"

namespace tillora::labels::testing {
namespace {

using con::keys::kEnter;
using con::keys::kEscape;

// s must not be longer than n: the unsigned difference would wrap to a huge count and the string
// constructor would throw.
std::string Pad(const std::string& s, size_t n) {
  return s + std::string(n - s.size(), ' ');
}

// What the printer gets for a block: the first line where the print line is,
// each further line after a CR LF, then `breaks` CR LFs.
std::string Block(const std::vector<std::string>& lines, int breaks, bool new_line_first) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    // With new_line_first the first line gets a CR LF before it as well, so a bin label of six
    // lines and three breaks holds nine CR LFs, while a tag row of four lines and three breaks
    // holds six.
    if (i > 0 || new_line_first) out += "\r\n";
    out += lines[i];
  }
  for (int n = 0; n < breaks; ++n) out += "\r\n";
  return out;
}

class DotMatrixTest : public LabelsTest {};

TEST_F(DotMatrixTest, TheReminderOrTheMenuClosedWithEscapePrintsNothing) {
  MakeShop({"SL1"}, {Marked("101", "ITEM ONE")});
  for (bool at_menu : {false, true}) {
    SCOPED_TRACE(at_menu);
    term_.Then([&] { EXPECT_EQ(At(9, 23, 22), "              REMINDER"); });
    if (at_menu) DotMatrix();
    term_.Key(kEscape);
    RunLab();
    EXPECT_EQ(term_.fallback_keys(), 0);
    // The file must not even be created, which is stricter than finding it empty.
    EXPECT_FALSE(FileExists("printer.prn"));
  }
}

// Copies 5 for one item and 2 for the next, from their last shipments.
TEST_F(DotMatrixTest, PriceTagsFillTheRowsThreeAcrossItemAfterItem) {
  // The received quantities are the copies here: 5 for item 101 and 2 for item 103. Item 102 has
  // its print flag off and must leave no gap between the two.
  MakeShop({"SL1"}, {Marked("101", "Oak shelf", {{"SIZE", Text("2 ft")}, {"RECVD", Num(5)}}),
                     Marked("102", "ITEM NOT MARKED", {{"PRTFLAG", db::Value::Logical(false)}}),
                     Marked("103", "Pine box", {{"RECVD", Num(2)}, {"UNITPRICE", Num(12)}})});
  DotMatrix();
  term_.Key('P');
  LastShipment();
  term_.Key('N');  // no position test
  RunLab();

  struct Tag {
    std::string name1, name2, code, price;
  };
  // Names and sizes come out in capitals behind one blank. Pine has no size, so its second line is
  // that blank alone.
  const Tag oak{" OAK SHELF", " 2 FT", " 101", " Price: 1.50"};
  const Tag pine{" PINE BOX", " ", " 103", " Price: 12.00"};
  const Tag blank{"", "", "", ""};
  auto row = [&](const Tag& a, const Tag& b, const Tag& c) {
    // A slot is a gap of two blanks and 24 characters of text, 26 columns in all. The code of a
    // third tag is padded to 11 instead, a blank and the ten characters of the code, but an empty
    // third tag still fills its whole slot.
    auto slot = [](const std::string& s) { return "  " + Pad(s, 24); };
    std::string code3 = c.code.empty() ? slot("") : "  " + Pad(c.code, 11);
    return Block(
        {slot(a.name1) + slot(b.name1) + slot(c.name1),
         slot(a.name2) + slot(b.name2) + slot(c.name2), slot(a.code) + slot(b.code) + code3,
         slot(a.price) + slot(b.price) + slot(c.price)},
        3, false);
  };
  // Seven tags make three rows. The second row takes the last two oak tags and the first pine tag,
  // because a new item does not start a new row; the third is filled up with two blank tags. One
  // more CR LF ends the run.
  EXPECT_EQ(Printed(), row(oak, oak, oak) + row(oak, oak, pine) + row(pine, blank, blank) + "\r\n");
  EXPECT_EQ(term_.fallback_keys(), 0) << "LAB ends after the price tags";
}

TEST_F(DotMatrixTest, BinLabelsComeOncePerCopyAndTheDialogGoesOn) {
  MakeShop({"SL1"},
           {Marked("101", "Oak shelf", {{"CLASS", Text("wood")}, {"SUPPLIER", Text("Mill")}}),
            Marked("102", "Pine box")});
  DotMatrix();
  term_.Key('B');
  Copies("2");
  term_.Key('N').Idle();
  // After bin labels the menu is shown again, so the script needs a Q to leave; after printed
  // price tags LAB ends by itself.
  term_.Then([&] { EXPECT_EQ(At(5, 33, 10), "┤ SELECT ├"); });
  term_.Key('Q');
  RunLab();

  auto label = [](const std::string& code, const std::string& item, const std::string& cls,
                  const std::string& source) {
    // The texts are printed in capitals and at full field width, so an empty class still gives 13
    // blanks and an empty source 22. The SIZE line ends in the blank after the colon and six
    // blanks for the size.
    return Block({"     CODE: " + Pad(code, 10), "     ITEM: " + Pad(item, 30), "     SIZE:       ",
                  "    PRICE: 1.50", "    CLASS: " + Pad(cls, 13), "   SOURCE: " + Pad(source, 22)},
                 3, true);
  };
  std::string oak = label("101", "OAK SHELF", "WOOD", "MILL");
  std::string pine = label("102", "PINE BOX", "", "");
  EXPECT_EQ(Printed(), oak + oak + pine + pine + "\r\n");
  EXPECT_EQ(term_.fallback_keys(), 0);
}

// One bin label's CODE and ITEM lines as printed.
std::string CodeAndItem(const std::string& code, const std::string& item, bool by_name) {
  std::string c = "     CODE: " + Pad(code, 10);
  std::string i = "     ITEM: " + Pad(item, 30);
  // In name order the SIZE line stands between the two and has to be part of the searched text. It
  // is written with a blank size, so this form matches items without a size.
  return by_name ? "\r\n" + i + "\r\n     SIZE:       \r\n" + c : "\r\n" + c + "\r\n" + i;
}

TEST_F(DotMatrixTest, InNameOrderTheLabelsFollowTheNamesWithTheCodeThird) {
  // The codes and the names sort in opposite ways, so labels left in code order would fail the
  // comparison at the end.
  MakeShop({"SL1"}, {Marked("101", "ZINC NAILS"), Marked("102", "ANCHOR BOLTS")});
  DotMatrix();
  term_.Key('B');
  Copies("1");
  term_.Key('N').Idle().Key('Q');
  RunLab([](shell::App& app) { app.g.INDXFL = app.g.NAMEINDX; });
  std::string printed = Printed();
  size_t anchor = printed.find(CodeAndItem("102", "ANCHOR BOLTS", true));
  size_t zinc = printed.find(CodeAndItem("101", "ZINC NAILS", true));
  ASSERT_NE(anchor, std::string::npos) << printed;
  // A missing label gives npos, the largest size_t, and the comparison below would then pass for a
  // zinc label that was never printed.
  ASSERT_NE(zinc, std::string::npos) << printed;
  EXPECT_LT(anchor, zinc);
}

TEST_F(DotMatrixTest, TheLastShipmentGivesOneLabelPerPieceAndOneWhenNoneCame) {
  MakeShop({"SL1"}, {Marked("101", "NONE RECEIVED", {{"RECVD", Num(0)}}),
                     Marked("102", "THREE RECEIVED", {{"RECVD", Num(3)}})});
  DotMatrix();
  term_.Key('B');
  // These are the keys of LastShipment(), written out so that the warning can be checked before a
  // key dismisses it.
  term_.Key('Y').Then(
      [&] { EXPECT_EQ(At(9, 11, 55), "This will print labels for every item in your inventory"); });
  term_.Key(kEnter).Key('N').Idle().Key('Q');
  RunLab();
  std::string printed = Printed();
  auto count = [&](const std::string& text) {
    size_t n = 0;
    for (size_t at = printed.find(text); at != std::string::npos; at = printed.find(text, at + 1)) {
      ++n;
    }
    return n;
  };
  // A received quantity of 0 still gives one label, not none.
  EXPECT_EQ(count(CodeAndItem("101", "NONE RECEIVED", false)), 1u);
  EXPECT_EQ(count(CodeAndItem("102", "THREE RECEIVED", false)), 3u);
}

TEST_F(DotMatrixTest, PositionTestsArePrintedUntilTheAnswerIsNo) {
  MakeShop({"SL1"}, {Marked("101", "OAK SHELF")});
  // The pattern has three boxes 24 columns wide. The first starts after three blanks, the gap of
  // two and the blank that leads a tag's text, so its left edge marks the first printed character
  // of a tag.
  const std::string edge =
      "   " + std::string(24, 'X') + "  " + std::string(24, 'X') + "  " + std::string(24, 'X');
  const std::string side = "   X" + std::string(22, ' ') + "X  X" + std::string(22, ' ') + "X  X" +
                           std::string(22, ' ') + "X";
  const std::string test =
      "   X  TAG POSITION TEST   X  X  TAG POSITION TEST   X  X  TAG "
      "POSITION TEST   X";
  // Five lines joined by four CR LFs, with two more after them, move the paper six lines. A tag
  // row moves it just as far, three CR LFs between its lines and three after them, so a position
  // test uses up exactly one row of tags.
  const std::string pattern = Block({edge, side, test, side, edge}, 2, false);
  DotMatrix();
  term_.Key('P');
  Copies("1");
  // The check runs between two answers, so the pattern must have reached the file by the time the
  // question comes again.
  term_.Key('Y').Then([&] { EXPECT_EQ(Printed(), pattern); });
  term_.Key('Y').Then([&] { EXPECT_EQ(Printed(), pattern + pattern); });
  term_.Key('N');
  RunLab();
  std::string printed = Printed();
  // This has to stop the test on failure, since substr throws when its start lies beyond the end
  // of the string.
  ASSERT_GT(printed.size(), 2 * pattern.size());
  EXPECT_EQ(printed.substr(0, 2 * pattern.size()), pattern + pattern);
  // Thirteen characters are the gap of two, the leading blank, the nine of the name and one blank
  // of padding.
  EXPECT_EQ(printed.substr(2 * pattern.size(), 13), "   OAK SHELF ");
}

TEST_F(DotMatrixTest, EscapeWhilePrintingStopsAfterTheCurrentLabelAndEndsLab) {
  MakeShop({"SL1"}, {Marked("101", "ONE"), Marked("102", "TWO"), Marked("103", "THREE")});
  DotMatrix();
  term_.Key('B');
  Copies("1");
  term_.Key('N');
  // Any other key is read and ignored, so the run goes on to the second label; Escape then stops
  // it before the third.
  term_.Key('x').Key(kEscape);  // taken after the first and the second label
  RunLab();
  std::string printed = Printed();
  EXPECT_NE(printed.find(CodeAndItem("102", "TWO", false)), std::string::npos);
  EXPECT_EQ(printed.find("THREE"), std::string::npos);
  // Eight characters are four CR LFs: three after the second label and the one that ends a run,
  // which a stopped run prints too.
  EXPECT_EQ(printed.substr(printed.size() - 8), "\r\n\r\n\r\n\r\n")
      << "the label, then a line break";
  EXPECT_EQ(term_.fallback_keys(), 0) << "LAB ended";
  // A stopped run has to clean up like a finished one: the wait box is gone, output goes to the
  // screen again and the printer is off.
  EXPECT_EQ(app_->kit.v.wait_box, "");
  EXPECT_TRUE(app_->printer.screen_echo());
  EXPECT_FALSE(app_->printer.printer_on());
}

TEST_F(DotMatrixTest, WithoutMarkedItemsNothingIsPrintedAndTheMenuComesBack) {
  // The item is built without Marked(), which would set its print flag.
  MakeShop({"SL1"}, {{{"PLU", Text("101")}, {"PROD", Text("NOT MARKED")}}});
  DotMatrix();
  term_.Key('P');
  Copies("1");
  term_.Key('N').Idle();
  // Price tags end LAB once printed, but with nothing to print the menu returns, so this script
  // needs a Q.
  term_.Then([&] { EXPECT_EQ(At(6, 34, 12), " Price Tags "); });
  term_.Key('Q');
  RunLab();
  EXPECT_EQ(Printed(), "");
  EXPECT_EQ(term_.fallback_keys(), 0);
}

// Each way out before printing leaves the printer alone and ends LAB.
TEST_F(DotMatrixTest, DeclinedQuestionsEndLabBeforeAnythingIsPrinted) {
  MakeShop({"SL1"}, {Marked("101", "OAK SHELF")});
  struct Case {
    const char* name;
    std::function<void()> keys;
  } cases[] = {
      {"Escape at the last shipment", [&] { term_.Key(kEscape); }},
      {"Escape at the warning", [&] { term_.Key('Y').Key(kEscape); }},
      {"no copies", [&] { Copies("0"); }},
      {"Escape at the copies", [&] { term_.Key('N').Key(kEscape); }},
      {"Escape at the position test",
       [&] {
         Copies("1");
         term_.Key(kEscape);
       }},
      {"Escape at the second position test",
       [&] {
         Copies("1");
         term_.Key('Y').Key(kEscape);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one port file, and what one of them printed must not be found in the next.
    std::filesystem::remove(port_);
    DotMatrix();
    term_.Key('B');
    c.keys();
    RunLab();
    // The last case answers Yes to one position test before it escapes, so the file may hold a
    // pattern. The search is therefore for label text and not for an empty file.
    EXPECT_EQ(Printed().find("CODE"), std::string::npos);
    EXPECT_EQ(term_.fallback_keys(), 0);
  }
}

TEST_F(DotMatrixTest, APrinterNotReadyIsAskedForAndNoEndsLab) {
  MakeShop({"SL1"}, {Marked("101", "OAK SHELF")});
  // RunLab still requires SetPort to succeed with this path, so the fault first shows when LAB
  // checks the printer after the copies.
  port_ = dir_.file("offline/printer.prn");  // its folder does not exist
  DotMatrix();
  term_.Key('B');
  Copies("1");
  term_.Then(
      [&] { EXPECT_EQ(At(13, 12, 48), "  Printer Not Ready - Do You Want To Try Again ?"); });
  term_.Key('N');
  RunLab();
  EXPECT_FALSE(std::filesystem::exists(port_));
  EXPECT_EQ(term_.fallback_keys(), 0);
}

TEST_F(DotMatrixTest, OutputToATextFileSkipsThePrinterAndPositionQuestions) {
  MakeShop({"SL1"}, {Marked("101", "OAK SHELF")});
  std::string file = dir_.file("LABELS.TXT");
  DotMatrix();
  term_.Key('P');
  Copies("1");
  // The script stops after the copies, with no answer for a position test. The redirection is made
  // after SetPort and before LAB starts.
  RunLab([&](shell::App& app) { ASSERT_TRUE(app.printer.RedirectTo(file, false).ok()); });
  EXPECT_EQ(tillora::testing::ReadFileBytes(file).substr(0, 13), "   OAK SHELF ");
  EXPECT_EQ(term_.fallback_keys(), 0);
}

}  // namespace
}  // namespace tillora::labels::testing
