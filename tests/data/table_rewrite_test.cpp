// A table rewritten into another layout with every record changed on its
// way: fields matched by name, marks and memo texts carried, records left out,
// and a failure that leaves the target as it was.
#include "data/table_rewrite.h"

#include <gtest/gtest.h>

#include "table_fixture.h"

namespace tillora::data {
namespace {

using db::FieldType;
using db::Value;

const db::Layout kSource = {{"CODE", FieldType::kCharacter, 6, 0},
                            {"QTY", FieldType::kNumeric, 6, 0},
                            {"PRICE", FieldType::kNumeric, 7, 2},
                            {"NOTE", FieldType::kMemo, 10, 0}};
// QTY wider, PRICE now text, NOTE kept, TOTAL new.
const db::Layout kTarget = {{"NOTE", FieldType::kMemo, 10, 0},
                            {"CODE", FieldType::kCharacter, 6, 0},
                            {"QTY", FieldType::kNumeric, 9, 1},
                            {"PRICE", FieldType::kCharacter, 7, 0},
                            {"TOTAL", FieldType::kNumeric, 10, 2}};

class TableRewriteTest : public TableTest {
 protected:
  // A carries a memo of 700 characters, more than one 512-byte block of a memo file. B is marked
  // deleted and has no price or note. C is the record that the first test leaves out.
  void SetUp() override {
    WriteTable("SRC.DBF", kSource,
               {{{{"CODE", Text("A")},
                  {"QTY", Num(2)},
                  {"PRICE", Num(1.5)},
                  {"NOTE", Value::Memo(std::string(700, 'n'))}}},
                {{{"CODE", Text("B")}, {"QTY", Num(3)}}, /*deleted=*/true},
                {{{"CODE", Text("C")}, {"QTY", Num(4)}, {"NOTE", Value::Memo("short")}}}});
  }
};

// The callback decides about each record: true writes it, false leaves it out. Of three records A
// and B arrive, B still with its deletion mark. SRC is given without an extension and means the
// SRC.DBF of the set-up.
TEST_F(TableRewriteTest, RecordsAreMatchedByNameChangedAndLeftOutAsTold) {
  Status s =
      RewriteTable(fs_, clock_, "SRC", "DST.DBF", kTarget, [](RecordEdit& r) -> Result<bool> {
        // Texts carry their padding: CODE is 6 wide, so C is followed by five blanks.
        if (r.Get("CODE").text() == "C     ") return false;
        // The source has no TOTAL, so the value comes from here: 2 * 10 = 20 for A and 3 * 10 = 30
        // for B. The macro returns a failed status from the callback, which is why its return type
        // is spelled out.
        TILLORA_RETURN_IF_ERROR(r.Put("TOTAL", Value::Number(r.Get("QTY").number() * 10)));
        return true;
      });
  ASSERT_TRUE(s.ok()) << s.ToString();
  std::vector<TableRow> rows = ReadTable("DST.DBF");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].fields["CODE"].text(), "A     ");
  EXPECT_EQ(rows[0].fields["QTY"].number(), 2);
  EXPECT_EQ(rows[0].fields["PRICE"].text(), "       ");  // another type: blank
  EXPECT_EQ(rows[0].fields["TOTAL"].number(), 20);
  EXPECT_EQ(rows[0].fields["NOTE"].text(), std::string(700, 'n'));
  EXPECT_FALSE(rows[0].deleted);
  EXPECT_TRUE(rows[1].deleted);
  EXPECT_EQ(rows[1].fields["TOTAL"].number(), 30);
  EXPECT_EQ(LayoutOf("DST.DBF"), kTarget);
  EXPECT_EQ(ReadTable("SRC.DBF").size(), 3u);  // only read
}

TEST_F(TableRewriteTest, AFailedChangeLeavesTheTargetAsItWas) {
  WriteTable("DST.DBF", kTarget, {{{{"CODE", Text("OLD")}}}});
  Status s =
      RewriteTable(fs_, clock_, "SRC", "DST.DBF", kTarget, [](RecordEdit& r) -> Result<bool> {
        // B is the second record, so the refusal comes when A has already been accepted.
        if (r.Get("CODE").text() == "B     ") return Status::InvalidArgument("B is refused");
        return true;
      });
  EXPECT_EQ(s.code(), Status::Code::kInvalidArgument);
  std::vector<TableRow> rows = ReadTable("DST.DBF");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].fields["CODE"].text(), "OLD   ");
  // No work file may stay behind after the failure. Both layouts have a memo field, so each table
  // has a DBT file beside its DBF.
  EXPECT_EQ(Files(), (std::vector<std::string>{"DST.DBF", "DST.DBT", "SRC.DBF", "SRC.DBT"}));

  s = RewriteTable(fs_, clock_, "SRC", "DST.DBF", kTarget, [](RecordEdit& r) -> Result<bool> {
    TILLORA_RETURN_IF_ERROR(r.Put("NOTE", Value::Memo("x")));  // memo text is not changed here
    return true;
  });
  // The error from Put leaves the callback through the macro and becomes the result of the whole
  // rewrite.
  EXPECT_EQ(s.code(), Status::Code::kInvalidArgument);
}

}  // namespace
}  // namespace tillora::data
