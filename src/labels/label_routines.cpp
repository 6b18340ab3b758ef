/*
 * Registers the two label dialogs by name, so that they can be started through the routine table.
 */
#include "labels/label_routines.h"

#include "labels/lab.h"
#include "labels/laser_labels.h"
#include "shell/app.h"

namespace tillora::labels {

void AddLabelRoutines(shell::App& app) {
  app.routines.Add("LAB", LAB);
  app.routines.Add("LASERLABEL", LASERLABEL);
}

}  // namespace tillora::labels
