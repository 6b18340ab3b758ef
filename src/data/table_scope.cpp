#include "data/table_scope.h"

namespace tillora::data {

TableScope::~TableScope() {
  // A way out without Finish reports another failure or nothing: the close's
  // own Status has no one to go to.
  if (!finished_) (void)area_.Close();
}

Status TableScope::Finish(Status status) {
  finished_ = true;
  Status closed = area_.Close();
  return status.ok() ? closed : status;
}

}  // namespace tillora::data
