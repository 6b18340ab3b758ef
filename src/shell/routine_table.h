// Routines run by name: the pull-downs of the bar, and the choices the
// empty-inventory guard runs ("findrec", "pos", "export"). Each subsystem adds
// its routines when the program is put together, so the shell needs to know
// none of them.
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
  // Names are case-insensitive.
  void Add(std::string_view name, Routine routine);
  // nullptr when no routine has that name (a subsystem not built in).
  const Routine* Find(std::string_view name) const;

 private:
  std::map<std::string, Routine> routines_;
};

}  // namespace tillora::shell
