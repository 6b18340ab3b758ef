#include "reports/work_order.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>

#include "data/engine/expression.h"

namespace tillora::reports {

Result<WorkOrder> WorkOrder::Build(db::WorkArea& area, std::string_view key,
                                   const std::function<void()>& each) {
  auto expression = db::Expression::Compile(key, area.layout());
  if (!expression.ok()) return expression.status();
  bool numeric = expression->type() == db::Value::Type::kNumeric;
  uint32_t count = area.RecCount();
  // Text keys are kept as an index keeps them, cut or padded to the key's
  // width, side by side; they compare as their bytes do (unsigned characters).
  size_t width = static_cast<size_t>(std::max(expression->width(), 1));
  std::string texts;
  std::vector<double> numbers;
  if (numeric) {
    numbers.reserve(count);
  } else {
    texts.assign(count * width, ' ');
  }
  for (uint32_t r = 1; r <= count; ++r) {
    TILLORA_RETURN_IF_ERROR(area.GoTo(r));
    db::Value v = expression->Evaluate(area.CurrentRecord());
    if (numeric) {
      numbers.push_back(v.number());
    } else {
      texts.replace((r - 1) * width, std::min(width, v.text().size()), v.text(), 0, width);
    }
    if (each) each();
  }

  WorkOrder order;
  order.records_.resize(count);
  std::iota(order.records_.begin(), order.records_.end(), 1);
  // Equal keys stay in record order.
  auto before = [&](uint32_t a, uint32_t b) {
    int c = 0;
    if (numeric) {
      double ka = numbers[a - 1], kb = numbers[b - 1];
      c = ka < kb ? -1 : ka > kb ? 1 : 0;
    } else {
      c = std::memcmp(texts.data() + (a - 1) * width, texts.data() + (b - 1) * width, width);
    }
    return c != 0 ? c < 0 : a < b;
  };
  std::sort(order.records_.begin(), order.records_.end(), before);
  return order;
}

Status WorkOrder::Each(db::WorkArea& area, const std::function<bool()>& visit) const {
  for (uint32_t r : records_) {
    TILLORA_RETURN_IF_ERROR(area.GoTo(r));
    if (!visit()) return Status::OK();
  }
  return Status::OK();
}

}  // namespace tillora::reports
