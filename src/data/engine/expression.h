// xBase expressions over one record: the keys of index files and the display
// expressions of pick lists and reports.
//
// Grammar: expr := term { ('+' | '-') term }
//          term := field | 'string' | "string" | number | .T. | .F.
//                | NAME '(' [expr {',' expr}] ')' | '(' expr ')'
// Functions: UPPER, VAL, STR, DTOS, DESCEND, SUBSTR, TRIM (also RTRIM, LTRIM,
// ALLTRIM). '+' joins texts or adds numbers; '-' on texts joins them moving the
// left side's trailing blanks to the end (xBase), on numbers subtracts.
// Names are case-insensitive.
#pragma once

#include <memory>
#include <string>
#include <string_view>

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
  // name or function, or arguments of the wrong type give InvalidArgument with
  // a message that names what is wrong; never a crash.
  static Result<Expression> Compile(std::string_view text, const Layout& layout);

  // Type errors are caught by Compile, so evaluation always yields a value of
  // type(); out-of-range arguments (SUBSTR past the end) give empty text.
  Value Evaluate(const RecordView& record) const;

  Value::Type type() const;
  // Result width: characters for text, STR-width for numbers, 8 for dates.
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
};

}  // namespace tillora::db
