// Passwords are never stored in the clear. `P_WORD` (C 10) holds a marked
// one-way digest: "h" followed by nine characters of lower-case base 32, 45
// bits of an iterated SHA-256 over the user name and the password. A typed
// password is entered through an upper-casing template, so it never holds
// lower-case letters and can never be mistaken for a digest; a field that is not
// a digest is a clear password from an older installation.
#pragma once

#include <string>
#include <string_view>

namespace tillora::shell {

// The stored form of `password` for the user `user_name` (both as typed; they
// are trimmed and upper-cased first).
std::string PasswordDigest(std::string_view user_name, std::string_view password);

// True when the field holds a digest rather than a clear password.
bool IsPasswordDigest(std::string_view stored);

// True when `typed` is the password of a record with `user_name` and
// `stored` P_WORD: a digest is recomputed, a clear password compared trimmed
// and upper-cased. An empty typed password never matches.
bool PasswordMatches(std::string_view stored, std::string_view user_name, std::string_view typed);

}  // namespace tillora::shell
