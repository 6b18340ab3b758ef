/*
 * Draws the client block of the sale form and reads its ten values from the keyboard. kFields
 * drives both: it gives ShowClient and EnterClient their places and widths, so a field is moved or
 * resized there, with the label text and BlankClient kept in step. EnterClient edits copies and
 * then takes one of four ways out: a client picked with F3, Escape, a search by name, or the typed
 * values as they are.
 */
#include "pos/customer.h"

#include <string>
#include <vector>

#include "inventory/screen_parts.h"
#include "screen/console/entry_form.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/text_utils.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/help.h"
#include "shell/key_helpers.h"

namespace tillora::pos {
namespace {

using db::Value;
using shell::App;

// One client field: its working value, where it stands and its picture.
struct ClientField {
  const char* name;
  std::string ClientValues::*value;
  int row, col, width;
  bool all_upper;  // else only the first letter
};

// In the order they are entered.
const ClientField kFields[] = {
    {"XFNAME", &ClientValues::fname, 3, 9, 9, false},
    {"XLNAME", &ClientValues::lname, 3, 24, 16, false},
    {"XCOMPANY", &ClientValues::company, 3, 49, 30, false},
    {"XADDR", &ClientValues::addr, 4, 9, 30, false},
    {"XCITY", &ClientValues::city, 4, 49, 15, false},
    {"XPROV", &ClientValues::prov, 5, 9, 4, true},
    {"XPCODE", &ClientValues::pcode, 5, 24, 10, true},
    {"XCO", &ClientValues::co, 5, 49, 8, true},
    {"XPHONE", &ClientValues::phone, 6, 9, 13, false},
    {"XUDF", &ClientValues::udf, 6, 49, 28, false},
};

std::string PictureOf(const ClientField& f) {
  if (f.value == &ClientValues::phone) return "(999)999-9999";
  if (f.all_upper) return "@!";
  // The first letter is raised and the rest taken as typed: width 9 gives "!" and eight X.
  return "!" + std::string(static_cast<size_t>(f.width - 1), 'X');
}

bool Blank(const std::string& text) {
  return ui::ALLTRIM(text).empty();
}

// Runs the automatic search: a stored client with the sale's last and first
// name, loaded when found.
Status SearchClient(App& app, Sale& sale, db::WorkArea& clients) {
  // Disarmed before the checks, so a closed or empty table, a failure or no match uses up the
  // search as well.
  sale.search_armed = false;
  if (!clients.IsOpen() || clients.RecCount() == 0) return Status::OK();
  Result<bool> found = FindClient(clients, sale.client);
  if (!found.ok()) return found.status();
  if (*found) {
    // Replaces the whole client, so a phone, state, zip or country typed before the search gives
    // way to the stored one.
    sale.client = ClientOf(clients);
    ShowClient(app, sale.client, true);
  }
  return Status::OK();
}

}  // namespace

Status OpenClients(db::WorkArea& clients) {
  return clients.Use(kClientTable, {std::string(kClientIndex)});
}

void DrawClientLabels(App& app) {
  app.con.Say(3, 1, " First.:          Last:                 Company:");
  app.con.Say(4, 1, " Street:                                City...:");
  app.con.Say(5, 1, " State.:          Zip.:                 Country:");
  app.con.Say(6, 1, " Phone.:                                UDF....:");
}

void ShowClient(App& app, const ClientValues& client, bool highlighted) {
  const uint8_t attr = highlighted ? app.con.enhanced() : app.con.standard();
  for (const ClientField& f : kFields) {
    app.con.Say(f.row, f.col, ui::ADDSPACE(client.*f.value, f.width), attr);
  }
}

void ClearClient(App& app, Sale& sale) {
  sale.client = BlankClient();
  ShowClient(app, sale.client);
}

Status EnterClient(App& app, Sale& sale, db::WorkArea& clients) {
  con::Console::RoutineScope scope(app.con, "CUSTOMER");
  inventory::ShowKeyLine(app, "F1Help   F3Find Client   F10Exit", {{36, '\x18'}, {38, '\x19'}});
  std::vector<Value> values;
  values.reserve(std::size(kFields));
  for (const ClientField& f : kFields) {
    values.push_back(Value::Char(ui::ADDSPACE(sale.client.*f.value, f.width)));
  }
  std::vector<con::GetField> form;
  for (size_t i = 0; i < std::size(kFields); ++i) {
    con::GetField field;
    field.row = kFields[i].row;
    field.col = kFields[i].col;
    field.name = kFields[i].name;
    // Points into values, which the loop above has filled completely and which must not grow while
    // the form is in use, or these pointers dangle.
    field.value = &values[i];
    field.picture = PictureOf(kFields[i]);
    form.push_back(field);
  }
  con::ReadResult read;
  {
    inventory::HotKeyBinding pick(
        app.con, con::keys::kF3, [&app, &clients](const con::HotKeyContext&) {
          // The look-up closes an empty table; it is opened again for the
          // next look-up.
          Status opened = clients.IsOpen() ? Status::OK() : OpenClients(clients);
          if (!opened.ok()) return shell::ShowFailure(app, opened);
          shell::LKUP2(app);
        });
    inventory::HotKeyBinding done(app.con, con::keys::kF10,
                                  [&app](const con::HotKeyContext&) { shell::RDEXIT2(app); });
    inventory::KeptColour kept(app.con);
    ui::CGET(app.kit);
    bool& confirm = app.con.settings().confirm;
    // Put back by hand after the reading, so a return added in between would leave confirm on.
    const bool before = confirm;
    confirm = true;
    app.g.INFIELD = true;
    // Cleared first, so that finding it set after the reading means a client was picked during
    // this one.
    app.g.QUICKLOOKU = false;
    read = con::ReadForm(app.con, form);
    app.g.INFIELD = false;
    confirm = before;
  }
  // Tested before the exit key: a pick wins however the form ended, and what was typed is dropped.
  if (app.g.QUICKLOOKU) {
    // LKUP2 left the client table (in area 1, where it looks) on the client
    // picked.
    app.g.QUICKLOOKU = false;
    sale.client = ClientOf(clients);
    ShowClient(app, sale.client, true);
    return Status::OK();
  }
  if (read.exit_key == con::keys::kEscape) {
    // The sale was not touched, but the screen can still hold typed text, so the old values are
    // drawn over it.
    ShowClient(app, sale.client);
    return Status::OK();
  }
  for (size_t i = 0; i < std::size(kFields); ++i) {
    sale.client.*kFields[i].value = ui::ADDSPACE(values[i].text(), kFields[i].width);
  }
  const ClientValues& c = sale.client;
  // An entry that fails this test leaves the search as it was for a later one; phone, state, zip
  // and UDF play no part in it.
  if (!Blank(c.lname) && sale.search_armed && Blank(c.company) && Blank(c.city) && Blank(c.addr)) {
    return SearchClient(app, sale, clients);
  }
  return Status::OK();
}

}  // namespace tillora::pos
