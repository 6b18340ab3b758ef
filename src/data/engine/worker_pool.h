// A few threads for work that splits into independent parts (making and
// sorting the keys of index builds). One job runs at a time: Start hands its
// parts out to the threads and returns at once, so that the caller can read
// on meanwhile; WaitFor and Wait wait for parts to be done. Parts must not
// touch the file system, which is the caller's alone.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tillora::db {

// The processors this process may run on (at least 1).
int UsableProcessors();

class WorkerPool {
 public:
  // `threads` 0: no threads; every part runs on the caller, within Start.
  explicit WorkerPool(int threads);
  // Waits for the job under way, then ends the threads.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int threads() const { return static_cast<int>(threads_.size()); }
  // Runs job(0) ... job(parts - 1), each once, the lowest parts first.
  // REQUIRES: the job started before is done (Wait).
  void Start(int parts, std::function<void(int part)> job);
  // Waits until part `part` of the job is done.
  void WaitFor(int part);
  // Waits until every part of the job is done.
  void Wait();

 private:
  void Work();

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable work_;  // a job started, or the pool ends
  std::condition_variable done_;  // a part is done
  std::function<void(int)> job_;
  int parts_ = 0;
  int next_ = 0;      // the next part to hand out
  int finished_ = 0;  // parts done
  std::vector<bool> part_done_;
  bool ending_ = false;
};

}  // namespace tillora::db
