// Reading a text file line by line, forwards and back, as the text viewer
// pages through it. No screen is involved.
//
// Lines end with CR LF: a line is the text before its CR, and the next line
// begins after the CR and the byte that follows it. A file without CR is one
// line. Bytes are returned as they are (code page 437; tabs and other
// control characters are not expanded).
#pragma once

#include <cstdint>
#include <string>

#include "platform/file_system.h"
#include "platform/status.h"

namespace tillora::utilities {

class LineReader {
 public:
  // `file` must outlive the reader.
  explicit LineReader(File& file) : file_(file) {}

  // The position the next line is read from (0 is the start of the file).
  uint64_t pos() const { return pos_; }
  void set_pos(uint64_t pos) { pos_ = pos; }
  // The end of the file was reached by the last GetLine.
  bool eof() const { return eof_; }
  void set_eof(bool eof) { eof_ = eof; }

  // FGETLINE: the line at pos(); pos() moves past its CR and the byte after
  // it. When the file ends before a CR, eof() is set and the line is what was
  // there (possibly "").
  Result<std::string> GetLine();
  // FGOBAK: from the start of a line, to the start of the line before it (the
  // byte after the last LF before that line's CR LF); to 0 when there is none.
  // From the end of a file whose last line has no CR LF, to the start of that
  // line.
  Status GoBack();
  // FTOP and FBOT: to the start and to the end of the file.
  void Top() { pos_ = 0; }
  Status Bottom();

 private:
  // pos() is the end of a file whose last byte is not an LF: the end of a
  // last line without CR LF rather than a line start.
  Result<bool> EndsInsideLine();

  File& file_;
  uint64_t pos_ = 0;
  bool eof_ = false;
};

}  // namespace tillora::utilities
