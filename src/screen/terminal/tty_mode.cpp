/*
 * Both switches start from the modes Save() stored, so Enter() and Leave() can alternate any
 * number of times without drift.
 */
#include "screen/terminal/tty_mode.h"

#include <cerrno>

namespace tillora::term {

Status RawMode::Save(int fd) {
  if (tcgetattr(fd, &saved_) != 0) return Status::FromErrno(errno, "keyboard input");
  fd_ = fd;
  return Status::OK();
}

void RawMode::Enter() const {
  termios raw = saved_;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // TCSADRAIN waits for pending output and keeps typed input not yet read.
  tcsetattr(fd_, TCSADRAIN, &raw);
}

void RawMode::Leave() const {
  tcsetattr(fd_, TCSADRAIN, &saved_);
}

}  // namespace tillora::term
