/*
 * Draws, shows and reads the full-screen item form. DrawItemForm paints the frame and labels, and
 * ShowItemForm or ReadItemForm then puts the note and the values on them. Both take their fields
 * from ItemFormFields, whose entries point into the caller's ItemCopy, so typing changes the copy
 * directly while the inventory record stays untouched. The positions in the labels, the field list
 * and the year-to-date functions belong together and must be moved together.
 */
#include "inventory/item_form.h"

#include <optional>
#include <string>
#include <utility>

#include "inventory/screen_parts.h"
#include "platform/cp437.h"
#include "screen/console/key.h"
#include "screen/console/picture.h"
#include "screen/console/text_wrap.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "shell/app.h"
#include "shell/key_helpers.h"

namespace tillora::inventory {
namespace {

using shell::App;
using Range = std::optional<std::pair<double, double>>;

// The banner centred on the form's title line.
constexpr int kNoteWidth = 76;
// Fills rows 17 to 22, the space between the TEXT rule and the bottom line.
constexpr int kNoteLines = 6;

const Range kCost{{0, 9999.99}};
const Range kQuantity{{0, 999999}};

// A template for n characters of text: Bangs(6) gives "!!!!!!".
std::string Bangs(int n) {
  return std::string(static_cast<size_t>(n), '!');
}

// Keeps the address of `value`, not its contents, so the value must stay in place for as long as
// the field is used.
con::GetField Field(const char* name, db::Value& value, int row, int col, std::string picture,
                    Range range = std::nullopt) {
  con::GetField field;
  field.row = row;
  field.col = col;
  field.name = name;
  field.value = &value;
  field.picture = std::move(picture);
  field.range = range;
  return field;
}

// The title line goes first because the location, the banner and the date are written over it. Its
// two blank gaps take the location at column 6 and the date at column 68.
void DrawFrame(App& app) {
  ui::C2(app.kit);
  app.con.Say(1, 0,
              Cp437("╒══          ══════════════════════════════════════════════════════          "
                    "══╕"));
  app.con.Say(1, 6, app.g.XLOC);
  ui::CENTER(app.kit, 1, shell::RCLIENT);
  app.con.Say(1, 68, con::ShortDate(app.clock.Today()));
  const std::string side = Cp437("│");
  for (int row = 2; row <= 22; ++row) {
    app.con.Say(row, 0, side);
    app.con.Say(row, 79, side);
  }
  // Code page 437 bytes: a down arrow at each end and 78 lower half blocks between them, 80
  // columns in all.
  app.con.Say(23, 0, "\x19" + std::string(78, '\xDC') + "\x19");
}

void DrawLabels(App& app) {
  ui::C1(app.kit);
  app.con.Say(4, 3, "Item:");
  app.con.Say(4, 38, " Code:             Class:");
  app.con.Say(5, 3,
              Cp437("────────────────────────┬──────────────────────────┬──────────────────────"));
  const std::string bar = Cp437("│");
  // Columns 27 and 54 are also where the tees of the rules at rows 5 and 16 stand.
  for (int row = 6; row <= 15; ++row) {
    app.con.Say(row, 27, bar);
    app.con.Say(row, 54, bar);
  }
  app.con.Say(
      16, 2, Cp437("─────────────────────────┴──────────────────────────┴───────────────────────"));
  static const char* const kLeft[] = {"Size......:", "Pack Qty..:",
                                      "Whols Cost:", "Adjus Cost:",
                                      "Unit Price:", "",
                                      "Supplier..:", "",
                                      "Taxable...:", "Mark (Y/N):"};
  static const char* const kMiddle[] = {
      "On Hand.....:", "Last Updated:", "Base Stock..:", "Re-Order Pt.:", "Re-Order Qty:",
      "On Order....:", "Order Date..:", "Last Recvd..:", "Qty. Recvd..:", ""};
  // Entry i goes on row 6 + i, so the empty strings hold places. The one after "Supplier..:" keeps
  // row 13 free for the supplier, which is entered on a line of its own from column 3.
  for (int i = 0; i < 10; ++i) {
    app.con.Say(6 + i, 3, kLeft[i]);
    app.con.Say(6 + i, 30, kMiddle[i]);
  }
  // Sold labels on rows 6, 8, 10 and 12, each with its price mark one row below, as ItemFormFields
  // places the slots.
  for (int row = 6; row <= 12; row += 2) {
    app.con.Say(row, 57, "# Sold:");
    app.con.Say(row + 1, 66, "@");
  }
  app.con.Say(14, 57, "Total:");
  app.con.Say(15, 57, "Gross:");
  ui::C2(app.kit);
  ui::CENTER(app.kit, 16, " TEXT ");
  ui::C1(app.kit);
}

// Every field in the entry colour's unselected pair, as a form shows it.
void ShowFields(App& app, const std::vector<con::GetField>& fields) {
  // Gives the caller its colour back on return, since CGET changes it.
  KeptColour kept(app.con);
  ui::CGET(app.kit);
  for (const con::GetField& f : fields) {
    app.con.Say(f.row, f.col, con::FormatField(*f.value, con::ParsePicture(f.picture)),
                app.con.colour().unselected());
  }
}

// Writes `text` in the attribute the form gives its fields.
void SayAsField(App& app, int row, int col, const std::string& text) {
  KeptColour kept(app.con);
  ui::CGET(app.kit);
  app.con.Say(row, col, text, app.con.colour().unselected());
}

}  // namespace

// Leaves the C1 colour set, because DrawLabels ends with it. No values are drawn here.
void DrawItemForm(App& app) {
  ui::C1(app.kit);
  app.con.ClearScreen();
  DrawFrame(app);
  DrawLabels(app);
}

// The order matters beyond the screen: ReadItemForm goes back to a field by its number in this
// list. XPKG and XONHAND are given no range, unlike the other numbers.
std::vector<con::GetField> ItemFormFields(ItemCopy& c, bool adding) {
  std::vector<con::GetField> fields = {
      Field("XPROD", c.XPROD, 4, 8, Bangs(30)),
      Field("XPLU", c.XPLU, 4, 44, Bangs(10)),
      Field("XCLASS", c.XCLASS, 4, 63, Bangs(13)),
      Field("XSIZE", c.XSIZE, 6, 15, Bangs(6)),
      Field("XPKG", c.XPKG, 7, 17, "9999"),
      Field("XUNITCOST", c.XUNITCOST, 8, 14, "9999.99", kCost),
      Field("XADJCOST", c.XADJCOST, 9, 14, "9999.99", kCost),
      Field("XUNITPRICE", c.XUNITPRICE, 10, 14, "9999.99", kCost),
      Field("XSUPPLIER", c.XSUPPLIER, 13, 3, Bangs(22)),
      Field("XTAXABLE", c.XTAXABLE, 14, 15, "Y"),
      Field("XPRTFLAG", c.XPRTFLAG, 15, 15, "Y"),
      Field("XONHAND", c.XONHAND, 6, 46, "999999"),
      Field("XLASTUPD", c.XLASTUPD, 7, 44, ""),
      Field("XBASTOCK", c.XBASTOCK, 8, 46, "999999", kQuantity),
      Field("XROP", c.XROP, 9, 46, "999999", kQuantity),
      Field("XROQ", c.XROQ, 10, 46, "999999", kQuantity),
      Field("XONORDER", c.XONORDER, 11, 46, "999999", kQuantity),
      Field("XORDATE", c.XORDATE, 12, 44, ""),
      Field("XLASTSHIP", c.XLASTSHIP, 13, 44, ""),
      Field("XRECVD", c.XRECVD, 14, 46, "999999", kQuantity),
  };
  static const char* const kSold[] = {"XYTD1", "XYTD2", "XYTD3", "XYTD4"};
  static const char* const kPrice[] = {"XPRICE1", "XPRICE2", "XPRICE3", "XPRICE4"};
  // Slot i takes two rows: for i = 2, XYTD3 is on row 10 and XPRICE3 on row 11.
  for (int i = 0; i < 4; ++i) {
    fields.push_back(Field(kSold[i], c.XYTD[i], 6 + 2 * i, 68, "999999", kQuantity));
    fields.push_back(Field(kPrice[i], c.XPRICE[i], 7 + 2 * i, 67, "9999.99", kCost));
  }
  // Placed at the end so that the numbers of the fields before them are the same with and without
  // `adding`.
  if (!adding) {
    fields.push_back(Field("XYTDTOTAL", c.XYTDTOTAL, 14, 67, "9999999", {{0, 9999999}}));
    fields.push_back(Field("XYTDGROSS", c.XYTDGROSS, 15, 64, "9999999.99", {{0, 9999999.99}}));
  }
  return fields;
}

void ShowItemNotes(App& app, const std::string& notes) {
  KeptColour kept(app.con);
  ui::C1(app.kit);
  // Clearing first removes what a longer note left behind; an empty note leaves the area blank.
  // Lines after the sixth are not shown.
  app.con.Clear(17, 1, 22, 78);
  std::vector<std::string> lines = con::WrapText(notes, kNoteWidth);
  for (int i = 0; i < kNoteLines && i < static_cast<int>(lines.size()); ++i) {
    app.con.Say(17 + i, 2, lines[i]);
  }
}

// The note comes from the record, not from the copy's XNOTES, because its editor writes straight
// to the record.
void ShowItemForm(App& app, const db::WorkArea& inv, ItemCopy& copy, bool adding) {
  ShowItemNotes(app, inv.Get("NOTES").text());
  ShowFields(app, ItemFormFields(copy, adding));
}

int ReadItemForm(App& app, const db::WorkArea& inv, ItemCopy& copy, bool adding) {
  // Counted from 1: twenty fields stand before XYTD1, so a field added or removed ahead of it
  // changes this number.
  constexpr int kFirstSlot = 21;  // XYTD1, where a too large gross is corrected
  HotKeyBinding f10(app.con, con::keys::kF10,
                    [&app](const con::HotKeyContext&) { shell::RDEXIT2(app); });
  ShowKeyLine(app, "F1Help   F10Exit", {{20, '\x18'}, {23, '\x19'}});
  ShowItemNotes(app, inv.Get("NOTES").text());
  // Must be taken before the first read, as the fields write into `copy` while the user types.
  const ItemCopy before = copy;
  FieldBell bell(app.con);
  KeptColour kept(app.con);
  ui::CGET(app.kit);
  ui::CURSON(app.kit);
  app.g.INFIELD = true;
  std::vector<con::GetField> fields = ItemFormFields(copy, adding);
  int exit_key = con::ReadForm(app.con, fields).exit_key;
  // Escape skips the test because its entries are thrown away anyway. Otherwise the form is read
  // again from the first slot until the gross fits: 2,000 sold at 9,000.00 make 18,000,000, which
  // is over the limit of 9,999,999.99.
  while (exit_key != con::keys::kEscape && !Fits(YearToDateOf(copy))) {
    ShowGrossTooLarge(app);
    exit_key = con::ReadForm(app.con, fields, kFirstSlot).exit_key;
  }
  if (exit_key == con::keys::kEscape) {
    copy = before;
    // The fields still point into `copy`, so this replaces the abandoned entries on the screen
    // with the restored values.
    ShowFields(app, fields);
  }
  app.g.INFIELD = false;
  ui::CURSOFF(app.kit);
  ui::C1(app.kit);
  app.con.Clear(24, 0, 24, 79);
  return exit_key;
}

// The widths match the templates of XYTDTOTAL and XYTDGROSS, and both numbers end at column 73.
void ShowYearToDate(App& app, const YearToDate& ytd) {
  SayAsField(app, 14, 67, db::FormatNumber(ytd.total, 7, 0));
  SayAsField(app, 15, 64, db::FormatNumber(ytd.gross, 10, 2));
}

void BlankYearToDate(App& app) {
  // From column 65 to the total's last column, 73, so that no digit of it stays.
  SayAsField(app, 14, 65, std::string(9, ' '));
  // Ten characters, as wide as the gross, with the point at column 71 where a number with two
  // decimals has it.
  SayAsField(app, 15, 64, "       .  ");
}

// Writes over the place of the XPRTFLAG field without reading the form.
void ShowMark(App& app, bool mark) {
  SayAsField(app, 15, 15, mark ? "Y" : "N");
}

// The limit in the text is the upper end of the XYTDGROSS range in ItemFormFields; change them
// together.
void ShowGrossTooLarge(App& app) {
  ui::MSG(app.kit, {"The Sales At These Prices Give A", "Year-To-Date Gross Too Large To Store",
                    "(At Most 9999999.99)", " ", "Please Check The # Sold And @ Prices"});
}

}  // namespace tillora::inventory
