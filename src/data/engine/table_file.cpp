#include "data/engine/table_file.h"

#include <algorithm>
#include <cstring>

#include "data/engine/table_names.h"
#include "data/engine/table_writer.h"

namespace tillora::db {
namespace {

constexpr uint32_t kChunkBytes = 64 * 1024;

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
                     DbfHeader header)
    : clock_(clock),
      file_(std::move(file)),
      memo_(std::move(memo)),
      format_(std::move(header.fields)),
      header_length_(header.header_length),
      count_(header.record_count),
      last_update_(header.last_update),
      per_chunk_(std::max<uint32_t>(1, kChunkBytes / header.record_length)) {}

Result<std::unique_ptr<TableFile>> TableFile::Open(FileSystem& fs, Clock& clock,
                                                   std::string_view name) {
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
  return std::unique_ptr<TableFile>(
      new TableFile(clock, std::move(file).value(), std::move(memo), std::move(header).value()));
}

Result<std::string_view> TableFile::Record(uint32_t recno) {
  Result<char*> slot = Slot(recno);
  if (!slot.ok()) return slot.status();
  return std::string_view(*slot, format_.record_length());
}

Result<char*> TableFile::Slot(uint32_t recno) {
  if (recno < 1 || recno > count_) {
    return Status::InvalidArgument(path() + ": no record " + std::to_string(recno));
  }
  const uint32_t length = format_.record_length();
  const uint32_t index = (recno - 1) / per_chunk_;
  const uint32_t first = index * per_chunk_;  // records before the chunk
  if (index >= chunks_.size()) chunks_.resize(index + 1);
  Chunk& chunk = chunks_[index];
  if (!chunk.bytes || chunk.size < static_cast<size_t>(recno - first) * length) {
    const size_t size = static_cast<size_t>(std::min(per_chunk_, count_ - first)) * length;
    // Not zeroed first: the read fills every byte that counts.
    std::unique_ptr<char[]> fresh(new char[static_cast<size_t>(per_chunk_) * length]);
    size_t got = 0;
    TILLORA_RETURN_IF_ERROR(file_->ReadAt(RecordOffset(first + 1), size, fresh.get(), &got));
    if (got < size) {
      return Status::Corruption(path() + ": cut short at record " +
                                std::to_string(first + got / length + 1));
    }
    chunk.bytes = std::move(fresh);
    chunk.size = size;
  }
  return chunk.bytes.get() + static_cast<size_t>(recno - 1 - first) * length;
}

Result<uint32_t> TableFile::Compact(const std::function<Status(char* record, bool* keep)>& visit) {
  const size_t length = format_.record_length();
  uint32_t kept = 0;
  for (uint32_t r = 1; r <= count_; ++r) {
    // Slots before r are read already, so moving a record down never makes
    // a later read overwrite it.
    Result<char*> slot = Slot(r);
    if (!slot.ok()) return slot.status();
    bool keep = false;
    TILLORA_RETURN_IF_ERROR(visit(*slot, &keep));
    if (!keep) continue;
    ++kept;
    if (kept != r) {
      const uint32_t index = (kept - 1) / per_chunk_;
      std::memcpy(chunks_[index].bytes.get() + (kept - 1 - index * per_chunk_) * length, *slot,
                  length);
    }
  }
  compacted_ = kept;
  return kept;
}

Status TableFile::WriteCompacted(const std::function<Status(std::string_view records)>& sink) {
  const size_t length = format_.record_length();
  for (uint32_t first = 0; first < compacted_; first += per_chunk_) {
    const uint32_t n = std::min(per_chunk_, compacted_ - first);
    TILLORA_RETURN_IF_ERROR(sink(std::string_view(chunks_[first / per_chunk_].bytes.get(),
                                                  static_cast<size_t>(n) * length)));
  }
  return Status::OK();
}

void TableFile::AdoptCompacted(TableFile& from) {
  if (from.format_.record_length() != format_.record_length() || from.compacted_ != count_) {
    return;  // not the rewrite of this table: read from disk instead
  }
  chunks_ = std::move(from.chunks_);
  const size_t length = format_.record_length();
  const size_t used = (static_cast<size_t>(count_) + per_chunk_ - 1) / per_chunk_;
  chunks_.resize(std::min(used, chunks_.size()));
  for (size_t i = 0; i < chunks_.size(); ++i) {
    const size_t first = i * per_chunk_;
    chunks_[i].size = std::min<size_t>(per_chunk_, count_ - first) * length;
  }
  from.DropCache();
}

void TableFile::DropCache() {
  chunks_.clear();
  compacted_ = 0;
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
  const uint32_t index = (recno - 1) / per_chunk_;
  Status st = file_->WriteAt(RecordOffset(recno) + offset, bytes);
  if (index < chunks_.size() && chunks_[index].bytes) {
    Chunk& chunk = chunks_[index];
    size_t at = static_cast<size_t>(recno - 1 - index * per_chunk_) * format_.record_length();
    if (!st.ok() || at + format_.record_length() > chunk.size) {
      chunk = Chunk();
    } else {
      std::memcpy(chunk.bytes.get() + at + offset, bytes.data(), bytes.size());
    }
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
  // Extend the chunks already read; the others are read from disk when used.
  for (uint64_t i = 0; i < n; ++i) {
    uint32_t recno = count_ + 1 + static_cast<uint32_t>(i);
    uint32_t index = (recno - 1) / per_chunk_;
    if (index >= chunks_.size() || !chunks_[index].bytes) continue;
    Chunk& chunk = chunks_[index];
    if (chunk.size == static_cast<size_t>(recno - 1 - index * per_chunk_) * length) {
      std::memcpy(chunk.bytes.get() + chunk.size, records.data() + i * length, length);
      chunk.size += length;
    } else {
      chunk = Chunk();
    }
  }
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
