// The one place where a failed operation becomes a message box.
#pragma once

#include <functional>
#include <string_view>

#include "platform/status.h"

namespace tillora::shell {

class App;

// Shows what went wrong (the Status names the file and the cause) under
// `heading`, and that the operation was cancelled; waits for a key.
void ShowFailure(App& app, const Status& status,
                 std::string_view heading = "The Operation Was Cancelled");

// Runs `work` under the wait box `message`; a failure is shown under
// `failure_heading`. True when the work succeeded.
bool RunUnderWaitBox(App& app, std::string_view message, const std::function<Status()>& work,
                     std::string_view failure_heading = "The Operation Was Cancelled");

}  // namespace tillora::shell
