// Running part of a test in a child process: for code that may never return
// (a hang must fail the test, not stall it) and for code that is to be
// stopped dead part-way (a crash, modelled by SIGKILL).
#pragma once

#include <functional>
#include <string>

namespace tillora::testing {

struct ChildOutcome {
  bool exited = false;  // ended by _exit: `code` holds the status
  int code = 0;
  int signal = 0;  // otherwise the signal that ended it (SIGALRM: out of time)

  // "exit 3", "signal 9", for failure messages.
  std::string ToString() const;
};

// Forks, runs `body` in the child with an alarm of `seconds` (a child still
// running then is ended by SIGALRM) and ends the child with _exit(body's
// result), so that no destructor or exit handler of the test runs there.
// Waits for the child. The body must not use test assertions: they would
// fail in the child, unseen.
ChildOutcome RunInChild(const std::function<int()>& body, unsigned seconds);

}  // namespace tillora::testing
