// Making a change of several records (data::ChangeJournal) from a screen: a
// failure is shown, and a change the journal holds but could not finish is
// never left half made while the program goes on.
#pragma once

#include <string_view>

#include "data/change_journal.h"

namespace tillora::shell {

class App;

// Commits `change`; true when it was made. When the commit fails after the
// journal holds the change, the journal is finished at once; should that fail
// too, the program ends (saying so), so that nothing writes to the tables
// before the next start finishes the change. Other failures are shown under
// `not_made`, as changing nothing.
bool CommitChange(App& app, data::ChangeJournal& change,
                  std::string_view not_made = "Nothing Was Changed");

}  // namespace tillora::shell
