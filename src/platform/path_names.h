// How the POSIX file services find names: a path is a folder part and a last
// component, and only the last component is matched ignoring ASCII case.
#pragma once

#include <string>
#include <string_view>

namespace tillora {

struct PathParts {
  std::string_view folder;  // "" or ending in '/': "data/", "/"
  std::string_view leaf;    // the last component
};
PathParts SplitPath(std::string_view path);

// Order of names in listings and among case variants: ASCII case ignored, then
// byte order ("ABC" < "Abc" < "abd").
bool NameLess(std::string_view a, std::string_view b);

// The path of the entry in the folder whose name equals the last component
// ignoring ASCII case: the exact name when it exists, else the first matching
// name in NameLess order; `path` itself when nothing matches or the folder
// cannot be read.
std::string ResolveCaseless(std::string_view path);

}  // namespace tillora
