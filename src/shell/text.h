// Small text helpers of the shell.
#pragma once

#include <string>
#include <string_view>

namespace tillora::shell {

// ASCII letters in upper case (code page 437 letters above 127 stay).
std::string Upper(std::string_view s);

}  // namespace tillora::shell
