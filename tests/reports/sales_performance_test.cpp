// The sales reports' arithmetic at its edges: shares of no sales at all, the
// size of the top fifth and its ties, Escape in the top 20 % loop, no marked
// items.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "report_fixture.h"
#include "screen/console/key.h"

namespace tillora::testing {
namespace {

using con::keys::kEnter;
using con::keys::kEscape;

// Stocks one location with items whose yearly sales are given as a plain list, runs a sales report
// and reads the figures back from the printer file. MakeItems comes first, then the keys, then
// Run. Item names carry their position in the list, so Listed can tell from the printout which
// items were chosen and in which order.
class SalesPerformanceTest : public ReportTest {
 protected:
  // `n` items coded 101 ... ("ITEM 1" ...), item i having sold units[i - 1].
  void MakeItems(const std::vector<int>& units) {
    // The gross is units times the price of 2, so ranking by volume or by gross gives the same
    // order.
    std::vector<FieldValues> items;
    for (size_t i = 0; i < units.size(); ++i) {
      items.push_back({{"PLU", Text(std::to_string(101 + i))},
                       {"PROD", Text("ITEM " + std::to_string(i + 1))},
                       {"CLASS", Text("GENERAL")},
                       {"UNITPRICE", Num(2)},
                       {"YTDTOTAL", Num(units[i])},
                       {"YTDGROSS", Num(units[i] * 2)}});
    }
    MakeShop({"SL1"}, items);
  }

  // The names of the items the top 20 % report listed, in order.
  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    std::string printed = Printed();
    // Names count only at the start of a line. The match is at the line feed, the number starts 6
    // further on, and the next blank ends it: for a line feed at 0 before "ITEM 11 " the blank is
    // at 8, and 8 - 0 - 1 = 7 characters are taken.
    for (size_t at = printed.find("\nITEM "); at != std::string::npos;
         at = printed.find("\nITEM ", at + 1)) {
      names.push_back(printed.substr(at + 1, printed.find(' ', at + 6) - at - 1));
    }
    return names;
  }

  void RunTopVolume() {
    term_.Key(kEnter).Key(kEnter);  // the year to date, by volume
    Run("TOP20");
  }
};

TEST_F(SalesPerformanceTest, WithoutAnySalesEverySharePrintsAsNought) {
  MakeItems({0, 0, 0});
  term_.Key(kEnter);
  Run("SALES");
  std::string printed = Printed();
  size_t shares = 0;
  // The line end belongs to the search text, so a share with further digits is not counted.
  for (size_t at = printed.find("PERCENT OF ALL SALES : 0.00\r\n"); at != std::string::npos;
       at = printed.find("PERCENT OF ALL SALES : 0.00\r\n", at + 1)) {
    ++shares;
  }
  EXPECT_EQ(shares, 3u);
  EXPECT_NE(printed.find("*** CLASS GENERAL HAS 3 ITEMS THAT GROSSED 0.00\r\n"
                         "*** PERCENT OF TOTAL SALES IS 0.00\r\n"),
            std::string::npos);
  EXPECT_NE(printed.find("TOTAL GROSS SALES BASED ON AVAILABLE INFORMATION: 0.00\f"),
            std::string::npos);
}

TEST_F(SalesPerformanceTest, TheTopFifthIsRoundedUp) {
  // A fifth of 11 is 2.2, giving 3; of 10 it is exactly 2; of 4 it is 0.8, giving 1.
  struct Case {
    int items;
    size_t listed;
  } cases[] = {{11, 3}, {10, 2}, {1, 1}, {4, 1}, {6, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    std::vector<int> units;
    for (int i = 1; i <= c.items; ++i) units.push_back(i);
    MakeItems(units);
    // Listed reads the whole port file, which must hold this case's printout alone.
    std::filesystem::remove(port_);
    RunTopVolume();
    std::vector<std::string> listed = Listed();
    ASSERT_EQ(listed.size(), c.listed);
    EXPECT_EQ(listed[0], "ITEM " + std::to_string(c.items));  // the best seller first
  }
}

TEST_F(SalesPerformanceTest, OfEqualSellersTheOneStoredLaterComesFirst) {
  // Five items sold 9, but a fifth of 11 rounded up is 3: items 3 and 2 fall out although they
  // sold as many as the ones listed.
  MakeItems({5, 9, 9, 1, 9, 9, 2, 3, 4, 0, 9});
  RunTopVolume();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"ITEM 11", "ITEM 6", "ITEM 5"}));
}

TEST_F(SalesPerformanceTest, EscapeDuringTheTopSellersPrintsNothingFurtherAndAsksAgain) {
  MakeItems({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  // The third key is already waiting when the list starts to print.
  term_.Key(kEnter).Key(kEnter).Key(kEscape);
  Run("TOP20");
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(Printed().ends_with("\r\n\r\nPRINTOUT CANCELLED BY USER\f"));
  // The period menu came back and was left with Escape.
  EXPECT_EQ(term_.fallback_keys(), 1);
}

TEST_F(SalesPerformanceTest, WithNoMarkedItemsTheCombinedReportHasOnlyItsHeadingAndCount) {
  MakeItems({1, 2, 3});
  term_.Key(kEnter).Key(kEnter);
  Run("COMBINED");
  std::string rule(120, '-');
  EXPECT_EQ(Printed(),
            "\r\n\r\nCOMBINED STOCK AND YEAR-TO-DATE SALES REPORT FOR LOCATION SL1 ON DECEMBER "
            "20, 2026\r\n" +
                rule +
                "\r\nCODE       PRODUCT NAME                              COST   PRICE   BASE  "
                "ONHAND  ONORDER    SOLD       GROSS     %SALES\r\n" +
                rule +
                "\r\n\r\n0 ITEMS REPORTED OUT OF A TOTAL INVENTORY OF 3\r\n"
                "RETAIL VALUE OF THESE ITEMS IS 0.00\r\n"
                "YEAR-TO-DATE GROSS FOR THESE ITEMS IS 0.00\f");
}

TEST_F(SalesPerformanceTest, EscapeAtTheMarkedItemsReminderEndsTheCombinedReport) {
  MakeItems({1});
  // Escape answers the reminder before the port is opened, so not even an empty printout exists.
  term_.Snap().Key(kEscape);
  Run("COMBINED");
  EXPECT_TRUE(SnapHas(0, "Only Items Which Have Been Marked"));
  EXPECT_TRUE(SnapHas(0, "Will Be Included In The Combined"));
  EXPECT_FALSE(FileExists("printer.prn"));
}

}  // namespace
}  // namespace tillora::testing
