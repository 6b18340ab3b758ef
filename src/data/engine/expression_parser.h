// Turns the text of an xBase expression into a typed tree (expression_node.h).
#pragma once

#include <memory>
#include <string_view>

#include "data/engine/expression_node.h"
#include "data/engine/value.h"
#include "platform/status.h"

namespace tillora::db::expr {

// Deepest nesting of parentheses, calls and signs accepted; deeper text is
// refused rather than risking the stack.
inline constexpr int kMaxNesting = 64;

// Parses `text` against the fields of `layout`. InvalidArgument quotes the text
// and says what is wrong and where.
Result<std::unique_ptr<Expression::Node>> Parse(std::string_view text, const Layout& layout);

}  // namespace tillora::db::expr
