// Making a change of several records through the change journal, with what
// the user is told when it cannot be made.
#pragma once

#include "data/change_journal.h"

namespace tillora::shell {

class App;

// Commits `change`; true when it was made. When the commit fails after the
// journal holds the change, the journal is finished at once; should that fail
// too, the program ends (saying so), so that nothing writes to the tables
// before the next start finishes the change. Other failures are shown as
// changing nothing.
bool CommitChange(App& app, data::ChangeJournal& change);

}  // namespace tillora::shell
