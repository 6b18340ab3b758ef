/*
 * Ties routine names to the functions that carry them out, so that the routine table can find each
 * utility by its name.
 */
#include "utilities/utilities.h"

#include "shell/app.h"
#include "utilities/backup.h"
#include "utilities/export.h"
#include "utilities/print_to_file.h"
#include "utilities/view_file.h"

namespace tillora::utilities {

void AddUtilityRoutines(shell::App& app) {
  app.routines.Add("EXPORT", EXPORT);
  app.routines.Add("BU", BU);
  app.routines.Add("RESTORE", RESTORE);
  app.routines.Add("PRTFILE", PRTFILE);
  app.routines.Add("FLBROWSE", FLBROWSE);
}

}  // namespace tillora::utilities
