/*
 * Captures the state in the constructor and puts it back in the destructor, so each early return
 * of a key routine restores it too.
 */
#include "shell/hot_key_restore.h"

#include "screen/kit.h"
#include "shell/app.h"

namespace tillora::shell {

HotKeyRestore::HotKeyRestore(App& app)
    : app_(app),
      cursor_(app.con.cursor()),
      colour_(ui::FullColourText(app.con.colour())),
      area_(app.db.current_number()) {}

HotKeyRestore::~HotKeyRestore() {
  app_.db.Select(area_);
  app_.con.SetColour(colour_);
  app_.con.MoveCursor(cursor_.row, cursor_.col);
  app_.con.SetCursorVisible(app_.g.INFIELD || app_.kit.v.CUR_ON || cursor_.visible);
}

}  // namespace tillora::shell
