// make_help SOURCE... FOLDER: builds the help table from its readable sources
// (one per part of the program, read in the order given).
//
// A source is UTF-8 text. Lines beginning with '#' are comments. Each entry
// begins with a header line
//     @ ROUTINE FIELD TOP LEFT BOTTOM RIGHT
// naming the routine and the entry field (or menu variable) the text belongs
// to and the corners of its window; the lines up to the next header are the
// text, one shown line each, no wider than the window. Leading and
// trailing blank lines of a text are dropped.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/engine/workspace.h"
#include "data/layouts.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/file_system.h"
#include "shell/help_window.h"

namespace {

using tillora::Status;
using tillora::db::Value;

struct Entry {
  std::string routine, field;
  int top = 0, left = 0, bottom = 0, right = 0;
  std::vector<std::string> lines;
  std::string source;
  int line_number = 0;

  std::string Where() const { return source + ": line " + std::to_string(line_number); }
};

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool Parse(std::istream& in, const std::string& source, std::vector<Entry>* entries,
           std::string* error) {
  std::string line;
  int number = 0;
  size_t first_entry = entries->size();
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    if (!line.empty() && line[0] == '@') {
      Entry e;
      e.source = source;
      e.line_number = number;
      std::istringstream header(line.substr(1));
      if (!(header >> e.routine >> e.field >> e.top >> e.left >> e.bottom >> e.right) ||
          e.routine.size() > 10 || e.field.size() > 10 || e.top < 0 || e.left < 0 ||
          e.bottom > 24 || e.right > 79 || e.bottom - e.top < 2 || e.right - e.left < 2) {
        *error = source + ": line " + std::to_string(number) + ": bad header \"" + line + "\"";
        return false;
      }
      e.routine = Upper(e.routine);
      e.field = Upper(e.field);
      entries->push_back(std::move(e));
      continue;
    }
    if (entries->size() == first_entry) {
      if (line.find_first_not_of(' ') == std::string::npos) continue;
      *error = source + ": line " + std::to_string(number) + ": text before the first header";
      return false;
    }
    entries->back().lines.push_back(tillora::Cp437(line));
  }
  return true;
}

std::string MemoText(std::vector<std::string> lines) {
  auto blank = [](const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; };
  while (!lines.empty() && blank(lines.back())) lines.pop_back();
  size_t first = 0;
  while (first < lines.size() && blank(lines[first])) ++first;
  std::string text;
  for (size_t i = first; i < lines.size(); ++i) {
    if (i > first) text += "\r\n";
    text += lines[i];
  }
  return text;
}

// One complaint for each text with more lines than its window shows, and for
// each routine and field given a text twice (the help key would only ever
// find the first).
std::vector<std::string> Complaints(const std::vector<Entry>& entries) {
  std::vector<std::string> complaints;
  std::map<std::pair<std::string, std::string>, const Entry*> seen;
  for (const Entry& e : entries) {
    auto [it, first] = seen.emplace(std::pair{e.routine, e.field}, &e);
    if (!first) {
      complaints.push_back(e.Where() + ": " + e.routine + " " + e.field +
                           " already has a text at " + it->second->Where());
    }
    tillora::shell::HelpWindow window{e.top, e.left, e.bottom, e.right};
    // A line the window must wrap leaves a word or two alone on the next row:
    // each line of the source is written to fit the window's width.
    for (size_t i = 0; i < e.lines.size(); ++i) {
      if (static_cast<int>(e.lines[i].size()) > window.text_columns()) {
        complaints.push_back(e.source + ": line " + std::to_string(e.line_number + 1 + i) + ": " +
                             std::to_string(e.lines[i].size()) + " characters; the window of " +
                             e.routine + " " + e.field + " is " +
                             std::to_string(window.text_columns()) + " wide");
      }
    }
    std::string text = MemoText(e.lines);
    if (tillora::shell::HelpTextFits(window, text)) continue;
    complaints.push_back(e.Where() + ": the text of " + e.routine + " " + e.field + " takes " +
                         std::to_string(tillora::shell::HelpTextLines(window, text)) +
                         " lines; its window shows " + std::to_string(window.text_rows()) +
                         " lines of " + std::to_string(window.text_columns()) + " columns");
  }
  return complaints;
}

Status Write(const std::vector<Entry>& entries, const std::string& folder) {
  auto fs = tillora::NewPosixFileSystem();
  tillora::SystemClock clock;
  tillora::db::Workspace ws(*fs, clock);
  std::string table = folder + "/HELP.DBF";
  TILLORA_RETURN_IF_ERROR(
      tillora::db::CreateTable(*fs, clock, table, *tillora::data::LayoutFor("HELP")));
  tillora::db::WorkArea& area = ws.Select(1);
  TILLORA_RETURN_IF_ERROR(area.Use(table));
  for (const Entry& e : entries) {
    TILLORA_RETURN_IF_ERROR(area.AppendBlank());
    TILLORA_RETURN_IF_ERROR(area.Put("H_MOD", Value::Char(e.routine)));
    TILLORA_RETURN_IF_ERROR(area.Put("H_VAR", Value::Char(e.field)));
    TILLORA_RETURN_IF_ERROR(area.Put("HW_T", Value::Number(e.top)));
    TILLORA_RETURN_IF_ERROR(area.Put("HW_L", Value::Number(e.left)));
    TILLORA_RETURN_IF_ERROR(area.Put("HW_B", Value::Number(e.bottom)));
    TILLORA_RETURN_IF_ERROR(area.Put("HW_R", Value::Number(e.right)));
    TILLORA_RETURN_IF_ERROR(area.Put("H_MEMO", Value::Memo(MemoText(e.lines))));
  }
  TILLORA_RETURN_IF_ERROR(area.Index(folder + "/HELP.NTX", "H_MOD+H_VAR"));
  return ws.CloseAll();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_help SOURCE... FOLDER\n";
    return 2;
  }
  std::vector<Entry> entries;
  std::vector<std::string> errors;
  for (int i = 1; i + 1 < argc && errors.empty(); ++i) {
    std::ifstream in(argv[i]);
    std::string error;
    if (!in) {
      errors.push_back(std::string("cannot read ") + argv[i]);
    } else if (!Parse(in, std::filesystem::path(argv[i]).filename().string(), &entries, &error)) {
      errors.push_back(error);
    }
  }
  if (errors.empty()) errors = Complaints(entries);
  for (const std::string& e : errors) std::cerr << "make_help: " << e << "\n";
  if (!errors.empty()) return 1;
  Status s = Write(entries, argv[argc - 1]);
  if (!s.ok()) {
    std::cerr << "make_help: " << s.ToString() << "\n";
    return 1;
  }
  return 0;
}
