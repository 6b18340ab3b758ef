/*
 * Checks the tables, memo files and indexes of one folder and turns the findings into a text
 * report. CheckFolder lists the files first, then pairs each table with its memo and indexes by
 * upper-case stem, striking them off the maps as they are reported. What remains in the maps has
 * no table here and is checked by itself at the end, so the report has each table followed by its
 * companions and the strays last.
 */
#include "data/folder_check.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "data/ascii_case.h"
#include "data/engine/table_names.h"
#include "data/index_check.h"
#include "data/layouts.h"
#include "data/location_files.h"
#include "data/table_check.h"

namespace tillora::data {
namespace {

// Upper-case name without its extension: "sl1name.ntx" -> "SL1NAME".
std::string Stem(const std::string& name) {
  // Without a dot, find_last_of gives npos and substr keeps the whole name.
  return UpperAscii(name.substr(0, name.find_last_of('.')));
}

// The table an index belongs to by the program's naming (its stem, no
// extension), and the key the program builds it on ("" when not fixed).
struct Owner {
  std::string table_stem;
  std::string_view key;
};
std::optional<Owner> OwnerOf(const std::string& index_stem) {
  if (index_stem == "HELP" || index_stem == "CLIENT") return Owner{index_stem, ""};
  const std::pair<std::string_view, std::string_view> location_indexes[] = {
      {"NAME", kNameKey}, {"CODE", kCodeKey}, {"ALPHA", kAlphaKey}};
  for (const auto& [suffix, key] : location_indexes) {
    // The length test demands exactly three characters before the suffix: "SL1NAME" has 3 + 4 and
    // belongs to "SL1INV", while "XSL1NAME" has one too many and gets no owner.
    if (index_stem.size() == 3 + suffix.size() && index_stem.ends_with(suffix)) {
      return Owner{index_stem.substr(0, 3) + "INV", key};
    }
  }
  return std::nullopt;
}

// The names of the files matching `pattern` in `folder`, sorted.
Result<std::vector<std::string>> Names(FileSystem& fs, const std::string& folder,
                                       std::string_view pattern) {
  Result<std::vector<DirEntry>> entries = fs.List(folder + "/" + std::string(pattern));
  if (!entries.ok()) return entries.status();
  std::vector<std::string> names;
  for (const DirEntry& e : *entries) names.push_back(e.name);
  return names;
}

}  // namespace

void FileReport::AddProblem(std::string problem) {
  // Counted even when the text is no longer kept, so the totals stay right while a badly damaged
  // file cannot fill the report.
  ++problem_count;
  if (problems.size() < kListed) problems.push_back(std::move(problem));
}

uint64_t FolderReport::problem_count() const {
  uint64_t n = 0;
  for (const FileReport& f : files) n += f.problem_count;
  return n;
}

Result<FolderReport> CheckFolder(FileSystem& fs, std::string_view folder_name) {
  const std::string folder(folder_name.empty() ? "." : folder_name);
  // The entries of this listing are not used; it is made to tell a missing folder from one that
  // merely has no tables.
  Result<std::vector<DirEntry>> all = fs.List(folder + "/*.*");
  if (!all.ok()) {
    return all.status().IsNotFound() ? Status::NotFound(folder + ": no such folder") : all.status();
  }

  Result<std::vector<std::string>> tables = Names(fs, folder, "*.DBF");
  Result<std::vector<std::string>> config = Names(fs, folder, kConfigFile);
  Result<std::vector<std::string>> memos = Names(fs, folder, "*.DBT");
  Result<std::vector<std::string>> indexes = Names(fs, folder, "*.NTX");
  for (const auto* names : {&tables, &config, &memos, &indexes}) {
    if (!names->ok()) return names->status();
  }
  // The configuration file goes through the same check as the tables, after them.
  tables->insert(tables->end(), config->begin(), config->end());
  // The memo files and indexes not yet reported, by upper-case stem.
  std::map<std::string, std::string> memo_of, index_of;
  for (const std::string& m : *memos) memo_of.emplace(Stem(m), m);
  for (const std::string& i : *indexes) index_of.emplace(Stem(i), i);

  FolderReport report;
  auto path = [&](const std::string& name) { return folder + "/" + name; };
  for (const std::string& table : *tables) {
    const std::string stem = Stem(table);
    FileReport table_report(table);
    FileReport memo_report;
    const auto memo = memo_of.find(stem);
    // The extension test keeps a file listed here under another extension from claiming the memo
    // of a .DBF with the same stem.
    const bool has_memo = memo != memo_of.end() && UpperAscii(table).ends_with(".DBF");
    if (has_memo) memo_report.name = memo->second;
    // The content outlives the table's own report because each index of this table is compared
    // with it below.
    TableContent content = CheckTable(fs, path(table), has_memo ? path(memo->second) : "",
                                      &table_report, has_memo ? &memo_report : nullptr);
    report.files.push_back(std::move(table_report));
    if (has_memo) {
      report.files.push_back(std::move(memo_report));
      // Struck off so that the last loop sees only memos without a table. The iterator is invalid
      // from here on.
      memo_of.erase(memo);
    }
    // One table may own several indexes: SL1NAME, SL1CODE and SL1ALPHA all go with SL1INV. The
    // iterator is advanced by hand, since erase already returns the next entry.
    for (auto it = index_of.begin(); it != index_of.end();) {
      const std::optional<Owner> owner = OwnerOf(it->first);
      if (!owner || owner->table_stem != stem) {
        ++it;
        continue;
      }
      FileReport index_report(it->second);
      CheckIndex(fs, path(it->second), &content, table, owner->key, &index_report);
      report.files.push_back(std::move(index_report));
      it = index_of.erase(it);
    }
  }
  // Left here are indexes whose name tells no owner and those whose table is not in the folder.
  // With no content to compare, the null pointer is passed, but a key known from the name is still
  // given.
  for (const auto& [stem, index] : index_of) {
    FileReport index_report(index);
    const std::optional<Owner> owner = OwnerOf(stem);
    CheckIndex(fs, path(index), nullptr, "", owner ? owner->key : "", &index_report);
    report.files.push_back(std::move(index_report));
  }
  for (const auto& [stem, memo] : memo_of) {
    FileReport memo_report(memo);
    CheckMemoFile(fs, path(memo), &memo_report);
    // Appended after the check, which may have filled the summary; the comma is added only when
    // there is text before it.
    memo_report.summary += memo_report.summary.empty() ? "no table" : ", no table";
    report.files.push_back(std::move(memo_report));
  }
  return report;
}

std::string FormatFolderReport(const FolderReport& report) {
  std::string out;
  for (const FileReport& f : report.files) {
    out += f.name + ": " + f.summary + "\n";
    for (const std::string& note : f.notes) out += "  note: " + note + "\n";
    for (const std::string& problem : f.problems) out += "  " + problem + "\n";
    // If 12 problems were counted and 10 texts kept, this line accounts for the other 2.
    if (f.problem_count > f.problems.size()) {
      out +=
          "  ... and " + std::to_string(f.problem_count - f.problems.size()) + " more problems\n";
    }
  }
  // Summed from the counts, so problems whose text was dropped are included.
  const uint64_t problems = report.problem_count();
  out += std::to_string(report.files.size()) + (report.files.size() == 1 ? " file" : " files") +
         " checked: " +
         (problems == 0 ? std::string("no problems")
                        : std::to_string(problems) + (problems == 1 ? " problem" : " problems")) +
         "\n";
  return out;
}

}  // namespace tillora::data
