// The compiled form of an Expression: a tree of typed nodes. Types are checked
// when the tree is built, so evaluation never meets a type it cannot handle.
#pragma once

#include <memory>
#include <vector>

#include "data/engine/expression.h"
#include "data/engine/expression_functions.h"
#include "data/engine/value.h"

namespace tillora::db {

struct Expression::Node {
  enum class Kind {
    kField,     // the value of field `field`
    kConstant,  // `constant`
    kNegate,    // -args[0]
    kSum,       // args[0] ops[1] args[1] ops[2] args[2] ... ('+' or '-')
    kCall,      // function(args...)
  };

  Kind kind = Kind::kConstant;
  Value::Type type = Value::Type::kNil;  // the type every evaluation yields
  int field = 0;                         // 1-based position in the layout
  Value constant;
  std::vector<char> ops;
  const expr::Function* function = nullptr;
  std::vector<std::unique_ptr<Node>> args;

  std::unique_ptr<Node> Clone() const;
  Value Evaluate(const RecordView& record) const;
};

}  // namespace tillora::db
