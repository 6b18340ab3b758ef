/*
 * Lets the user type which taxes and charges the sales pay and puts an accepted answer into the
 * settings. The box lists the choices with their rates; then one four-character field is read in a
 * loop until ValidSelection accepts the text or Escape is pressed. SetSelection is reached on the
 * accepted path alone, so leaving by Escape keeps the settings as they were.
 */
#include "pos/tax_dialog.h"

#include <string>
#include <vector>

#include "pos/tax_selection.h"
#include "screen/box.h"
#include "screen/console/entry_form.h"
#include "screen/console/key.h"
#include "screen/message.h"
#include "screen/print_number.h"
#include "screen/text_utils.h"
#include "shell/app.h"

namespace tillora::pos {
namespace {

using shell::App;

// A value of zero counts as not set up, whatever the name holds. `percent` only adds the sign, so
// charge 1 is shown as a plain amount.
std::string Described(const std::string& name, double value, int decimals, bool percent) {
  if (value == 0) return "NOT SET UP";
  return ui::ALLTRIM(name) + " " + ui::TrimmedNumber(value, decimals) + (percent ? " %" : "");
}

}  // namespace

void ChooseTaxesAndCharges(App& app, PosSettings& settings) {
  if (!settings.optional) {
    ui::MSG(app.kit, {"Taxes And Charges Are Not Optional", "And Are Applied To Every Sale. Use",
                      "The Setup Screen To Change This If", "Required."});
    return;
  }
  std::string box = ui::MAKEBOX(app.kit, 8, 10, 20, 70, app.kit.v.C_POPCOL);
  const std::vector<std::string> choices = {
      "0: None     - DO NOT APPLY ANY TAXES OR CHARGES",
      "1: Tax 1    - " + Described(settings.tax1_name, settings.tax1, 3, true),
      "2: Tax 2    - " + Described(settings.tax2_name, settings.tax2, 3, true),
      "3: Charge 1 - " + Described(settings.charge1_name, settings.charge1, 2, false),
      "4: Charge 2 - " + Described(settings.charge2_name, settings.charge2, 3, true)};
  for (size_t i = 0; i < choices.size(); ++i) {
    app.con.Say(9 + static_cast<int>(i), 12, choices[i]);
  }
  app.con.Say(17, 12, "> Type The Numbers Of The Taxes Or Charges To Apply");
  app.con.Say(18, 12, "> This Will Remain In Effect Until You Change It Again");
  app.con.Say(19, 12, "> Press F1 For Help");
  db::Value typed = db::Value::Char(settings.selection);
  for (;;) {
    con::GetField field;
    field.row = 15;
    field.col = 12;
    field.name = "XTC";
    field.value = &typed;
    field.picture = "@K 9999";
    std::vector<con::GetField> form = {field};
    // The flag is up only for the length of the read and down again before the key is looked at,
    // so both ways out of the loop leave it false.
    app.g.INFIELD = true;
    const int key = con::ReadForm(app.con, form).exit_key;
    app.g.INFIELD = false;
    if (key == con::keys::kEscape) break;
    if (ValidSelection(typed.text())) {
      SetSelection(settings, ui::ALLTRIM(typed.text()));
      break;
    }
    // Refused text gives way to four blanks, one for each position of the picture.
    typed = db::Value::Char(std::string(4, ' '));
  }
  ui::UNBOX(app.kit, box);
}

}  // namespace tillora::pos
