/*
 * Checks that dates survive conversion to and from numbers and eight-character text, and that
 * blank and impossible dates stay apart from real ones.
 */
#include "platform/date.h"

#include <gtest/gtest.h>

namespace tillora {
namespace {

TEST(DateTest, RoundTripsThroughDtosAndKeepsBlankDistinct) {
  struct Case {
    // dow counts from Sunday as 1, so Wednesday, May 5, 1993 is 4.
    int y, m, d, dow;
  } cases[] = {{1993, 5, 5, 4}, {2000, 2, 29, 3}, {2026, 12, 20, 1}, {1900, 1, 1, 2}};
  for (const auto& c : cases) {
    Date date = Date::FromYmd(c.y, c.m, c.d);
    SCOPED_TRACE(date.ToDtos());
    EXPECT_FALSE(date.IsBlank());
    EXPECT_EQ(date.year(), c.y);
    EXPECT_EQ(date.month(), c.m);
    EXPECT_EQ(date.day(), c.d);
    EXPECT_EQ(date.DayOfWeek(), c.dow);
    EXPECT_EQ(Date::FromDtos(date.ToDtos()), date);
  }
  EXPECT_TRUE(Date().IsBlank());
  EXPECT_EQ(Date().ToDtos(), "        ");
  EXPECT_EQ(Date::FromDtos("        "), Date());
  // An impossible day gives no value from text, but a blank date from numbers.
  EXPECT_FALSE(Date::FromDtos("20260230").has_value());
  EXPECT_FALSE(Date::FromDtos("2026x101").has_value());
  EXPECT_TRUE(Date::FromYmd(2026, 2, 30).IsBlank());
  EXPECT_EQ(Date::FromYmd(2026, 12, 31) + 1, Date::FromYmd(2027, 1, 1));
}

}  // namespace
}  // namespace tillora
