// The printed audit trail of a stock movement screen: a heading before the
// first entry, then the lines of each entry as it is made, and the page
// ejected at the end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace tillora::shell {
class App;
}

namespace tillora::stock {

class AuditTrail {
 public:
  // An audit trail that prints only when `wanted`; `heading` is printed, one
  // line each, before the first entry.
  AuditTrail(shell::App& app, bool wanted, std::vector<std::string> heading);
  // Ends the print job if Finish did not.
  ~AuditTrail();
  AuditTrail(const AuditTrail&) = delete;
  AuditTrail& operator=(const AuditTrail&) = delete;

  // Printer output on and screen echo off for each call. A new line, then
  // `text`; and `text` where the last output ended. The heading goes first
  // when nothing was printed yet. The first failure of the printer is shown
  // at once (what was already entered is kept); nothing more is printed then.
  void Line(std::string_view text = "");
  void Text(std::string_view text);

  // The end of the entries: with `eject`, when something was printed, the
  // printer is ready and printer output does not go to a text file, the page
  // is ejected. The print job is then ended; a failure is shown.
  void Finish(bool eject);

 private:
  bool Started();
  void Note(const Status& status);

  shell::App& app_;
  bool wanted_;
  std::vector<std::string> heading_;
  bool printed_ = false;
  bool finished_ = false;
  bool failed_ = false;
};

}  // namespace tillora::stock
