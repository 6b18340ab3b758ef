/*
 * Checks how a picture string shapes a field, both when a value is shown and when it is edited.
 * ParsePicture() splits the string into function flags and a template, FormatField() renders a
 * value through them, and FieldBuffer applies keys one at a time and turns its text back into a
 * value. No terminal is involved. Dates depend on a fixed "today", because two-digit years are
 * resolved relative to it.
 */
#include "screen/console/picture.h"

#include <gtest/gtest.h>

namespace tillora::con {
namespace {

using db::Value;

const Date kToday = Date::FromYmd(2026, 6, 15);

// Feeds `keys` (each byte one key code: "\x13" Left, "\x04" Right, "\x01" Home,
// "\x06" End, "\x08" Backspace, "\x07" Del, "\x19" Ctrl-Y, "\x14" Ctrl-T).
FieldBuffer Typed(const Value& value, const std::string& picture, std::string_view keys,
                  bool insert = false) {
  FieldBuffer buffer(value, ParsePicture(picture), kToday);
  // Going through uint8_t keeps a byte above 127 from becoming a negative key code where char is
  // signed.
  for (char c : keys) buffer.Apply(Key{static_cast<uint8_t>(c), false}, insert);
  return buffer;
}

TEST(PictureTest, ParsesFunctionsAndTemplate) {
  Picture p = ParsePicture("@K !!!!!!!!");
  EXPECT_TRUE(p.clear_first);
  EXPECT_EQ(p.mask, "!!!!!!!!");

  // The functions run up to the first blank and the template follows it. Small letters work like
  // capitals, and the digits after "s" are read as one number, 12.
  p = ParsePicture("@!zs12r XXX");
  EXPECT_TRUE(p.upper && p.blank_zero && p.raw);
  EXPECT_EQ(p.scroll, 12);
  EXPECT_EQ(p.mask, "XXX");

  EXPECT_EQ(ParsePicture("@A").mask, "");
  EXPECT_TRUE(ParsePicture("@A").letters);
  // Comparing the whole struct also proves that a picture without "@" sets no function.
  EXPECT_EQ(ParsePicture("9999.99"), Picture{.mask = "9999.99"});
  EXPECT_EQ(ParsePicture(""), Picture{});
}

struct ShowCase {
  Value value;
  std::string picture;
  std::string shown;
};

TEST(PictureTest, ShowsValuesThroughTheirPicture) {
  // A number too wide for its template shows as stars, even under @Z, which blanks zeros only. A
  // comma with no digit before it turns into a blank, so 5 in "9,999" is four blanks and "5". With
  // @R the brackets and dashes are added for display, so the value holds just the ten digits;
  // without it they are part of the value and must already be there.
  const ShowCase cases[] = {
      {Value::Number(12.5, 7, 2), "", "  12.50"},
      {Value::Number(12.5, 7, 2), "9999.99", "  12.50"},
      {Value::Number(-5, 4, 0), "9999", "  -5"},
      {Value::Number(2.675, 10, 3), "9.99", "2.68"},
      {Value::Number(0.5, 10, 2), ".99", ".50"},
      {Value::Number(12345, 10, 0), "999", "***"},
      {Value::Number(1234567, 10, 0), "9,999,999", "1,234,567"},
      {Value::Number(5, 10, 0), "9,999", "    5"},
      {Value::Number(0, 7, 2), "@Z 9999.99", "       "},
      {Value::Number(3, 7, 2), "@Z 9999.99", "   3.00"},
      {Value::Number(99999, 5, 0), "@Z 999", "***"},
      {Value::FromDate(Date::FromYmd(2026, 3, 5)), "", "26.03.05"},
      {Value::FromDate(Date::FromYmd(1993, 12, 31)), "99/99/99", "93.12.31"},
      {Value::FromDate(Date()), "", "  .  .  "},
      {Value::Logical(true), "", "Y"},
      {Value::Logical(false), "Y", "N"},
      {Value::Logical(true), "L", "T"},
      {Value::Char("abc"), "!!!", "ABC"},
      {Value::Char("abc"), "", "abc"},
      {Value::Char("abcdef"), "@!", "ABCDEF"},
      {Value::Char("abcdef"), "!XXXXX", "Abcdef"},
      {Value::Char("ab"), "XXXX", "ab  "},
      {Value::Char("5551234567"), "@R (999) 999-9999", "(555) 123-4567"},
      {Value::Char("(555)123-4567"), "(999)999-9999", "(555)123-4567"},
      {Value::Char("abcdefghij"), "@S4", "abcd"},
      {Value(), "", ""},
  };
  for (const ShowCase& c : cases) {
    EXPECT_EQ(FormatField(c.value, ParsePicture(c.picture)), c.shown)
        << "picture \"" << c.picture << "\"";
  }
}

struct TypeCase {
  Value value;
  std::string picture;
  std::string keys;
  bool insert;
  Value result;
  std::string text;  // the buffer afterwards
};

TEST(PictureTest, TypedKeysGiveValues) {
  // Typing "12.5" fills "12" from the left, and the point then right-aligns it and moves to the
  // decimals, giving "  12.50"; without a point, "3" stays at the left and still reads as 3. Right
  // skips fixed characters: in "12.35" three of them go from cell 0 to 1, 3 and 4, so "9" makes
  // 12.39. Moving before typing cancels the clearing under @K. Inserting into a full text changes
  // nothing, and a date is overwritten even in insert mode.
  const TypeCase cases[] = {
      // Numbers: the first character at the first position clears the field.
      {Value::Number(12.5, 7, 2), "9999.99", "3", false, Value::Number(3, 7, 2), "3   .  "},
      {Value::Number(12.5, 7, 2), "9999.99", "12.5", false, Value::Number(12.5, 7, 2), "  12.50"},
      {Value::Number(12.5, 7, 2), "9999.99", ".75", false, Value::Number(0.75, 7, 2), "   0.75"},
      {Value::Number(0, 5, 0), "99999", "-12", false, Value::Number(-12, 5, 0), "-12  "},
      {Value::Number(0, 4, 0), "9999", "12345", false, Value::Number(1234, 4, 0), "1234"},
      {Value::Number(0, 4, 0), "9999", "a1", false, Value::Number(1, 4, 0), "1   "},
      {Value::Number(5, 3, 0), "999",
       "\x04"
       "7",
       false, Value::Number(75, 3, 0), " 75"},
      {Value::Number(12.345, 10, 3), "99.99",
       "\x04\x04\x04"
       "9",
       false, Value::Number(12.39, 5, 2), "12.39"},
      {Value::Number(7, 6, 0), "", "25", false, Value::Number(25, 6, 0), "25    "},
      {Value::Number(1234, 7, 2), "9999.99",
       "\x04"
       "\x08",
       false, Value::Number(234, 7, 2), "234 .00"},
      // Text.
      {Value::Char("abc   "), "!!!!!!", "xy", false, Value::Char("XYC   "), "XYC   "},
      {Value::Char("abc   "), "@K !!!!!!", "xy", false, Value::Char("XY    "), "XY    "},
      {Value::Char("abcd"), "@K XXXX", "\x04z", false, Value::Char("azcd"), "azcd"},
      {Value::Char("abc   "), "XXXXXX", "\x04z", true, Value::Char("azbc  "), "azbc  "},
      {Value::Char("abcdef"), "XXXXXX", "z", true, Value::Char("abcdef"), "abcdef"},
      {Value::Char("abc   "), "", "\x06\x08", false, Value::Char("ab    "), "ab    "},
      {Value::Char("abcdef"), "", "\x04\x07", false, Value::Char("acdef "), "acdef "},
      {Value::Char("abcdef"), "", "\x04\x04\x19", false, Value::Char("ab    "), "ab    "},
      {Value::Char("one two three"), "", "\x14", false, Value::Char("two three    "),
       "two three    "},
      {Value::Char(""), "(999)999-9999", "5551234567", false, Value::Char("(555)123-4567"),
       "(555)123-4567"},
      {Value::Char("          "), "@R (999) 999-9999", "5551234567", false,
       Value::Char("5551234567"), "(555) 123-4567"},
      {Value::Char("   "), "AAA", "a1b", false, Value::Char("ab "), "ab "},
      {Value::Char("   "), "NNN", "a-1", false, Value::Char("a1 "), "a1 "},
      {Value::Char(" "), "Y", "xn", false, Value::Char("N"), "N"},
      {Value::Char(" "), "L", "t", false, Value::Char("T"), "T"},
      {Value::Char("   "), "@A XXX", "a1b", false, Value::Char("ab "), "ab "},
      {Value::Char("   "), "@! XXX", "ab", false, Value::Char("AB "), "AB "},
      // A template shorter than the value edits its head and keeps the rest.
      {Value::Char("abcdefgh"), "!!!", "x", false, Value::Char("XBCdefgh"), "XBC"},
      // Dates: two-digit years within the hundred years ending 49 after 2026.
      {Value::FromDate(Date()), "", "260305", false, Value::FromDate(Date::FromYmd(2026, 3, 5)),
       "26.03.05"},
      {Value::FromDate(Date()), "", "2a60305", false, Value::FromDate(Date::FromYmd(2026, 3, 5)),
       "26.03.05"},
      {Value::FromDate(Date::FromYmd(2026, 3, 5)), "", "\x19", false, Value::FromDate(Date()),
       "  .  .  "},
      {Value::FromDate(Date::FromYmd(2026, 3, 5)), "",
       "\x04\x04"
       "12",
       true, Value::FromDate(Date::FromYmd(2026, 12, 5)), "26.12.05"},
      // Logicals.
      {Value::Logical(false), "", "y", false, Value::Logical(true), "Y"},
      {Value::Logical(false), "Y", "t", false, Value::Logical(true), "Y"},
      {Value::Logical(true), "L", "xn", false, Value::Logical(false), "F"},
  };
  for (const TypeCase& c : cases) {
    FieldBuffer buffer = Typed(c.value, c.picture, c.keys, c.insert);
    std::optional<Value> v = buffer.value();
    // This has to be an ASSERT: it leaves the test when there is no value, before the next check
    // dereferences it.
    ASSERT_TRUE(v.has_value()) << "picture \"" << c.picture << "\" keys \"" << c.keys << "\"";
    EXPECT_EQ(*v, c.result) << "picture \"" << c.picture << "\" keys \"" << c.keys << "\"";
    // The text is checked as well because one value can look different: 3 may stand as "3   .  "
    // after typing or as "   3.00" when formatted.
    EXPECT_EQ(buffer.text(), c.text) << "picture \"" << c.picture << "\" keys \"" << c.keys << "\"";
  }
}

TEST(PictureTest, TwoDigitYearsFallInTheWindowAroundToday) {
  struct Case {
    int yy, year;
  };
  // For 2026 the window runs from 1976 to 2075, so 75 and 76 lie on its two edges and come out a
  // century apart.
  for (Case c : {Case{26, 2026}, Case{93, 1993}, Case{75, 2075}, Case{76, 1976}, Case{0, 2000},
                 Case{99, 1999}}) {
    EXPECT_EQ(CenturyYear(c.yy, 2026), c.year) << c.yy;
    std::string text = ShortDate(Date::FromYmd(c.year, 1, 2));
    // ShortDate() drops the century, so getting the same date back shows that parsing restores it
    // from today's year.
    EXPECT_EQ(ParseShortDate(text, kToday), Date::FromYmd(c.year, 1, 2)) << text;
  }
  // With 2080 as today the window is 2030 to 2129, and the only year in it that ends in 26 is
  // 2126.
  EXPECT_EQ(CenturyYear(26, 2080), 2126);  // the window moves with today
}

TEST(PictureTest, ImpossibleDatesAreRefused) {
  // A partly blank date is refused just like an impossible one. 2026 is no leap year, while the 29
  // February accepted below falls in 2024, which is.
  for (std::string_view text : {"26.02.30", "26.13.01", "26.00.10", "26.03.  ", "  .01.01"}) {
    EXPECT_FALSE(ParseShortDate(text, kToday).has_value()) << text;
  }
  EXPECT_EQ(ParseShortDate("24.02.29", kToday), Date::FromYmd(2024, 2, 29));
  EXPECT_EQ(ParseShortDate("26. 3. 5", kToday), Date::FromYmd(2026, 3, 5));
  // An entirely blank text is valid and gives the empty date, which differs from the missing
  // result of a refused one.
  EXPECT_EQ(ParseShortDate("  .  .  ", kToday), Date());

  // Each digit is accepted as it is typed; the date is judged as a whole when value() is asked
  // for.
  FieldBuffer typed = Typed(Value::FromDate(Date()), "", "260230");
  EXPECT_FALSE(typed.value().has_value());
}

TEST(PictureTest, FullFieldAndRefusedKeysAreReported) {
  // 'x' is refused without moving the cursor, so '1' still goes into the first cell. '2' fills the
  // last cell and reports kFull, and '3' reports it again but is dropped, leaving "12". Keys that
  // are not field editing, such as Enter, give kIgnored instead of kRefused, so a caller can tell
  // the two apart.
  FieldBuffer b(Value::Char("  "), ParsePicture("99"), kToday);
  EXPECT_EQ(b.Apply(Key{'x', false}, false), FieldBuffer::Edit::kRefused);
  EXPECT_EQ(b.Apply(Key{'1', false}, false), FieldBuffer::Edit::kDone);
  EXPECT_EQ(b.Apply(Key{'2', false}, false), FieldBuffer::Edit::kFull);
  EXPECT_EQ(b.Apply(Key{'3', false}, false), FieldBuffer::Edit::kFull);
  EXPECT_EQ(b.value(), Value::Char("12"));
  EXPECT_EQ(b.VisibleCursor(), 1);  // a full field keeps the cursor on its last cell
  EXPECT_EQ(b.Apply(Key{keys::kEnter, false}, false), FieldBuffer::Edit::kIgnored);
  EXPECT_EQ(b.Apply(Key{300, false}, false), FieldBuffer::Edit::kIgnored);
  EXPECT_EQ(b.Apply(Key{-40, false}, false), FieldBuffer::Edit::kIgnored);
}

TEST(PictureTest, ScrollingFieldFollowsTheCursor) {
  // Seven characters leave the cursor at offset 7. The five visible cells must include it, so they
  // show offsets 3-7, "defg" and a blank, with the cursor in cell 4.
  FieldBuffer b = Typed(Value::Char(std::string(20, ' ')), "@S5", "abcdefg");
  EXPECT_EQ(b.width(), 5);
  EXPECT_EQ(b.Visible(), "defg ");
  EXPECT_EQ(b.VisibleCursor(), 4);
  b.Apply(Key{keys::kHome, false}, false);
  EXPECT_EQ(b.Visible(), "abcde");
  EXPECT_EQ(b.VisibleCursor(), 0);
}

TEST(PictureTest, RestartRightAlignsNumbersAndClearsOnTheNextDigit) {
  FieldBuffer b = Typed(Value::Number(0, 4, 0), "9999", "5");
  EXPECT_EQ(b.text(), "5   ");
  b.Restart();
  EXPECT_EQ(b.text(), "   5");
  EXPECT_EQ(b.pos(), 0);
  // The restarted field clears on its first digit; had "2" merely overwritten the first cell, the
  // text would be "2  5" and not the number 2.
  b.Apply(Key{'2', false}, false);
  EXPECT_EQ(b.value(), Value::Number(2, 4, 0));
}

TEST(PictureTest, UntouchedFieldKeepsItsValueExactly) {
  // Rounding for display must not change a value nobody typed into.
  FieldBuffer b(Value::Number(2.675, 10, 3), ParsePicture("9.99"), kToday);
  // The field shows 2.68, so reading the value back from its text would lose the third decimal.
  // Moving the cursor does not count as a change, and the original number is returned.
  b.Apply(Key{keys::kRight, false}, false);
  EXPECT_FALSE(b.changed());
  EXPECT_EQ(b.value(), Value::Number(2.675, 10, 3));
}

}  // namespace
}  // namespace tillora::con
