/*
 * Sorts errno values into the codes callers test, and puts a Status into words for people to read.
 */
#include "platform/status.h"

#include <cerrno>
#include <cstring>

namespace tillora {

Status Status::FromErrno(int err, const std::string& what) {
  std::string msg = what + ": " + std::strerror(err);
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return NotFound(msg);
    case ENOSPC:
    // A used-up quota or a file at its size limit is treated like a full disk.
    case EDQUOT:
    case EFBIG:
      return NoSpace(msg);
    case EWOULDBLOCK:
      return Busy(msg);
    default:
      return IOError(msg);
  }
}

std::string Status::ToString() const {
  const char* name = "OK";
  switch (code_) {
    case Code::kOk:
      // Returned early, so a success carries no colon or message.
      return "OK";
    case Code::kNotFound:
      name = "Not found";
      break;
    case Code::kCorruption:
      name = "Corruption";
      break;
    case Code::kIOError:
      name = "I/O error";
      break;
    case Code::kNoSpace:
      name = "Disk full";
      break;
    case Code::kInvalidArgument:
      name = "Invalid argument";
      break;
    case Code::kBusy:
      name = "In use";
      break;
  }
  return std::string(name) + ": " + message_;
}

}  // namespace tillora
