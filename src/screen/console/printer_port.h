// Printer ports: where the bytes of one print job go.
//
// A port is a text from the settings:
//   "|lpr -P shop"   a spooler command: /bin/sh -c runs exactly the text after
//                    the "|", and the job is its standard input; the job ends
//                    when its input is closed and the command has exited;
//   "/dev/usb/lp0"   a device: a character device or any path under /dev/,
//                    opened for writing and never created;
//   "out/print.prn"  a file, through the FileSystem, created when missing and
//                    appended to.
#pragma once

#include <memory>
#include <string_view>

#include "platform/file_system.h"
#include "platform/status.h"

namespace tillora::con {

// One open print job. Write sends the bytes on at once and reports what the
// port refused; Close ends the job (a file is synced, a device closed, a
// spooler command gets the end of its input and is waited for) and reports a
// failure the job met at the end. After a failed Write only Close may follow.
// Destroying an open sink closes it and drops the result.
class PrintSink {
 public:
  virtual ~PrintSink() = default;
  virtual Status Write(std::string_view bytes) = 0;
  virtual Status Close() = 0;
};

// Starts a job on `port`. InvalidArgument for an empty port or command.
Result<std::unique_ptr<PrintSink>> OpenPort(FileSystem& fs, std::string_view port);

// Starts a job that appends to `file` (created when missing), as a file port.
Result<std::unique_ptr<PrintSink>> OpenFileSink(FileSystem& fs, std::string_view file);

// Whether a job could start on `port` now: a device opens for writing without
// blocking; a file opens for writing, or can be created in its folder; a
// spooler command's program is an executable on the PATH (or at the path
// given). Nothing is created or written.
bool PortReady(FileSystem& fs, std::string_view port);

}  // namespace tillora::con
