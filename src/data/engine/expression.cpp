/*
 * Compiles the text of an expression into a tree of nodes and computes its value for a record.
 * Compile has the parser build the tree for one layout, then evaluates it once on a blank record
 * to fix the result's width and decimals. Evaluate walks the tree from the leaves up, reading
 * fields through the RecordView by position, so the record must have the layout the text was
 * compiled for. Each Expression owns its tree, and copies clone it.
 */
#include "data/engine/expression.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/engine/expression_node.h"
#include "data/engine/expression_parser.h"

namespace tillora::db {
namespace {

// The blank record: every field empty, as the record after the last one reads.
class BlankRecord final : public RecordView {
 public:
  // Keeps a reference, so the layout must outlive this view; Compile uses one only within a single
  // call.
  explicit BlankRecord(const Layout& layout) : layout_(layout) {}
  const Layout& layout() const override { return layout_; }
  Value FieldValue(int pos) const override {
    // Field positions count from 1, hence the - 1 below.
    if (pos < 1 || pos > static_cast<int>(layout_.size())) return Value();
    return Value::BlankOf(layout_[static_cast<size_t>(pos) - 1]);
  }

 private:
  const Layout& layout_;
};

// A number of days to add to a date: 0 for what is not a number.
int DaysOf(const Value& n) {
  // NaN is caught first because clamp would pass it on, and converting it to int is undefined. The
  // clamp keeps the conversion in range, and the fraction is dropped: 2.9 adds 2 days.
  if (std::isnan(n.number())) return 0;
  return static_cast<int>(std::clamp(n.number(), -1e7, 1e7));
}

// One step of a sum, on the values' own types (the tree's types guarantee that
// they match one of these).
Value Apply(const Value& a, char op, const Value& b) {
  if (a.is_text() && b.is_text()) {
    if (op == '+') return Value::Char(a.text() + b.text());
    // xBase '-': the left side's trailing blanks move to the end.
    const std::string& s = a.text();
    size_t end = s.find_last_not_of(' ');
    size_t kept = end == std::string::npos ? 0 : end + 1;
    // The result is as long as with '+': "AB  " - "C " keeps 2 characters of the left side and
    // gives "AB" + "C " + 2 blanks, 6 in all. A left side of blanks only keeps none.
    return Value::Char(s.substr(0, kept) + b.text() + std::string(s.size() - kept, ' '));
  }
  if (a.is_number() && b.is_number()) {
    const int decimals = std::max(a.decimals(), b.decimals());
    return expr::ComputedNumber(op == '+' ? a.number() + b.number() : a.number() - b.number(),
                                decimals);
  }
  if (a.is_date() && b.is_number()) {
    return Value::FromDate(op == '+' ? a.date() + DaysOf(b) : a.date() - DaysOf(b));
  }
  if (a.is_number() && b.is_date()) return Value::FromDate(b.date() + DaysOf(a));
  if (a.is_date() && b.is_date()) return expr::ComputedNumber(a.date() - b.date(), 0);
  return a;
}

}  // namespace

std::unique_ptr<Expression::Node> Expression::Node::Clone() const {
  auto copy = std::make_unique<Node>();
  copy->kind = kind;
  copy->type = type;
  copy->field = field;
  copy->constant = constant;
  copy->ops = ops;
  // The function is shared by pointer, while the arguments are cloned one by one.
  copy->function = function;
  for (const auto& a : args) copy->args.push_back(a->Clone());
  return copy;
}

Value Expression::Node::Evaluate(const RecordView& record) const {
  switch (kind) {
    case Kind::kField:
      return record.FieldValue(field);
    case Kind::kConstant:
      return constant;
    case Kind::kNegate: {
      Value v = args[0]->Evaluate(record);
      return Value::Number(-v.number(), v.width(), v.decimals());
    }
    case Kind::kSum: {
      Value total = args[0]->Evaluate(record);
      for (size_t i = 1; i < args.size(); ++i) {
        // Works from left to right, ops[i] standing before args[i]; ops[0] is not used here. 10 -
        // 3 + 2 goes 10, 7, 9.
        total = Apply(total, ops[i], args[i]->Evaluate(record));
      }
      return total;
    }
    case Kind::kCall: {
      std::vector<Value> values;
      values.reserve(args.size());
      for (const auto& a : args) values.push_back(a->Evaluate(record));
      return function->call(values);
    }
  }
  return Value();
}

Result<Expression> Expression::Compile(std::string_view text, const Layout& layout) {
  auto root = expr::Parse(text, layout);
  if (!root.ok()) return root.status();
  Expression e;
  e.text_ = std::string(text);
  e.root_ = std::move(root).value();
  // xBase sizes a result by what it is for the blank record.
  Value blank = e.root_->Evaluate(BlankRecord(layout));
  // Stored once and not measured again, so width() stays the same even where a record's own result
  // is longer or shorter.
  e.width_ = blank.is_text() ? static_cast<int>(blank.text().size()) : blank.width();
  e.decimals_ = blank.is_number() ? blank.decimals() : 0;
  return e;
}

Value Expression::Evaluate(const RecordView& record) const {
  // A default-constructed or moved-from Expression has no tree and yields an empty Value.
  return root_ ? root_->Evaluate(record) : Value();
}

std::vector<int> Expression::Fields() const {
  std::vector<int> fields;
  std::vector<const Node*> todo;
  if (root_) todo.push_back(root_.get());
  while (!todo.empty()) {
    const Node* n = todo.back();
    todo.pop_back();
    if (n->kind == Node::Kind::kField) fields.push_back(n->field);
    for (const auto& a : n->args) todo.push_back(a.get());
  }
  // Sorting comes first because unique removes only neighbouring duplicates: fields 3, 1, 3 become
  // 1, 3.
  std::sort(fields.begin(), fields.end());
  fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
  return fields;
}

int Expression::BareField() const {
  // 0 can mean "not a bare field" because positions start at 1.
  return root_ && root_->kind == Node::Kind::kField ? root_->field : 0;
}

Value::Type Expression::type() const {
  return root_ ? root_->type : Value::Type::kNil;
}
int Expression::width() const {
  return width_;
}
int Expression::decimals() const {
  return decimals_;
}
const std::string& Expression::text() const {
  return text_;
}

Expression::Expression(const Expression& other)
    : text_(other.text_),
      root_(other.root_ ? other.root_->Clone() : nullptr),
      width_(other.width_),
      decimals_(other.decimals_) {}

Expression& Expression::operator=(const Expression& other) {
  // The copy is completed before anything here changes, so a clone that throws leaves this object
  // as it was. The temporary selects the move assignment, so this does not call itself.
  if (this != &other) *this = Expression(other);
  return *this;
}

// Defined here, where Node is a complete type, as the unique_ptr needs in order to delete the
// tree.
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;
Expression::~Expression() = default;

}  // namespace tillora::db
