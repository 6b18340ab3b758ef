#include <algorithm>

#include "data/layouts.h"
#include "data/mkdbf.h"
#include "platform/cp437.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/one_read.h"
#include "screen/question.h"
#include "screen/text_utils.h"
#include "screen/video.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/location_pick.h"
#include "shell/locations.h"
#include "shell/sort_order.h"
#include "shell/text.h"

namespace tillora::shell {
namespace {

using db::Value;

constexpr int kArea = 1;

// The codes already in use, in a double-line box at the right edge.
void ShowUsedCodes(App& app, const std::vector<std::string>& codes) {
  int n = static_cast<int>(codes.size());
  ui::BXX(app.con, 5, 68, std::min(n + 9, 24), 74, app.con.standard(), 0, 0, Cp437("╔═╗║╝═╚║ "));
  std::string colour = ui::FullColourText(app.con.colour());
  ui::C3(app.kit);
  app.con.Say(6, 69, "Used");
  app.con.Say(7, 69, "Codes");
  app.con.SetColour(colour);
  for (int i = 0; i < n && 9 + i <= 23; ++i) app.con.Say(9 + i, 70, codes[i]);
}

Result<std::vector<std::string>> ListedCodes(App& app) {
  db::WorkArea& area = app.db.Select(kArea);
  TILLORA_RETURN_IF_ERROR(area.Use(data::kLocationListFile));
  std::vector<std::string> codes;
  Status s = area.ForEach(nullptr, [&](db::WorkArea& a) {
    codes.push_back(a.Get("LOC").text());
    return Status::OK();
  });
  Status closed = area.Close();
  if (!s.ok()) return s;
  if (!closed.ok()) return closed;
  return codes;
}

// Appends the record of the new location (only its code).
Status AddLocationRecord(App& app, const std::string& code) {
  db::WorkArea& area = app.db.Select(kArea);
  TILLORA_RETURN_IF_ERROR(area.Use(data::kLocationListFile));
  Status s = area.AppendBlank();
  if (s.ok()) s = area.Put("LOC", Value::Char(code));
  Status closed = area.Close();
  return s.ok() ? closed : s;
}

// Removes the new location's record again (it is the last one).
Status DropLastLocation(App& app) {
  db::WorkArea& area = app.db.Select(kArea);
  TILLORA_RETURN_IF_ERROR(area.Use(data::kLocationListFile));
  Status s = area.GoBottom();
  if (s.ok()) s = area.Delete();
  if (s.ok()) s = area.Pack();
  Status closed = area.Close();
  return s.ok() ? closed : s;
}

bool WantsCopy(App& app, const std::string& code) {
  std::string box = ui::MAKEBOX(app.kit, 6, 2, 12, 77, app.kit.v.C_POPCOL, 3);
  const std::string lines[] = {
      "If " + code + " it will be carrying the same product line as a location you",
      "have already set up you do not have to type all the inventory data",
      "again. It can be copied to the new location files. The data copied",
      "includes product name, code, class, size, wholesale cost,",
      "unit price, product notes and sales projections."};
  for (int i = 0; i < 5; ++i) app.con.Say(7 + i, 4, lines[i]);
  bool yes =
      ui::MSG_YN(app.kit, "  Do You Want To Copy The Product Line From Another Location ?", 15, 8);
  ui::UNBOX(app.kit, box);
  return yes;
}

// The fields a copied product line starts afresh in: stock, dates, this and
// last year's sales, the price slots and the weeks. The product data stay.
std::vector<std::string> FieldsResetOnCopy() {
  std::vector<std::string> names = {"RECVD",    "ONHAND",   "ONORDER",  "BKORDER",
                                    "LASTUPD",  "ORDATE",   "LASTSHIP", "BKRECV",
                                    "YTDTOTAL", "YTDGROSS", "PRTFLAG"};
  static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  for (const char* m : kMonths) {
    names.push_back(std::string(m) + "ACT");
    names.push_back(std::string(m) + "LST");
  }
  for (int i = 1; i <= 4; ++i) {
    names.push_back("YTD" + std::to_string(i));
    names.push_back("PRICE" + std::to_string(i));
  }
  for (int w = 1; w <= 53; ++w) names.push_back("WK" + std::to_string(w));
  return names;
}

// Every record of the source inventory, appended to the new one with the
// fields above reset.
Status CopyProductLine(App& app, const std::string& source, const std::string& target) {
  db::WorkArea& area = app.db.Select(kArea);
  TILLORA_RETURN_IF_ERROR(area.Use(target + "INV"));
  std::vector<int> reset;
  for (const std::string& name : FieldsResetOnCopy()) {
    if (int pos = area.FieldPos(name)) reset.push_back(pos);
  }
  Status s = area.AppendFrom(source + "INV.DBF");
  if (s.ok()) {
    s = area.ForEach(nullptr, [&](db::WorkArea& a) {
      for (int pos : reset)
        TILLORA_RETURN_IF_ERROR(a.Put(pos, Value::BlankOf(a.layout()[pos - 1])));
      return Status::OK();
    });
  }
  Status closed = area.Close();
  return s.ok() ? closed : s;
}

}  // namespace

void NEWLOC(App& app) {
  con::Console::RoutineScope scope(app.con, "NEWLOC");
  Globals& g = app.g;
  auto codes = ListedCodes(app);
  if (!codes.ok()) return ShowFailure(app, codes.status());
  uint32_t n = static_cast<uint32_t>(codes->size());
  if (n > 0) ShowUsedCodes(app, *codes);

  Value aloc = Value::Char("   ");
  // The list is the current table while the code is typed (what F3 finds there).
  Status listed = app.db.Select(kArea).Use(data::kLocationListFile);
  if (!listed.ok()) return ShowFailure(app, listed);
  app.con.settings().confirm = true;
  ui::ONE_READ(app.kit, {{"New Location Code (F1 For Help)", "aloc", &aloc, "!!!", false}});
  app.con.settings().confirm = false;
  listed = app.db.Select(kArea).Close();
  if (!listed.ok()) return ShowFailure(app, listed);
  ui::CURSOFF(app.kit);
  app.con.Clear(0, 0, 0, 79);
  std::string code = ui::ADDSPACE(aloc.text(), 3);
  // Fewer than three characters before the trailing blanks (or Escape): nothing.
  size_t last = code.find_last_not_of(' ');
  if (app.con.LastKey() == con::keys::kEscape || last == std::string::npos || last < 2) return;
  if (!ValidLocationCode(code)) {
    ui::MSG(app.kit, 10, {"Invalid Location Code"});
    return;
  }
  if (std::find(codes->begin(), codes->end(), code) != codes->end()) {
    ui::BEEP(app.kit, 1);
    ui::MSG(app.kit, {code + " ALREADY EXISTS"});
    return;
  }
  if (!ui::MSG_YN(app.kit, "  The New Location Code Is " + code + " - Is This Correct ?")) return;

  Status s = AddLocationRecord(app, code);
  if (s.ok()) s = data::MKDBF(app.db, "INV", code + "INV");
  if (!s.ok()) return ShowFailure(app, s);
  app.con.Clear(4, 0, 20, 79);

  if (n > 0 && WantsCopy(app, code)) {
    auto source = PickLocation(
        app, {18,
              26,
              " COPY FROM LOCATION",
              {" To Select The", " Source Location", " Move The Highlight", " With The UP And",
               " DOWN ARROW Keys", " Then Press ENTER", " Or ESCAPE To Quit"},
              "",
              static_cast<int>(n)});
    if (!source.ok()) return ShowFailure(app, source.status());
    if (source->empty() || !ValidLocationCode(*source) || !app.fs.Exists(*source + "INV.DBF")) {
      ui::MSG(app.kit, {"Invalid File Selection", " ", "New Location Setup", "Was Abandoned"});
      s = DropLastLocation(app);
      if (!s.ok()) ShowFailure(app, s);
      return;
    }
    if (!RunUnderWaitBox(
            app, " Creating New Location", [&] { return CopyProductLine(app, *source, code); },
            "The Product Line Could Not Be Copied")) {
      return;
    }
  }

  SortOrder order = CurrentSortOrder(app);
  g.XLOC = code;
  g.LISTFL = code + "INV";
  SetIndexNames(app, order);
  g.STARTUP = false;  // the sort order is set up: " Sort " asks from now on
  RE_INDEX(app);
  ui::MSG(app.kit, {g.XLOC + " Is Now The Active Location"});
}

}  // namespace tillora::shell
