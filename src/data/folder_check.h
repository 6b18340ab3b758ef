// Checking a shop folder without changing anything (tillora --check): every
// table (*.DBF and tillora.cfg), memo file (*.DBT) and index file (*.NTX) is
// read in full, through shared read-only opens only, so that nothing is
// written, not even a header date, and no lock outlives the check.
//
// What counts as a problem: a file the engine would refuse (a damaged header,
// a record count the file cannot hold, an index that does not open, is out
// of order or is unfinished), a deletion mark that is neither ' ' nor '*', a
// memo pointer that is not a block number or points past the memo file, a
// missing memo file, and an index that does not match its table: a key
// expression that does not fit the table (or, for a location's indexes, is
// not the one the program builds), an entry pointing at no record or holding
// another key than its record's, a record with no entry or with several.
//
// Which table an index belongs to follows the program's naming: a location's
// XLOC + "NAME", "CODE" and "ALPHA" indexes belong to XLOC + "INV", HELP.NTX to
// HELP.DBF and CLIENT.NTX to CLIENT.DBF; any other index has no known table
// and is only checked in itself.
//
// What the program puts right by itself on the next open (the remains of a
// rewrite or an append that a stop cut off) is told as a note, not a problem.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/status.h"

namespace tillora::data {

struct FileReport {
  // Problems listed per file; the rest are only counted.
  static constexpr size_t kListed = 10;

  explicit FileReport(std::string file_name = "") : name(std::move(file_name)) {}

  std::string name;     // as on disk, without the folder
  std::string summary;  // "12 records, 2 deleted", "9 memo blocks", ...
  std::vector<std::string> notes;
  std::vector<std::string> problems;  // the first kListed
  uint64_t problem_count = 0;         // all of them

  void AddProblem(std::string problem);
};

struct FolderReport {
  // Tables each followed by their memo file and indexes, then the indexes
  // and memo files with no table.
  std::vector<FileReport> files;

  uint64_t problem_count() const;
  bool sound() const { return problem_count() == 0; }
};

// Checks the folder `folder` ("." for the current one). NotFound when it does
// not exist or is not a folder.
Result<FolderReport> CheckFolder(FileSystem& fs, std::string_view folder);

// The report as printed: a line per file ("NAME: summary"), under it each
// note and problem indented by two blanks, and a last line with the totals.
std::string FormatFolderReport(const FolderReport& report);

}  // namespace tillora::data
