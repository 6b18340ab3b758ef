// What the help and look-up keys give back when they return to the routine
// they interrupted.
#pragma once

#include <string>

#include "screen/console/console.h"

namespace tillora::shell {

class App;

// Saves the cursor, the colour and the selected work area; on leaving the
// scope restores them, with the cursor on when an entry field is being read
// (INFIELD), CUR_ON asks for it or it was on before.
class HotKeyRestore {
 public:
  explicit HotKeyRestore(App& app);
  ~HotKeyRestore();
  HotKeyRestore(const HotKeyRestore&) = delete;
  HotKeyRestore& operator=(const HotKeyRestore&) = delete;

 private:
  App& app_;
  con::CursorState cursor_;
  std::string colour_;
  int area_;
};

}  // namespace tillora::shell
