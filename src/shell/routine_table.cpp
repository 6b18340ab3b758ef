/*
 * Keeps routines in a map by name; adding a name again replaces its routine, and Find returns a
 * pointer into the map.
 */
#include "shell/routine_table.h"

namespace tillora::shell {

void RoutineTable::Add(std::string_view name, Routine routine) {
  routines_[std::string(name)] = std::move(routine);
}

const Routine* RoutineTable::Find(std::string_view name) const {
  auto it = routines_.find(name);
  return it == routines_.end() ? nullptr : &it->second;
}

}  // namespace tillora::shell
