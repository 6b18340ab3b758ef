/*
 * Compiles expression text into a typed node tree in two passes: the text is first cut into
 * tokens, then recursive descent builds nodes from them. Each parse method leaves the cursor on
 * the first token it could not use, and its caller decides whether that token fits. Types are
 * settled bottom-up while nodes are built, so a mismatch is reported with a position instead of
 * surfacing during evaluation. The finished tree keeps copies of string constants and the numbers
 * of fields, so it does not depend on the source text staying alive. Failures travel up as
 * InvalidArgument results and the partial tree is freed on the way.
 */
#include "data/engine/expression_parser.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace tillora::db::expr {
namespace {

using Node = Expression::Node;
using NodePtr = std::unique_ptr<Node>;
using Type = Value::Type;

enum class Tok {
  kEnd,
  kName,
  kNumber,
  kString,
  kLogical,
  kPlus,
  kMinus,
  kOpen,
  kClose,
  kComma,
  kArrow
};

struct Token {
  Tok kind = Tok::kEnd;
  size_t pos = 0;         // 0-based offset in the text
  std::string_view text;  // name, number or string contents; "T"/"F" for logicals
};

// Only ASCII letters and the underscore count, whatever the locale, so an accented letter outside
// quotes is refused by Lex as an unexpected character.
bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsNameChar(char c) {
  return IsNameStart(c) || IsDigit(c);
}
char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Serves error messages only; names are matched with SameName.
std::string UpperName(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = Upper(c);
  return r;
}

// A number literal as the xBase compiler sizes it: 10 integer places unless it
// has more digits than that, then the decimal point and decimals.
Value NumberLiteral(std::string_view text) {
  // Traced through: "12.50" has 2 places and 2 decimals, so its width is 10 + 2 + 1 = 13.
  // "1234567890" has 10 places and no decimals, which gives 11, while "1234567890.5" gives 10 + 1
  // + 1 = 12.
  size_t point = text.find('.');
  int places = static_cast<int>(point == std::string_view::npos ? text.size() : point);
  int decimals = point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
  // The copy supplies the terminating zero that strtod needs; a view into the middle of the
  // expression has none.
  double n = std::strtod(std::string(text).c_str(), nullptr);
  int width = places < 10 ? 10 : places + (decimals == 0 ? 1 : 0);
  return Value::Number(n, decimals > 0 ? width + decimals + 1 : width, decimals);
}

// Good for one Run per object, since Lex appends to tokens_ and nothing rewinds at_. The text and
// the layout are borrowed and must outlive the parser.
class Parser {
 public:
  Parser(std::string_view text, const Layout& layout) : text_(text), layout_(layout) {}

  Result<NodePtr> Run() {
    TILLORA_RETURN_IF_ERROR(Lex());
    auto root = ParseSum(0);
    if (!root.ok()) return root.status();
    // ParseSum stops quietly at a token it has no use for, so leftovers as in "A B" or "A)" are
    // caught only here.
    if (peek().kind != Tok::kEnd) return Error(peek().pos, "unexpected text");
    return std::move(root).value();
  }

 private:
  const Token& peek() const { return tokens_[at_]; }
  // The end token is never passed, so peek() stays valid.
  const Token& take() {
    // The reference stays valid after the cursor moves on because tokens_ no longer changes once
    // Lex is done; callers rely on this to report an operator's or name's position later.
    const Token& t = tokens_[at_];
    if (t.kind != Tok::kEnd) ++at_;
    return t;
  }

  // Offsets are 0-based inside and 1-based in the message. The end token's offset equals the text
  // length, which turns into "at the end".
  Status Error(size_t pos, const std::string& what) const {
    std::string where =
        pos >= text_.size() ? "at the end" : "at position " + std::to_string(pos + 1);
    return Status::InvalidArgument("expression \"" + std::string(text_) + "\": " + what + " " +
                                   where);
  }

  Status Lex() {
    size_t i = 0;
    const size_t n = text_.size();
    while (i < n) {
      const char c = text_[i];
      if (c == ' ' || c == '\t') {
        ++i;
        continue;
      }
      Token t;
      t.pos = i;
      if (IsNameStart(c)) {
        size_t j = i;
        while (j < n && IsNameChar(text_[j])) ++j;
        t.kind = Tok::kName;
        t.text = text_.substr(i, j - i);
        i = j;
      } else if (IsDigit(c) || (c == '.' && i + 1 < n && IsDigit(text_[i + 1]))) {
        size_t j = i;
        while (j < n && IsDigit(text_[j])) ++j;
        // A trailing point belongs to the number, so "12." is one token with no decimals.
        if (j < n && text_[j] == '.') {
          ++j;
          while (j < n && IsDigit(text_[j])) ++j;
        }
        t.kind = Tok::kNumber;
        t.text = text_.substr(i, j - i);
        i = j;
      } else if (c == '\'' || c == '"') {
        // There is no escape character: a string runs to the next quote of the same kind, and the
        // other kind may appear inside it.
        size_t end = text_.find(c, i + 1);
        if (end == std::string_view::npos) return Error(i, "unterminated string");
        t.kind = Tok::kString;
        t.text = text_.substr(i + 1, end - i - 1);
        i = end + 1;
      } else if (c == '.' && i + 2 < n && text_[i + 2] == '.' &&
                 std::string_view("TtFfYyNn").find(text_[i + 1]) != std::string_view::npos) {
        const char v = Upper(text_[i + 1]);
        t.kind = Tok::kLogical;
        // .Y. and .N. are accepted as well, as true and false. The views point at literals, so
        // they stay valid.
        t.text = v == 'T' || v == 'Y' ? "T" : "F";
        i += 3;
      } else if (c == '-' && i + 1 < n && text_[i + 1] == '>') {
        // Tested before the single characters; otherwise "->" would be read as a minus followed by
        // an unexpected character.
        t.kind = Tok::kArrow;
        i += 2;
      } else {
        switch (c) {
          case '+':
            t.kind = Tok::kPlus;
            break;
          case '-':
            t.kind = Tok::kMinus;
            break;
          case '(':
            t.kind = Tok::kOpen;
            break;
          case ')':
            t.kind = Tok::kClose;
            break;
          case ',':
            t.kind = Tok::kComma;
            break;
          default:
            return Error(i, std::string("unexpected character '") + c + "'");
        }
        ++i;
      }
      tokens_.push_back(t);
    }
    // Pushed even for empty text, so peek() has a token to look at from the start.
    tokens_.push_back(Token{Tok::kEnd, n, {}});
    return Status::OK();
  }

  // sum := unary { ('+' | '-') unary }
  Result<NodePtr> ParseSum(int depth) {
    // Depth grows with parentheses, call arguments and signs, not with the length of a sum, which
    // the loop below handles without recursion.
    if (depth > kMaxNesting) return Error(peek().pos, "nested too deeply");
    auto first = ParseUnary(depth);
    if (!first.ok()) return first.status();
    NodePtr left = std::move(first).value();
    // A single term is returned as it is, so "(PLU)" yields the plain field node with no sum
    // around it.
    if (peek().kind != Tok::kPlus && peek().kind != Tok::kMinus) return left;
    auto sum = std::make_unique<Node>();
    sum->kind = Node::Kind::kSum;
    sum->type = left->type;
    // The first entry only fills the slot, so that ops[i] always belongs to args[i].
    sum->ops.push_back('+');
    sum->args.push_back(std::move(left));
    while (peek().kind == Tok::kPlus || peek().kind == Tok::kMinus) {
      const Token& op = take();
      auto next = ParseUnary(depth);
      if (!next.ok()) return next.status();
      const char sign = op.kind == Tok::kPlus ? '+' : '-';
      // Types fold from left to right: a date minus a date is numeric, and a number added to that
      // stays numeric. A number minus a date is refused, though a number plus a date is a date.
      auto type = Combine(sum->type, sign, next.value()->type);
      if (!type.ok()) return Error(op.pos, type.status().message());
      sum->type = *type;
      sum->ops.push_back(sign);
      sum->args.push_back(std::move(next).value());
    }
    return sum;
  }

  static Result<Type> Combine(Type a, char op, Type b) {
    if (a == Type::kCharacter && b == Type::kCharacter) return Type::kCharacter;
    if (a == Type::kNumeric && b == Type::kNumeric) return Type::kNumeric;
    if (a == Type::kDate && b == Type::kNumeric) return Type::kDate;
    if (op == '+' && a == Type::kNumeric && b == Type::kDate) return Type::kDate;
    if (op == '-' && a == Type::kDate && b == Type::kDate) return Type::kNumeric;
    return Status::InvalidArgument(std::string("cannot ") + (op == '+' ? "add " : "subtract ") +
                                   TypeName(a) + " and " + TypeName(b) + " values");
  }

  // unary := ('-' | '+') unary | primary
  Result<NodePtr> ParseUnary(int depth) {
    if (peek().kind != Tok::kMinus && peek().kind != Tok::kPlus) return ParsePrimary(depth);
    // Checked here too, because a run of signs such as "---5" recurses without passing through
    // ParseSum.
    if (depth > kMaxNesting) return Error(peek().pos, "nested too deeply");
    const Token& op = take();
    auto operand = ParseUnary(depth + 1);
    if (!operand.ok()) return operand.status();
    if (operand.value()->type != Type::kNumeric) return Error(op.pos, "a sign needs a number");
    // A plus changes nothing, so once the operand is known to be numeric it needs no node of its
    // own.
    if (op.kind == Tok::kPlus) return operand;
    auto neg = std::make_unique<Node>();
    neg->kind = Node::Kind::kNegate;
    neg->type = Type::kNumeric;
    neg->args.push_back(std::move(operand).value());
    return neg;
  }

  Result<NodePtr> ParsePrimary(int depth) {
    // At the end of the text this yields the end token without advancing, and the default case
    // reports the missing value there.
    const Token& t = take();
    // A new node is already of kind kConstant, so the literal cases set only the value and type.
    auto node = std::make_unique<Node>();
    switch (t.kind) {
      case Tok::kNumber:
        node->constant = NumberLiteral(t.text);
        node->type = Type::kNumeric;
        return node;
      case Tok::kString:
        node->constant = Value::Char(std::string(t.text));
        node->type = Type::kCharacter;
        return node;
      case Tok::kLogical:
        node->constant = Value::Logical(t.text == "T");
        node->type = Type::kLogical;
        return node;
      case Tok::kOpen: {
        auto inner = ParseSum(depth + 1);
        if (!inner.ok()) return inner.status();
        if (peek().kind != Tok::kClose) return Error(peek().pos, "')' expected");
        take();
        return inner;
      }
      case Tok::kName:
        // The parenthesis alone decides: a name followed by "(" is looked up as a function, any
        // other as a field, so a field may share a function's name.
        if (peek().kind == Tok::kOpen) return ParseCall(t, depth);
        if (peek().kind == Tok::kArrow) {
          // alias->FIELD: the alias names this record's table.
          take();
          const Token& field = take();
          if (field.kind != Tok::kName) return Error(field.pos, "field name expected");
          return FieldNode(field);
        }
        return FieldNode(t);
      default:
        return Error(t.pos, "a value is missing");
    }
  }

  Result<NodePtr> FieldNode(const Token& t) const {
    for (size_t i = 0; i < layout_.size(); ++i) {
      // With duplicate names, the first field in the layout wins.
      if (!SameName(layout_[i].name, t.text)) continue;
      auto node = std::make_unique<Node>();
      node->kind = Node::Kind::kField;
      node->field = static_cast<int>(i) + 1;
      switch (layout_[i].type) {
        case FieldType::kCharacter:
          node->type = Type::kCharacter;
          break;
        case FieldType::kNumeric:
          node->type = Type::kNumeric;
          break;
        case FieldType::kDate:
          node->type = Type::kDate;
          break;
        case FieldType::kLogical:
          node->type = Type::kLogical;
          break;
        case FieldType::kMemo:
          return Error(t.pos, "memo field " + UpperName(t.text) + " cannot be used");
      }
      return node;
    }
    return Error(t.pos, "unknown field " + UpperName(t.text));
  }

  Result<NodePtr> ParseCall(const Token& name, int depth) {
    const Function* f = FindFunction(name.text);
    if (f == nullptr) return Error(name.pos, "unknown function " + UpperName(name.text));
    take();  // '('
    auto call = std::make_unique<Node>();
    call->kind = Node::Kind::kCall;
    call->function = f;
    // Empty parentheses pass here and are refused by the count check below; "STR(1,)" fails in
    // ParseSum, as a value must follow a comma.
    if (peek().kind != Tok::kClose) {
      for (;;) {
        auto arg = ParseSum(depth + 1);
        if (!arg.ok()) return arg.status();
        call->args.push_back(std::move(arg).value());
        if (peek().kind != Tok::kComma) break;
        take();
      }
    }
    if (peek().kind != Tok::kClose) return Error(peek().pos, "')' expected");
    take();
    const int n = static_cast<int>(call->args.size());
    // Must come before f->result, whose rules read the first argument type without checking that
    // there is one.
    if (n < f->min_args || n > f->max_args) {
      std::string wanted = f->min_args == f->max_args
                               ? std::to_string(f->min_args)
                               : std::to_string(f->min_args) + " to " + std::to_string(f->max_args);
      return Error(name.pos, std::string(f->name) + "() takes " + wanted +
                                 (f->max_args == 1 ? " argument" : " arguments"));
    }
    std::vector<Type> types;
    for (const NodePtr& a : call->args) types.push_back(a->type);
    auto type = f->result(types);
    if (!type.ok()) return Error(name.pos, type.status().message());
    call->type = *type;
    return call;
  }

  std::string_view text_;
  const Layout& layout_;
  std::vector<Token> tokens_;
  size_t at_ = 0;
};

}  // namespace

Result<std::unique_ptr<Expression::Node>> Parse(std::string_view text, const Layout& layout) {
  return Parser(text, layout).Run();
}

}  // namespace tillora::db::expr
