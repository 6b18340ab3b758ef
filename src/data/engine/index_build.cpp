#include "data/engine/index_build.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "data/engine/worker_pool.h"

namespace tillora::db {
namespace {

// Bytes of the table read at once; two blocks are held, one being read while
// the keys of the other are made.
constexpr size_t kBlockBytes = size_t{2} << 20;
// Tables with fewer records are done on the calling thread.
constexpr uint32_t kParallelRecords = 4096;
// Threads at most, whatever the machine has.
constexpr int kMaxThreads = 8;

}  // namespace

Status BuildIndexKeys(TableFile& table, const std::vector<IndexPlan>& plans,
                      const std::function<Status(size_t i, IndexKeys keys)>& ready) {
  const uint32_t count = table.count();
  const RecordFormat& format = table.format();
  const size_t length = static_cast<size_t>(format.record_length());
  const int processors = UsableProcessors();
  const int threads =
      count >= kParallelRecords && processors > 1 ? std::min(processors, kMaxThreads) : 0;

  std::vector<IndexKeys> keys;
  keys.reserve(plans.size());
  for (const IndexPlan& plan : plans) {
    keys.emplace_back(plan.key->size(), plan.descending);
    keys.back().Resize(count);
  }

  // The keys of the records of `block` (records from `first` on), part
  // `part` of `parts`.
  auto make = [&](uint32_t first, std::string_view block, int part, int parts) {
    const size_t n = block.size() / length;
    const size_t from = n * static_cast<size_t>(part) / static_cast<size_t>(parts);
    const size_t to = n * static_cast<size_t>(part + 1) / static_cast<size_t>(parts);
    for (size_t k = from; k < to; ++k) {
      const std::string_view record = block.substr(k * length, length);
      const size_t at = first - 1 + k;
      for (size_t i = 0; i < plans.size(); ++i) {
        plans[i].key->Make(format, record, keys[i].KeyAt(at));
        keys[i].SetRecno(at, static_cast<uint32_t>(at + 1));
      }
    }
  };

  const uint32_t per_block = std::max<uint32_t>(1, static_cast<uint32_t>(kBlockBytes / length));
  std::string blocks[2];
  // Declared last, so that it waits for its threads before what they use goes.
  WorkerPool pool(threads);
  const int parts = std::max(1, pool.threads() * 2);
  int current = 0;
  for (uint32_t first = 1; first <= count; first += per_block) {
    const uint32_t n = std::min(per_block, count - first + 1);
    std::string& block = blocks[current];
    Status read = table.ReadRecords(first, n, &block);
    pool.Wait();  // the other block is free again
    TILLORA_RETURN_IF_ERROR(read);
    const std::string_view view = block;
    pool.Start(parts, [&make, first, view, parts](int part) { make(first, view, part, parts); });
    current ^= 1;
  }
  pool.Wait();
  for (std::string& block : blocks) std::string().swap(block);

  pool.Start(static_cast<int>(plans.size()), [&](int i) {
    keys[static_cast<size_t>(i)].Sort(plans[static_cast<size_t>(i)].unique);
  });
  for (size_t i = 0; i < plans.size(); ++i) {
    pool.WaitFor(static_cast<int>(i));
    Status st = ready(i, std::move(keys[i]));
    if (!st.ok()) return st;  // the pool waits for the sorts under way before it goes
  }
  return Status::OK();
}

}  // namespace tillora::db
