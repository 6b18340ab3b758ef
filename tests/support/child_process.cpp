/*
 * Runs a callable in a forked child and turns the wait status into an outcome in which at most one
 * of code and signal is filled in, the other staying 0.
 */
#include "support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace tillora::testing {

std::string ChildOutcome::ToString() const {
  return exited ? "exit " + std::to_string(code) : "signal " + std::to_string(signal);
}

ChildOutcome RunInChild(const std::function<int()>& body, unsigned seconds) {
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    alarm(seconds);
    _exit(body());
  }
  int status = 0;
  // A signal handled in this process can interrupt the wait with EINTR while the child still runs,
  // so the wait is repeated.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  ChildOutcome outcome;
  outcome.exited = WIFEXITED(status);
  outcome.code = outcome.exited ? WEXITSTATUS(status) : 0;
  outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return outcome;
}

}  // namespace tillora::testing
