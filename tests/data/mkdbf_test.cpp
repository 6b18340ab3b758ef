/*
 * Creates a table of each kind with MKDBF and reads it back to see that it is empty, has the
 * layout of its kind and, where that layout has a memo field, a memo file beside it. Further tests
 * cover the file name, an existing or open table, and an unknown kind.
 */
#include "data/mkdbf.h"

#include <gtest/gtest.h>

#include "data/layouts.h"
#include "data/start_tables.h"
#include "table_fixture.h"

namespace tillora::data {
namespace {

using MkdbfTest = TableTest;

TEST_F(MkdbfTest, CreatesEachKindEmptyWithItsLayoutAndMemoFile) {
  struct Case {
    const char* kind;
    const char* file;
    const char* memo;  // nullptr: the layout has no memo field
  } cases[] = {
      {"INV", "SL1INV.DBF", "SL1INV.DBT"}, {"TILLOC", "tilloc.dbf", nullptr},
      {"CFG", "tillora.cfg", nullptr},     {"CLASS", "CLASS.DBF", nullptr},
      {"ORDER", "SPRING.SL1", nullptr},    {"YRSTRUC", "SL1-1993.DBF", nullptr},
      {"ZREPORT", "ZREPORT.DBF", nullptr}, {"CLIENT", "CLIENT.DBF", "CLIENT.DBT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // An extension that is given stays as it is, so SPRING.SL1 and tillora.cfg get no .DBF added.
    Status made = MKDBF(ws_, c.kind, c.file);
    ASSERT_TRUE(made.ok()) << made.ToString();
    EXPECT_EQ(LayoutOf(c.file), *LayoutFor(c.kind));
    EXPECT_TRUE(ReadTable(c.file).empty());
    if (c.memo != nullptr) {
      EXPECT_TRUE(fs_.Exists(c.memo));
    }
  }
  EXPECT_FALSE(fs_.Exists("tilloc.dbt"));
}

TEST_F(MkdbfTest, AddsTheTableExtensionToABareName) {
  ASSERT_TRUE(MKDBF(ws_, "inv", "SL2INV").ok());
  EXPECT_TRUE(fs_.Exists("SL2INV.DBF"));
  EXPECT_EQ(LayoutOf("SL2INV.DBF").size(), 123u);
}

TEST_F(MkdbfTest, ReplacesAnExistingTableAndClosesOpenTables) {
  ASSERT_TRUE(CreateLocationList(ws_).ok());
  // Left open on purpose: MKDBF has to close it before replacing the file.
  ASSERT_TRUE(ws_.Select(3).Use("tilloc.dbf").ok());
  ASSERT_EQ(ws_.area(3).RecCount(), 1u);

  ASSERT_TRUE(MKDBF(ws_, "TILLOC", "TILLOC.DBF").ok());
  EXPECT_FALSE(ws_.area(3).IsOpen());
  EXPECT_TRUE(ReadTable("tilloc.dbf").empty());
  // Asked for as TILLOC.DBF, the table keeps its stored name tilloc.dbf, so no second file
  // appears.
  EXPECT_EQ(Files(), std::vector<std::string>{"tilloc.dbf"});  // replaced in place
}

TEST_F(MkdbfTest, AnUnknownKindCreatesNothing) {
  Status s = MKDBF(ws_, "STOCK", "STOCK.DBF");
  EXPECT_EQ(s.code(), Status::Code::kInvalidArgument);
  EXPECT_NE(s.message().find("STOCK"), std::string::npos);
  // The kind is refused before a file is made.
  EXPECT_TRUE(Files().empty());
}

}  // namespace
}  // namespace tillora::data
