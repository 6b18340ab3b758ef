/*
 * Checks that the location list and the configuration are each created with the expected layout
 * and a single record of start values. Each test creates its table in the temporary program
 * directory and reads it back whole. Character fields come back padded with blanks to their full
 * width, so the expected texts spell the padding out.
 */
#include "data/start_tables.h"

#include <gtest/gtest.h>

#include "data/layouts.h"
#include "table_fixture.h"

namespace tillora::data {
namespace {

using db::Value;
using StartTablesTest = TableTest;

TEST_F(StartTablesTest, TheLocationListStartsWithLocationSL1) {
  ASSERT_TRUE(CreateLocationList(ws_).ok());
  // The list is found in lower case here and in upper case below: the lookup ignores the case of
  // file names.
  EXPECT_EQ(LayoutOf("tilloc.dbf"), *LayoutFor("TILLOC"));
  std::vector<TableRow> rows = ReadTable("TILLOC.DBF");
  ASSERT_EQ(rows.size(), 1u);
  auto& f = rows[0].fields;
  EXPECT_EQ(f["LOC"].text(), "SL1");
  ExpectLocationStartValues(f);
  // Everything else blank or 0.
  EXPECT_EQ(f["TC"].text(), "    ");
  EXPECT_EQ(f["TAX1"].number(), 0);
  EXPECT_EQ(f["CHARGE1"].number(), 0);
}

TEST_F(StartTablesTest, TheConfigurationStartsWithTheDefaultUser) {
  ASSERT_TRUE(CreateConfiguration(ws_, "Manager", /*colour_monitor=*/true).ok());
  EXPECT_EQ(LayoutOf("tillora.cfg"), *LayoutFor("CFG"));
  std::vector<TableRow> rows = ReadTable("tillora.cfg");
  ASSERT_EQ(rows.size(), 1u);
  auto& f = rows[0].fields;
  // The user name is stored in capitals, 7 letters and 3 blanks.
  EXPECT_EQ(f["USERNAM"].text(), "MANAGER   ");
  EXPECT_EQ(f["P_WORD"].text(), "Manager   ");  // as the caller gives it
  EXPECT_EQ(f["PRV"].number(), 3);
  EXPECT_FALSE(f["ACTIVE"].logical());
  EXPECT_TRUE(f["COLMONITOR"].logical());
  EXPECT_EQ(f["SORTBY"].text(), "CODE" + std::string(16, ' '));
  EXPECT_EQ(f["LOC"].text(), "SL1");

  ASSERT_TRUE(CreateConfiguration(ws_, "Manager", /*colour_monitor=*/false).ok());
  rows = ReadTable("tillora.cfg");
  ASSERT_EQ(rows.size(), 1u);  // replaced, not added to
  EXPECT_FALSE(rows[0].fields["COLMONITOR"].logical());
}

}  // namespace
}  // namespace tillora::data
