/*
 * Lets the user choose the kind of printer output and edit the location's sale settings on a
 * full-screen form. SETUP finds the location's record, RunSetup stores the output type and opens
 * the form, and EditSettings writes back the fields that changed. SETUP then opens the table a
 * second time and replaces the caller's settings with what the record holds. SetupFields drives
 * the entry, while DrawSetupForm places the labels separately, so the positions in the two must be
 * kept in step.
 */
#include "pos/setup.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/put_fields.h"
#include "data/table_scope.h"
#include "inventory/screen_parts.h"
#include "platform/cp437.h"
#include "pos/pos_state.h"
#include "screen/console/entry_form.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/menu_v.h"
#include "screen/message.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/key_helpers.h"

namespace tillora::pos {
namespace {

using db::Value;
using shell::App;
using Range = std::optional<std::pair<double, double>>;

// One field of the set-up form: the record's field, the working copy's name
// (for help), where it is entered and how.
struct SetupField {
  // DBF field names hold at most ten characters, hence shortened ones such as CHARGE1NAM.
  const char* field;
  const char* name;
  int row, col;
  const char* picture;
  // Lowest and highest value for the entry, or nullopt when the field sets no limits.
  Range range;
};

// A rate or charge below 0 would charge nothing, unnoticed.
const Range kRates{{0, 99.999}};
// For charge 1, which is an amount of money; charge 2 is a percentage and takes kRates.
const Range kAmounts{{0, 9999.99}};

// In the order they are entered.
const std::vector<SetupField>& SetupFields() {
  // Each row and column follows from a label in DrawSetupForm: "Tax 1 Percent:" is 14 characters
  // from column 3, so it ends in column 16 and TAX1 is entered at 17. The order here is also the
  // order of entry.
  static const std::vector<SetupField> kFields = {
      {"TAX1NAME", "XTAX1NAME", 3, 17, "", std::nullopt},
      {"TAX1", "XTAX1", 4, 17, "99.999", kRates},
      {"TAX2NAME", "XTAX2NAME", 5, 17, "", std::nullopt},
      {"TAX2", "XTAX2", 6, 17, "99.999", kRates},
      {"CHARGE1NAM", "XCHARGE1NA", 3, 57, "", std::nullopt},
      {"CHARGE1", "XCHARGE1", 4, 57, "9999.99", kAmounts},
      {"CHARGE2NAM", "XCHARGE2NA", 5, 57, "", std::nullopt},
      {"CHARGE2", "XCHARGE2", 6, 57, "99.999", kRates},
      {"OPTIONAL", "XOPTIONAL", 8, 30, "Y", std::nullopt},
      {"INVOICE", "XINVOICE", 8, 57, "9999999999", std::nullopt},
      {"LOCLINE1", "XLOCLINE1", 11, 5, "", std::nullopt},
      {"LOCLINE2", "XLOCLINE2", 12, 5, "", std::nullopt},
      {"LOCLINE3", "XLOCLINE3", 13, 5, "", std::nullopt},
      {"LOCLINE4", "XLOCLINE4", 14, 5, "", std::nullopt},
      {"LOCLINE5", "XLOCLINE5", 15, 5, "", std::nullopt},
      {"LOCMSG", "XLOCMSG", 18, 5, "", std::nullopt},
      {"STARTLINE", "XSTARTLINE", 20, 24, "99", Range{{0, 6}}},
      {"LOCLINEPOS", "XLOCLINEPO", 21, 25, "Y", std::nullopt},
      {"COPIES", "XCOPIES", 22, 25, "9", Range{{1, 9}}},
      {"EXITOT", "XEXITOT", 20, 68, "Y", std::nullopt},
      {"PE", "PAGE_EJECT", 21, 68, "Y", std::nullopt},
      {"CDATA", "XCDATA", 22, 68, "Y", std::nullopt},
  };
  return kFields;
}

void DrawSetupForm(App& app) {
  ui::C1(app.kit);
  app.con.ClearScreen();
  ui::C2(app.kit);
  // 11 + 68 + 1 characters fill the 80 columns. The repeated byte is given as its code page 437
  // value (0xCD is ═), because std::string repeats one char, not a UTF-8 sequence.
  std::string title = Cp437("╒═══       ") + std::string(68, '\xCD') + Cp437("╕");
  app.con.Say(1, 0, title);
  // Written after the bar, into the gap left in it; the other way round the bar would cover the
  // name.
  app.con.Say(1, 6, app.g.XLOC);
  ui::CENTER(app.kit, 1, " TILLORA+ SETUP ");
  const std::string side = Cp437("│");
  for (int row = 2; row <= 22; ++row) {
    app.con.Say(row, 0, side);
    app.con.Say(row, 79, side);
  }
  app.con.Say(23, 0, Cp437("╘") + std::string(78, '\xCD') + Cp437("╛"));
  ui::C1(app.kit);
  // Columns 1 to 78 only, so the side bars in 0 and 79 stay whole.
  for (int row : {7, 9, 16, 19}) app.con.Say(row, 1, std::string(78, '\xC4'));
  const std::pair<int, const char*> left[] = {{3, "Tax 1 Name   :"},
                                              {4, "Tax 1 Percent:"},
                                              {5, "Tax 2 Name   :"},
                                              {6, "Tax 2 Percent:"},
                                              {8, "Taxes & Charges Optional? :"},
                                              {10, "Invoice Header (Up to 5 lines): "},
                                              {11, "1:"},
                                              {12, "2:"},
                                              {13, "3:"},
                                              {14, "4:"},
                                              {15, "5:"},
                                              {17, "Invoice Footer (1 line): "},
                                              {18, "1:"},
                                              {20, "Top Margin (0-6)....:"},
                                              {21, "Center Header?......: "},
                                              {22, "Invoice Copies (1-9): "}};
  for (const auto& [row, label] : left) app.con.Say(row, 3, label);
  const std::pair<int, const char*> right[] = {{3, "Charge 1 Name   :"},
                                               {4, "Charge 1 Amount :"},
                                               {5, "Charge 2 Name   :"},
                                               {6, "Charge 2 Percent:"},
                                               {8, "Start At Inv. # :"},
                                               {20, "Print Daily Gross On Exit?: "},
                                               {21, "Eject Page After Printing?: "},
                                               {22, "Use Client Database?......: "}};
  for (const auto& [row, label] : right) app.con.Say(row, 40, label);
  // 0x18 and 0x19 are the up and down arrows of code page 437.
  inventory::ShowKeyLine(app, "F1Help   F10Exit", {{20, '\x18'}, {23, '\x19'}});
}

// The set-up form over the current record of `tilloc`: the fields changed,
// stored there. Nothing is stored after Escape.
Status EditSettings(App& app, db::WorkArea& tilloc) {
  const std::vector<SetupField>& fields = SetupFields();
  std::vector<Value> before, values;
  for (const SetupField& f : fields) before.push_back(tilloc.Get(f.field));
  // The form edits `values`, and `before` keeps what the record held for the comparison at the
  // end. Both run parallel to `fields`, so one index serves all three.
  values = before;
  std::vector<con::GetField> form;
  for (size_t i = 0; i < fields.size(); ++i) {
    con::GetField field;
    field.row = fields[i].row;
    field.col = fields[i].col;
    field.name = fields[i].name;
    // The form writes through this pointer, so `values` must not grow or be replaced until the
    // form has been read.
    field.value = &values[i];
    field.picture = fields[i].picture;
    field.range = fields[i].range;
    form.push_back(field);
  }
  int key;
  {
    inventory::HotKeyBinding done(app.con, con::keys::kF10,
                                  [&app](const con::HotKeyContext&) { shell::RDEXIT2(app); });
    inventory::KeptColour kept(app.con);
    ui::CGET(app.kit);
    // A reference to the console's own setting, which outlives this form; the old value is
    // therefore put back after the read.
    bool& confirm = app.con.settings().confirm;
    const bool kept_confirm = confirm;
    confirm = true;
    app.g.INFIELD = true;
    key = con::ReadForm(app.con, form).exit_key;
    app.g.INFIELD = false;
    confirm = kept_confirm;
  }
  // Leaves before the comparison, so whatever was typed into `values` is dropped.
  if (key == con::keys::kEscape) return Status::OK();
  std::vector<data::FieldWrite> changed;
  for (size_t i = 0; i < fields.size(); ++i) {
    // Only differences are written: changing COPIES from 1 to 2 and nothing else gives a single
    // write.
    if (!(values[i] == before[i])) changed.push_back({fields[i].field, values[i]});
  }
  return data::PutFields(tilloc, changed);
}

// The set-up on the location's record, the current one of `tilloc`.
Status RunSetup(App& app, db::WorkArea& tilloc, PosSettings& settings) {
  // The position in the menu is itself the stored type, so the order of the entries must match the
  // print type constants; the audit trail is third and is type 3. With 0 nothing is stored and the
  // form is not opened.
  const int type =
      ui::MENU_V(app.kit, Cp437("┤ SELECT TYPE OF PRINTER OUTPUT ├"),
                 {"        80 Column Invoices       ", "       40 Column Sales Slip      ",
                  "       Audit Trail Of Sales      ", "              None               "});
  if (type == 0) return Status::OK();
  // Stored before the form opens, so the new type stays even when the form is then left with
  // Escape.
  TILLORA_RETURN_IF_ERROR(tilloc.Put("PRTYPE", Value::Number(type, 1, 0)));
  settings.print_type = type;
  const std::string screen = app.con.screen().SaveRegion(0, 0, 24, 79);
  DrawSetupForm(app);
  Status edited = EditSettings(app, tilloc);
  // Runs whether or not the edit succeeded; its status is held until the screen is back.
  app.con.screen().RestoreRegion(0, 0, 24, 79, screen);
  return edited;
}

}  // namespace

void ShowLocationMissing(App& app) {
  ui::MSG(app.kit, {"Data File Error - " + app.g.XLOC + " Not Found", "In TILLOC.DBF"});
}

void SETUP(App& app, PosSettings& settings) {
  con::Console::RoutineScope scope(app.con, "SETUP");
  Status s;
  {
    data::TableScope tilloc(app.db.Select(kLocationArea));
    // Three outcomes: a failure goes into `s` and is shown at the end, a missing record is
    // reported at once and leaves `s` OK, and a found one is edited.
    Result<bool> found = UseLocationRecord(*tilloc, app.g.XLOC);
    if (!found.ok()) {
      s = found.status();
    } else if (!*found) {
      ShowLocationMissing(app);
    } else {
      s = RunSetup(app, *tilloc, settings);
    }
    s = tilloc.Finish(s);
  }
  // The settings as the record holds them now, written to disk and read back.
  if (s.ok()) {
    // Also reached after Escape or a missing record, since both leave `s` OK. When the record is
    // missing this second search finds nothing either, and the caller's settings stay as they were
    // without another message.
    data::TableScope tilloc(app.db.Select(kLocationArea));
    Result<bool> found = UseLocationRecord(*tilloc, app.g.XLOC);
    if (found.ok() && *found) settings = ReadPosSettings(*tilloc);
    s = tilloc.Finish(found.ok() ? Status::OK() : found.status());
  }
  if (!s.ok()) shell::ShowFailure(app, s);
}

}  // namespace tillora::pos
