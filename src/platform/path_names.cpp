/*
 * Finds files by name without regard to ASCII case. ResolveCaseless splits the path, tries the
 * name as given, and only then scans the folder, using NameLess to choose among several matches.
 */
#include "platform/path_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <optional>

namespace tillora {
namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace

PathParts SplitPath(std::string_view path) {
  size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {{}, path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

bool NameLess(std::string_view a, std::string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    char la = Lower(a[i]);
    char lb = Lower(b[i]);
    // Compared unsigned, so bytes from 0x80 up sort after ASCII whether or not char is signed.
    if (la != lb) return static_cast<unsigned char>(la) < static_cast<unsigned char>(lb);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

std::string ResolveCaseless(std::string_view path) {
  std::string given(path);
  PathParts parts = SplitPath(path);
  if (parts.leaf.empty() || parts.leaf == "." || parts.leaf == "..") return given;
  struct stat st;
  // lstat does not follow links, so a link whose target is gone still counts as found.
  if (lstat(given.c_str(), &st) == 0) return given;

  std::string folder(parts.folder.empty() ? "." : parts.folder);
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return given;
  std::optional<std::string> best;
  while (dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    // readdir promises no order; keeping the smallest name makes the choice repeatable.
    if (EqualNoCase(name, parts.leaf) && (!best || NameLess(name, *best))) best = name;
  }
  closedir(dir);
  if (!best) return given;
  return std::string(parts.folder) + *best;
}

}  // namespace tillora
