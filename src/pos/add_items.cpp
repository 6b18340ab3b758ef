/*
 * Adds lines to the sale on screen, either from stock by product code or typed in freehand. Both
 * ways refuse a full sale first, read a form inside a pop-up box, close the box and hand a
 * SaleLine to AddLine, which checks the total, stores the formatted line and redraws the item
 * area. Form fields point at local values, so the answers are read from those values once the form
 * ends. Stock items repeat until the user leaves; a non-stock item is one per call.
 */
#include "pos/add_items.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pos/sale_form.h"
#include "rules/book_sale.h"
#include "screen/box.h"
#include "screen/console/entry_form.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/text_utils.h"
#include "shell/app.h"

namespace tillora::pos {
namespace {

using db::Value;
using shell::App;
namespace keys = con::keys;
using Range = std::optional<std::pair<double, double>>;

// AddLine still needs its own total check: 200 at 9999.99 is within both ranges yet comes to
// 1999998.00.
const Range kPrices{{0, 9999.99}};
const Range kQuantities{{1, 999999}};

// The field keeps a pointer to `value`, so the value must outlive every read of the form.
con::GetField Field(const char* name, Value& value, int row, int col, std::string picture,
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

// A full field needs Enter to be left while the scope lasts.
class Confirmed {
 public:
  explicit Confirmed(App& app) : confirm_(app.con.settings().confirm), before_(confirm_) {
    confirm_ = true;
  }
  ~Confirmed() { confirm_ = before_; }
  Confirmed(const Confirmed&) = delete;
  Confirmed& operator=(const Confirmed&) = delete;

 private:
  // Declared before before_, because members are initialised in this order and before_ copies the
  // setting through confirm_.
  bool& confirm_;
  bool before_;
};

// The form read with `queued` Enters first, so that the cursor starts on its
// last field; Up from the first field starts it again there. The key that
// ended it.
int ReadQueued(App& app, std::vector<con::GetField>& form, int queued) {
  Confirmed confirmed(app);
  app.g.INFIELD = true;
  // Queued once, outside the loop, so a restart after Up gets no Enters and stays on the first
  // field.
  for (int i = 0; i < queued; ++i) app.con.PushKey(keys::kEnter);
  con::ReadResult read;
  do {
    read = con::ReadForm(app.con, form);
  } while (read.exit_key == keys::kUp);
  app.g.INFIELD = false;
  return read.exit_key;
}

bool SaleIsFull(App& app, const PosMode& mode) {
  // Counted before anything is asked, so nobody fills in a form for a line that cannot be stored.
  if (mode.sale.lines.size() < MostLines(mode.settings.client_database)) return false;
  ui::MSG(app.kit, {"No More Items Can Be Added To", "This Invoice. Please Continue",
                    "Sale On A New Invoice."});
  return true;
}

// The line added and the item area shown again, unless its total passes
// 999999.99.
void AddLine(App& app, PosMode& mode, const SaleLine& line) {
  if (!TotalFits(line)) {
    ui::MSG(app.kit, {"Holy Smokes! - That Comes To", "To More Than A Million !!", " ",
                      "I Cannot Believe Its For Real."});
    return;
  }
  mode.sale.lines.push_back(FormatSaleLine(line));
  SHOWITEMS(app, mode.settings, mode.sale.lines);
}

// The code prompt of F4 in its box: the code typed, nullopt after Escape.
std::optional<std::string> ReadItemCode(App& app) {
  app.con.Say(10, 22, "Enter The Product Code :          :");
  ui::CENTER(app.kit, 20, "     ESCAPE To Exit - F3 To Find      ");
  Value code = Value::Char(std::string(10, ' '));
  std::vector<con::GetField> form = {Field("XPLU", code, 10, 46, "!!!!!!!!!!")};
  app.g.PASTECODE = app.g.INFIELD = true;
  // Read without Confirmed, so the current confirm setting applies to this ten-character field.
  con::ReadResult read = con::ReadForm(app.con, form);
  app.g.PASTECODE = app.g.INFIELD = false;
  if (read.exit_key == keys::kEscape) return std::nullopt;
  return code.text();
}

// The item found shown in the box, its sale read: nullopt after Escape.
std::optional<SaleLine> ReadItemSale(App& app, const PosMode& mode, const db::WorkArea& inv) {
  app.con.Clear(8, 21, 20, 59);
  app.con.Say(8, 22, inv.Get("PLU").text());
  app.con.Say(9, 22, inv.Get("PROD").text());
  app.con.Say(10, 22, inv.Get("SIZE").text());
  app.con.Say(11, 22, "On-Hand: " + ui::VAR2CHAR(inv.Get("ONHAND")));
  ui::CENTER(app.kit, 19, "Press F1 For Help");
  ui::CENTER(app.kit, 20, " Press ENTER To Accept - ESC To Cancel");
  // The form edits these copies, so a changed price or tax answer affects this sale line and not
  // the stock record.
  Value taxable = Value::Logical(inv.Get("TAXABLE").logical());
  Value price = Value::Number(inv.Get("UNITPRICE").number(), 7, 2);
  Value quantity = Value::Number(1, 6, 0);
  const bool taxes = mode.settings.applied.any_tax();
  int row = 13;
  std::vector<con::GetField> form;
  if (taxes) {
    app.con.Say(row, 22, "Taxable......:");
    form.push_back(Field("XTAXABLE", taxable, row, 36, "Y"));
    row += 2;
  }
  app.con.Say(row, 22, "Retail Price :");
  form.push_back(Field("XPRICE", price, row, 36, "9999.99", kPrices));
  app.con.Say(row + 2, 22, "Quantity Sold:");
  form.push_back(Field("XQTY", quantity, row + 2, 36, "@Z 999999", kQuantities));
  // One Enter fewer than there are fields puts the cursor on the quantity: two Enters with the tax
  // question, one without.
  if (ReadQueued(app, form, static_cast<int>(form.size()) - 1) == keys::kEscape) {
    return std::nullopt;
  }
  // Without taxes the tax question is not asked, and the stock record's own flag is ignored.
  return SaleLine{inv.Get("PLU").text(),   inv.Get("PROD").text(),
                  inv.Get("SIZE").text(),  static_cast<int>(quantity.number()),
                  CentsOf(price.number()), taxes && taxable.logical()};
}

}  // namespace

Status AddStockItems(App& app, PosMode& mode, db::WorkArea& inv) {
  for (;;) {
    // Tested on each pass, since the pass before may have added the last line allowed.
    if (SaleIsFull(app, mode)) return Status::OK();
    // The look-up key works on the current area.
    app.db.Select(inv.number());
    std::string box = ui::MAKEBOX(app.kit, 7, 20, 21, 60, app.kit.v.C_POPCOL);
    std::optional<std::string> code = ReadItemCode(app);
    if (!code) {
      ui::UNBOX(app.kit, box);
      return Status::OK();
    }
    Result<bool> found = rules::SeekItemCode(inv, *code);
    if (!found.ok()) {
      ui::UNBOX(app.kit, box);
      return found.status();
    }
    std::optional<SaleLine> line;
    // A blank code counts as not found even if the seek matched a record.
    if (!*found || ui::ALLTRIM(*code).empty()) {
      ui::MSG(app.kit, {"Not Found"});
    } else {
      // Escape here drops only this item; the loop then asks for another code.
      line = ReadItemSale(app, mode, inv);
    }
    ui::UNBOX(app.kit, box);
    // The box is closed first, so AddLine draws its message or the item area with the box gone.
    if (line) AddLine(app, mode, *line);
  }
}

void AddNonStockItem(App& app, PosMode& mode) {
  if (SaleIsFull(app, mode)) return;
  std::string box = ui::MAKEBOX(app.kit, 4, 18, 19, 62, app.kit.v.C_POPCOL);
  ui::CENTER(app.kit, 5, "SALE OF NON-STOCK ITEM");
  Value code = Value::Char(std::string(10, ' '));
  Value name = Value::Char(std::string(30, ' '));
  Value taxable = Value::Logical(false);
  Value quantity = Value::Number(1, 6, 0);
  Value price = Value::Number(0, 7, 2);
  std::vector<con::GetField> form;
  // Fields hold pointers to the values above, not into the form, so the vector may grow as rows
  // are added.
  auto ask = [&](int row, const char* label, const char* var, Value& value, const char* picture,
                 Range range = std::nullopt) {
    app.con.Say(row, 20, label);
    form.push_back(Field(var, value, row, 31, picture, range));
  };
  ask(7, "Item Code.:", "XNSICODE", code, "@!");
  ask(9, "Item Name.:", "XNSINAME", name, "@!");
  int row = 11;
  const bool taxes = mode.settings.applied.any_tax();
  if (taxes) {
    ask(row, "Taxable...:", "XNSITAX", taxable, "Y");
    row += 2;
  }
  ask(row, "Qty Sold..:", "XNSIQTY", quantity, "@Z 999999", kQuantities);
  ask(row + 2, "Price Each:", "XNSIPRICE", price, "9999.99", kPrices);
  ui::CENTER(app.kit, 17, "Press F1 For Help");
  ui::CENTER(app.kit, 18, "Press ENTER To Accept - ESCAPE To Cancel");
  const int key = ReadQueued(app, form, 0);
  ui::UNBOX(app.kit, box);
  if (key == keys::kEscape) return;
  // Only the name is required; a blank code is accepted.
  if (ui::ALLTRIM(name.text()).empty()) {
    ui::MSG(app.kit, {"No Sale Was Recorded Because The", "Minimum Requirement Was Not Met.",
                      "You Must Give The Product A Name."});
    return;
  }
  SaleLine line{code.text(),
                name.text(),
                "",
                static_cast<int>(quantity.number()),
                CentsOf(price.number()),
                taxes && taxable.logical()};
  // Prices are in cents here, so this catches 0.00: an item given away is not taxed, whatever was
  // answered.
  if (line.price < 1) line.taxable = false;
  AddLine(app, mode, line);
}

}  // namespace tillora::pos
