#include "shell/commit_change.h"

#include "shell/app.h"
#include "shell/failure_box.h"

namespace tillora::shell {

bool CommitChange(App& app, data::ChangeJournal& change, std::string_view not_made) {
  Status s = change.Commit();
  if (s.ok()) return true;
  if (!change.pending()) {
    ShowFailure(app, s, not_made);
    return false;
  }
  // The journal holds the whole change, the tables perhaps part of it: it is
  // finished now, or else before anything else can write to them, at the next
  // start.
  if (data::RecoverChanges(app.db).ok()) return true;
  ShowFailure(app, s, "Tillora+ Ends - The Change Is Completed When It Starts Again");
  app.EndProgram();
  return false;
}

}  // namespace tillora::shell
