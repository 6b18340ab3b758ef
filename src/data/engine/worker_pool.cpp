/*
 * Runs the numbered parts of one job on a fixed set of threads. Start publishes the job and resets
 * its counters under the mutex, each thread claims the next number under that lock, and the
 * waiting calls sleep until a part's flag or the finished count satisfies them. Without threads,
 * Start does all the work itself and the waits return at once.
 */
#include "data/engine/worker_pool.h"

#include <sched.h>

#include <algorithm>
#include <system_error>

namespace tillora::db {

int UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  // hardware_concurrency may give 0 when the count is unknown, hence the floor of 1.
  return std::max(1u, std::thread::hardware_concurrency());
}

WorkerPool::WorkerPool(int threads) {
  for (int i = 0; i < threads; ++i) {
    // A thread the system refuses leaves the work to the others (or to the
    // caller, when there are none).
    try {
      threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;
    }
  }
}

WorkerPool::~WorkerPool() {
  Wait();
  {
    // Set under the lock so that a thread about to sleep cannot miss the notification.
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  work_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkerPool::Start(int parts, std::function<void(int part)> job) {
  if (threads_.empty()) {
    for (int part = 0; part < parts; ++part) job(part);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = std::move(job);
    parts_ = parts;
    next_ = 0;
    finished_ = 0;
    part_done_.assign(static_cast<size_t>(parts), false);
  }
  work_.notify_all();
}

void WorkerPool::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return ending_ || next_ < parts_; });
    if (ending_) return;
    const int part = next_++;
    // The job outlives this part: Start waits for every part before it
    // replaces the job.
    const std::function<void(int)>& job = job_;
    // Unlocked while the part runs, or the parts would run one after another.
    lock.unlock();
    job(part);
    lock.lock();
    part_done_[part] = true;
    ++finished_;
    done_.notify_all();
  }
}

void WorkerPool::WaitFor(int part) {
  if (threads_.empty()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  // A number at or past parts_ has no flag to wait for, so it returns at once.
  done_.wait(lock, [&] { return part >= parts_ || part_done_[part]; });
}

void WorkerPool::Wait() {
  if (threads_.empty()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return finished_ == parts_; });
}

}  // namespace tillora::db
