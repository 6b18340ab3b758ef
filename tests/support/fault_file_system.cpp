/*
 * Passes file operations on to a base file system and makes writes, renames, listings or changes
 * fail on request. The switches and counters sit in one FaultState that the wrapper shares with
 * each file it opens, so a switch set later also governs files already open, and a write through
 * one file uses up the budget of the others. The setters only change that state; the operations
 * consult it when they run, before the base is called.
 */
#include "support/fault_file_system.h"

#include <optional>
#include <utility>

#include "platform/copy_file.h"

namespace tillora::testing {

struct FaultState {
  // No value and 0 differ: without a value writes are unlimited, while at 0 each write that
  // carries data fails.
  std::optional<uint64_t> write_budget;  // bytes still allowed; none: no limit
  int renames_before_failing = -1;       // renames that still succeed; -1: no rename fault
  int renames_to_fail = 0;               // then this many fail; kAlways: all
  bool read_only = false;
  bool listings_fail = false;
  uint64_t written = 0;
  int renamed = 0;
};

namespace {

class FaultFile final : public File {
 public:
  FaultFile(std::unique_ptr<File> base, std::shared_ptr<FaultState> faults)
      : base_(std::move(base)), faults_(std::move(faults)) {}

  Status ReadAt(uint64_t offset, size_t n, char* buf, size_t* got) override {
    return base_->ReadAt(offset, n, buf, got);
  }

  Status WriteAt(uint64_t offset, std::string_view data) override {
    FaultState& f = *faults_;
    // A write that fits exactly still succeeds. With a budget of 100, a write of 60 leaves 40; a
    // following write of 50 puts its first 40 bytes on the disk, sets the budget to 0 and returns
    // NoSpace, so the caller is left with a torn write.
    if (f.write_budget && *f.write_budget < data.size()) {
      std::string_view fits = data.substr(0, *f.write_budget);
      if (!fits.empty()) {
        // If the base itself fails here, its own error is returned and the budget stays as it was.
        TILLORA_RETURN_IF_ERROR(base_->WriteAt(offset, fits));
        f.written += fits.size();
      }
      f.write_budget = 0;
      return Status::NoSpace(path() + ": the disk is full (injected)");
    }
    TILLORA_RETURN_IF_ERROR(base_->WriteAt(offset, data));
    if (f.write_budget) *f.write_budget -= data.size();
    f.written += data.size();
    return Status::OK();
  }

  Result<uint64_t> Size() override { return base_->Size(); }
  // Cutting or extending a file is not charged to the write budget, so it still works when the
  // disk counts as full.
  Status Truncate(uint64_t size) override { return base_->Truncate(size); }
  Status Sync() override { return base_->Sync(); }
  const std::string& path() const override { return base_->path(); }

 private:
  std::unique_ptr<File> base_;
  std::shared_ptr<FaultState> faults_;
};

Status ReadOnly(std::string_view name) {
  return Status::IOError(std::string(name) + ": the medium is read-only (injected)");
}

}  // namespace

FaultFileSystem::FaultFileSystem(FileSystem& base)
    : base_(base), faults_(std::make_shared<FaultState>()) {}

FaultFileSystem::~FaultFileSystem() = default;

void FaultFileSystem::FailWritesAfter(uint64_t bytes) {
  faults_->write_budget = bytes;
}
void FaultFileSystem::FailRenames(int after, int times) {
  faults_->renames_before_failing = after;
  faults_->renames_to_fail = times;
}
void FaultFileSystem::SetReadOnly(bool on) {
  faults_->read_only = on;
}

void FaultFileSystem::FailListings(bool on) {
  faults_->listings_fail = on;
}

void FaultFileSystem::Heal() {
  faults_->write_budget.reset();
  // The -1 alone switches the rename fault off, whatever is left in renames_to_fail, because
  // Rename looks at that count only when this one is 0. The totals of bytes and renames are kept,
  // so they run on across faults.
  faults_->renames_before_failing = -1;
  faults_->read_only = false;
  faults_->listings_fail = false;
}

uint64_t FaultFileSystem::bytes_written() const {
  return faults_->written;
}
int FaultFileSystem::renames_done() const {
  return faults_->renamed;
}

Result<std::unique_ptr<File>> FaultFileSystem::Open(std::string_view name, OpenMode mode,
                                                    bool exclusive) {
  // The mode is checked only on opening: a file opened for writing before the medium became
  // read-only can still be written.
  if (faults_->read_only && mode != OpenMode::kRead) return ReadOnly(name);
  Result<std::unique_ptr<File>> file = base_.Open(name, mode, exclusive);
  if (!file.ok()) return file.status();
  return std::unique_ptr<File>(std::make_unique<FaultFile>(std::move(*file), faults_));
}

bool FaultFileSystem::Exists(std::string_view name) {
  return base_.Exists(name);
}
std::string FaultFileSystem::Resolve(std::string_view name) {
  return base_.Resolve(name);
}

Result<std::vector<DirEntry>> FaultFileSystem::List(std::string_view pattern) {
  if (faults_->listings_fail) {
    return Status::IOError(std::string(pattern) + ": folder cannot be read (injected)");
  }
  return base_.List(pattern);
}

Status FaultFileSystem::Erase(std::string_view name) {
  if (faults_->read_only) return ReadOnly(name);
  return base_.Erase(name);
}

Status FaultFileSystem::Rename(std::string_view from, std::string_view to) {
  if (faults_->read_only) return ReadOnly(to);
  FaultState& f = *faults_;
  bool fail = false;
  // With FailRenames(2, 1) the first two calls count 2 down to 0 and go through, the third is
  // refused and takes renames_to_fail from 1 to 0, and later ones pass. A negative renames_to_fail
  // is never counted down, so the refusals go on until the setting changes. A rename let through
  // uses up its turn even if the base then fails it.
  if (f.renames_before_failing > 0) {
    --f.renames_before_failing;
  } else if (f.renames_before_failing == 0 && f.renames_to_fail != 0) {
    fail = true;
    if (f.renames_to_fail > 0) --f.renames_to_fail;
  }
  if (fail) {
    return Status::IOError(std::string(from) + " -> " + std::string(to) +
                           ": rename refused (injected)");
  }
  Status status = base_.Rename(from, to);
  if (status.ok()) ++f.renamed;
  return status;
}

Status FaultFileSystem::Copy(std::string_view from, std::string_view to) {
  return CopyThroughTemporary(*this, from, to);
}

Result<uint64_t> FaultFileSystem::FreeSpace(std::string_view folder) {
  return base_.FreeSpace(folder);
}

Result<DateTime> FaultFileSystem::ModifiedTime(std::string_view name) {
  return base_.ModifiedTime(name);
}

}  // namespace tillora::testing
