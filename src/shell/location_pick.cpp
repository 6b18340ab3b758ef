/*
 * Draws the explaining box, runs the pick list over the location file in work area 1 and hands
 * back the code under the bar. Errors travel to the caller in the Result, unshown.
 */
#include "shell/location_pick.h"

#include "data/layouts.h"
#include "data/table_scope.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/pick_list.h"
#include "shell/app.h"
#include "shell/text.h"

namespace tillora::shell {
namespace {

constexpr int kArea = 1;

// The pick list over the location list in area 1; the code picked (upper
// case), "" without a pick. The list is closed again.
Result<std::string> PickCode(App& app, const LocationPickBox& box) {
  data::TableScope list(app.db.Select(kArea));
  TILLORA_RETURN_IF_ERROR(list->Use(data::kLocationListFile));
  app.kit.v.LOCHELP = box.location_help;
  ui::PickLimit last = box.last > 0 ? ui::PickLimit{box.last} : ui::PickLimit{};
  // Limits apply only when `last` is set: NEWLOC passes 5 after adding a sixth record, so the new
  // location is not offered as its own source.
  auto key = ui::SMALL(app.kit, "LOC", box.title, kArea,
                       box.last > 0 ? ui::PickLimit{1} : ui::PickLimit{}, last);
  // Cleared before the status is looked at, so a failed list does not leave the location help
  // switched on.
  app.kit.v.LOCHELP = false;
  if (!key.ok()) return key.status();
  std::string code;
  if (*key == con::keys::kEnter && !list->Eof()) code = Upper(list->Get("LOC").text());
  TILLORA_RETURN_IF_ERROR(list.Finish());
  return code;
}

}  // namespace

Result<std::string> PickLocation(App& app, const LocationPickBox& box) {
  std::string handle = ui::MAKEBOX(app.kit, 8, 5, box.bottom, box.right, app.kit.v.C_POPCOL, 3);
  app.con.Say(9, 6, box.heading);
  for (size_t i = 0; i < box.lines.size(); ++i) {
    app.con.Say(11 + static_cast<int>(i), 6, box.lines[i]);
  }
  Result<std::string> code = PickCode(app, box);
  // The box is removed before returning, whether or not the pick succeeded.
  ui::UNBOX(app.kit, handle);
  return code;
}

}  // namespace tillora::shell
