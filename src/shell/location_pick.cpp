#include "shell/location_pick.h"

#include "data/layouts.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/pick_list.h"
#include "shell/app.h"
#include "shell/text.h"

namespace tillora::shell {

Result<std::string> PickLocation(App& app, const LocationPickBox& box) {
  constexpr int kArea = 1;
  std::string handle = ui::MAKEBOX(app.kit, 8, 5, box.bottom, box.right, app.kit.v.C_POPCOL, 3);
  app.con.Say(9, 6, box.heading);
  for (size_t i = 0; i < box.lines.size(); ++i) {
    app.con.Say(11 + static_cast<int>(i), 6, box.lines[i]);
  }
  db::WorkArea& area = app.db.Select(kArea);
  Status s = area.Use(data::kLocationListFile);
  std::string code;
  if (s.ok()) {
    app.kit.v.LOCHELP = box.location_help;
    ui::PickLimit last = box.last > 0 ? ui::PickLimit{box.last} : ui::PickLimit{};
    auto key = ui::SMALL(app.kit, "LOC", box.title, kArea,
                         box.last > 0 ? ui::PickLimit{1} : ui::PickLimit{}, last);
    app.kit.v.LOCHELP = false;
    if (!key.ok()) s = key.status();
    if (s.ok() && *key == con::keys::kEnter && !area.Eof()) code = Upper(area.Get("LOC").text());
  }
  Status closed = area.Close();
  ui::UNBOX(app.kit, handle);
  if (!s.ok()) return s;
  if (!closed.ok()) return closed;
  return code;
}

}  // namespace tillora::shell
