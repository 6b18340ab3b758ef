/*
 * Links the names YRCLOSE and YREV to their functions in the application's routine table.
 */
#include "yearend/yearend_routines.h"

#include "shell/app.h"
#include "yearend/year_close.h"
#include "yearend/year_review.h"

namespace tillora::yearend {

void AddYearEndRoutines(shell::App& app) {
  app.routines.Add("YRCLOSE", YRCLOSE);
  app.routines.Add("YREV", YREV);
}

}  // namespace tillora::yearend
