#include "data/engine/index_build.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "data/engine/record_format.h"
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

Status BuildIndexKeys(TableFile& table, const std::vector<IndexPlan>& plans, const KeyPass& pass,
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

  // The keys of the records of `block`, part `part` of `parts`: record k of
  // the block gets slot at[k] (and record number at[k] + 1), or none when it
  // is kNone.
  constexpr uint32_t kNone = UINT32_MAX;
  auto make = [&](std::string_view block, const std::vector<uint32_t>& at, int part, int parts) {
    const size_t n = block.size() / length;
    const size_t from = n * static_cast<size_t>(part) / static_cast<size_t>(parts);
    const size_t to = n * static_cast<size_t>(part + 1) / static_cast<size_t>(parts);
    for (size_t k = from; k < to; ++k) {
      if (at[k] == kNone) continue;
      const std::string_view record = block.substr(k * length, length);
      for (size_t i = 0; i < plans.size(); ++i) {
        plans[i].key->Make(format, record, keys[i].KeyAt(at[k]));
        keys[i].SetRecno(at[k], at[k] + 1);
      }
    }
  };

  const uint32_t per_block = std::max<uint32_t>(1, static_cast<uint32_t>(kBlockBytes / length));
  std::string blocks[2];
  std::vector<uint32_t> slots[2];
  // Declared last, so that it waits for its threads before what they use goes.
  WorkerPool pool(threads);
  const int parts = std::max(1, pool.threads() * 2);
  int current = 0;
  uint32_t kept = 0;
  for (uint32_t first = 1; first <= count; first += per_block) {
    const uint32_t n = std::min(per_block, count - first + 1);
    std::string& block = blocks[current];
    std::vector<uint32_t>& at = slots[current];
    Status read = table.ReadRecords(first, n, &block);
    pool.Wait();  // the other block is free again
    TILLORA_RETURN_IF_ERROR(read);
    at.resize(n);
    for (uint32_t k = 0; k < n; ++k) {
      const bool skipped = pass.as_packed && block[static_cast<size_t>(k) * length] == kDeletedFlag;
      at[k] = skipped ? kNone : kept++;
    }
    const std::string_view view = block;
    pool.Start(parts, [&make, view, &at, parts](int part) { make(view, at, part, parts); });
    if (pass.visit) {
      Status visited = pass.visit(view);
      if (!visited.ok()) {
        pool.Wait();
        return visited;
      }
    }
    current ^= 1;
  }
  pool.Wait();
  for (std::string& block : blocks) std::string().swap(block);
  for (IndexKeys& k : keys) k.Resize(kept);

  pool.Start(static_cast<int>(plans.size()), [&](int i) {
    keys[static_cast<size_t>(i)].Sort(plans[static_cast<size_t>(i)].unique);
  });
  // On any return the pool waits for the sorts under way before it goes.
  if (pass.after_pass) TILLORA_RETURN_IF_ERROR(pass.after_pass());
  for (size_t i = 0; i < plans.size(); ++i) {
    pool.WaitFor(static_cast<int>(i));
    TILLORA_RETURN_IF_ERROR(ready(i, std::move(keys[i])));
  }
  return Status::OK();
}

}  // namespace tillora::db
