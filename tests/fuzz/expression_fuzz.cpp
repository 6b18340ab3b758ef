// The key-expression compiler and evaluator: an input is an expression (up to
// the first line feed) and then the bytes of a record of a fixed layout (cut
// or blank-padded to its length). An expression that compiles evaluates to a
// value of its own type, the same for a copy, and makes a key of the size an
// index of it would have.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/engine/expression.h"
#include "data/engine/ntx_index.h"
#include "data/engine/record_format.h"
#include "fuzz_support.h"

namespace tillora::fuzz {
namespace {

using db::Value;

const db::RecordFormat& Format() {
  static const db::RecordFormat format(ExpressionLayout());
  return format;
}

// Equal values, where a number that is not a number equals another.
bool Same(const Value& a, const Value& b) {
  if (a.is_number() && b.is_number() && std::isnan(a.number()) && std::isnan(b.number())) {
    return a.width() == b.width() && a.decimals() == b.decimals();
  }
  return a == b;
}

}  // namespace
}  // namespace tillora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tillora;
  using db::Value;
  const std::string_view input = fuzz::AsText(data, size);
  const size_t newline = std::min(input.find('\n'), input.size());
  const std::string_view text = input.substr(0, newline);
  const db::RecordFormat& format = fuzz::Format();
  std::string bytes(input.substr(std::min(newline + 1, input.size())));
  bytes.resize(static_cast<size_t>(format.record_length()), ' ');

  auto compiled = db::Expression::Compile(text, format.layout());
  if (!compiled.ok()) {
    TILLORA_FUZZ_CHECK(compiled.status().code() == Status::Code::kInvalidArgument,
                       "a bad expression is " + compiled.status().ToString());
    return 0;
  }
  const db::Expression& expr = *compiled;
  db::RecordBytes record(format, nullptr);
  record.Reset(bytes);
  const Value v = expr.Evaluate(record);
  TILLORA_FUZZ_CHECK(v.type() == expr.type(), "the value is not of the expression's type");
  const db::Expression copy = expr;
  TILLORA_FUZZ_CHECK(fuzz::Same(copy.Evaluate(record), v), "a copy evaluates to another value");

  if (v.is_nil()) return 0;
  const int key_size = std::clamp(expr.width(), 1, 256);
  const std::string key = db::MakeIndexKey(v, key_size, expr.decimals());
  TILLORA_FUZZ_CHECK(key.size() == static_cast<size_t>(key_size),
                     "a key of " + std::to_string(key.size()) + " bytes for an index of " +
                         std::to_string(key_size));
  return 0;
}
