#include "utilities/line_reader.h"

#include <algorithm>

namespace tillora::utilities {
namespace {

constexpr size_t kPiece = 4096;

}  // namespace

Result<std::string> LineReader::GetLine() {
  std::string line;
  char buf[kPiece];
  for (;;) {
    size_t got = 0;
    TILLORA_RETURN_IF_ERROR(file_.ReadAt(pos_, kPiece, buf, &got));
    char* cr = std::find(buf, buf + got, '\r');
    line.append(buf, cr);
    pos_ += static_cast<uint64_t>(cr - buf);
    if (cr != buf + got) {
      pos_ += 2;  // the CR and the LF after it
      auto size = file_.Size();
      if (!size.ok()) return size.status();
      pos_ = std::min(pos_, *size);
      return line;
    }
    if (got < kPiece) {
      eof_ = true;
      return line;
    }
  }
}

Status LineReader::GoBack() {
  // The last character of the previous line is three bytes before this
  // line's start (before its CR LF); when that line is empty, it is the LF
  // of the line before, which the search below must find too. At the end of
  // a file whose last line has no CR LF, that last line is the one before.
  auto unended = EndsInsideLine();
  if (!unended.ok()) return unended.status();
  if (!*unended && pos_ <= 3) {
    pos_ = 0;
    return Status::OK();
  }
  uint64_t end = *unended ? pos_ : pos_ - 3 + 1;  // search the bytes before `end`
  char buf[kPiece];
  while (end > 0) {
    const uint64_t start = end > kPiece ? end - kPiece : 0;
    const size_t want = static_cast<size_t>(end - start);
    size_t got = 0;
    TILLORA_RETURN_IF_ERROR(file_.ReadAt(start, want, buf, &got));
    got = std::min(got, want);
    for (size_t i = got; i > 0; --i) {
      if (buf[i - 1] == '\n') {
        pos_ = start + i;
        return Status::OK();
      }
    }
    end = start;
  }
  pos_ = 0;
  return Status::OK();
}

Result<bool> LineReader::EndsInsideLine() {
  if (pos_ == 0) return false;
  auto size = file_.Size();
  if (!size.ok()) return size.status();
  if (pos_ < *size) return false;
  char last = '\0';
  size_t got = 0;
  TILLORA_RETURN_IF_ERROR(file_.ReadAt(*size - 1, 1, &last, &got));
  return got == 1 && last != '\n';
}

Status LineReader::Bottom() {
  auto size = file_.Size();
  if (!size.ok()) return size.status();
  pos_ = *size;
  return Status::OK();
}

}  // namespace tillora::utilities
