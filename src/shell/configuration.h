// The configuration table tillora.cfg and the location list tilloc.dbf as the
// start-up and the Exit pull-down use them.
#pragma once

#include <string>

#include "platform/status.h"

namespace tillora::shell {

class App;

// The start-up settings, read from the first configuration record.
struct StartSettings {
  bool active = false;      // ACTIVE: passwords are required
  bool colmonitor = false;  // COLMONITOR
  std::string sortby;       // SORTBY, trimmed and upper case
  std::string loc;          // LOC, trimmed and upper case
};

// Creates tilloc.dbf ("SL1" with its start values) and tillora.cfg (the
// default user) when they are missing; an existing file is never touched.
Status CreateMissingStartTables(App& app);

// Checks that both tables open and have the fields the program uses (a
// location list in the older layout, which start-up upgrades after sign-in,
// only the fields it shares with the current one, in their types), then reads
// the first configuration record. A table that cannot be used is an error
// naming the file; nothing is written to it.
Result<StartSettings> ReadStartSettings(App& app);

// Rewrites every clear password left by an older installation as a digest.
Status DigestClearPasswords(App& app);

// Exit: SORTBY ("CODE", "ALPHA" or "NAME" after INDXFL), LOC := XLOC and
// ACTIVE := XACTIVE in every configuration record.
Status StoreExitSettings(App& app);

// COLMONITOR of the first configuration record.
Status StoreColourSetting(App& app, bool colour);

// ACTIVE in every configuration record.
Status StoreProtection(App& app, bool active);

// "CODE", "ALPHA" or "NAME": the sort order INDXFL stands for.
std::string SortByName(const App& app);

}  // namespace tillora::shell
