#include "shell/routine_table.h"

#include <cctype>

namespace tillora::shell {
namespace {

std::string Key(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace

void RoutineTable::Add(std::string_view name, Routine routine) {
  routines_[Key(name)] = std::move(routine);
}

const Routine* RoutineTable::Find(std::string_view name) const {
  auto it = routines_.find(Key(name));
  return it == routines_.end() ? nullptr : &it->second;
}

}  // namespace tillora::shell
