// Routines run by name: the pull-downs of the bar and their choices, and the
// routines the help key runs. Each subsystem adds its routines when the
// program is put together, so the shell needs to know none of them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tillora::shell {

class App;
using Routine = std::function<void(App&)>;

class RoutineTable {
 public:
  // Names are written in upper case ("FINDREC"), as the menus name them, and
  // compared exactly: one spelling everywhere, so the test that matches the
  // menus against this table sees exactly what a menu choice will find.
  void Add(std::string_view name, Routine routine);
  // nullptr when no routine has that name (a part not built yet).
  const Routine* Find(std::string_view name) const;

 private:
  std::map<std::string, Routine, std::less<>> routines_;
};

}  // namespace tillora::shell
