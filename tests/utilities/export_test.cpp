// The export: its dialog, the three layouts with weekly and monthly figures
// against golden files, the column names of the years, and what a cancel
// leaves.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/location_files.h"
#include "screen/console/key.h"
#include "support/temp_dir.h"
#include "utilities/export_file.h"
#include "utilities_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;
using utilities::ExportFigures;
using utilities::ExportHeader;

// The keys of a run are queued before it starts, so each test lists its answers in the order the
// export asks: the name, the overwrite question if that file exists, weekly or monthly, field
// names or none, and the file type only when there are no names.
class ExportTest : public UtilitiesTest {
 protected:
  // Three items; in numeric code order the one without a code comes first,
  // then "20" (marked deleted, exported all the same), then "101".
  void MakeItems() {
    // The values sit where a layout could slip: the first and last week, January and December of
    // both years, quotes inside a name, negative figures, a size that looks like a number, and an
    // item with no code or size.
    MakeShop({"SL1"}, std::vector<FieldValues>{
                          {{"PLU", Text("101")},
                           {"PROD", Text("CLAW HAMMER")},
                           {"SIZE", Text("16 OZ")},
                           {"YTDTOTAL", Num(12)},
                           {"YTDGROSS", Num(155.4)},
                           {"WK1", Num(3)},
                           {"WK53", Num(9)},
                           {"JANACT", Num(5)},
                           {"DECACT", Num(7)},
                           {"JANLST", Num(11)},
                           {"DECLST", Num(2)}},
                          {{"PLU", Text("")},
                           {"PROD", Text("SAW \"PRO\"")},
                           {"YTDTOTAL", Num(1)},
                           {"YTDGROSS", Num(19.99)},
                           {"WK2", Num(1)},
                           {"FEBACT", Num(1)}},
                          {{"PLU", Text("20")},
                           {"PROD", Text("NAILS")},
                           {"SIZE", Text("100")},
                           {"YTDTOTAL", Num(-2)},
                           {"YTDGROSS", Num(-3.5)},
                           {"WK52", Num(-2)},
                           {"NOVLST", Num(40)}},
                      });
    db::Workspace ws(*fs_, clock_);
    db::WorkArea& inv = ws.Select(1);
    // A failing ASSERT returns from this helper alone; the test that called it carries on, already
    // marked as failed.
    ASSERT_TRUE(inv.Use("SL1INV").ok());
    // Record 3 is NAILS by its place in the list above, not by its place in code order, where it
    // comes second.
    ASSERT_TRUE(inv.GoTo(3).ok());
    ASSERT_TRUE(inv.Delete().ok());
    ASSERT_TRUE(inv.Close().ok());
  }

  // The whole file is compared byte for byte, so line ends and padding count as much as the
  // figures.
  std::string Golden(const std::string& name) {
    return ReadFileBytes(std::string(TILLORA_UTILITIES_GOLDEN) + "/" + name);
  }
  std::string Exported(const std::string& name = "INVENTRY.DTA") {
    return ReadFileBytes(dir_.file(name));
  }
  // Answers a light-bar question or menu with its n-th choice.
  void Choose(int n, int move = keys::kRight) {
    // The first choice is already lit, so the n-th takes n - 1 moves: Choose(2) sends one Right
    // and then Enter. Vertical menus need kDown as the move.
    for (int i = 1; i < n; ++i) term_.Nav(move);
    term_.Key(keys::kEnter);
  }
};

TEST_F(ExportTest, TheLayoutsAsGoldenFiles) {
  struct Case {
    const char* golden;
    int figures;  // 1 weekly, 2 monthly
    int names;    // 1 field names, 2 none
    int type;     // without names: 1 comma delimited, 2 fixed width
  } cases[] = {
      {"weekly_named.dta", 1, 1, 0}, {"monthly_named.dta", 2, 1, 0},
      {"weekly_comma.dta", 1, 2, 1}, {"monthly_comma.dta", 2, 2, 1},
      {"weekly_fixed.dta", 1, 2, 2}, {"monthly_fixed.dta", 2, 2, 2},
  };
  MakeItems();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    // With the last case's file still there the overwrite question would come up and swallow the
    // answer meant for weekly or monthly.
    std::filesystem::remove(dir_.file("INVENTRY.DTA"));
    term_.Key(keys::kEnter);  // INVENTRY
    Choose(c.figures);
    Choose(c.names);
    if (c.type != 0) Choose(c.type, keys::kDown);
    Run("EXPORT");
    EXPECT_EQ(Exported(), Golden(c.golden));
  }
}

TEST_F(ExportTest, ColumnNamesOfTheYears) {
  // The year is its last two digits without a leading zero: 2009 gives "Jan9" and "Jan8", and 2000
  // gives "Jan0" with "Jan99" for the year before.
  struct Case {
    int year;
    const char* first_this_year;
    const char* last_this_year;
    const char* first_last_year;
    const char* last_last_year;
  } cases[] = {{1993, "Jan93", "Dec93", "Jan92", "Dec92"},
               {2000, "Jan0", "Dec0", "Jan99", "Dec99"},
               {2026, "Jan26", "Dec26", "Jan25", "Dec25"},
               {2009, "Jan9", "Dec9", "Jan8", "Dec8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    std::string header = ExportHeader(ExportFigures::kMonthly, c.year);
    std::string expected =
        "\"Item\",\"Code\",\"Size\",\"Sold\",\"Gross\",\"" + std::string(c.first_this_year) + "\"";
    EXPECT_EQ(header.substr(0, expected.size()), expected);
    // This year's December must be followed directly by last year's January, with no column
    // between them.
    EXPECT_NE(
        header.find(",\"" + std::string(c.last_this_year) + "\",\"" + c.first_last_year + "\","),
        std::string::npos);
    std::string tail = ",\"" + std::string(c.last_last_year) + "\"";
    EXPECT_EQ(header.substr(header.size() - tail.size()), tail);
  }
  // The system year is the one the export writes.
  MakeItems();
  clock_.SetToday(Date::FromYmd(1993, 5, 17));
  term_.Key(keys::kEnter);
  Choose(2);
  Choose(1);
  Run("EXPORT");
  // The header from ExportHeader carries no line end, so the file is cut at its first carriage
  // return before comparing; the next check covers the line end, two carriage returns and a line
  // feed.
  EXPECT_EQ(Exported().substr(0, Exported().find('\r')),
            ExportHeader(ExportFigures::kMonthly, 1993));
  EXPECT_NE(Exported().find("\"Nov92\",\"Dec92\"\r\r\n"), std::string::npos);
}

TEST_F(ExportTest, TheNameDialogOffersInventryAndTakesLettersOnly) {
  MakeItems();
  // The digits are dropped and the letters raised, so "ab1c2" becomes ABC, in place of the offered
  // name, and the file gets the extension DTA.
  term_.Snap().Type("ab1c2").Key(keys::kEnter);
  Choose(1);
  Choose(1);
  Run("EXPORT");
  EXPECT_EQ(term_.snapshots()[0].TextAt(12, 20, 1), "╓");
  EXPECT_EQ(term_.snapshots()[0].TextAt(13, 25, 31), " Output Filename :INVENTRY.DTA ");
  EXPECT_EQ(Exported("ABC.DTA"), Golden("weekly_named.dta"));
  EXPECT_FALSE(FileExists("INVENTRY.DTA"));
}

TEST_F(ExportTest, AnExistingFileIsReplacedOnlyAfterAYes) {
  MakeItems();
  WriteFileBytes(dir_.file("INVENTRY.DTA"), "earlier export");
  term_.Key(keys::kEnter).Snap();
  Choose(2);  // NO: keep it
  Run("EXPORT");
  EXPECT_TRUE(SnapHas(0, "  Overwrite Existing INVENTRY.DTA ?"));
  EXPECT_EQ(term_.bells(), 1);
  EXPECT_EQ(Exported(), "earlier export");

  // The kept file is still there, so the second run meets the overwrite question again, and this
  // time goes on to the figures and the field names.
  term_.Key(keys::kEnter);
  Choose(1);  // YES
  Choose(1);
  Choose(1);
  Run("EXPORT");
  EXPECT_EQ(Exported(), Golden("weekly_named.dta"));
}

TEST_F(ExportTest, ACancelLeavesTheFileAndTheRedirectionEndsOnlyOnceTheFiguresAreChosen) {
  MakeItems();
  WriteFileBytes(dir_.file("INVENTRY.DTA"), "earlier export");
  struct Case {
    const char* what;
    // A negative entry is sent as Nav of its positive key, any other as Key.
    std::vector<int> keys;  // after the name and the overwrite YES
    // Whether printing still goes to REPORTS.TXT afterwards: only an Escape before the figures are
    // chosen leaves that redirection standing.
    bool redirected_after;
  } cases[] = {
      {"Escape at weekly or monthly", {keys::kEscape}, true},
      {"Escape at the field names", {keys::kEnter, keys::kEscape}, false},
      {"Escape at the file type",
       {keys::kEnter, -keys::kRight, keys::kEnter, keys::kEscape},
       false},
      {"Quit at the file type",
       {keys::kEnter, -keys::kRight, keys::kEnter, -keys::kDown, -keys::kDown, keys::kEnter},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    term_.Key(keys::kEnter);
    Choose(1);  // overwrite
    for (int k : c.keys) {
      if (k < 0) {
        term_.Nav(-k);
      } else {
        term_.Key(k);
      }
    }
    // The routine is called directly instead of through Run because the redirection has to be set
    // on the app beforehand and read from it afterwards.
    shell::App& app = Prepared();
    ASSERT_TRUE(app.printer.RedirectTo("REPORTS.TXT", false).ok());
    (*app.routines.Find("EXPORT"))(app);
    EXPECT_EQ(Exported(), "earlier export");
    EXPECT_EQ(app.printer.redirected(), c.redirected_after);
    // No key left over shows that the export got as far as the question named in the case and did
    // not stop at an earlier one.
    EXPECT_EQ(term_.pending(), 0u);
  }
}

TEST_F(ExportTest, ItemsFollowTheSortOrder) {
  MakeItems();
  term_.Key(keys::kEnter);
  Choose(1);
  // Without field names the first line is an item, which lets the check below expect the hammer at
  // position 0.
  Choose(2);
  Choose(1, keys::kDown);
  shell::App& app = Prepared();
  // Name order is the exact reverse of the code order here: by code the saw comes first, then the
  // nails, then the hammer, so an ignored setting cannot pass.
  app.g.INDXFL = app.g.NAMEINDX;
  (*app.routines.Find("EXPORT"))(app);
  std::string out = Exported();
  EXPECT_EQ(out.find("\"CLAW HAMMER\""), 0u);
  EXPECT_LT(out.find("\"NAILS\""), out.find("\"SAW \"\"PRO\"\"\""));
}

}  // namespace
}  // namespace tillora::testing
