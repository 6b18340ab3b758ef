// The printer device: what reports, labels and the point of sale print
// through.
//
// Output goes to the port (printer_port.h) or, while a redirection is on, to
// the redirection text file. Three switches decide where each kind of output
// goes:
//   device      positioned output (Say) goes to the printer, or to the screen;
//   printer on  line output (Line, Text) goes to the printer;
//   screen echo line output also goes to the screen, written at the console
//               cursor as a line-mode console does (scrolling at the bottom).
// Text is code page 437 bytes, sent as they are; line ends are CR LF.
//
// A print job starts with the first byte sent and ends at EndJob(). Every
// output call returns what the port refused; once a job has failed, nothing
// more is sent until EndJob(), which returns the job's first failure, so a
// printout is never silently incomplete. The next output starts a new job.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/status.h"
#include "screen/console/console.h"
#include "screen/console/printer_port.h"

namespace tillora::con {

class Printer {
 public:
  // `port` as described in printer_port.h; it may be empty (no printer: every
  // job fails and Ready() is false).
  Printer(Console& console, FileSystem& fs, std::string port);
  // Ends an open job; its result is lost, so the program calls EndJob() first.
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Ends an open job, then uses `port` from the next job on.
  Status SetPort(std::string port);
  const std::string& port() const { return port_; }

  // The port can take a job now (see PortReady). A redirection does not
  // change the answer: callers skip the test while redirected().
  bool Ready();

  // ---- Redirection to a text file
  // Ends an open job; from then on printer output goes to `file`: emptied
  // (created) now, or with `additive` appended to (created at the first
  // output when missing). On failure the redirection is not changed.
  Status RedirectTo(std::string_view file, bool additive);
  // Ends an open job; printer output goes to the port again.
  Status EndRedirect();
  bool redirected() const { return !redirect_.empty(); }
  const std::string& redirect_file() const { return redirect_; }

  // ---- Switches
  void set_device_printer(bool on) { device_printer_ = on; }
  bool device_printer() const { return device_printer_; }
  void set_printer_on(bool on) { printer_on_ = on; }
  bool printer_on() const { return printer_on_; }
  void set_screen_echo(bool on) { screen_echo_ = on; }
  bool screen_echo() const { return screen_echo_; }

  // ---- Output
  // Positioned output. To the printer: a row above prow() first ejects the
  // page; line ends then reach the row, a column left of pcol() returns the
  // carriage (CR) to overprint, and blanks reach the column. Negative
  // positions count as 0. To the screen: Console::Say.
  Status Say(int row, int col, std::string_view text);
  // A new line, then `text`.
  Status Line(std::string_view text = "");
  // `text` where the last output ended.
  Status Text(std::string_view text);
  // A form feed to the printer whatever the switches; prow() and pcol() go
  // back to 0.
  Status Eject();
  // Sets the printed row and column without printing.
  void SetPrc(int row, int col);
  int prow() const { return prow_; }
  int pcol() const { return pcol_; }

  // Ends the print job: the bytes are flushed to the file or device, or the
  // spooler command gets the end of its input and is waited for. Returns the
  // first failure of the job; OK when no job was open.
  Status EndJob();
  bool job_open() const { return sink_ != nullptr || !job_failure_.ok(); }

 private:
  // Sends bytes to the printer, starting a job when none is open.
  Status Send(std::string_view bytes);
  Status Fail(Status failure);
  void EchoNewLine();
  void EchoText(std::string_view text);

  Console& console_;
  FileSystem& fs_;
  std::string port_;
  std::string redirect_;
  bool device_printer_ = false;
  bool printer_on_ = false;
  bool screen_echo_ = true;
  int prow_ = 0;
  int pcol_ = 0;
  std::unique_ptr<PrintSink> sink_;  // the open job; null between jobs
  Status job_failure_;               // the first failure of the current job
};

}  // namespace tillora::con
