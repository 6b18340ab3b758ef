/*
 * Runs ReadForm against scripted keys and checks the variables, the exit key and the screen. The
 * script is queued first and is used up while ReadForm runs; a Then step is called when the script
 * reaches it, which is how a test looks at the form in the middle of an entry. The fixture offers
 * a number and a name, and its colours tell the edited field from the others. Values, settings and
 * hot keys that a test changes belong to its own fixture, so only loops over cases have to reset
 * them.
 */
#include "screen/console/entry_form.h"

#include <gtest/gtest.h>

#include "screen/terminal/headless_terminal.h"

namespace tillora::con {
namespace {

using db::Value;

constexpr uint8_t kStandard = 0x17;    // W/B
constexpr uint8_t kEnhanced = 0x70;    // N/W
constexpr uint8_t kUnselected = 0x4F;  // W+/R

// A field; the rest of its settings are set where a test needs them. (Designated
// initializers that leave members out warn under -Wextra.)
GetField Field(int row, int col, std::string name, Value* value, std::string picture = "") {
  GetField f;
  f.row = row;
  f.col = col;
  f.name = std::move(name);
  // The form keeps a pointer, so the variable must outlive it. A null pointer is allowed and makes
  // a field that is skipped.
  f.value = value;
  f.picture = std::move(picture);
  return f;
}

class EntryFormTest : public ::testing::Test {
 protected:
  EntryFormTest() { con_.SetColour("W/B,N/W,,,W+/R"); }

  // The attribute of every cell of a field.
  uint8_t AttrOf(int row, int col, int width) const {
    uint8_t attr = term_.frame().at(row, col).attr;
    for (int c = col; c < col + width; ++c) {
      // 0 stands for a field of mixed colours; none of the three colours above is 0.
      if (term_.frame().at(row, c).attr != attr) return 0;
    }
    return attr;
  }
  std::string Text(int row, int col, int width) { return con_.screen().TextAt(row, col, width); }

  VirtualClock clock_{Date::FromYmd(2026, 6, 15)};
  term::HeadlessTerminal term_{clock_};
  Console con_{term_, clock_};
  Value qty_ = Value::Number(1, 4, 0);
  Value name_ = Value::Char("ab    ");
  // The fields point at qty_ and name_, which are therefore declared first. The "!" picture shows
  // and stores letters in upper case.
  std::vector<GetField> form_ = {
      Field(5, 10, "xqty", &qty_, "9999"),
      Field(6, 10, "xname", &name_, "!!!!!!"),
  };
};

TEST_F(EntryFormTest, EditedFieldIsEnhancedTheOthersUnselected) {
  // Runs once the form waits for its first key, so the cursor and colours are those of an
  // untouched form.
  term_.Then([&] {
    EXPECT_EQ(AttrOf(5, 10, 4), kEnhanced);
    EXPECT_EQ(AttrOf(6, 10, 6), kUnselected);
    EXPECT_EQ(term_.frame().TextAt(5, 10, 4), "   1");
    EXPECT_EQ(term_.frame().TextAt(6, 10, 6), "AB    ");
    EXPECT_TRUE(term_.cursor().visible);
    EXPECT_EQ(term_.cursor().row, 5);
    EXPECT_EQ(term_.cursor().col, 10);
  });
  term_.Key(keys::kEnter).Then([&] {
    EXPECT_EQ(AttrOf(5, 10, 4), kUnselected);
    EXPECT_EQ(AttrOf(6, 10, 6), kEnhanced);
  });
  term_.Key(keys::kEnter);
  ReadResult r = ReadForm(con_, form_);
  EXPECT_EQ(r.exit_key, keys::kEnter);
  EXPECT_FALSE(r.updated);
  EXPECT_EQ(qty_, Value::Number(1, 4, 0));
  EXPECT_EQ(name_, Value::Char("ab    "));  // shown upper case, but nothing was typed
  EXPECT_FALSE(con_.cursor_visible());      // as the caller had it
}

TEST_F(EntryFormTest, EnterOnTheLastFieldStoresEveryField) {
  term_.Type("12\rxyz\r");
  ReadResult r = ReadForm(con_, form_);
  EXPECT_EQ(r.exit_key, keys::kEnter);
  EXPECT_TRUE(r.updated);
  EXPECT_EQ(qty_, Value::Number(12, 4, 0));
  EXPECT_EQ(name_, Value::Char("XYZ   "));
  EXPECT_EQ(Text(5, 10, 4), "  12");  // right-aligned once left
  EXPECT_EQ(AttrOf(5, 10, 4), kUnselected);
}

TEST_F(EntryFormTest, EscapeKeepsEveryVariable) {
  term_.Type("12\rx").Key(keys::kEscape);
  ReadResult r = ReadForm(con_, form_);
  EXPECT_EQ(r.exit_key, keys::kEscape);
  EXPECT_FALSE(r.updated);
  EXPECT_EQ(qty_, Value::Number(1, 4, 0));
  EXPECT_EQ(name_, Value::Char("ab    "));
  // The quantity had already been left with 12 in it, and Escape takes that back too, on the
  // screen as well as in the variable.
  EXPECT_EQ(Text(5, 10, 4), "   1");  // the screen shows the variables again
  EXPECT_EQ(Text(6, 10, 6), "AB    ");
}

// With store_on_leave each variable takes its value as its field is left
// with an accepted value: a hot key run from a later field sees it, and after
// Escape the fields already left keep their edits; the field being edited
// does not. Without it the same keys change nothing.
TEST_F(EntryFormTest, StoreOnLeaveKeepsEachFieldAsItIsLeft) {
  struct Case {
    bool store_on_leave;
    std::vector<double> quantities_seen;  // by F1: after a refused 500, then from the name
    Value qty, name;
    bool updated;
    const char* shown;  // the quantity and the name as the fields show them afterwards
  };
  const Case cases[] = {
      {false, {1, 1}, Value::Number(1, 4, 0), Value::Char("ab    "), false, "   1|AB    "},
      {true, {1, 12}, Value::Number(12, 4, 0), Value::Char("XY    "), true, "  12|XY    "},
  };
  // The third field is there so that Down leaves the name for another field; on the last field it
  // would end the form.
  Value third = Value::Char("  ");
  form_.push_back(Field(7, 10, "xthird", &third, "!!"));
  form_[0].range = {{1, 99}};
  std::vector<double> seen;
  con_.SetHotKey(keys::kF1, [&](const HotKeyContext&) { seen.push_back(qty_.number()); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store_on_leave ? "store on leave" : "store at the end");
    // The form edits these variables through its pointers, so the second case would otherwise
    // start from the results of the first.
    qty_ = Value::Number(1, 4, 0);
    name_ = Value::Char("ab    ");
    seen.clear();
    FormOptions options;
    options.store_on_leave = c.store_on_leave;
    // 500 is outside 1-99 and refused, so the first F1 sees 1 in both cases. 12 is accepted, and
    // the second F1, pressed in the name, sees it only when fields are stored on leaving. Down
    // leaves the name with "XY", and the "q" in the third field is dropped by Escape.
    term_.Type("500\r").Key(keys::kF1).Type("12\r").Key(keys::kF1).Type("xy").Key(keys::kDown);
    term_.Type("q").Key(keys::kEscape);
    ReadResult r = ReadForm(con_, form_, 1, options);
    EXPECT_EQ(r.exit_key, keys::kEscape);
    EXPECT_EQ(r.updated, c.updated);
    EXPECT_EQ(seen, c.quantities_seen);
    EXPECT_EQ(qty_, c.qty);
    EXPECT_EQ(name_, c.name);
    EXPECT_EQ(third, Value::Char("  "));
    EXPECT_EQ(Text(5, 10, 4) + "|" + Text(6, 10, 6), c.shown);
    EXPECT_EQ(Text(7, 10, 2), "  ");
  }
}

TEST_F(EntryFormTest, KeysAlreadyWaitingAreTypedIntoTheForm) {
  // Pushed keys are read before the script, so the script only has to supply the last Enter.
  con_.PushKey(keys::kEnter);  // accept the quantity as offered
  con_.PushText("cd");
  term_.Key(keys::kEnter);
  ReadResult r = ReadForm(con_, form_);
  EXPECT_EQ(r.exit_key, keys::kEnter);
  EXPECT_EQ(qty_, Value::Number(1, 4, 0));
  EXPECT_EQ(name_, Value::Char("CD    "));
}

TEST_F(EntryFormTest, FullFieldMovesOnUnlessConfirmIsOn) {
  Value code = Value::Char("   ");
  Value other = Value::Char("  ");
  std::vector<GetField> form = {Field(2, 0, "c", &code, "!!!"), Field(3, 0, "o", &other)};
  struct Case {
    bool confirm;
    Value other;
    int bells;  // with the bell on: the field is full, then "d" finds it full
    int exit_key;
  };
  for (Case c : {Case{false, Value::Char("d "), 0, keys::kEnter},
                 Case{true, Value::Char("  "), 2, keys::kPgDn}}) {
    code = Value::Char("   ");
    other = Value::Char("  ");
    con_.settings().confirm = c.confirm;
    con_.settings().bell = c.confirm;
    int bells = term_.bells();
    // Without confirm the third letter fills the code and moves on, "d" lands in the next field
    // and Enter ends the form. With confirm the cursor stays, "d" is refused and Enter only moves
    // to the next field, so a PgDn is needed to end.
    term_.Type("abcd\r");
    if (c.confirm) term_.Key(keys::kPgDn);
    ReadResult r = ReadForm(con_, form);
    EXPECT_EQ(code, Value::Char("ABC")) << "confirm " << c.confirm;
    EXPECT_EQ(other, c.other) << "confirm " << c.confirm;
    EXPECT_EQ(term_.bells() - bells, c.bells) << "confirm " << c.confirm;
    EXPECT_EQ(r.exit_key, c.exit_key) << "confirm " << c.confirm;
    EXPECT_EQ(term_.pending(), 0u);
  }
}

TEST_F(EntryFormTest, FullLastFieldEndsTheForm) {
  Value code = Value::Char("   ");
  std::vector<GetField> form = {Field(2, 0, "c", &code)};
  term_.Type("xyz");
  ReadResult r = ReadForm(con_, form);
  // The key that filled the field counts as the one that ended the form.
  EXPECT_EQ(r.exit_key, 'z');
  EXPECT_EQ(code, Value::Char("xyz"));
  EXPECT_EQ(term_.pending(), 0u);
}

// Ins flips the one insert mode of every form; the form itself shows no
// indicator, so row 0 stays as the caller drew it.
TEST_F(EntryFormTest, InsertToggleIsSharedByAllFormsAndRowZeroIsLeftAlone) {
  // Differs from the three colours of the form, so anything the form drew here would show.
  constexpr uint8_t kCallers = 0x4E;
  con_.screen().Text(0, 56, "caller's row", kCallers);
  auto row_zero_untouched = [&] {
    EXPECT_EQ(term_.frame().TextAt(0, 56, 12), "caller's row");
    EXPECT_EQ(AttrOf(0, 56, 12), kCallers);
  };
  con_.settings().insert = false;
  term_.Then(row_zero_untouched).Key(keys::kIns).Then(row_zero_untouched);
  term_.Key(keys::kEscape);
  (void)ReadForm(con_, form_);
  EXPECT_TRUE(con_.settings().insert);

  // The next form inserts: "z" goes before "ab".
  term_.Then(row_zero_untouched).Key(keys::kEnter).Type("z").Key(keys::kEnter);
  (void)ReadForm(con_, form_);
  // In insert mode the "z" pushes "AB" to the right; when overtyping it would have replaced the
  // "A".
  EXPECT_EQ(name_, Value::Char("ZAB   "));

  term_.Key(keys::kIns).Then(row_zero_untouched).Key(keys::kEscape);
  (void)ReadForm(con_, form_);
  EXPECT_FALSE(con_.settings().insert);
  EXPECT_EQ(Text(0, 56, 12), "caller's row");
}

TEST_F(EntryFormTest, HotKeysLearnTheFieldBeingRead) {
  std::vector<HotKeyContext> seen;
  con_.SetHotKey(keys::kF1, [&](const HotKeyContext& ctx) { seen.push_back(ctx); });
  Console::RoutineScope scope(con_, "edrec");
  term_.Keys({keys::kF1, keys::kEnter, keys::kF1, keys::kEscape});
  (void)ReadForm(con_, form_);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].routine, "EDREC");
  EXPECT_EQ(seen[0].variable, "XQTY");
  EXPECT_EQ(seen[1].variable, "XNAME");
  // The name is withdrawn when the form ends, so a hot key pressed later is not told of a field.
  EXPECT_EQ(con_.reading_variable(), "");
}

TEST_F(EntryFormTest, ChangedNumberOutsideItsRangeIsRefused) {
  form_[0].range = {{1, 3}};
  // An unchanged value is not checked.
  term_.Key(keys::kEnter).Key(keys::kPgDn);
  // 7 is outside 1-3 but was not typed, so PgDn may leave it.
  qty_ = Value::Number(7, 4, 0);
  EXPECT_EQ(ReadForm(con_, form_).exit_key, keys::kPgDn);

  // The note takes columns 60-71 and this text columns 63-72, so its "J" stays visible behind the
  // note. The rest must come back with the next key.
  con_.screen().Text(0, 63, "ABCDEFGHIJ", kStandard);
  term_.Type("5\r").Then([&] {
    EXPECT_EQ(term_.frame().TextAt(0, 60, 13), "Range: 1 - 3J");
    EXPECT_EQ(term_.cursor().row, 5);  // still in the quantity
  });
  term_.Type("2").Then([&] {
    EXPECT_EQ(term_.frame().TextAt(0, 63, 10), "ABCDEFGHIJ");  // the note is gone
    EXPECT_EQ(term_.frame().TextAt(5, 10, 4), "2   ");         // a digit cleared the field
  });
  term_.Key(keys::kPgDn);
  ReadResult r = ReadForm(con_, form_);
  EXPECT_EQ(r.exit_key, keys::kPgDn);
  EXPECT_EQ(qty_, Value::Number(2, 4, 0));
}

TEST_F(EntryFormTest, LongRangeNoteMovesLeftToFit) {
  Value gross = Value::Number(0, 10, 2);
  std::vector<GetField> form = {Field(4, 0, "g", &gross, "9999999.99")};
  form[0].range = {{0.5, 9999999.99}};
  // Typing 0 over 0 counts as a change, so the range is checked. The note is 23 characters long
  // and would pass the right edge from column 60, so it starts at 56.
  term_.Type("0\r").Then(
      [&] { EXPECT_EQ(term_.frame().TextAt(0, 56, 23), "Range: 0.5 - 9999999.99"); });
  term_.Key(keys::kEscape);
  (void)ReadForm(con_, form);
}

TEST_F(EntryFormTest, ImpossibleDateIsRefusedWithANote) {
  Value date = Value::FromDate(Date());
  std::vector<GetField> form = {Field(3, 20, "xlastupd", &date)};
  // The digits go in as year, month, day. The sixth fills the field, the 30th of February is
  // refused and the cursor returns to the first digit, so the date can be typed again at once.
  term_.Type("260230").Then([&] {  // typed full, the field tries to move on
    EXPECT_EQ(term_.frame().TextAt(0, 60, 12), "Invalid date");
    EXPECT_EQ(term_.cursor().row, 3);
    EXPECT_EQ(term_.cursor().col, 20);
  });
  term_.Type("260228");
  ReadResult r = ReadForm(con_, form);
  EXPECT_EQ(r.exit_key, '8');
  EXPECT_EQ(date, Value::FromDate(Date::FromYmd(2026, 2, 28)));
  EXPECT_EQ(Text(3, 20, 8), "26.02.28");
}

TEST_F(EntryFormTest, ValidityConditionKeepsTheCursorInTheField) {
  std::vector<Value> offered;
  // The condition is given the value as it would be stored, in upper case and full width: "x"
  // typed over "ab" is offered as "XB    ". It is asked once for each attempt to leave the name,
  // here twice.
  form_[1].valid = [&](const Value& v) {
    offered.push_back(v);
    return v.text()[0] != 'X';
  };
  term_.Key(keys::kEnter).Type("x\r").Then([&] { EXPECT_EQ(term_.cursor().row, 6); });
  term_.Type("y\r");
  ReadResult r = ReadForm(con_, form_);
  EXPECT_EQ(r.exit_key, keys::kEnter);
  EXPECT_EQ(name_, Value::Char("YB    "));
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0], Value::Char("XB    "));
}

TEST_F(EntryFormTest, KeysThatEndTheForm) {
  struct Case {
    int start;
    std::vector<int> keys;
    int exit_key;
  };
  // Start counts from 1. Up and Shift-Tab end the form on the first field and Down on the last,
  // while between fields they only move; this is why starting on field 2 takes two Ups. PgUp, PgDn
  // and Ctrl-W end it from where they are pressed.
  const Case cases[] = {
      {1, {keys::kUp}, keys::kUp},
      {2, {keys::kUp, keys::kUp}, keys::kUp},
      {1, {keys::kPgDn}, keys::kPgDn},
      {2, {keys::kPgUp}, keys::kPgUp},
      {1, {keys::kCtrlW}, keys::kCtrlW},
      {1, {keys::kDown, keys::kDown}, keys::kDown},
      {1, {keys::kTab, keys::kShiftTab, keys::kShiftTab}, keys::kShiftTab},
  };
  for (const Case& c : cases) {
    // Goes into whichever field the case starts on, so each exit key is also shown to store what
    // was typed.
    term_.Type("9");
    for (int k : c.keys) term_.Key(k);
    qty_ = Value::Number(1, 4, 0);
    name_ = Value::Char("ab    ");
    ReadResult r = ReadForm(con_, form_, c.start);
    EXPECT_EQ(r.exit_key, c.exit_key) << "start " << c.start << " key " << c.keys[0];
    EXPECT_TRUE(r.updated);  // the "9" typed first is kept
    EXPECT_EQ(term_.pending(), 0u);
  }
}

TEST_F(EntryFormTest, TemplateWiderThanTheScreenIsClipped) {
  Value wide = Value::Char(std::string(20, ' '));
  // From column 75 only 5 of the 20 characters are on the screen. The others are still typed and
  // stored, and the last one fills the field and ends the form.
  std::vector<GetField> form = {Field(24, 75, "w", &wide, std::string(20, 'X'))};
  term_.Type("abcdefghijklmnopqrst");
  ReadResult r = ReadForm(con_, form);
  EXPECT_EQ(wide, Value::Char("abcdefghijklmnopqrst"));
  EXPECT_EQ(r.exit_key, 't');
  EXPECT_EQ(Text(24, 75, 5), "abcde");
}

TEST_F(EntryFormTest, KeyCodesOutsideTheTableAreIgnored) {
  // None of these codes may change the field or end the form, so the 7 after them is still the
  // first thing typed.
  term_.Keys({300, -50, 1000, 127, 0x7FFFFFFF, keys::kF10}).Type("7\r\r");
  ReadResult r = ReadForm(con_, form_);
  EXPECT_EQ(r.exit_key, keys::kEnter);
  EXPECT_EQ(qty_, Value::Number(7, 4, 0));
}

TEST_F(EntryFormTest, HiddenFieldShowsNothingTyped) {
  Value password = Value::Char(std::string(10, ' '));
  std::vector<GetField> form = {Field(12, 30, "pw", &password, std::string(10, '!'))};
  form[0].hidden = true;
  // The screen is checked before Enter as well as afterwards, since the typed text must not show
  // at either time.
  term_.Type("secret").Then([&] { EXPECT_EQ(term_.frame().TextAt(12, 30, 10), "          "); });
  term_.Key(keys::kEnter);
  (void)ReadForm(con_, form);
  EXPECT_EQ(password, Value::Char("SECRET    "));
  EXPECT_EQ(Text(12, 30, 10), "          ");
}

TEST_F(EntryFormTest, FieldsWithoutAValueAreSkipped) {
  // The quantity has no variable, so the first key already goes to the name.
  form_[0].value = nullptr;
  term_.Type("q\r");
  ReadResult r = ReadForm(con_, form_);
  EXPECT_EQ(r.exit_key, keys::kEnter);
  EXPECT_EQ(name_, Value::Char("QB    "));

  std::vector<GetField> none = {Field(1, 1, "n", nullptr)};
  term_.Key('x');
  // With no field to edit the form returns at once with exit key 0.
  EXPECT_EQ(ReadForm(con_, none).exit_key, 0);
  EXPECT_EQ(term_.pending(), 1u);  // no key was read
}

}  // namespace
}  // namespace tillora::con
