// The table and memo-file part of the folder check (see folder_check.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/engine/record_format.h"
#include "data/folder_check.h"
#include "platform/file_system.h"

namespace tillora::data {

// A table as the check read it, for checking its indexes against.
struct TableContent {
  std::unique_ptr<db::RecordFormat> format;  // nullptr when it could not be read
  std::string records;                       // `count` records, deletion marks first
  uint32_t count = 0;

  std::string_view record(uint32_t recno) const {
    const size_t length = static_cast<size_t>(format->record_length());
    return std::string_view(records).substr((recno - 1) * length, length);
  }
};

// The problem text of a failed Status about `path`: its message without the
// leading file name, which the report gives on the file's own line.
std::string ProblemText(const Status& status, const std::string& path);

// Reads and checks the table `path` into `table`. `memo_path` is its memo
// file on disk ("" when there is none), reported into `memo` (may be null when
// there is none). The memo file is checked first, so that the records' memo
// pointers can be checked against its length.
TableContent CheckTable(FileSystem& fs, const std::string& path, const std::string& memo_path,
                        FileReport* table, FileReport* memo);

// Checks a memo file in itself; returns its length in blocks (0 when it could
// not be read).
uint32_t CheckMemoFile(FileSystem& fs, const std::string& path, FileReport* report);

}  // namespace tillora::data
