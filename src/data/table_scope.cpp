#include "data/table_scope.h"

namespace tillora::data {

TableScope::~TableScope() {
  // Only reached without Finish on a way out that returns an earlier failure.
  if (!finished_) (void)area_.Close();
}

Status TableScope::Finish(Status status) {
  finished_ = true;
  Status closed = area_.Close();
  return status.ok() ? closed : status;
}

}  // namespace tillora::data
