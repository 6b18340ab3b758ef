/*
 * Examines a table and its memo file read-only and writes what it finds into their reports.
 * CheckTable measures the memo file, works out which file the program's next open would use, and
 * has ReadTable load that file and check its deletion marks and memo pointers. Damage is added as
 * a problem; states the program copes with become notes. The loaded records are returned for
 * further checks, and a content without a format means the table could not be read.
 */
#include "data/table_check.h"

#include <cstdio>

#include "data/engine/dbf_header.h"
#include "data/engine/memo_file.h"
#include "data/engine/table_names.h"
#include "data/engine/table_writer.h"

namespace tillora::data {
namespace {

// "data/SL1INV.DBF" gives "SL1INV.DBF"; a path without a slash comes back whole.
std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only 1 takes the singular: "1 record", but "0 records".
std::string Plural(uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The problems of one memo field's bytes: a pointer that is no block number,
// or one past the end of the memo file.
void CheckMemoPointer(const db::FieldDef& field, std::string_view bytes, uint32_t recno,
                      uint32_t memo_blocks, const std::string& memo_name, FileReport* report) {
  const uint32_t block = db::DecodeMemoBlock(bytes);
  const std::string where = "record " + std::to_string(recno) + ": " + field.name;
  if (block == 0) {
    // Block 0 means no memo text. Blanks and zeros are the ordinary way to store that; any other
    // character means the bytes were not a number.
    if (bytes.find_first_not_of(" 0") != std::string_view::npos) {
      report->AddProblem(where + " holds \"" + std::string(bytes) +
                         "\", which is not a memo block number");
    }
    return;
  }
  // Blocks count from 0: in a file of 5 blocks the last is 4, so a pointer to 5 is already past
  // the end.
  if (block >= memo_blocks) {
    report->AddProblem(where + " points at memo block " + std::to_string(block) +
                       ", past the end of " + memo_name + " (" +
                       Plural(memo_blocks, "block", "blocks") + ")");
  }
}

// Reads the table `path` (whose name the report gives) shared and read-only.
TableContent ReadTable(FileSystem& fs, const std::string& path, const std::string& memo_path,
                       uint32_t memo_blocks, FileReport* report) {
  TableContent content;
  Result<std::unique_ptr<File>> file = fs.Open(path, OpenMode::kRead, /*exclusive=*/false);
  if (!file.ok()) {
    report->AddProblem(ProblemText(file.status(), path));
    return content;
  }
  Result<db::DbfHeader> header = db::ReadDbfHeader(**file);
  if (!header.ok()) {
    report->AddProblem(ProblemText(header.status(), (*file)->path()));
    return content;
  }
  auto format = std::make_unique<db::RecordFormat>(header->fields);
  const size_t length = static_cast<size_t>(format->record_length());
  // The records are read in one go into a buffer sized from the header's count, so a file shorter
  // than its header claims shows up as a short read.
  content.records.resize(static_cast<size_t>(header->record_count) * length);
  size_t got = 0;
  Status read =
      (*file)->ReadAt(header->header_length, content.records.size(), content.records.data(), &got);
  // With records of 100 bytes and 250 of 300 bytes read, 250 / 100 + 1 names record 3 as the one
  // cut short.
  if (read.ok() && got < content.records.size()) {
    read = Status::Corruption(path + ": the file ends inside record " +
                              std::to_string(got / length + 1));
  }
  if (!read.ok()) {
    report->AddProblem(ProblemText(read, path));
    return content;
  }
  // Count and format are set only once all records are in memory; each return above leaves the
  // format null, which CheckTable tests before using it.
  content.count = header->record_count;
  content.format = std::move(format);

  uint32_t deleted = 0;
  for (uint32_t r = 1; r <= content.count; ++r) {
    const std::string_view record = content.record(r);
    // The first byte of a record is its deletion mark; the fields follow it.
    if (record[0] == db::kDeletedFlag) {
      ++deleted;
    } else if (record[0] != db::kLiveFlag) {
      char mark[8];
      // Without the cast a byte such as 0xE9 could be negative as a char and print as FFFFFFE9,
      // too long for the buffer.
      std::snprintf(mark, sizeof mark, "0x%02X", static_cast<unsigned char>(record[0]));
      report->AddProblem("record " + std::to_string(r) + " has the deletion mark " + mark +
                         ", neither blank nor '*'");
    }
    // The count is 0 both when no memo file was given and when it could not be read. That is
    // reported once elsewhere, not again for each pointer. Deleted records do have their pointers
    // checked.
    if (memo_blocks == 0) continue;  // no memo file to check the pointers against
    for (int pos = 1; pos <= content.format->field_count(); ++pos) {
      const db::FieldDef& field = content.format->field(pos);
      if (field.type != db::FieldType::kMemo) continue;
      CheckMemoPointer(field, record.substr(content.format->offset(pos), field.width), r,
                       memo_blocks, BaseName(memo_path), report);
    }
  }
  report->summary =
      Plural(content.count, "record", "records") + ", " + std::to_string(deleted) + " deleted";

  Result<uint64_t> size = (*file)->Size();
  // The first byte after the last record: a 200-byte header and 3 records of 100 bytes give 500. A
  // file may stop there or go on with the end-of-file mark; another byte at that place is noted.
  const uint64_t end = header->header_length + static_cast<uint64_t>(content.records.size());
  char mark = db::kEndOfFile;
  if (size.ok() && *size > end && (*file)->ReadAt(end, 1, &mark, &got).ok() &&
      mark != db::kEndOfFile) {
    report->notes.push_back(
        "bytes past the last counted record: an append was cut off; the program leaves them out");
  }
  return content;
}

}  // namespace

// The report already names the file, so a message "data/SL1INV.DBF: cannot be read" is cut to
// "cannot be read". The full path is tried before the bare name, and only at the start of the
// message.
std::string ProblemText(const Status& status, const std::string& path) {
  const std::string& message = status.message();
  for (const std::string& prefix : {path + ": ", BaseName(path) + ": "}) {
    if (message.rfind(prefix, 0) == 0) return message.substr(prefix.size());
  }
  return message;
}

uint32_t CheckMemoFile(FileSystem& fs, const std::string& path, FileReport* report) {
  Result<std::unique_ptr<File>> file = fs.Open(path, OpenMode::kRead, /*exclusive=*/false);
  // A failed open is carried over into size, so one test covers both failures.
  Result<uint64_t> size = file.ok() ? (*file)->Size() : Result<uint64_t>(file.status());
  if (!size.ok()) {
    report->AddProblem(ProblemText(size.status(), path));
    return 0;
  }
  // A return of 0 tells the caller that there is nothing to check pointers against.
  if (*size < 4) {
    report->AddProblem("too short for a memo file header (" + std::to_string(*size) + " bytes)");
    return 0;
  }
  // Rounds up so that a partly filled last block counts: with blocks of 512 bytes, 1100 bytes give
  // (1100 + 511) / 512 = 3.
  const uint32_t blocks =
      static_cast<uint32_t>((*size + db::MemoFile::kBlockSize - 1) / db::MemoFile::kBlockSize);
  report->summary = Plural(blocks, "memo block", "memo blocks");
  return blocks;
}

TableContent CheckTable(FileSystem& fs, const std::string& path, const std::string& memo_path,
                        FileReport* table, FileReport* memo) {
  uint32_t memo_blocks = 0;
  // The memo file comes first because ReadTable needs its block count as the limit for the
  // pointers.
  if (memo != nullptr) memo_blocks = CheckMemoFile(fs, memo_path, memo);

  // What a cut-off rewrite left decides which file the program will read.
  std::string read_from = path;
  // If this lookup fails, the problem is recorded and the table under its own name is still
  // checked.
  Result<db::LeftoverRewrite> leftover = db::FindLeftoverRewrite(fs, path);
  if (!leftover.ok()) {
    table->AddProblem(ProblemText(leftover.status(), path));
  } else if (*leftover == db::LeftoverRewrite::kFinish) {
    // Only in this case does the temporary file hold the table to be used. With a rewrite to be
    // discarded, the old table still counts and read_from stays as it was.
    read_from = db::TempNameFor(fs.Resolve(path));
    table->notes.push_back(
        "a rewrite was cut off after its memo file was in place: the next open "
        "puts " +
        BaseName(read_from) + " in its place, which is what is checked here");
  } else if (*leftover == db::LeftoverRewrite::kDiscard) {
    table->notes.push_back("a rewrite that never completed left " +
                           BaseName(db::TempNameFor(fs.Resolve(path))) +
                           " behind: the next open removes it");
  }

  TableContent content = ReadTable(fs, read_from, memo_path, memo_blocks, table);
  // Whether a memo file is needed is known only from the table's header, so an unreadable table
  // gets neither this finding nor the next.
  if (content.format && content.format->has_memo() && memo_path.empty()) {
    table->AddProblem("its memo file " + BaseName(db::MemoNameFor(path)) + " is missing");
  }
  // A memo file beside a table without memo fields does no harm to the data, so it is a note in
  // the memo file's own report.
  if (content.format && !content.format->has_memo() && memo != nullptr) {
    memo->notes.push_back(table->name + " has no memo field");
  }
  return content;
}

}  // namespace tillora::data
