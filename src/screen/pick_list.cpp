/*
 * Runs a scrolling list over a work area: SMALL finds the table, turns both limits into record
 * numbers, draws the box and then handles keys until Enter or Escape. The area's record pointer is
 * the state everything shares: between keys it stands on the highlighted record, and list.row says
 * where that record is on the screen. Drawing, seeking and comparing all move the pointer, so each
 * path has to end by putting it on the record to highlight.
 */
#include "screen/pick_list.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "screen/box.h"
#include "screen/message.h"
#include "screen/text_utils.h"
#include "screen/video.h"
#include "screen/xbase_int.h"

namespace tillora::ui {
namespace {

// SMALL draws the box from row 6 to row 17 with literal numbers, so these rows must change
// together with it. kRows, 16 - 7 + 1 = 10, is also the PgUp and PgDn step.
constexpr int kTopRow = 7;
constexpr int kBottomRow = 16;
constexpr int kRows = kBottomRow - kTopRow + 1;

const std::vector<std::string> kLocationHelp = {
    "                            SELECT A LOCATION",
    " ",
    "> When there is more than one store location set up in Tillora+ you",
    "can tell the system which one you want to use. Since most functions do",
    "things with inventory files there must always be a location selected.",
    " ",
    "> The list on the screen shows which three-letter location codes have",
    "been set up. If you are setting up a location of your own for the first",
    "time, delete a demo location using the Locations command under Utility.",
};

const std::vector<std::string> kListHelp = {
    "                         SELECT FROM A LIST",
    " ",
    "> Move the highlight to the desired item then press ENTER.",
    "> Scroll up and down the list with the ARROW keys and PgUp or PgDn.",
    "> The list is sorted alphabetically. Move to the items that begin",
    "with another letter by pressing that letter twice.",
    "> Press ESCAPE to cancel.",
};

// Sets the workspace's soft-seek setting for one look-up.
class SoftSeek {
 public:
  explicit SoftSeek(db::Workspace& db) : db_(db), previous_(db.softseek) { db_.softseek = true; }
  // Runs on early returns too, so a seek that fails in LimitRecord still puts the setting back.
  ~SoftSeek() { db_.softseek = previous_; }

 private:
  db::Workspace& db_;
  bool previous_;
};

// Evaluates against the current record, so the caller positions the area first.
std::string Shown(const db::Expression& expression, const db::WorkArea& area) {
  db::Value v = expression.Evaluate(area.CurrentRecord());
  return v.is_text() ? v.text() : VAR2CHAR(v);
}

// The padded text spans width + 1 columns, the same ones Highlight recolours, so a short entry
// overwrites a longer one that stood on the row.
void DrawRow(Kit& kit, const PickList& list, int row, std::string_view text) {
  PRNT(kit.con, row, list.col, ADDSPACE(ADDSPACE(text, list.width), list.width + 1), STANDARD(kit));
}

void DrawCurrent(Kit& kit, const PickList& list) {
  DrawRow(kit, list, list.row, Shown(list.expression, list.area));
}

void Highlight(Kit& kit, const PickList& list, int attr) {
  ATT(kit.con, list.row, list.col, list.row, list.col + list.width, attr);
}

// Shows the ten records from `from` on (blank rows after the list's last
// record or the end of the table) with the highlight on row `row`, whose
// record becomes current.
void DrawFrom(Kit& kit, PickList& list, uint32_t from, int row) {
  db::WorkArea& area = list.area;
  (void)area.GoTo(from);
  // The loop below runs the pointer on past the highlighted record, so that record's number is
  // kept here and the pointer is sent back to it at the end.
  uint32_t current = from;
  bool ended = area.Eof();
  for (int r = kTopRow; r <= kBottomRow; ++r) {
    if (ended) {
      DrawRow(kit, list, r, "");
      continue;
    }
    if (r == row) current = area.RecNo();
    DrawRow(kit, list, r, Shown(list.expression, area));
    // The limit is tested before the skip, so no record after it is drawn. A list of three records
    // fills rows 7 to 9 and leaves 10 to 16 blank.
    if (area.RecNo() == list.last || !area.Skip(1).ok() || area.Eof()) ended = true;
  }
  list.row = row;
  (void)area.GoTo(current);
}

void ShowFirst(Kit& kit, PickList& list) {
  DrawFrom(kit, list, list.first, kTopRow);
}

// The last ten records with the highlight on the last.
void ShowLast(Kit& kit, PickList& list) {
  db::WorkArea& area = list.area;
  (void)area.GoTo(list.last);
  int above = 0;
  // Counts how many records fit above the last one, at most nine. With four records in the list
  // above ends at 3, so the drawing starts at the first record and the highlight lands on row 10.
  while (above < kRows - 1 && area.RecNo() != list.first) {
    if (!area.Skip(-1).ok() || area.Bof()) break;
    ++above;
  }
  DrawFrom(kit, list, area.RecNo(), kTopRow + above);
  (void)area.GoTo(list.last);
}

// Index order of two key values (texts byte by byte).
int CompareKeys(const db::Value& a, const db::Value& b) {
  // Gives -1, 0 or 1. Values of different types compare as equal, which leaves the order to the
  // record numbers in Compare.
  if (a.is_text() && b.is_text()) {
    int c = a.text().compare(b.text());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  if (a.is_number() && b.is_number()) return a.number() < b.number() ? -1 : a.number() > b.number();
  if (a.is_date() && b.is_date()) return a.date() < b.date() ? -1 : a.date() > b.date();
  if (a.is_logical() && b.is_logical()) return static_cast<int>(a.logical()) - b.logical();
  return 0;
}

// The key and record number of record `recno`, as the controlling index
// orders records.
struct IndexPosition {
  db::Value key;
  uint32_t recno;
};

// Leaves the area on recno; callers must move the pointer again afterwards.
IndexPosition PositionOf(db::WorkArea& area, const db::Expression& key, uint32_t recno) {
  (void)area.GoTo(recno);
  return {key.Evaluate(area.CurrentRecord()), recno};
}

// Equal keys are ordered by record number: of records 4 and 9 with the same key, 4 comes first.
// Without this a duplicate of a limit's key could not be placed inside or outside the list.
int Compare(const IndexPosition& a, const IndexPosition& b) {
  int c = CompareKeys(a.key, b.key);
  if (c != 0) return c;
  return a.recno < b.recno ? -1 : a.recno > b.recno;
}

// The record a limit stands for; nullopt when none is given.
Result<std::optional<uint32_t>> LimitRecord(Kit& kit, db::WorkArea& area, const PickLimit& limit,
                                            bool is_last) {
  if (const int* recno = std::get_if<int>(&limit)) {
    // Zero and negative numbers become record 0 instead of wrapping round to a huge unsigned one.
    TILLORA_RETURN_IF_ERROR(area.GoTo(*recno > 0 ? static_cast<uint32_t>(*recno) : 0));
    return std::optional<uint32_t>(area.RecNo());
  }
  const std::string* key = std::get_if<std::string>(&limit);
  if (key == nullptr) return std::optional<uint32_t>();
  {
    SoftSeek soft(kit.db);
    TILLORA_RETURN_IF_ERROR(area.Seek(db::Value::Char(*key)));
  }
  // With keys A, C and E, a last limit of D soft-seeks to E and steps back to C, while F runs off
  // the end and takes the bottom record, E. A first limit of D keeps E, the next record after it.
  if (is_last && !area.Found()) {
    if (area.Eof()) {
      TILLORA_RETURN_IF_ERROR(area.GoBottom());
    } else {
      TILLORA_RETURN_IF_ERROR(area.Skip(-1));
    }
  }
  return std::optional<uint32_t>(area.RecNo());
}

// Selects or opens the source table; nullptr when there is nothing to pick
// from.
Result<db::WorkArea*> SourceArea(Kit& kit, const PickSource& source) {
  if (const int* number = std::get_if<int>(&source)) {
    db::WorkArea& area = kit.db.Select(*number);
    return area.IsOpen() ? &area : nullptr;
  }
  const std::string& text = std::get<std::string>(source);
  if (!text.empty() && text.front() == '%') {
    // The leading "%" makes the first piece empty, so the file is piece 2 and the index piece 3;
    // without an index the table opens in record order.
    std::string file = TAKEOUT(text, "%", 2);
    std::string index = TAKEOUT(text, "%", 3);
    db::WorkArea& area = kit.db.current();
    std::vector<std::string> indexes;
    if (!index.empty()) indexes.push_back(index);
    TILLORA_RETURN_IF_ERROR(area.Use(file, indexes));
    return &area;
  }
  // The alias is looked up before anything is selected, so an unknown one leaves the current area
  // as it was.
  db::WorkArea* area = kit.db.FindAlias(text);
  if (area == nullptr) return nullptr;
  return &kit.db.Select(area->number());
}

// A letter or digit typed into the search: looks the search text up as a key
// prefix and moves the list there.
void Search(Kit& kit, PickList& list, std::string* search, int key) {
  db::WorkArea& area = list.area;
  // Dereferenced below without a test: SMALL calls Search only when the area has a controlling
  // index.
  const db::Expression* index_key = area.ControllingKey();
  *search += static_cast<char>(std::toupper(key));
  uint32_t here = area.RecNo();
  bool found;
  {
    SoftSeek soft(kit.db);
    bool exact = kit.db.exact;
    kit.db.exact = false;  // a prefix of the key
    found = area.Seek(db::Value::Char(*search)).ok() && area.Found();
    kit.db.exact = exact;
  }
  // A miss drops the whole search text, including the letter just typed. After S, an X that
  // matches no SX only clears the text, and a second X then searches for X; hence the help's
  // advice to press a letter twice.
  if (!found) {
    search->clear();
    (void)area.GoTo(here);
    return;
  }
  // The seek covers the whole index, not just the list, so the hit is compared with both limits.
  // These comparisons move the pointer, and the redraw in each branch sets it again.
  IndexPosition hit = PositionOf(area, *index_key, area.RecNo());
  if (Compare(hit, PositionOf(area, *index_key, list.first)) < 0) {
    search->clear();
    ShowFirst(kit, list);
  } else if (Compare(hit, PositionOf(area, *index_key, list.last)) > 0) {
    search->clear();
    ShowLast(kit, list);
  } else {
    DrawFrom(kit, list, hit.recno, kTopRow);
  }
}

}  // namespace

void SC_UPARR(Kit& kit, PickList& list, int n) {
  for (int i = 0; i < n; ++i) {
    if (list.area.RecNo() == list.first) return;
    if (!list.area.Skip(-1).ok() || list.area.Bof()) return;
    // The row changes only after the pointer has moved, which keeps the two paired. A PgUp from
    // row 12 climbs five rows to row 7 and scrolls for the other five steps.
    if (list.row == kTopRow) {
      kit.con.Scroll(kTopRow, list.col, kBottomRow, list.col + list.width, -1);
    } else {
      --list.row;
    }
    DrawCurrent(kit, list);
  }
}

void SC_DNARR(Kit& kit, PickList& list, int n) {
  for (int i = 0; i < n; ++i) {
    if (list.area.RecNo() == list.last || list.area.Eof()) return;
    // Skipping past the last record leaves the pointer at end of file, where there is nothing to
    // highlight, so the old position is restored.
    uint32_t here = list.area.RecNo();
    if (!list.area.Skip(1).ok() || list.area.Eof()) {
      (void)list.area.GoTo(here);
      return;
    }
    if (list.row == kBottomRow) {
      kit.con.Scroll(kTopRow, list.col, kBottomRow, list.col + list.width, 1);
    } else {
      ++list.row;
    }
    DrawCurrent(kit, list);
  }
}

Result<int> SMALL(Kit& kit, std::string_view expression, std::string_view title,
                  const PickSource& source, const PickLimit& first, const PickLimit& last) {
  CURSOFF(kit);
  auto source_area = SourceArea(kit, source);
  if (!source_area.ok()) return source_area.status();
  if (*source_area == nullptr) return 0;
  db::WorkArea& area = **source_area;

  auto compiled = db::Expression::Compile(expression, area.layout());
  if (!compiled.ok()) return compiled.status();
  const db::Expression* index_key = area.ControllingKey();

  // Read before the limits are resolved, because LimitRecord moves the pointer.
  uint32_t start = area.RecNo();
  auto first_rec = LimitRecord(kit, area, first, /*is_last=*/false);
  if (!first_rec.ok()) return first_rec.status();
  auto last_rec = LimitRecord(kit, area, last, /*is_last=*/true);
  if (!last_rec.ok()) return last_rec.status();
  if (first_rec->has_value()) start = **first_rec;
  // Top and bottom stand in for limits that were not given. Finding them moves the pointer, so it
  // returns to start before the width is measured there.
  TILLORA_RETURN_IF_ERROR(area.GoTop());
  uint32_t top = area.RecNo();
  TILLORA_RETURN_IF_ERROR(area.GoBottom());
  uint32_t bottom = area.RecNo();
  TILLORA_RETURN_IF_ERROR(area.GoTo(start));

  // Only the starting record's text is measured. With 20 characters and a title of 17, w is 21 and
  // x is 29: the list starts in column 30 and the box spans columns 28 to 53.
  int w = std::max(static_cast<int>(Shown(*compiled, area).size()) + 1,
                   static_cast<int>(title.size()) + 2);
  int x = INT((79 - w) / 2.0);
  PickList list{area,  std::move(compiled.value()), w,
                x + 1, first_rec->value_or(top),    last_rec->value_or(bottom)};

  // While this lives, F1 reaches the key loop below, which shows the list's own help.
  con::Console::HotKeyPause own_help(kit.con, con::keys::kF1);
  std::string box = MAKEBOX(kit, 6, x - 1, 17, x + w + 3);
  kit.con.Say(6, x, title);
  DrawFrom(kit, list, start, kTopRow);

  std::string search;
  for (;;) {
    Highlight(kit, list, ENHANCED(kit));
    int key = kit.con.WaitKey().code;
    // The highlight comes off before the key is handled, since a scroll would otherwise carry the
    // coloured row along.
    Highlight(kit, list, STANDARD(kit));
    if (key == con::keys::kEnter || key == con::keys::kEscape) break;
    // The range test comes first because isalnum is undefined for most values outside unsigned
    // char, and special keys have codes of their own.
    bool letter = key > 0 && key < 128 && std::isalnum(key);
    if (letter && index_key != nullptr) {
      Search(kit, list, &search, key);
      continue;
    }
    // Any other key ends the search, so the next letter starts a new prefix. Without an index
    // letters come here too and do nothing.
    search.clear();
    switch (key) {
      case con::keys::kUp:
        SC_UPARR(kit, list, 1);
        break;
      case con::keys::kDown:
        SC_DNARR(kit, list, 1);
        break;
      case con::keys::kPgUp:
        SC_UPARR(kit, list, kRows);
        break;
      case con::keys::kPgDn:
        SC_DNARR(kit, list, kRows);
        break;
      case con::keys::kHome:
        ShowFirst(kit, list);
        break;
      case con::keys::kEnd:
        ShowLast(kit, list);
        break;
      case con::keys::kF1:
        MSG(kit, kit.v.LOCHELP ? kLocationHelp : kListHelp);
        // MSG switches the cursor on when it closes.
        CURSOFF(kit);
        break;
      default:
        break;
    }
  }
  UNBOX(kit, box);
  return kit.con.LastKey();
}

}  // namespace tillora::ui
