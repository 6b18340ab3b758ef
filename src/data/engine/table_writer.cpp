/*
 * Builds a complete new table beside the old one and swaps it in by rename. Begin checks the
 * targets and opens the temporary files, Add and AddRecords collect record bytes in one buffer
 * that FlushBuffer writes out at written_, and Commit adds the end mark, puts in the real header
 * and renames. FinishInterruptedRewrite relies on the same names and order of steps, acting on
 * what FindLeftoverRewrite reports.
 */
#include "data/engine/table_writer.h"

#include <algorithm>

#include "data/engine/dbf_header.h"
#include "data/engine/table_names.h"
#include "data/engine/write_block.h"

namespace tillora::db {
namespace {

constexpr size_t kBufferBytes = kWriteBlockBytes;

}  // namespace

TableWriter::TableWriter(FileSystem& fs, const Layout& layout, Date today)
    : fs_(fs), format_(layout), today_(today) {}

Result<std::unique_ptr<TableWriter>> TableWriter::Begin(FileSystem& fs, std::string_view target,
                                                        const Layout& layout, Date today,
                                                        bool lock_target) {
  std::unique_ptr<TableWriter> w(new TableWriter(fs, layout, today));
  w->target_ = fs.Resolve(target);
  w->memo_target_ = fs.Resolve(MemoNameFor(w->target_));
  // Found now, not as a failed rename of a temporary file at the end.
  std::vector<std::string> written{w->target_};
  if (w->format_.has_memo()) written.push_back(w->memo_target_);
  for (const std::string& name : written) {
    if (!fs.Exists(name) && fs.ModifiedTime(name).ok()) {
      return Status::IOError(name + ": is a folder, not a file");
    }
  }
  if (lock_target) {
    // Both names are locked when they exist, even if the new layout has no memo fields.
    for (const std::string& name : {w->target_, w->memo_target_}) {
      if (!fs.Exists(name)) continue;
      Result<std::unique_ptr<File>> lock = fs.Open(name, OpenMode::kRead);
      if (!lock.ok()) return lock.status();
      w->locks_.push_back(std::move(lock).value());
    }
  }
  const std::string temp = TempNameFor(w->target_);
  const std::string memo_temp = TempNameFor(w->memo_target_);
  // The table's temporary file goes first: a memo one left alone means nothing.
  if (fs.Exists(temp)) TILLORA_RETURN_IF_ERROR(fs.Erase(temp));
  if (fs.Exists(memo_temp)) TILLORA_RETURN_IF_ERROR(fs.Erase(memo_temp));
  // Set before either file is created, so that an early return below has the destructor erase what
  // was made.
  w->owns_temps_ = true;
  if (w->format_.has_memo()) {
    // The memo file is made before the table's, so a temporary table with memo fields does not
    // stand alone until Commit has renamed its memo.
    Result<std::unique_ptr<MemoFile>> memo = MemoFile::Create(fs, memo_temp);
    if (!memo.ok()) return memo.status();
    w->memo_ = std::move(memo).value();
  }
  Result<std::unique_ptr<File>> file = fs.Open(temp, OpenMode::kCreate);
  if (!file.ok()) return file.status();
  w->file_ = std::move(file).value();
  // Until Commit the header's version byte is 0, so that a cut-off temporary
  // file never passes for a table.
  std::string header = EncodeDbfHeader(layout, today, 0);
  header[0] = '\0';
  TILLORA_RETURN_IF_ERROR(w->file_->WriteAt(0, header));
  // Records start right behind this placeholder, so the header Commit writes over it must have the
  // same length; it comes from the same layout.
  w->written_ = header.size();
  w->buffer_.reserve(kBufferBytes);
  return w;
}

TableWriter::~TableWriter() {
  if (!owns_temps_) return;
  const std::string temp = TempNameFor(target_);
  const std::string memo_temp = TempNameFor(memo_target_);
  file_.reset();
  memo_.reset();
  // The table goes first here too. After a failed memo rename in Commit its header is already
  // valid, and if it were left alone by a cut-off the next open would take it for a finished
  // rewrite.
  if (fs_.Exists(temp)) (void)fs_.Erase(temp);
  if (fs_.Exists(memo_temp)) (void)fs_.Erase(memo_temp);
}

Status TableWriter::FlushBuffer() {
  if (buffer_.empty()) return Status::OK();
  // Neither written_ nor the buffer changes until the write has succeeded.
  TILLORA_RETURN_IF_ERROR(file_->WriteAt(written_, buffer_));
  written_ += buffer_.size();
  buffer_.clear();
  return Status::OK();
}

Status TableWriter::Add(std::string_view record) {
  if (record.size() != static_cast<size_t>(format_.record_length())) {
    return Status::InvalidArgument(target_ + ": record of the wrong length");
  }
  if (count_ == UINT32_MAX) return Status::NoSpace(target_ + ": too many records");
  buffer_.append(record);
  ++count_;
  if (buffer_.size() >= kBufferBytes) return FlushBuffer();
  return Status::OK();
}

Status TableWriter::AddRecords(std::string_view records) {
  const size_t length = static_cast<size_t>(format_.record_length());
  const uint64_t n = records.size() / length;
  if (records.size() % length != 0) {
    return Status::InvalidArgument(target_ + ": records of the wrong length");
  }
  if (count_ + n > UINT32_MAX) return Status::NoSpace(target_ + ": too many records");
  for (size_t at = 0; at < records.size();) {
    // Fills the block exactly, splitting a record if need be: with room for 10 bytes and 25 to
    // add, 10 go in, the block is written, and the other 15 start the next.
    const size_t n_bytes = std::min(kBufferBytes - buffer_.size(), records.size() - at);
    buffer_.append(records.substr(at, n_bytes));
    at += n_bytes;
    if (buffer_.size() >= kBufferBytes) TILLORA_RETURN_IF_ERROR(FlushBuffer());
  }
  count_ += static_cast<uint32_t>(n);
  return Status::OK();
}

Status TableWriter::Commit() {
  buffer_.push_back(kEndOfFile);
  TILLORA_RETURN_IF_ERROR(FlushBuffer());
  TILLORA_RETURN_IF_ERROR(file_->WriteAt(0, EncodeDbfHeader(format_.layout(), today_, count_)));
  // Both files are synced before the first rename, so that no name points at contents still on
  // their way to disk.
  TILLORA_RETURN_IF_ERROR(file_->Sync());
  if (memo_) TILLORA_RETURN_IF_ERROR(memo_->Sync());
  file_.reset();
  memo_.reset();
  const std::string temp = TempNameFor(target_);
  if (format_.has_memo()) {
    TILLORA_RETURN_IF_ERROR(fs_.Rename(TempNameFor(memo_target_), memo_target_));
    // Past the commit point: a failed rename is finished on the next open.
    owns_temps_ = false;
    past_commit_point_ = true;
  }
  // Without memo fields this rename is itself the commit point: if it fails, owns_temps_ is still
  // true and the destructor erases the new table, leaving the old one.
  TILLORA_RETURN_IF_ERROR(fs_.Rename(temp, target_));
  owns_temps_ = false;
  past_commit_point_ = true;
  locks_.clear();
  return Status::OK();
}

Result<LeftoverRewrite> FindLeftoverRewrite(FileSystem& fs, std::string_view table) {
  const std::string target = fs.Resolve(table);
  const std::string temp = TempNameFor(target);
  if (!fs.Exists(temp)) return LeftoverRewrite::kNone;
  if (fs.Exists(TempNameFor(fs.Resolve(MemoNameFor(target))))) return LeftoverRewrite::kDiscard;
  Result<std::unique_ptr<File>> file = fs.Open(temp, OpenMode::kRead, /*exclusive=*/false);
  if (!file.ok()) return file.status();
  Result<DbfHeader> header = ReadDbfHeader(**file);
  // A table without memo fields is discarded even when complete, since its one rename had not
  // happened and the old table still stands.
  return header.ok() && header->version == kVersionWithMemo ? LeftoverRewrite::kFinish
                                                            : LeftoverRewrite::kDiscard;
}

Status FinishInterruptedRewrite(FileSystem& fs, std::string_view table) {
  Result<LeftoverRewrite> leftover = FindLeftoverRewrite(fs, table);
  if (!leftover.ok()) return leftover.status();
  const std::string target = fs.Resolve(table);
  const std::string temp = TempNameFor(target);
  switch (*leftover) {
    case LeftoverRewrite::kNone:
      return Status::OK();
    case LeftoverRewrite::kFinish:
      return fs.Rename(temp, target);
    case LeftoverRewrite::kDiscard:
      break;
  }
  const std::string memo_temp = TempNameFor(fs.Resolve(MemoNameFor(target)));
  // Erased before the memo file, so that a cut-off between the two does not leave a valid table
  // looking finished.
  TILLORA_RETURN_IF_ERROR(fs.Erase(temp));
  if (fs.Exists(memo_temp)) TILLORA_RETURN_IF_ERROR(fs.Erase(memo_temp));
  return Status::OK();
}

}  // namespace tillora::db
