// Tables that other xBase software reads and writes: Debian's python3-dbfread,
// python3-dbf and libdbd-xbase-perl read what we write, and we read what
// python3-dbf and older xBase programs wrote.
#include <cstdio>
#include <string>

#include "engine_fixture.h"

namespace tillora::db {
namespace {

using std::string;

// Exchanges tables with other xBase software in both directions. Run executes a shell command and
// returns its output; Python and Perl use it to start the helper scripts, which print one line per
// record with fields separated by bars. Tests of our writing close the table first, so that
// everything is on disk, and compare the dump with literal text. Tests of our reading open tables
// made elsewhere, check them field by field, then change a memo and have a Python reader confirm
// the result.
const string kScripts = TILLORA_ENGINE_SCRIPTS;

// Runs a shell command and returns what it printed; fails the test on a
// non-zero exit.
string Run(const string& command) {
  string out;
  // Error output is merged into the result, so a script's own message appears in the test failure.
  // It also means that a mere warning would spoil the comparison with the expected text.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) {
    // Run returns a string, so it cannot use a fatal assertion. It records the failure and hands
    // back empty text.
    ADD_FAILURE() << "cannot run " << command;
    return out;
  }
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  // pclose waits for the command and returns its wait status, which is 0 only after a normal exit
  // with code 0.
  int rc = pclose(pipe);
  EXPECT_EQ(rc, 0) << command << "\n" << out;
  return out;
}

// The shell splits args at spaces: the first word picks the mode (dbfread, dbf or write) and the
// second is the table.
string Python(const string& args) {
  return Run("/usr/bin/python3 " + kScripts + "/dbf_tool.py " + args);
}
string Perl(const string& file) {
  return Run("/usr/bin/perl " + kScripts + "/xbase_dump.pl " + file);
}

TEST_F(EngineTest, IndependentReadersReadWhatWeWrite) {
  WorkArea& area = Open("ITEMS.DBF", ItemLayout());
  ASSERT_OK(area.AppendBlank());
  ASSERT_OK(area.Put("CODE", Value::Char("A1")));
  // The literal is split because a hex escape takes in all hex digits that follow: \xAE directly
  // before "deluxe" would swallow the d and the e.
  ASSERT_OK(area.Put("NAME", Value::Char("Caf\x82 \xAE"
                                         "deluxe\xAF")));  // cp437
  ASSERT_OK(area.Put("QTY", Value::Number(5)));
  ASSERT_OK(area.Put("PRICE", Value::Number(2.5)));
  ASSERT_OK(area.Put("SOLD", Value::FromDate(Date::FromYmd(2026, 3, 15))));
  ASSERT_OK(area.Put("TAXABLE", Value::Logical(true)));
  ASSERT_OK(area.Put("NOTES", Value::Memo("memo one\r\nline two")));
  // SOLD and NOTES are never put in this record. Their columns must come out empty in the dump,
  // not as a zero date or a stray memo.
  ASSERT_OK(area.AppendBlank());
  ASSERT_OK(area.Put("CODE", Value::Char("B2")));
  ASSERT_OK(area.Put("NAME", Value::Char("deleted, no date")));
  ASSERT_OK(area.Put("QTY", Value::Number(-3)));
  ASSERT_OK(area.Put("PRICE", Value::Number(0)));
  ASSERT_OK(area.Put("TAXABLE", Value::Logical(false)));
  ASSERT_OK(area.Delete());
  ASSERT_OK(area.AppendBlank());
  ASSERT_OK(area.Put("CODE", Value::Char("C3")));
  ASSERT_OK(area.Put("NAME", Value::Char("long memo")));
  ASSERT_OK(area.Put("QTY", Value::Number(7)));
  ASSERT_OK(area.Put("PRICE", Value::Number(1.25)));
  ASSERT_OK(area.Put("SOLD", Value::FromDate(Date::FromYmd(1999, 1, 2))));
  ASSERT_OK(area.Put("TAXABLE", Value::Logical(false)));
  // At 600 characters the text is longer than one 512-byte memo block, so readers have to follow
  // it across the block boundary.
  ASSERT_OK(area.Put("NOTES", Value::Memo(string(600, 'x'))));
  ASSERT_OK(area.Close());

  // Each line starts with the deletion mark, then the fields in layout order. The scripts print
  // deleted records after the others, so B2 comes last although it is record 2, and they show the
  // line break in the memo as escapes.
  const string expected =
      " |A1|Caf\u00e9 \u00abdeluxe\u00bb|5|2.5|20260315|T|memo one\\r\\nline two\n"
      " |C3|long memo|7|1.25|19990102|F|" +
      string(600, 'x') +
      "\n"
      "*|B2|deleted, no date|-3|0||F|\n";
  EXPECT_EQ(Python("dbfread " + Path("ITEMS.DBF")), expected) << "python3-dbfread";
  EXPECT_EQ(Python("dbf " + Path("ITEMS.DBF")), expected) << "python3-dbf";
  EXPECT_EQ(Perl(Path("ITEMS.DBF")), expected) << "libdbd-xbase-perl";
}

TEST_F(EngineTest, ReadsAMemoTableWrittenByPythonDbf) {
  Python("write " + Path("pyt.dbf"));
  WorkArea& area = ws_.Select(1);
  ASSERT_OK(area.Use(Path("PYT")));  // found whatever the case on disk
  ASSERT_EQ(area.RecCount(), 3u);
  ASSERT_EQ(area.FieldCount(), 6);
  EXPECT_EQ(area.layout()[2], (FieldDef{"PRICE", FieldType::kNumeric, 7, 2}));
  EXPECT_EQ(area.Get("CODE").text(), "A1    ");
  EXPECT_EQ(area.Get("QTY").number(), 5);
  EXPECT_EQ(area.Get("PRICE").number(), 2.5);
  EXPECT_EQ(area.Get("SOLD").date(), Date::FromYmd(2026, 3, 15));
  EXPECT_TRUE(area.Get("OK").logical());
  EXPECT_EQ(area.Get("NOTES").text(), "memo one\r\nline two");
  // The deleted setting is off, so Skip stops on the deleted record instead of passing it.
  ASSERT_OK(area.Skip());
  EXPECT_TRUE(area.Deleted());
  EXPECT_EQ(area.Get("QTY").number(), -3);
  EXPECT_TRUE(area.Get("SOLD").date().IsBlank());
  EXPECT_EQ(area.Get("NOTES").text(), "");
  ASSERT_OK(area.Skip());
  // Text comes back as the bytes in the file, padded to the field width. The 0x82 here is the é
  // that the script prints as UTF-8 below.
  EXPECT_EQ(area.Get("CODE").text(), "C\x82    ");
  EXPECT_FALSE(area.Get("OK").logical()) << "no value reads as false";
  EXPECT_EQ(area.Get("NOTES").text(), string(600, 'x'));
  // And python3-dbf reads it back after we changed it.
  ASSERT_OK(area.Put("NOTES", Value::Memo("changed here")));
  // PRICE has two decimals, so 3.755 is rounded half away from zero and reads back as 3.76.
  ASSERT_OK(area.Put("PRICE", Value::Number(3.755)));
  ASSERT_OK(area.Close());
  EXPECT_EQ(Python("dbf " + Path("pyt.dbf")),
            " |A1|5|2.5|20260315|T|memo one\\r\\nline two\n"
            " |C\u00e9|7|3.76|19990102|?|changed here\n"
            "*|B2|-3|0||F|\n");
}

TEST_F(EngineTest, ReadsTheMemoTableOfAnotherXbaseProgram) {
  // The test works on copies because it later writes a memo, which must not change the fixtures.
  // The table and its memo file have to be copied together.
  ASSERT_TRUE(fs_.Copy(tillora::testing::FixturePath("xbase/test.dbf"), Path("test.dbf")).ok());
  ASSERT_TRUE(fs_.Copy(tillora::testing::FixturePath("xbase/test.dbt"), Path("test.dbt")).ok());
  WorkArea& area = ws_.Select(1);
  ASSERT_OK(area.Use(Path("TEST")));
  EXPECT_EQ(area.LastUpdate(), Date::FromYmd(1996, 8, 17));
  ASSERT_EQ(area.RecCount(), 3u);
  Layout expected = {{"ID", FieldType::kNumeric, 5, 0},
                     {"MSG", FieldType::kCharacter, 254, 0},
                     {"NOTE", FieldType::kMemo, 10, 0},
                     {"BOOLEAN", FieldType::kLogical, 1, 0},
                     {"DATES", FieldType::kDate, 8, 0}};
  EXPECT_EQ(area.layout(), expected);
  struct Row {
    double id;
    string msg, note;
    bool flag, deleted;
    Date date;
  } rows[] = {
      {1, "Record no 1", "This is a memo for record no one", false, false,
       Date::FromYmd(1996, 8, 13)},
      {2, "No 2", "This is a memo for record 2", true, true, Date::FromYmd(1996, 8, 14)},
      {3, "Message no 3", "This is a memo for record 3", false, false, Date::FromYmd(1996, 1, 2)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.msg);
    EXPECT_EQ(area.Get("ID").number(), row.id);
    // The field is 254 wide and padded with blanks. Comparing one character more than the expected
    // text shows that the stored text ends there.
    EXPECT_EQ(area.Get("MSG").text().substr(0, row.msg.size() + 1), row.msg + " ");
    EXPECT_EQ(area.Get("NOTE").text(), row.note);
    EXPECT_EQ(area.Get("BOOLEAN").logical(), row.flag);
    EXPECT_EQ(area.Get("DATES").date(), row.date);
    EXPECT_EQ(area.Deleted(), row.deleted);
    ASSERT_OK(area.Skip());
  }
  EXPECT_TRUE(area.Eof());
  // A memo added here goes after the other program's blocks.
  ASSERT_OK(area.GoTo(1));
  ASSERT_OK(area.Put("NOTE", Value::Memo("added")));
  ASSERT_OK(area.Close());
  // The first 23 characters reach just past the memo to the logical field. That prints as "?"
  // because it holds no value, while our own Get reads the same field as false.
  EXPECT_EQ(Python("dbfread " + Path("test.dbf")).substr(0, 23), " |1|Record no 1|added|?");
}

}  // namespace
}  // namespace tillora::db
