// The built-in functions of key and display expressions, with the widths and
// decimals xBase gives their results (Harbour's rules, which follow Clipper's).
#pragma once

#include <string_view>
#include <vector>

#include "data/engine/value.h"
#include "platform/status.h"

namespace tillora::db::expr {

struct Function {
  const char* name;
  int min_args;
  int max_args;
  // The result type for these argument types; InvalidArgument (naming the
  // function) for arguments of the wrong type.
  Result<Value::Type> (*result)(const std::vector<Value::Type>& args);
  // REQUIRES: arguments of the types `result` accepted.
  Value (*call)(const std::vector<Value>& args);
};

// Whether two names are the same but for the case of ASCII letters, as xBase
// names of fields and functions compare.
bool SameName(std::string_view a, std::string_view b);

// The function called `name` (any case), or nullptr.
const Function* FindFunction(std::string_view name);

// A computed number as xBase sizes it: 10 integer places (20 for very large
// values) and, with decimals, the point and the decimals.
Value ComputedNumber(double n, int decimals);

// The name of a type for messages: "character", "numeric" ...
const char* TypeName(Value::Type t);

}  // namespace tillora::db::expr
