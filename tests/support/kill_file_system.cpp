/*
 * Counts the changes made through a wrapped file system and kills the process with SIGKILL just
 * before a chosen one, leaving the disk as a crash at that point would. The wrapper and the files
 * it opens share one counter, so changes are numbered in the order they are made, whichever file
 * they touch. A run that is not stopped gives the total through changes(), and each number from 1
 * to that total is then a possible stopping point.
 */
#include "support/kill_file_system.h"

#include <signal.h>

#include <utility>

#include "platform/copy_file.h"

namespace tillora::testing {

struct KillFileSystem::Counter {
  uint64_t stop_at = 0;
  uint64_t changes = 0;

  // Called before each change: the one numbered stop_at never happens.
  void Next() {
    // Counting starts at 1, so a stop_at of 0 is never met and the run only counts. With 3, two
    // changes reach the base and the process ends before the third. SIGKILL cannot be caught, so
    // no destructor or buffered output runs after it.
    if (++changes == stop_at) raise(SIGKILL);
  }
};

namespace {

class KillFile final : public File {
 public:
  KillFile(std::unique_ptr<File> base, std::shared_ptr<KillFileSystem::Counter> counter)
      : base_(std::move(base)), counter_(std::move(counter)) {}

  Status ReadAt(uint64_t offset, size_t n, char* buf, size_t* got) override {
    return base_->ReadAt(offset, n, buf, got);
  }
  Status WriteAt(uint64_t offset, std::string_view data) override {
    counter_->Next();
    return base_->WriteAt(offset, data);
  }
  Result<uint64_t> Size() override { return base_->Size(); }
  Status Truncate(uint64_t size) override {
    counter_->Next();
    return base_->Truncate(size);
  }
  // Neither counted nor passed on: what a killed process has already written stays with the
  // operating system, so a sync would make no difference to what is found afterwards.
  Status Sync() override { return Status::OK(); }
  const std::string& path() const override { return base_->path(); }

 private:
  std::unique_ptr<File> base_;
  std::shared_ptr<KillFileSystem::Counter> counter_;
};

}  // namespace

KillFileSystem::KillFileSystem(FileSystem& base, uint64_t stop_at)
    : base_(base), counter_(std::make_shared<Counter>()) {
  counter_->stop_at = stop_at;
}

KillFileSystem::~KillFileSystem() = default;

uint64_t KillFileSystem::changes() const {
  return counter_->changes;
}

Result<std::unique_ptr<File>> KillFileSystem::Open(std::string_view name, OpenMode mode,
                                                   bool exclusive) {
  // Creating a file, or emptying one, changes the disk.
  if (mode == OpenMode::kCreate) counter_->Next();
  Result<std::unique_ptr<File>> file = base_.Open(name, mode, exclusive);
  if (!file.ok()) return file.status();
  return std::unique_ptr<File>(std::make_unique<KillFile>(std::move(*file), counter_));
}

bool KillFileSystem::Exists(std::string_view name) {
  return base_.Exists(name);
}
std::string KillFileSystem::Resolve(std::string_view name) {
  return base_.Resolve(name);
}
Result<std::vector<DirEntry>> KillFileSystem::List(std::string_view pattern) {
  return base_.List(pattern);
}

Status KillFileSystem::Erase(std::string_view name) {
  // The change is counted before its result is known, so one that the base refuses takes a number
  // too.
  counter_->Next();
  return base_.Erase(name);
}

Status KillFileSystem::Rename(std::string_view from, std::string_view to) {
  counter_->Next();
  return base_.Rename(from, to);
}

Status KillFileSystem::Copy(std::string_view from, std::string_view to) {
  // Through this wrapper's own Open and Rename, so each step counts.
  return CopyThroughTemporary(*this, from, to);
}

Result<uint64_t> KillFileSystem::FreeSpace(std::string_view folder) {
  return base_.FreeSpace(folder);
}
Result<DateTime> KillFileSystem::ModifiedTime(std::string_view name) {
  return base_.ModifiedTime(name);
}

}  // namespace tillora::testing
