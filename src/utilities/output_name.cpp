/*
 * Asks for a file name in a pop-up box and hands back the bare name; the extension is only
 * displayed, so a caller has to append it itself.
 */
#include "utilities/output_name.h"

#include <vector>

#include "screen/box.h"
#include "screen/console/entry_form.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/text_utils.h"
#include "shell/app.h"

namespace tillora::utilities {

std::string ReadOutputName(shell::App& app, std::string_view variable, std::string_view initial,
                           std::string_view extension) {
  std::string box = ui::MAKEBOX(app.kit, 12, 20, 14, 60, app.kit.v.C_POPCOL, 3);
  app.con.Say(13, 25, " Output Filename :" + std::string(8, ' ') + std::string(extension) + " ");
  db::Value name = db::Value::Char(ui::ADDSPACE(initial, 8));
  std::vector<con::GetField> form(1);
  form[0].row = 13;
  // The 18 characters of " Output Filename :" start at column 25, so the blanks begin at 25 + 18 =
  // 43.
  form[0].col = 43;
  form[0].name = std::string(variable);
  form[0].value = &name;
  form[0].picture = "@!K AAAAAAAA";
  app.con.settings().confirm = true;
  ui::CURSON(app.kit);
  con::ReadResult read = con::ReadForm(app.con, form);
  ui::CURSOFF(app.kit);
  app.con.settings().confirm = false;
  ui::UNBOX(app.kit, box);
  app.con.Clear(4, 0, 24, 79);
  // Escape is tested first because `name` can still hold `initial` or a half-typed name.
  if (read.exit_key == con::keys::kEscape) return "";
  return ui::ALLTRIM(name.text());
}

}  // namespace tillora::utilities
