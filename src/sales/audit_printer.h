// Audit trails: lines printed now and then between dialogs, into one print
// job whose first failure is kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"
#include "screen/console/printer.h"

namespace tillora::sales {

class AuditPrinter {
 public:
  explicit AuditPrinter(con::Printer& printer) : printer_(printer) {}

  // Each line on a new line, to the printer (or the file printer output is
  // redirected to) only. Once the job has failed nothing more is sent.
  void Lines(const std::vector<std::string>& lines);
  // A form feed.
  void Eject();
  // The job has not failed so far.
  bool ok() const { return failure_.ok(); }
  // Ends the print job (so the next output starts a new one) and returns its
  // first failure.
  Status Finish();

 private:
  void Keep(Status s);

  con::Printer& printer_;
  Status failure_;
};

// `bytes` of outside input as printable text: every control byte (below 32,
// and 127) becomes ".", so that nothing read from a file can reach the
// printer as a command.
std::string Printable(std::string_view bytes);

}  // namespace tillora::sales
