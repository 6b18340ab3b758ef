/*
 * Creates the location list and the configuration, each as a table with a single record. Both go
 * through CreateWithOneRecord, which makes the file, appends a blank record and calls the given
 * function to fill it. PutLocationStartValues works on whatever record is current, so it also
 * serves locations added later.
 */
#include "data/start_tables.h"

#include <string>

#include "data/ascii_case.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "data/put_fields.h"
#include "data/table_scope.h"

namespace tillora::data {
namespace {

using db::Value;

// Creates `file` with the layout `kind` and one record filled by `fill`, in
// area 1, and closes it again.
template <typename Fill>
Status CreateWithOneRecord(db::Workspace& ws, std::string_view kind, std::string_view file,
                           Fill fill) {
  // MKDBF closes every table, which is why area 1 can be taken below without asking whether it is
  // free.
  TILLORA_RETURN_IF_ERROR(MKDBF(ws, kind, file));
  TableScope table(ws.Select(1));
  TILLORA_RETURN_IF_ERROR(table->Use(file));
  // The blank record becomes the current one that fill writes to; fields fill does not name stay
  // blank.
  TILLORA_RETURN_IF_ERROR(table->AppendBlank());
  TILLORA_RETURN_IF_ERROR(fill(*table));
  return table.Finish();
}

}  // namespace

Status PutLocationStartValues(db::WorkArea& area) {
  // The fields are put one by one, so a failure leaves the earlier ones already set.
  for (const char* name : {"STORENAME", "EXITOT", "CDATA", "ED_ENABLE", "OPTIONAL"}) {
    TILLORA_RETURN_IF_ERROR(area.Put(name, Value::Logical(false)));
  }
  for (const char* name : {"LOCLINEPOS", "PE"}) {
    TILLORA_RETURN_IF_ERROR(area.Put(name, Value::Logical(true)));
  }
  for (const char* name : {"STARTLINE", "PRTYPE", "COPIES"}) {
    TILLORA_RETURN_IF_ERROR(area.Put(name, Value::Number(1)));
  }
  return area.Put("INVOICE", Value::Number(1001));
}

Status CreateLocationList(db::Workspace& ws) {
  return CreateWithOneRecord(ws, "TILLOC", kLocationListFile, [](db::WorkArea& area) {
    // The code is put here because PutLocationStartValues does not touch LOC and so suits a record
    // with any code.
    TILLORA_RETURN_IF_ERROR(area.Put("LOC", Value::Char("SL1")));
    return PutLocationStartValues(area);
  });
}

Status CreateConfiguration(db::Workspace& ws, std::string_view default_login, bool colour_monitor) {
  return CreateWithOneRecord(ws, "CFG", kConfigFile, [&](db::WorkArea& area) {
    // All seven values go in with one write, so a refused value leaves the record blank. A
    // default_login of "clerk" gives the user name "CLERK" and the password "clerk".
    return PutFields(area, {{"USERNAM", Value::Char(UpperAscii(default_login))},
                            {"P_WORD", Value::Char(std::string(default_login))},
                            {"PRV", Value::Number(3)},
                            {"ACTIVE", Value::Logical(false)},
                            {"COLMONITOR", Value::Logical(colour_monitor)},
                            {"SORTBY", Value::Char("CODE")},
                            {"LOC", Value::Char("SL1")}});
  });
}

}  // namespace tillora::data
