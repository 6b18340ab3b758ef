/*
 * Turns a location's record into a PosSettings and back into field writes, and finds that record
 * by its code. The work area must stand on the right record first, by way of UseLocationRecord or
 * FindLocationRecord, because ReadPosSettings copies whatever record is current. The applied flags
 * are not stored in the record: SetSelection works them out from the selection and the optional
 * flag, both on reading and when the selection changes.
 */
#include "pos/pos_settings.h"

#include "data/ascii_case.h"
#include "data/layouts.h"
#include "screen/text_utils.h"

namespace tillora::pos {

TaxesAndCharges PosSettings::Rates() const {
  // The values are matched by position, so they must keep the order TaxesAndCharges expects. Only
  // charge1 is converted as an amount; the other three are percentages.
  return {MilliPercentOf(tax1), MilliPercentOf(tax2), CentsOf(charge1), MilliPercentOf(charge2),
          applied};
}

Result<bool> FindLocationRecord(db::WorkArea& tilloc, std::string_view code) {
  // Both sides are padded to 3 characters and upper-cased, so the code "a1" matches a field
  // holding "A1 ".
  const std::string wanted = data::UpperAscii(ui::ADDSPACE(code, 3));
  TILLORA_RETURN_IF_ERROR(tilloc.Locate([&wanted](const db::WorkArea& area) {
    return data::UpperAscii(ui::ADDSPACE(area.Get("LOC").text(), 3)) == wanted;
  }));
  // An error in the search has already been returned above, so false here means that no record
  // matched.
  return tilloc.Found();
}

Result<bool> UseLocationRecord(db::WorkArea& tilloc, std::string_view code) {
  TILLORA_RETURN_IF_ERROR(tilloc.Use(data::kLocationListFile));
  return FindLocationRecord(tilloc, code);
}

PosSettings ReadPosSettings(const db::WorkArea& tilloc) {
  auto text = [&](const char* field) { return tilloc.Get(field).text(); };
  auto number = [&](const char* field) { return tilloc.Get(field).number(); };
  auto flag = [&](const char* field) { return tilloc.Get(field).logical(); };
  PosSettings s;
  s.print_type = static_cast<int>(number("PRTYPE"));
  s.tax1_name = text("TAX1NAME");
  s.tax1 = number("TAX1");
  s.tax2_name = text("TAX2NAME");
  s.tax2 = number("TAX2");
  s.charge1_name = text("CHARGE1NAM");
  s.charge1 = number("CHARGE1");
  s.charge2_name = text("CHARGE2NAM");
  s.charge2 = number("CHARGE2");
  s.invoice = static_cast<int64_t>(number("INVOICE"));
  s.page_eject = flag("PE");
  s.optional = flag("OPTIONAL");
  s.copies = static_cast<int>(number("COPIES"));
  for (size_t i = 0; i < s.header.size(); ++i) {
    // The array counts from 0 and the fields from 1: header[0] is LOCLINE1 and header[4] is
    // LOCLINE5.
    s.header[i] = ui::ALLTRIM(text(("LOCLINE" + std::to_string(i + 1)).c_str()));
  }
  s.footer = ui::ALLTRIM(text("LOCMSG"));
  s.top_margin = static_cast<int>(number("STARTLINE"));
  s.centred = flag("LOCLINEPOS");
  s.client_database = flag("CDATA");
  s.exit_totals = flag("EXITOT");
  // Must come after OPTIONAL is read: SetSelection derives the applied flags from s.optional,
  // which would still be false earlier on.
  SetSelection(s, text("TC"));
  return s;
}

std::vector<data::FieldWrite> PosSettingsWrites(const PosSettings& s) {
  using db::Value;
  std::vector<data::FieldWrite> writes = {
      {"PRTYPE", Value::Number(s.print_type, 1, 0)},
      {"TAX1NAME", Value::Char(s.tax1_name)},
      {"TAX1", Value::Number(s.tax1, 6, 3)},
      {"TAX2NAME", Value::Char(s.tax2_name)},
      {"TAX2", Value::Number(s.tax2, 6, 3)},
      {"CHARGE1NAM", Value::Char(s.charge1_name)},
      {"CHARGE1", Value::Number(s.charge1, 7, 2)},
      {"CHARGE2NAM", Value::Char(s.charge2_name)},
      {"CHARGE2", Value::Number(s.charge2, 6, 3)},
      {"INVOICE", Value::Number(static_cast<double>(s.invoice), 10, 0)},
      {"PE", Value::Logical(s.page_eject)},
      {"OPTIONAL", Value::Logical(s.optional)},
      {"COPIES", Value::Number(s.copies, 1, 0)},
  };
  for (size_t i = 0; i < s.header.size(); ++i) {
    writes.push_back({"LOCLINE" + std::to_string(i + 1), Value::Char(s.header[i])});
  }
  writes.push_back({"LOCMSG", Value::Char(s.footer)});
  writes.push_back({"STARTLINE", Value::Number(s.top_margin, 2, 0)});
  writes.push_back({"LOCLINEPOS", Value::Logical(s.centred)});
  writes.push_back({"CDATA", Value::Logical(s.client_database)});
  writes.push_back({"EXITOT", Value::Logical(s.exit_totals)});
  // The applied flags have no field of their own; TC and OPTIONAL are enough to derive them again
  // on reading.
  writes.push_back({"TC", Value::Char(s.selection)});
  return writes;
}

void SetSelection(PosSettings& settings, std::string_view selection) {
  settings.selection = ui::ADDSPACE(selection, 4);
  // The flags are a snapshot: a later change of settings.optional does not reach them until
  // SetSelection runs again.
  settings.applied = AppliedOf(settings.selection, settings.optional);
}

}  // namespace tillora::pos
