/*
 * Asks the questions that shape an export and then writes the current inventory to a text file.
 * EXPORT gathers the file name, the figures and the layout in turn, and returns at the first one
 * cancelled; the writing comes last, so no answer has to be undone. AskFileType is reached only
 * when the user declines a first line of field names. The inventory is opened before the later
 * questions, so a table that cannot be opened is reported before they are asked.
 */
#include "utilities/export.h"

#include <optional>

#include "data/table_scope.h"
#include "inventory/open_inventory.h"
#include "platform/cp437.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/menu_v.h"
#include "screen/question.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/menus.h"
#include "utilities/export_file.h"
#include "utilities/output_name.h"
#include "utilities/work_screen.h"

namespace tillora::utilities {
namespace {

// The inventory's work area while it is exported.
constexpr int kInventoryArea = 1;

// A yes/no question returns a plain bool that cannot stand for a cancel, so callers test this
// directly after the question, before another key is read.
bool Escaped(shell::App& app) {
  return app.con.LastKey() == con::keys::kEscape;
}

// Comma-delimited or fixed width, after the box that explains them; nothing
// on Escape or " Quit ".
std::optional<ExportLayout> AskFileType(shell::App& app) {
  std::string box = ui::MAKEBOX(app.kit, 13, 5, 20, 75, app.kit.v.C_POPCOL, 3);
  app.con.Say(14, 7, "> Comma Delimited - Most common format. Makes a text file where");
  app.con.Say(15, 7, "fields can vary in length and are separated by commas.");
  app.con.Say(17, 7, "> System Data Format - Makes a file with fixed-length records.");
  app.con.Say(18, 7, "Character fields have trailing blanks and numeric fields have");
  app.con.Say(19, 7, "leading blanks. Commonly refered to as type SDF files.");
  int choice =
      ui::MENU_V(app.kit, Cp437("┤ FILE TYPE ├"),
                 {" Comma Delimited File ", " System Data Format   ", " Quit                 "});
  ui::UNBOX(app.kit, box);
  if (choice == 1) return ExportLayout::kCommaDelimited;
  if (choice == 2) return ExportLayout::kFixedWidth;
  // Both " Quit " and leaving the menu end up here, and EXPORT then stops without writing.
  return std::nullopt;
}

}  // namespace

void EXPORT(shell::App& app) {
  con::Console::RoutineScope scope(app.con, "EXPORT");
  ClearWorkArea(app);
  std::string name = ReadOutputName(app, "EXFL", "INVENTRY", ".DTA");
  if (name.empty()) return;
  const std::string exfl = name + ".DTA";
  if (app.fs.Exists(exfl)) {
    ui::BEEP(app.kit, 1);
    if (!ui::MSG_YN(app.kit, "  Overwrite Existing " + exfl + " ?")) return;
  }

  data::TableScope inv(app.db.Select(kInventoryArea));
  Status s = inventory::OpenInventory(app.g, *inv);
  if (!s.ok()) return shell::ShowFailure(app, s, "The Inventory Could Not Be Opened");
  bool weekly =
      ui::MSG_YN(app.kit, "  Export Weekly Or Monthly Sales Figures ?", " Weekly ", " Monthly ");
  if (Escaped(app)) return;
  const ExportFigures figures = weekly ? ExportFigures::kWeekly : ExportFigures::kMonthly;
  shell::EndPrintToFile(app);
  bool named = ui::MSG_YN(app.kit, "  Use First Line For Field Names ?");
  if (Escaped(app)) return;
  // Set beforehand for a yes to field names; a no replaces it with the answer of AskFileType,
  // which may be empty.
  std::optional<ExportLayout> layout = ExportLayout::kNamedColumns;
  if (!named) layout = AskFileType(app);
  if (!layout) return;

  const int year = app.clock.Today().year();
  shell::RunUnderWaitBox(
      app, " Writing To File " + exfl,
      [&] { return inv.Finish(WriteExport(*inv, exfl, figures, *layout, year)); },
      "The Export File Was Not Written");
}

}  // namespace tillora::utilities
