// A shop at the end of its year, for the closing and the review: three items
// of location SL1 with a year of sales, the third marked for deletion, and a
// class table; the closing's questions answered by key scripts.
#pragma once

#include <string>

#include "support/shop_fixture.h"

namespace tillora::testing {

class YearEndTest : public ShopTest {
 protected:
  void SetUp() override;

  // Record `recno` (from 1) of a table, and one of its fields.
  TableRow Record(const std::string& table, int recno);
  db::Value Field(const std::string& table, int recno, const std::string& field);

  // Marks record `recno` of SL1's inventory for deletion.
  void MarkDeleted(int recno);

  // The answers that close the year typed as `digits`: backed up, the year,
  // it is correct, (overwrite when `overwrite`), the final report or not,
  // the classes' percentages left as they are, proceed.
  void AnswerAll(const std::string& digits, bool report = false, bool overwrite = false);

  // YRCLOSE (or another routine) run on SL1, printing into port_.
  void Run(const std::string& routine = "YRCLOSE");

  std::string port_ = dir_.file("printer.prn");
};

}  // namespace tillora::testing
