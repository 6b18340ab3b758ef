/*
 * Turns positioned and line output into bytes for a print job or into console writes, as the
 * switches say. The first bytes sent open a sink on the redirection file or the port, and later
 * output reuses it until EndJob() closes it. A failure drops the sink and stays in job_failure_,
 * which blocks sending until EndJob() clears it. EndJob() leaves the printed row and column as
 * they are.
 */
#include "screen/console/printer.h"

#include <algorithm>

namespace tillora::con {

Printer::Printer(Console& console, FileSystem& fs, std::string port)
    : console_(console), fs_(fs), port_(std::move(port)) {}

Printer::~Printer() {
  (void)EndJob();
}

Status Printer::SetPort(std::string port) {
  Status ended = EndJob();
  port_ = std::move(port);
  return ended;
}

bool Printer::Ready() {
  if (sink_ != nullptr && !redirected()) return true;  // a job is open on the port
  return PortReady(fs_, port_);
}

Status Printer::RedirectTo(std::string_view file, bool additive) {
  if (file.empty()) return Status::InvalidArgument("no file name to print to");
  Status ended = EndJob();
  // Creating the file here empties it and reports a bad name at once. The handle is dropped again,
  // and Send() reopens the file at its end when output comes.
  if (!additive) {
    auto created = fs_.Open(file, OpenMode::kCreate);
    if (!created.ok()) return created.status();
  }
  redirect_ = std::string(file);
  return ended;
}

Status Printer::EndRedirect() {
  Status ended = EndJob();
  redirect_.clear();
  return ended;
}

Status Printer::Say(int row, int col, std::string_view text) {
  if (!device_printer_) {
    console_.Say(row, col, text);
    return Status::OK();
  }
  row = std::max(row, 0);
  col = std::max(col, 0);
  std::string out;
  // From row 5, column 10, Say(7, 3, "AB") sends two line ends, three blanks and "AB", which
  // leaves row 7, column 5.
  if (row < prow_) {
    out += '\f';
    prow_ = 0;
    pcol_ = 0;
  }
  for (; prow_ < row; ++prow_) {
    out += "\r\n";
    pcol_ = 0;
  }
  if (col < pcol_) {
    out += '\r';
    pcol_ = 0;
  }
  out.append(static_cast<size_t>(col - pcol_), ' ');
  out += text;
  pcol_ = col + static_cast<int>(text.size());
  return Send(out);
}

Status Printer::Line(std::string_view text) {
  if (screen_echo_) {
    EchoNewLine();
    EchoText(text);
  }
  if (!printer_on_) return Status::OK();
  ++prow_;
  pcol_ = static_cast<int>(text.size());
  std::string out = "\r\n";
  out += text;
  return Send(out);
}

Status Printer::Text(std::string_view text) {
  if (screen_echo_) EchoText(text);
  if (!printer_on_) return Status::OK();
  pcol_ += static_cast<int>(text.size());
  return Send(text);
}

Status Printer::Eject() {
  prow_ = 0;
  pcol_ = 0;
  return Send("\f");
}

void Printer::SetPrc(int row, int col) {
  prow_ = row;
  pcol_ = col;
}

Status Printer::EndJob() {
  // The failure is taken out before closing, so it wins over an error from Close(), and the next
  // output can start a new job.
  Status result = job_failure_;
  job_failure_ = Status::OK();
  if (sink_ != nullptr) {
    Status closed = sink_->Close();
    sink_.reset();
    if (result.ok()) result = closed;
  }
  return result;
}

Status Printer::Send(std::string_view bytes) {
  if (!job_failure_.ok()) return job_failure_;
  if (sink_ == nullptr) {
    auto opened = redirected() ? OpenFileSink(fs_, redirect_) : OpenPort(fs_, port_);
    if (!opened.ok()) return Fail(opened.status());
    sink_ = std::move(opened.value());
  }
  Status written = sink_->Write(bytes);
  if (!written.ok()) return Fail(written);
  return Status::OK();
}

Status Printer::Fail(Status failure) {
  job_failure_ = failure;
  if (sink_ != nullptr) {
    (void)sink_->Close();  // the write's failure is the one that matters
    sink_.reset();
  }
  return failure;
}

void Printer::EchoNewLine() {
  int row = console_.row();
  if (row >= ScreenBuffer::kRows - 1) {
    console_.Scroll(0, 0, ScreenBuffer::kRows - 1, ScreenBuffer::kCols - 1, 1);
    console_.MoveCursor(ScreenBuffer::kRows - 1, 0);
  } else {
    console_.MoveCursor(row + 1, 0);
  }
}

// Writes at the cursor; a text that reaches the right edge goes on at the
// start of the next line.
void Printer::EchoText(std::string_view text) {
  while (!text.empty()) {
    int col = console_.col();
    // With 5 columns left, 8 characters are written as 5 and 3. A text of exactly 5 also moves to
    // the next line, so the cursor column stays inside the screen.
    size_t room = static_cast<size_t>(ScreenBuffer::kCols - col);
    std::string_view piece = text.substr(0, room);
    console_.Say(console_.row(), col, piece);
    text.remove_prefix(piece.size());
    if (piece.size() == room) EchoNewLine();
  }
}

}  // namespace tillora::con
