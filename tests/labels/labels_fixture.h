// A shop whose printer is a file, and LAB run on it.
#pragma once

#include <functional>
#include <string>

#include "screen/console/key.h"
#include "support/shop_fixture.h"

namespace tillora::labels::testing {

using tillora::testing::FieldValues;
using tillora::testing::Num;
using tillora::testing::Text;

class LabelsTest : public tillora::testing::ShopTest {
 protected:
  // A file in the data folder: the printer is ready.
  std::string port_ = dir_.file("printer.prn");

  // Runs LAB as the Sales pull-down does, printing to port_; `prepare` may
  // change the App first (the sort order, a redirection).
  void RunLab(const std::function<void(shell::App&)>& prepare = nullptr) {
    shell::App& app = AppAt();
    ASSERT_TRUE(app.printer.SetPort(port_).ok());
    if (prepare) prepare(app);
    const shell::Routine* lab = app.routines.Find("LAB");
    ASSERT_NE(lab, nullptr);
    (*lab)(app);
  }

  std::string Printed() const { return tillora::testing::ReadFileBytes(port_); }

  // A marked item; `more` adds or overrides fields.
  static FieldValues Marked(const std::string& plu, const std::string& prod,
                            const FieldValues& more = {}) {
    FieldValues fields = {{"PLU", Text(plu)},
                          {"PROD", Text(prod)},
                          {"UNITPRICE", Num(1.5)},
                          {"PRTFLAG", db::Value::Logical(true)}};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
  }

  // The keys that pass the reminder and choose the kind of printer.
  void DotMatrix() { term_.Key(con::keys::kEnter).Key('D'); }
  void Laser() { term_.Key(con::keys::kEnter).Key('L'); }
  // " Last Shipment ?": No, then `copies` typed.
  void Copies(const std::string& copies) { term_.Key('N').Type(copies).Key(con::keys::kEnter); }
  // Yes, and any key at the warning.
  void LastShipment() { term_.Key('Y').Key(con::keys::kEnter); }
};

}  // namespace tillora::labels::testing
