// The scope guard that closes a table, and writing several fields at once.
#include "data/table_scope.h"

#include <gtest/gtest.h>

#include "data/layouts.h"
#include "data/put_fields.h"
#include "table_fixture.h"

namespace tillora::data {
namespace {

using db::Value;

class TableScopeTest : public TableTest {
 protected:
  void SetUp() override {
    WriteTable("tilloc.dbf", *LayoutFor("TILLOC"), {{{{"LOC", Text("SL1")}}}});
  }

  // Opens the location list in a scope, changes a field and leaves the scope
  // by `finish`; the status that came out.
  Status ChangeAndLeave(bool finish, Status operation = Status::OK()) {
    TableScope list(ws_.Select(2));
    TILLORA_RETURN_IF_ERROR(list->Use("tilloc.dbf"));
    TILLORA_RETURN_IF_ERROR(list->Put("LOC", Value::Char("SL2")));
    fs_.FailWritesAfter(0);  // the close must write the header and fails
    if (!finish) return operation;
    return list.Finish(operation);
  }
};

TEST_F(TableScopeTest, LeavingTheScopeClosesTheTableOnEveryPath) {
  struct Case {
    const char* path;
    bool finish;
    Status operation;
    Status::Code expected;
  } cases[] = {
      {"finished: the failed close is the result", true, Status::OK(), Status::Code::kNoSpace},
      {"finished after a failure: that failure", true, Status::NotFound("x"),
       Status::Code::kNotFound},
      {"an early return", false, Status::NotFound("x"), Status::Code::kNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Status s = ChangeAndLeave(c.finish, c.operation);
    fs_.Heal();
    EXPECT_EQ(s.code(), c.expected) << s.ToString();
    EXPECT_FALSE(ws_.area(2).IsOpen());
  }
}

TEST_F(TableScopeTest, AFinishedScopeLeavesTheAreaToTheNextTable) {
  TableScope first(ws_.Select(1));
  ASSERT_TRUE(first->Use("tilloc.dbf").ok());
  EXPECT_TRUE(first.Finish().ok());
  EXPECT_FALSE(first->IsOpen());
  ASSERT_TRUE(first->Use("tilloc.dbf").ok());  // reopened by someone else
  // Finishing twice closes again; an area already closed is no failure.
  EXPECT_TRUE(first.Finish().ok());
  EXPECT_TRUE(first.Finish().ok());
}

TEST_F(TableScopeTest, PutFieldsWritesEveryFieldOrNone) {
  TableScope list(ws_.Select(1));
  ASSERT_TRUE(list->Use("tilloc.dbf").ok());
  ASSERT_TRUE(PutFields(*list, {{"TAX1NAME", Value::Char("GST")},
                                {"tax1", Value::Number(5)},
                                {"PE", Value::Logical(true)}})
                  .ok());
  Status s = PutFields(*list, {{"LOC", Value::Char("SL9")},
                               {"NOSUCH", Value::Char("?")},
                               {"TAX2NAME", Value::Char("PST")}});
  EXPECT_EQ(s.code(), Status::Code::kInvalidArgument) << s.ToString();
  s = PutFields(*list, {{"LOC", Value::Char("SL9")}, {"TAX2", Value::Char("7")}});
  EXPECT_EQ(s.code(), Status::Code::kInvalidArgument) << s.ToString();
  ASSERT_TRUE(list.Finish().ok());

  std::vector<TableRow> rows = ReadTable("tilloc.dbf");
  ASSERT_EQ(rows.size(), 1u);
  auto& f = rows[0].fields;
  EXPECT_EQ(f["TAX1NAME"].text(), "GST" + std::string(17, ' '));
  EXPECT_EQ(f["TAX1"].number(), 5);
  EXPECT_TRUE(f["PE"].logical());
  // A refused list writes none of its fields.
  EXPECT_EQ(f["LOC"].text(), "SL1");
  EXPECT_EQ(f["TAX2NAME"].text(), std::string(20, ' '));
}

}  // namespace
}  // namespace tillora::data
