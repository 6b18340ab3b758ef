// Key and display expressions: values, types and widths, and text that must be
// refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/engine/expression.h"
#include "index/index_test_util.h"

namespace tillora::db {
namespace {

using testing::ValueRecord;

// Item() lists its values in this same field order, and the widths and decimals here are what the
// compiled expressions report for a plain field. NOTE is a memo so that the refusal test has a
// field that exists but may not be used.
const Layout kLayout = {
    {"PLU", FieldType::kCharacter, 10, 0},   {"PROD", FieldType::kCharacter, 30, 0},
    {"CLASS", FieldType::kCharacter, 13, 0}, {"ONHAND", FieldType::kNumeric, 6, 0},
    {"PRICE", FieldType::kNumeric, 7, 2},    {"LASTSALE", FieldType::kDate, 8, 0},
    {"PRTFLAG", FieldType::kLogical, 1, 0},  {"NOTE", FieldType::kMemo, 10, 0},
};

// Fills with blanks up to n, and would cut text longer than n.
std::string Pad(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

// The text values are padded to their field widths, because results keep a field's trailing
// blanks: PROD is expected as "blue Widget" plus 19 blanks.
ValueRecord Item() {
  return ValueRecord(kLayout, {Value::Char(Pad("-12", 10)), Value::Char(Pad("blue Widget", 30)),
                               Value::Char(Pad("TOYS", 13)), Value::Number(12, 6, 0),
                               Value::Number(3.5, 7, 2), Value::FromDate(Date::FromYmd(2024, 3, 5)),
                               Value::Logical(true), Value::Memo("a note")});
}

// What a value shows as, for the table below: text as is, numbers as
// STR(n, width, decimals), dates as DTOS, logicals as T/F.
std::string Show(const Value& v) {
  // The "d" before a date keeps it apart from the character result of DTOS, which shows the same
  // eight digits.
  switch (v.type()) {
    case Value::Type::kCharacter:
      return v.text();
    case Value::Type::kNumeric:
      return FormatNumber(v.number(), v.width(), v.decimals());
    case Value::Type::kDate:
      return "d" + v.date().ToDtos();
    case Value::Type::kLogical:
      return v.logical() ? "T" : "F";
    default:
      return "?";
  }
}

// The width comes from compiling alone and may differ from the length of the value: TRIM(PROD)+'|'
// has width 1, a trimmed blank field and the bar, yet gives 12 characters for Item().
struct Case {
  const char* text;
  Value::Type type;
  std::string value;  // Show() of the value for Item()
  int width;          // on the blank record
  int decimals;
};

TEST(ExpressionTest, ValuesTypesAndWidths) {
  using T = Value::Type;
  // Some rows worked out: DESCEND on text turns each byte b into 256 - b, so 'T' (0x54) becomes
  // 0xAC and a blank 0xE0. On a date it subtracts the day number from 5231808, and 2460375 is 5
  // March 2024. VAL of a literal takes its width from the literal and its decimals from the
  // characters after the point, so '  7.5X ' gives 7 and 3, while VAL of a field has width 10
  // here. A negative SUBSTR start counts from the end, and the '-' between texts moves the left
  // one's trailing blanks to the end.
  const Case cases[] = {
      {"PROD", T::kCharacter, Pad("blue Widget", 30), 30, 0},
      {"plu", T::kCharacter, Pad("-12", 10), 10, 0},
      {"CLASS+PROD", T::kCharacter, Pad("TOYS", 13) + Pad("blue Widget", 30), 43, 0},
      {"Upper( prod )", T::kCharacter, Pad("BLUE WIDGET", 30), 30, 0},
      {"inv->PROD", T::kCharacter, Pad("blue Widget", 30), 30, 0},
      {"VAL(PLU)", T::kNumeric, "       -12", 10, 0},
      {"VAL('-5')", T::kNumeric, "-5", 2, 0},
      {"VAL(\" 12AB\")", T::kNumeric, "   12", 5, 0},
      {"VAL('ABC')", T::kNumeric, "  0", 3, 0},
      {"VAL('12.50')", T::kNumeric, "12.50", 5, 2},
      {"VAL('  7.5X ')", T::kNumeric, "  7.500", 7, 3},
      {"VAL(PROD)", T::kNumeric, "         0", 10, 0},
      {"STR(ONHAND)", T::kCharacter, "    12", 6, 0},
      {"STR(PRICE)", T::kCharacter, "   3.50", 7, 0},
      {"STR(PRICE,5)", T::kCharacter, "    4", 5, 0},
      {"STR(PRICE,8,3)", T::kCharacter, "   3.500", 8, 0},
      {"STR(PRICE,0)", T::kCharacter, "         4", 10, 0},
      {"STR(ONHAND,1)", T::kCharacter, "*", 1, 0},
      {"STR(VAL(PLU),10)", T::kCharacter, "       -12", 10, 0},
      {"DTOS(LASTSALE)", T::kCharacter, "20240305", 8, 0},
      {"DTOS(LASTSALE)+PLU", T::kCharacter, "20240305" + Pad("-12", 10), 18, 0},
      {"DESCEND(CLASS)", T::kCharacter, std::string("\xAC\xB1\xA7\xAD") + std::string(9, '\xE0'),
       13, 0},
      {"DESCEND(ONHAND)", T::kNumeric, "       -12.00", 13, 2},
      {"DESCEND(LASTSALE)", T::kNumeric, "   " + std::to_string(5231808 - 2460375), 10, 0},
      {"DESCEND(PRTFLAG)", T::kLogical, "F", 1, 0},
      {"SUBSTR(PROD,6,3)", T::kCharacter, "Wid", 3, 0},
      {"SUBSTR(PROD,6)", T::kCharacter, Pad("Widget", 25), 25, 0},
      {"SUBSTR(PROD,-3)", T::kCharacter, "   ", 3, 0},
      {"SUBSTR(PROD,0,4)", T::kCharacter, "blue", 4, 0},
      {"SUBSTR(PROD,31)", T::kCharacter, "", 0, 0},
      {"SUBSTR(PROD,2,-1)", T::kCharacter, "", 0, 0},
      {"TRIM(PROD)+'|'", T::kCharacter, "blue Widget|", 1, 0},
      {"RTRIM(PLU)", T::kCharacter, "-12", 0, 0},
      {"LTRIM('  a ')", T::kCharacter, "a ", 2, 0},
      {"ALLTRIM('  a b  ')", T::kCharacter, "a b", 3, 0},
      {"'ab  ' - 'cd'", T::kCharacter, "abcd  ", 6, 0},
      {"\"x\"+'y'", T::kCharacter, "xy", 2, 0},
      {"ONHAND+5", T::kNumeric, "        17", 10, 0},
      {"PRICE-1.5", T::kNumeric, "         2.00", 13, 2},
      {"-ONHAND", T::kNumeric, "   -12", 6, 0},
      {"-(-2)", T::kNumeric, "         2", 10, 0},
      {"1.25", T::kNumeric, "         1.25", 13, 2},
      {"LASTSALE+30", T::kDate, "d20240404", 8, 0},
      {"LASTSALE-LASTSALE", T::kNumeric, "         0", 10, 0},
      {".T.", T::kLogical, "T", 1, 0},
      {"PRTFLAG", T::kLogical, "T", 1, 0},
  };
  const ValueRecord item = Item();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto e = Expression::Compile(c.text, kLayout);
    ASSERT_TRUE(e.ok()) << e.status().ToString();
    EXPECT_EQ(e->type(), c.type);
    EXPECT_EQ(e->width(), c.width);
    EXPECT_EQ(e->decimals(), c.decimals);
    // The source text is kept as written, so "plu" stays in lower case and "Upper( prod )" keeps
    // its blanks.
    EXPECT_EQ(e->text(), c.text);
    Value v = e->Evaluate(item);
    EXPECT_EQ(v.type(), c.type);
    // Numbers are shown with the value's own width and decimals, so the leading blanks in the
    // table check those too.
    EXPECT_EQ(Show(v), c.value);
  }
}

// Literals past the range of a double are infinite, and the difference of
// two is not a number: as a position, width or number of days it counts as 0,
// and it prints as asterisks, as any number that does not fit.
TEST(ExpressionTest, InfiniteAndUndefinedNumbersAreHarmless) {
  // A double ends near 1.8e308, so 400 nines read as infinity.
  const std::string huge(400, '9');
  // Infinity minus infinity is not a number. The parentheses make it a single operand, so
  // LASTSALE+ adds the difference and not the first literal alone.
  const std::string undefined = "(" + huge + "-" + huge + ")";
  // Position 0 reads from the start, which gives "blue". Width 0 falls back to ten columns, as in
  // STR(PRICE,0) above, and zero days leave the date as it was.
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"SUBSTR(PROD," + undefined + ",4)", "blue"},
      {"STR(ONHAND," + undefined + ")", "        12"},
      {"LASTSALE+" + undefined, "d20240305"},
      {"STR(" + undefined + ",5)", "*****"},
      {"STR(" + huge + ",5)", "*****"},
  };
  for (const auto& c : cases) {
    auto e = Expression::Compile(c.text, kLayout);
    ASSERT_TRUE(e.ok()) << e.status().ToString();
    EXPECT_EQ(Show(e->Evaluate(Item())), c.shown) << c.text;
  }
}

TEST(ExpressionTest, CopiesEvaluateAlike) {
  auto e = Expression::Compile("UPPER(SUBSTR(PROD,1,4))+STR(ONHAND,3)", kLayout);
  ASSERT_TRUE(e.ok());
  Expression copy = *e;
  // Starting from another compiled expression makes the assignment replace existing contents
  // rather than fill an empty object.
  Expression assigned = *Expression::Compile("PLU", kLayout);
  assigned = copy;
  // "BLUE" from the first four letters and " 12" from STR in three columns make the seven
  // characters.
  EXPECT_EQ(Show(assigned.Evaluate(Item())), "BLUE 12");
  EXPECT_EQ(assigned.width(), 7);
  // The source must still evaluate after being copied from.
  EXPECT_EQ(Show(e->Evaluate(Item())), "BLUE 12");
}

TEST(ExpressionTest, MalformedTextIsRefused) {
  // The brackets balance and PROD is valid, so nesting depth is the only ground for refusal. The
  // same holds for the nested calls and the row of signs below, since UPPER(PROD) forms and -(-2)
  // compile when shallow. Parsing must end with an error here, not exhaust the stack.
  const std::string deep_parens = std::string(10000, '(') + "PROD" + std::string(10000, ')');
  std::string deep_calls;
  for (int i = 0; i < 5000; ++i) deep_calls += "UPPER(";
  deep_calls += "PROD" + std::string(5000, ')');
  const std::string signs = std::string(10000, '-') + "1";
  const std::string cases[] = {
      "",
      "   ",
      "UPPER(",
      "UPPER(PROD",
      "UPPER()",
      "UPPER(PROD,PLU)",
      "PROD+",
      "+",
      "PROD PLU",
      "PROD)",
      "(PROD",
      "NOFIELD",
      "NOTE",
      "NOSUCH(PROD)",
      "VAL(1)",
      "STR('1')",
      "STR(ONHAND,'5')",
      "STR(ONHAND,1,2,3)",
      "SUBSTR(PROD)",
      "SUBSTR(PROD,'1')",
      "DTOS(PROD)",
      "DESCEND()",
      "PROD+5",
      "5+PROD",
      "LASTSALE+PROD",
      "PRTFLAG+PRTFLAG",
      "-PROD",
      "'abc",
      "\"abc",
      "'abc\"",
      "PROD->",
      "inv->'x'",
      "1.2.3",
      "PROD # PLU",
      "PROD;",
      ",",
      deep_parens,
      deep_calls,
      signs,
  };
  for (const std::string& text : cases) {
    auto e = Expression::Compile(text, kLayout);
    // The cut keeps a failure message short for the cases thousands of characters long.
    ASSERT_FALSE(e.ok()) << text.substr(0, 40);
    EXPECT_EQ(e.status().code(), Status::Code::kInvalidArgument) << text.substr(0, 40);
  }
  // Positions count from 1: "CLASS+" takes six characters, so the unknown name starts at 7.
  auto unknown = Expression::Compile("CLASS+NOFIELD", kLayout);
  EXPECT_NE(unknown.status().message().find("NOFIELD"), std::string::npos);
  EXPECT_NE(unknown.status().message().find("position 7"), std::string::npos)
      << unknown.status().message();
}

}  // namespace
}  // namespace tillora::db
