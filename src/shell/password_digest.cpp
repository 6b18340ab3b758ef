/*
 * Turns a user name and password into a short marked digest, and checks typed passwords against a
 * field that holds either such a digest or clear text. PasswordMatches lets IsPasswordDigest
 * choose the comparison. Both ways pass through Normal, so case and outer blanks in what is typed
 * make no difference.
 */
#include "shell/password_digest.h"

#include <cctype>

#include "platform/sha256.h"

namespace tillora::shell {
namespace {

constexpr char kMark = 'h';
constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz234567";
constexpr int kRounds = 4096;

std::string Normal(std::string_view s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return "";
  size_t e = s.find_last_not_of(' ');
  std::string out(s.substr(b, e - b + 1));
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string PasswordDigest(std::string_view user_name, std::string_view password) {
  std::string input = "tillora-password\n" + Normal(user_name) + "\n" + Normal(password);
  Sha256Digest d = Sha256(input);
  // The hash above is round one, so this makes 4096 in all. A change to the count or to the
  // input's layout would stop stored digests from matching.
  for (int i = 1; i < kRounds; ++i) {
    std::string round(reinterpret_cast<const char*>(d.data()), d.size());
    d = Sha256(round + input);
  }
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = bits << 8 | d[i];
  std::string out(1, kMark);
  // Takes the top 45 of the 64 bits, five at a time: shift 59 for the first letter, 19 for the
  // ninth.
  for (int i = 0; i < 9; ++i) {
    out.push_back(kAlphabet[(bits >> (59 - 5 * i)) & 31]);
  }
  return out;
}

bool IsPasswordDigest(std::string_view stored) {
  if (stored.size() < 10 || stored[0] != kMark) return false;
  for (size_t i = 1; i < 10; ++i) {
    char c = stored[i];
    if (!((c >= 'a' && c <= 'z') || (c >= '2' && c <= '7'))) return false;
  }
  // Only blanks may follow the ten characters; PasswordMatches cuts them off before comparing.
  return stored.find_first_not_of(' ', 10) == std::string_view::npos;
}

bool PasswordMatches(std::string_view stored, std::string_view user_name, std::string_view typed) {
  std::string password = Normal(typed);
  if (password.empty()) return false;
  if (IsPasswordDigest(stored)) return stored.substr(0, 10) == PasswordDigest(user_name, password);
  return Normal(stored) == password;
}

}  // namespace tillora::shell
