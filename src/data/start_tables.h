// The shared tables the program creates at start-up when they are missing.
#pragma once

#include <string_view>

#include "data/engine/workspace.h"
#include "platform/status.h"

namespace tillora::data {

// Gives the current record of a location list the start values of a location
// set up by the program: STORENAME, EXITOT, CDATA, ED_ENABLE, OPTIONAL false;
// LOCLINEPOS, PE true; STARTLINE 1, PRTYPE 1, INVOICE 1001, COPIES 1. Other
// fields are left as they are.
Status PutLocationStartValues(db::WorkArea& area);

// Creates tilloc.dbf (replacing it) with one record: location "SL1" with the
// start values above, everything else blank or 0. Closes every open table.
Status CreateLocationList(db::Workspace& ws);

// Creates tillora.cfg (replacing it) with one record: user name (upper case)
// and password both `default_login`, PRV 3, ACTIVE false, COLMONITOR
// `colour_monitor`, SORTBY "CODE", LOC "SL1". The password is stored as given
// (the caller decides its form). Closes every open table.
Status CreateConfiguration(db::Workspace& ws, std::string_view default_login, bool colour_monitor);

}  // namespace tillora::data
