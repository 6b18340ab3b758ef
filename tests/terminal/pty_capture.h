// A pseudo-terminal of a given size for running the real terminal code on:
// what the program writes to it is collected, what is typed goes in.
// Header-only so that the benchmark can use it too.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace tillora::testing {

class PtyCapture {
 public:
  PtyCapture(int rows, int cols) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave_ < 0 || pipe(stop_) != 0) return;
    SetSize(rows, cols);
    reader_ = std::thread([this] { Collect(); });
  }

  ~PtyCapture() {
    StopReader();
    for (int fd : {slave_, master_, stop_[0], stop_[1]}) {
      if (fd >= 0) close(fd);
    }
  }

  PtyCapture(const PtyCapture&) = delete;
  PtyCapture& operator=(const PtyCapture&) = delete;

  bool ok() const { return slave_ >= 0 && stop_[0] >= 0; }
  // The terminal side, for the program.
  int terminal() const { return slave_; }

  void SetSize(int rows, int cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &size);
  }

  // Keyboard input, as a terminal sends it.
  void Type(const std::string& bytes) {
    ssize_t ignored = write(master_, bytes.data(), bytes.size());
    (void)ignored;
  }

  // Closes the terminal's far end, as when its window is closed.
  void HangUp() {
    StopReader();
    close(master_);
    master_ = -1;
  }

  // Everything the program wrote to the terminal before this call and since
  // the previous one. A marker written behind it shows when all has arrived.
  std::string Take() {
    std::string marker = "<<end of output " + std::to_string(++markers_) + ">>";
    ssize_t ignored = write(slave_, marker.data(), marker.size());
    (void)ignored;
    std::unique_lock lock(mutex_);
    size_t at = std::string::npos;
    arrived_.wait_for(lock, std::chrono::seconds(10), [&] {
      at = collected_.find(marker);
      return at != std::string::npos;
    });
    if (at == std::string::npos) return "<<output did not arrive>>";
    std::string out = collected_.substr(0, at);
    collected_.erase(0, at + marker.size());
    return out;
  }

 private:
  void StopReader() {
    if (!reader_.joinable()) return;
    char byte = 0;
    ssize_t ignored = write(stop_[1], &byte, 1);
    (void)ignored;
    reader_.join();
  }

  void Collect() {
    pollfd fds[2] = {{master_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    char buffer[65536];
    for (;;) {
      if (poll(fds, 2, -1) < 0) continue;
      if (fds[1].revents != 0) return;
      if (fds[0].revents == 0) continue;
      ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) return;
      std::lock_guard lock(mutex_);
      collected_.append(buffer, static_cast<size_t>(got));
      arrived_.notify_all();
    }
  }

  int master_ = -1;
  int slave_ = -1;
  int stop_[2] = {-1, -1};
  int markers_ = 0;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::string collected_;
};

}  // namespace tillora::testing
