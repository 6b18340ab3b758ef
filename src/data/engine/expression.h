// xBase expressions over one record: the keys of index files and the display
// expressions of pick lists and reports.
//
// Grammar: expr := term { ('+' | '-') term }
//          term := field | alias->field | 'string' | "string" | number | .T. | .F.
//                | ('-' | '+') term
//                | NAME '(' [expr {',' expr}] ')' | '(' expr ')'
// Functions: UPPER, VAL, STR, DTOS, DESCEND, SUBSTR, TRIM (also RTRIM, LTRIM,
// ALLTRIM). '+' joins texts or adds numbers; '-' on texts joins them moving the
// left side's trailing blanks to the end (xBase), on numbers subtracts; a date
// and a number of days add and subtract, two dates subtract to days.
// Names are case-insensitive. The alias in alias->field (which other xBase
// software writes into index headers, "ntx_char->v1") is accepted and
// stands for the record's own table. Memo fields cannot be used.
//
// Results are sized as xBase sizes them (and as Harbour does, following the
// original compiler), for the value the expression has on the blank record:
// a field has its own width; VAL(text) is as wide as the text up to 10 (10 for
// wider text), with no decimals for blank text, so VAL(PLU) is 10 wide for PLU
// C 10; STR(n) has n's width and decimals, STR(n, w) is w wide with none,
// STR(n, w, d) is w wide with d decimals; sums of numbers are 10 wide plus
// their decimals (the point and the larger of the two decimals); DESCEND() of
// a number is its negation, 10 wide with 2 decimals (13 in all), of a date the
// number 5231808 minus the date's day number, of text each byte c becomes
// 256 - c (0 stays 0), which reverses the order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/value.h"
#include "platform/status.h"

namespace tillora::db {

// Read access to one record, by 1-based field position.
class RecordView {
 public:
  virtual ~RecordView() = default;
  virtual const Layout& layout() const = 0;
  virtual Value FieldValue(int pos) const = 0;
};

class Expression {
 public:
  // Compiles `text` against the fields of `layout`. A syntax error, an unknown
  // name or function, arguments of the wrong type or number, or nesting deeper
  // than 64 levels give InvalidArgument with a message that quotes the text and
  // names what is wrong and where; never a crash.
  static Result<Expression> Compile(std::string_view text, const Layout& layout);

  // Type errors are caught by Compile, so evaluation always yields a value of
  // type(); out-of-range arguments (SUBSTR past the end) give empty text.
  Value Evaluate(const RecordView& record) const;

  // Positions of the fields the expression reads, each once, in order.
  std::vector<int> Fields() const;
  // The field's position when the expression is that one field alone; 0
  // otherwise.
  int BareField() const;

  Value::Type type() const;
  // Result width on the blank record: characters for text (so TRIM(PROD) is
  // 0), the STR() width for numbers, 8 for dates, 1 for logicals.
  int width() const;
  int decimals() const;
  const std::string& text() const;

  Expression(const Expression&);
  Expression& operator=(const Expression&);
  Expression(Expression&&) noexcept;
  Expression& operator=(Expression&&) noexcept;
  ~Expression();

  struct Node;

 private:
  Expression() = default;
  std::string text_;
  std::unique_ptr<Node> root_;
  int width_ = 0;
  int decimals_ = 0;
};

}  // namespace tillora::db
