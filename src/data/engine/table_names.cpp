/*
 * Derives the file names and the alias that go with a table by cutting strings alone, without
 * looking at the disk.
 */
#include "data/engine/table_names.h"

#include "data/engine/record_format.h"

namespace tillora::db {
namespace {

// Position of the extension's dot in the last component, or npos.
size_t ExtensionDot(std::string_view name) {
  size_t slash = name.find_last_of('/');
  size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  size_t dot = name.find_last_of('.');
  // A dot in a folder name does not count: in "v1.2/inv" the last dot is at 2, before the
  // component's start at 5.
  return dot == std::string_view::npos || dot < start ? std::string_view::npos : dot;
}

}  // namespace

std::string WithDefaultExtension(std::string_view name, std::string_view ext) {
  std::string s(name);
  if (ExtensionDot(name) == std::string_view::npos) s += ext;
  return s;
}

std::string MemoNameFor(std::string_view table) {
  size_t dot = ExtensionDot(table);
  if (dot == std::string_view::npos) return std::string(table) + ".DBT";
  std::string_view ext = table.substr(dot + 1);
  // One capital is enough for ".DBT", as is an empty extension: "inv.Dbf" gives "inv.DBT", while
  // "inv.db3" gives "inv.dbt".
  bool lower = !ext.empty();
  for (char c : ext) {
    if (c >= 'A' && c <= 'Z') lower = false;
  }
  return std::string(table.substr(0, dot)) + (lower ? ".dbt" : ".DBT");
}

std::string TempNameFor(std::string_view file) {
  return std::string(file) + ".tmp";
}

std::string AliasOf(std::string_view file) {
  size_t slash = file.find_last_of('/');
  std::string_view base = slash == std::string_view::npos ? file : file.substr(slash + 1);
  size_t dot = base.find_last_of('.');
  if (dot != std::string_view::npos) base = base.substr(0, dot);
  return UpperAscii(base);
}

}  // namespace tillora::db
