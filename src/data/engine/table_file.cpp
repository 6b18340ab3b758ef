#include "data/engine/table_file.h"

#include <algorithm>
#include <cstring>

#include "data/engine/table_names.h"
#include "data/engine/table_writer.h"

namespace tillora::db {
namespace {

// A cut-off append leaves records past the count, which readers that go by
// the end mark rather than the count (python3-dbfread) would take for records:
// the mark goes back right behind the counted records. Best effort: the table
// reads right here either way.
void EndMarkBehindTheCount(File& file, const DbfHeader& header) {
  const uint64_t end = header.header_length + uint64_t{header.record_count} * header.record_length;
  Result<uint64_t> size = file.Size();
  if (!size.ok() || *size <= end) return;
  char mark = 0;
  size_t got = 0;
  if (!file.ReadAt(end, 1, &mark, &got).ok() || got != 1 || mark == kEndOfFile) return;
  (void)file.WriteAt(end, std::string_view(&kEndOfFile, 1));
}

}  // namespace

TableFile::TableFile(Clock& clock, std::unique_ptr<File> file, std::unique_ptr<MemoFile> memo,
                     DbfHeader header, size_t cache_bytes)
    : clock_(clock),
      file_(std::move(file)),
      memo_(std::move(memo)),
      format_(std::move(header.fields)),
      header_length_(header.header_length),
      count_(header.record_count),
      last_update_(header.last_update),
      cache_(*file_, file_->path(), header_length_, header.record_length, cache_bytes) {}

Result<std::unique_ptr<TableFile>> TableFile::Open(FileSystem& fs, Clock& clock,
                                                   std::string_view name, size_t cache_bytes) {
  TILLORA_RETURN_IF_ERROR(FinishInterruptedRewrite(fs, name));
  Result<std::unique_ptr<File>> file = fs.Open(name, OpenMode::kReadWrite);
  if (!file.ok()) return file.status();
  Result<DbfHeader> header = ReadDbfHeader(**file);
  if (!header.ok()) return header.status();
  EndMarkBehindTheCount(**file, *header);
  std::unique_ptr<MemoFile> memo;
  if (RecordFormat(header->fields).has_memo()) {
    std::string memo_name = MemoNameFor((*file)->path());
    Result<std::unique_ptr<MemoFile>> m = MemoFile::Open(fs, memo_name);
    if (!m.ok()) {
      if (m.status().IsNotFound()) {
        return Status::NotFound((*file)->path() + ": its memo file " + memo_name + " is missing");
      }
      return m.status();
    }
    memo = std::move(m).value();
  }
  return std::unique_ptr<TableFile>(new TableFile(clock, std::move(file).value(), std::move(memo),
                                                  std::move(header).value(), cache_bytes));
}

Status TableFile::NoSuchRecord(uint32_t recno) const {
  return Status::InvalidArgument(path() + ": no record " + std::to_string(recno));
}

Status TableFile::ReadRecords(uint32_t first, uint32_t n, std::string* into) {
  if (first < 1 || n > count_ || first > count_ - n + 1) return NoSuchRecord(first + n - 1);
  const size_t size = static_cast<size_t>(n) * format_.record_length();
  into->resize(size);
  size_t got = 0;
  TILLORA_RETURN_IF_ERROR(file_->ReadAt(RecordOffset(first), size, into->data(), &got));
  if (got < size) {
    return Status::Corruption(path() + ": cut short at record " +
                              std::to_string(first + got / format_.record_length()));
  }
  return Status::OK();
}

Status TableFile::Stream(
    uint32_t first, const std::function<Status(uint32_t first, std::string_view records)>& visit) {
  const uint32_t per_block = std::max<uint32_t>(
      1, static_cast<uint32_t>(kStreamBytes / static_cast<size_t>(format_.record_length())));
  std::string block;
  for (uint32_t r = first; r >= 1 && r <= count_;) {
    const uint32_t n = std::min(per_block, count_ - r + 1);
    TILLORA_RETURN_IF_ERROR(ReadRecords(r, n, &block));
    TILLORA_RETURN_IF_ERROR(visit(r, block));
    r += n;
  }
  return Status::OK();
}

Status TableFile::Touch() {
  if (touched_) return Status::OK();
  Date today = clock_.Today();
  TILLORA_RETURN_IF_ERROR(file_->WriteAt(kStampOffset, EncodeStamp(today, count_)));
  last_update_ = today;
  touched_ = true;
  return Status::OK();
}

Status TableFile::Write(uint32_t recno, uint32_t offset, std::string_view bytes) {
  if (recno < 1 || recno > count_ ||
      offset + bytes.size() > static_cast<size_t>(format_.record_length())) {
    return Status::InvalidArgument(path() + ": write outside record " + std::to_string(recno));
  }
  TILLORA_RETURN_IF_ERROR(Touch());
  Status st = file_->WriteAt(RecordOffset(recno) + offset, bytes);
  if (st.ok()) {
    cache_.Wrote(recno, offset, bytes);
  } else {
    cache_.Forget(recno);
  }
  return st;
}

Status TableFile::Append(std::string_view records) {
  const uint32_t length = format_.record_length();
  if (records.empty()) return Status::OK();
  if (records.size() % length != 0) {
    return Status::InvalidArgument(path() + ": append of a partial record");
  }
  const uint64_t n = records.size() / length;
  if (count_ + n > UINT32_MAX) return Status::NoSpace(path() + ": too many records");
  TILLORA_RETURN_IF_ERROR(Touch());
  const uint64_t end = RecordOffset(count_ + 1);
  std::string data;
  data.reserve(records.size() + 1);
  data.append(records);
  data.push_back(kEndOfFile);
  // On failure the header still counts the old records; the end mark goes
  // back behind them for readers that look for it. Best effort: the disk may
  // be full, and the table reads right either way.
  auto restore_end = [&] {
    (void)file_->Truncate(end);
    (void)file_->WriteAt(end, std::string_view(&kEndOfFile, 1));
  };
  Status st = file_->WriteAt(end, data);
  if (!st.ok()) {
    restore_end();
    return st;
  }
  st = file_->WriteAt(kStampOffset, EncodeStamp(last_update_, count_ + n));
  if (!st.ok()) {
    // Only drop the new records once the header surely counts the old ones.
    if (file_->WriteAt(kStampOffset, EncodeStamp(last_update_, count_)).ok()) restore_end();
    return st;
  }
  cache_.Appended(count_, records);
  count_ += static_cast<uint32_t>(n);
  return Status::OK();
}

Status TableFile::Flush() {
  // Memo text is only ever appended with its record's pointer written after
  // it, so a table whose records were not touched has nothing to make durable.
  if (!touched_) return Status::OK();
  TILLORA_RETURN_IF_ERROR(file_->WriteAt(kStampOffset, EncodeStamp(last_update_, count_)));
  TILLORA_RETURN_IF_ERROR(file_->Sync());
  if (memo_) TILLORA_RETURN_IF_ERROR(memo_->Sync());
  return Status::OK();
}

}  // namespace tillora::db
