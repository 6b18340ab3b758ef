// Tables on disk: the exact bytes written, field values through a close and
// reopen, assignment rules, layouts and exclusive use.
#include <string>

#include "engine_fixture.h"

namespace tillora::db {
namespace {

using std::string;

// Checks how tables are stored and opened: exact file bytes, values read after a reopen, the rules
// Put applies, which layouts CreateTable accepts, and who may hold a table. Descriptor builds one
// 32-byte field entry as it should stand in the header, so the expected file is put together apart
// from the engine's own encoder. Tests that look at bytes flush or close the area first. Most use
// the seven-field item layout, whose records take 59 bytes with the deletion flag.
string Descriptor(const string& name, char type, int width, int decimals) {
  string d(32, '\0');
  d.replace(0, name.size(), name);
  d[11] = type;
  d[16] = static_cast<char>(width);
  d[17] = static_cast<char>(decimals);
  return d;
}

TEST_F(EngineTest, WritesByteExactDbaseTable) {
  Layout layout = {{"CODE", FieldType::kCharacter, 4, 0},
                   {"QTY", FieldType::kNumeric, 5, 1},
                   {"DAY", FieldType::kDate, 8, 0},
                   {"OK", FieldType::kLogical, 1, 0}};
  WorkArea& area = Open("T.DBF", layout);
  ASSERT_OK(area.AppendBlank());
  ASSERT_OK(area.Put("CODE", Value::Char("AB")));
  ASSERT_OK(area.Put("QTY", Value::Number(12.46)));
  ASSERT_OK(area.Put("DAY", Value::FromDate(Date::FromYmd(2026, 3, 15))));
  ASSERT_OK(area.Put("OK", Value::Logical(true)));
  // The second record gets no values, so its 18 field bytes stay spaces and Delete changes only
  // the flag before them, from a space to an asterisk.
  ASSERT_OK(area.AppendBlank());
  ASSERT_OK(area.Delete());
  ASSERT_OK(area.Close());

  string header(32, '\0');
  header[0] = 0x03;
  header[1] = 126;  // 2026 - 1900
  header[2] = 3;
  header[3] = 15;
  header[4] = 2;  // records
  // Header length, 161, low byte first; the high byte stays 0. The value is above 127, hence the
  // cast to char.
  header[8] = static_cast<char>(32 + 4 * 32 + 1);
  // Record length: the deletion flag and 18 bytes of fields, 19 in all.
  header[10] = 1 + 4 + 5 + 8 + 1;
  header[29] = 0x01;
  // Descriptors end with 0x0D and the file with 0x1A. QTY 12.46 keeps one decimal and is
  // right-aligned in five characters, " 12.5"; CODE is padded on the right to four.
  string expected = header + Descriptor("CODE", 'C', 4, 0) + Descriptor("QTY", 'N', 5, 1) +
                    Descriptor("DAY", 'D', 8, 0) + Descriptor("OK", 'L', 1, 0) + "\x0D" +
                    " AB   12.520260315T" + "*" + string(18, ' ') + "\x1A";
  EXPECT_EQ(Bytes("T.DBF"), expected);
  // A layout without memo fields must not create a memo file.
  EXPECT_FALSE(fs_.Exists(Path("T.DBT")));
}

TEST_F(EngineTest, EveryFieldTypeSurvivesCloseAndReopen) {
  WorkArea& area = Open("ITEMS.DBF", ItemLayout());
  ASSERT_OK(area.AppendBlank());
  ASSERT_OK(area.Put("CODE", Value::Char("A-1")));
  ASSERT_OK(area.Put("NAME", Value::Char("Caf\x82 cr\x8Ame \xAB\xBD\xBB")));  // cp437 bytes
  ASSERT_OK(area.Put("QTY", Value::Number(-42)));
  ASSERT_OK(area.Put("PRICE", Value::Number(2.675)));
  ASSERT_OK(area.Put("SOLD", Value::FromDate(Date::FromYmd(1999, 12, 31))));
  ASSERT_OK(area.Put("TAXABLE", Value::Logical(true)));
  ASSERT_OK(area.Put("NOTES", Value::Memo("line one\r\nline two")));
  ASSERT_OK(area.AppendBlank());  // the second record stays blank
  ASSERT_OK(area.Close());

  ASSERT_OK(area.Use(Path("items")));  // extension added, case ignored
  EXPECT_EQ(area.Alias(), "ITEMS");
  ASSERT_EQ(area.RecCount(), 2u);
  // Character fields come back at full width, so the padding is part of the value compared.
  EXPECT_EQ(area.Get("CODE"), Value::Char("A-1   "));
  EXPECT_EQ(area.Get("NAME").text(), "Caf\x82 cr\x8Ame \xAB\xBD\xBB      ");
  EXPECT_EQ(area.Get("QTY"), Value::Number(-42, 6, 0));
  // As a double, 2.675 lies slightly below the decimal value; rounding its binary form directly
  // would give 2.67, so the engine has to round what the decimal digits say.
  EXPECT_DOUBLE_EQ(area.Get("PRICE").number(), 2.68);  // half away from zero
  EXPECT_EQ(area.Get("PRICE").decimals(), 2);
  EXPECT_EQ(area.Get("SOLD").date(), Date::FromYmd(1999, 12, 31));
  EXPECT_TRUE(area.Get("TAXABLE").logical());
  EXPECT_EQ(area.Get("NOTES"), Value::Memo("line one\r\nline two"));
  EXPECT_EQ(area.LastUpdate(), Date::FromYmd(2026, 3, 15));

  // Use left the area on record 1; this moves to the blank one, whose fields must read as empty
  // values of their own type, not as nil.
  ASSERT_OK(area.Skip());
  EXPECT_EQ(area.Get("CODE").text(), "      ");
  EXPECT_EQ(area.Get("QTY").number(), 0);
  EXPECT_TRUE(area.Get("SOLD").date().IsBlank());
  EXPECT_FALSE(area.Get("TAXABLE").logical());
  EXPECT_EQ(area.Get("NOTES").text(), "");
}

// Put cuts, pads or rounds a value to the field instead of failing. 2.5 and -2.5 round away from
// zero to 3 and -3, and -0.4 becomes 0 without a minus sign. A number too wide fills the field
// with asterisks: 1234567 needs seven characters where QTY has six, and -9999.99 needs eight where
// PRICE has seven. Put still returns OK for these.
TEST_F(EngineTest, PutFitsValuesToTheField) {
  WorkArea& area = Open("ITEMS.DBF", ItemLayout());
  ASSERT_OK(area.AppendBlank());
  struct Case {
    const char* field;
    Value in;
    string stored;  // the field's bytes afterwards
  } cases[] = {
      {"CODE", Value::Char("TOOLONGCODE"), "TOOLON"}, {"CODE", Value::Char(""), "      "},
      {"QTY", Value::Number(2.5), "     3"},          {"QTY", Value::Number(-2.5), "    -3"},
      {"QTY", Value::Number(1234567), "******"},      {"QTY", Value::Number(-0.4), "     0"},
      {"PRICE", Value::Number(1.005), "   1.01"},     {"PRICE", Value::Number(-9999.99), "*******"},
      {"SOLD", Value::FromDate(Date()), "        "},  {"TAXABLE", Value::Logical(false), "F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(string(c.field) + " <- " + c.stored);
    ASSERT_OK(area.Put(c.field, c.in));
    // Put may leave the change in memory, and the check below reads the file.
    ASSERT_OK(area.Flush());
    string bytes = Bytes("ITEMS.DBF");
    int pos = area.FieldPos(c.field);
    // First field byte of record 1: 257 bytes of header and the deletion flag, 258. The loop then
    // adds the widths of the fields before this one; for PRICE that is 6 + 20 + 6, giving 290.
    // Positions count from 1 and the layout from 0.
    size_t offset = 32 + 32 * 7 + 1 + 1;
    for (int i = 1; i < pos; ++i) offset += area.layout()[i - 1].width;
    EXPECT_EQ(bytes.substr(offset, c.stored.size()), c.stored);
  }
  EXPECT_EQ(area.Get("QTY").number(), 0);  // asterisks read back as 0
}

TEST_F(EngineTest, PutRefusesWhatDoesNotFit) {
  WorkArea& area = Open("ITEMS.DBF", ItemLayout());
  EXPECT_EQ(area.Put("CODE", Value::Char("X")).code(), Status::Code::kInvalidArgument)
      << "phantom record of an empty table";
  ASSERT_OK(area.AppendBlank());
  EXPECT_EQ(area.Put("QTY", Value::Char("12")).code(), Status::Code::kInvalidArgument);
  EXPECT_EQ(area.Put("CODE", Value::Number(1)).code(), Status::Code::kInvalidArgument);
  // Text that looks like a date is still text; Put does not convert it.
  EXPECT_EQ(area.Put("SOLD", Value::Char("20260101")).code(), Status::Code::kInvalidArgument);
  EXPECT_EQ(area.Put("NOTES", Value::Logical(true)).code(), Status::Code::kInvalidArgument);
  // 0x1A ends a memo on disk, so a text holding it could not be read back whole. The literal is
  // split because "b" would otherwise be taken as another digit of the hex escape.
  EXPECT_EQ(area.Put("NOTES", Value::Memo("a\x1A"
                                          "b"))
                .code(),
            Status::Code::kInvalidArgument);
  EXPECT_EQ(area.Put("NOSUCH", Value::Char("x")).code(), Status::Code::kInvalidArgument);
  // Positions run from 1 to 7 here, so 0 and 8 are the nearest ones outside.
  EXPECT_EQ(area.Put(0, Value::Char("x")).code(), Status::Code::kInvalidArgument);
  EXPECT_EQ(area.Put(8, Value::Char("x")).code(), Status::Code::kInvalidArgument);
  // A memo value is accepted by a character field, and is cut to its 20 characters like any other
  // text.
  EXPECT_OK(area.Put("NAME", Value::Memo("memo text goes into a C field")));
  EXPECT_EQ(area.Get("NAME").text(), "memo text goes into ");
}

TEST_F(EngineTest, FieldsByNameAndPosition) {
  WorkArea& area = Open("ITEMS.DBF", ItemLayout());
  EXPECT_EQ(area.FieldCount(), 7);
  EXPECT_EQ(area.FieldName(1), "CODE");
  EXPECT_EQ(area.FieldName(7), "NOTES");
  EXPECT_EQ(area.FieldName(0), "");
  EXPECT_EQ(area.FieldName(8), "");
  EXPECT_EQ(area.FieldPos("taxable"), 6);
  EXPECT_EQ(area.FieldPos("Price"), 4);
  // A longer name must not match on its first letters; 0 means not found, as positions start at 1.
  EXPECT_EQ(area.FieldPos("PRICEX"), 0);
  EXPECT_EQ(area.FieldPos(""), 0);
  // Reading an unknown field gives nil, whereas Put reports an error for one.
  EXPECT_TRUE(area.Get("nosuch").is_nil());
  EXPECT_TRUE(area.Get(99).is_nil());
  ASSERT_OK(area.Close());
  EXPECT_EQ(area.FieldCount(), 0);
  EXPECT_EQ(area.FieldPos("CODE"), 0);
  EXPECT_TRUE(area.Get(1).is_nil());
}

TEST_F(EngineTest, NamesAreSignificantToTenCharacters) {
  // The stored name has exactly ten characters, so the eleventh of the name looked up is ignored.
  // CreateTable is stricter and refuses an eleven-character name.
  WorkArea& area = Open("LOC.DBF", {{"CHARGE1NAM", FieldType::kCharacter, 20, 0}});
  EXPECT_EQ(area.FieldPos("CHARGE1NAME"), 1);
}

TEST_F(EngineTest, CreateTableRefusesBadLayouts) {
  // Names are compared without case, so "A" and "a" clash. A numeric field of width 4 with 3
  // decimals has room for the point but for no digit before it. Date, logical and memo fields have
  // fixed widths of 8, 1 and 10.
  struct Case {
    const char* what;
    Layout layout;
  } cases[] = {
      {"no fields", {}},
      {"long name", {{"ELEVENCHARS", FieldType::kCharacter, 5, 0}}},
      {"empty name", {{"", FieldType::kCharacter, 5, 0}}},
      {"digit first", {{"1ST", FieldType::kCharacter, 5, 0}}},
      {"blank in name", {{"A B", FieldType::kCharacter, 5, 0}}},
      {"duplicate", {{"A", FieldType::kCharacter, 5, 0}, {"a", FieldType::kNumeric, 5, 0}}},
      {"C width 0", {{"A", FieldType::kCharacter, 0, 0}}},
      {"C width 255", {{"A", FieldType::kCharacter, 255, 0}}},
      {"N width 20", {{"A", FieldType::kNumeric, 20, 0}}},
      {"N decimals", {{"A", FieldType::kNumeric, 4, 3}}},
      {"D width", {{"A", FieldType::kDate, 6, 0}}},
      {"L width", {{"A", FieldType::kLogical, 2, 0}}},
      {"M width", {{"A", FieldType::kMemo, 4, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Status st = CreateTable(fs_, clock_, Path("BAD.DBF"), c.layout);
    EXPECT_EQ(st.code(), Status::Code::kInvalidArgument) << st.ToString();
    // The layout is checked before the file is made, so a refusal leaves nothing behind.
    EXPECT_FALSE(fs_.Exists(Path("BAD.DBF")));
  }
}

TEST_F(EngineTest, CreateTableReplacesAndReadLayoutReadsBack) {
  WorkArea& area = Open("ITEMS.DBF", ItemLayout());
  ASSERT_OK(AddItem(area, "A", "first", 1, "a note"));
  ASSERT_OK(area.Close());
  // The lower-case path names the same table, so the old records and their memo file are both
  // replaced.
  ASSERT_OK(CreateTable(fs_, clock_, Path("items.dbf"), ItemLayout()));
  Result<Layout> layout = ReadLayout(fs_, Path("ITEMS"));
  ASSERT_TRUE(layout.ok()) << layout.status().ToString();
  EXPECT_EQ(*layout, ItemLayout());
  ASSERT_OK(area.Use(Path("ITEMS")));
  EXPECT_EQ(area.RecCount(), 0u);
  EXPECT_EQ(Bytes("ITEMS.DBT").size(), 512u);
  // The first byte tells whether the table has memo fields: 0x83 here, 0x03 for the table without
  // any in the byte-exact test.
  EXPECT_EQ(Bytes("ITEMS.DBF")[0], '\x83');
  // Lower-case names are stored upper case.
  ASSERT_OK(CreateTable(fs_, clock_, Path("LOW.DBF"), {{"code", FieldType::kCharacter, 3, 0}}));
  EXPECT_EQ(ReadLayout(fs_, Path("LOW.DBF"))->front().name, "CODE");
  EXPECT_TRUE(ReadLayout(fs_, Path("NONE.DBF")).status().IsNotFound());
}

TEST_F(EngineTest, TablesAreOpenedExclusively) {
  WorkArea& first = Open("ITEMS.DBF", ItemLayout());
  ASSERT_OK(AddItem(first, "A", "first", 1));
  WorkArea& second = ws_.Select(2);
  Status st = second.Use(Path("ITEMS.DBF"));
  EXPECT_EQ(st.code(), Status::Code::kBusy) << st.ToString();
  EXPECT_FALSE(second.IsOpen());
  // Replacing a table needs the same exclusive hold as opening it, so an open table cannot be
  // overwritten from elsewhere.
  EXPECT_EQ(CreateTable(fs_, clock_, Path("ITEMS.DBF"), ItemLayout()).code(), Status::Code::kBusy);
  EXPECT_EQ(first.RecCount(), 1u) << "a refused replace leaves the table alone";
  ASSERT_OK(first.Close());
  ASSERT_OK(second.Use(Path("ITEMS.DBF")));
  EXPECT_EQ(second.RecCount(), 1u);
  // The area still has ITEMS open at this point; a Use that fails does not go back to the earlier
  // table.
  EXPECT_TRUE(second.Use(Path("MISSING.DBF")).IsNotFound());
  EXPECT_FALSE(second.IsOpen()) << "a failed Use leaves the area closed";
}

TEST_F(EngineTest, WorkspaceAreasAndAliases) {
  ASSERT_OK(CreateTable(fs_, clock_, Path("ONE.DBF"), ItemLayout()));
  ASSERT_OK(CreateTable(fs_, clock_, Path("two.dbf"), ItemLayout()));
  EXPECT_EQ(ws_.FreeArea(), 1);
  ASSERT_OK(ws_.Select(1).Use(Path("ONE")));
  ASSERT_OK(ws_.Select(3).Use(Path("TWO")));
  EXPECT_EQ(ws_.current_number(), 3);
  // Areas 1 and 3 are taken, so the lowest free one is 2, not the one after the highest in use.
  EXPECT_EQ(ws_.FreeArea(), 2);
  EXPECT_EQ(ws_.FindAlias("two"), &ws_.area(3));
  EXPECT_EQ(ws_.FindAlias("THREE"), nullptr);
  // A number out of range selects area 1, although area 3 was the current one.
  EXPECT_EQ(ws_.Select(99).number(), 1);
  ASSERT_OK(ws_.CloseAll());
  EXPECT_FALSE(ws_.area(3).IsOpen());
  EXPECT_EQ(ws_.area(3).Alias(), "");
  EXPECT_OK(ws_.area(3).Close());  // closing a closed area is fine
}

}  // namespace
}  // namespace tillora::db
