/*
 * Opens the place a print job goes to and hides its kind behind PrintSink. OpenPort() checks the
 * port text, then picks a spooler command (a leading "|"), a character device or a plain file that
 * is appended to. Each sink takes bytes through Write() and gives up its file, descriptor or child
 * process in Close(), which may be called again without effect. PortReady() makes the same choice
 * but only probes: it runs no command and creates no file.
 */
#include "screen/console/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace tillora::con {
namespace {

// How long a device may refuse data before the job fails (a printer that is
// switched off or out of paper while printing).
constexpr int kDeviceTimeoutMs = 60 * 1000;

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool IsSpooler(std::string_view port) {
  return !port.empty() && port.front() == '|';
}

std::string_view SpoolerCommand(std::string_view port) {
  return TrimBlanks(port.substr(1));
}

// A name under /dev/ counts as a device even when it does not exist, so a missing one fails in
// OpenDevice() instead of being created as a plain file.
bool IsDevice(std::string_view port) {
  if (port.starts_with("/dev/")) return true;
  struct stat st;
  return stat(std::string(port).c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

Status CheckPort(std::string_view port) {
  if (TrimBlanks(port).empty()) return Status::InvalidArgument("no printer port is set");
  // The port is later passed on as a C string, which would end at the NUL and name something else.
  if (port.find('\0') != std::string_view::npos) {
    return Status::InvalidArgument("printer port with a NUL character");
  }
  if (IsSpooler(port) && SpoolerCommand(port).empty()) {
    return Status::InvalidArgument("printer port \"|\" names no command");
  }
  return Status::OK();
}

// ---- File

class FileSink final : public PrintSink {
 public:
  FileSink(std::unique_ptr<File> file, uint64_t end) : file_(std::move(file)), end_(end) {}

  Status Write(std::string_view bytes) override {
    TILLORA_RETURN_IF_ERROR(file_->WriteAt(end_, bytes));
    // The offset moves only after a successful write. If the file held 100 bytes, writing 20 puts
    // them at 100 and the next write starts at 120.
    end_ += bytes.size();
    return Status::OK();
  }

  Status Close() override {
    if (!file_) return Status::OK();
    // Sync comes before the file is let go, so that an error in storing the data still reaches the
    // job's result.
    Status synced = file_->Sync();
    file_.reset();
    return synced;
  }

 private:
  std::unique_ptr<File> file_;
  uint64_t end_;
};

// ---- Device

class DeviceSink final : public PrintSink {
 public:
  DeviceSink(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~DeviceSink() override { (void)Close(); }

  Status Write(std::string_view bytes) override {
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t w = write(fd_, bytes.data() + done, bytes.size() - done);
      if (w > 0) {
        done += static_cast<size_t>(w);
        continue;
      }
      if (w < 0 && errno == EINTR) continue;
      if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        // The descriptor is non-blocking, so a busy device gives EAGAIN and the wait happens here.
        // The time limit starts afresh at each poll: a slow printer that keeps taking data can run
        // far longer than 60 seconds in all. An error event also ends the poll, and the next
        // write() then reports it.
        pollfd p{fd_, POLLOUT, 0};
        int ready = poll(&p, 1, kDeviceTimeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
          return Status::IOError(path_ + ": the printer took no data for " +
                                 std::to_string(kDeviceTimeoutMs / 1000) + " seconds");
        }
        if (ready < 0) return Status::FromErrno(errno, path_);
        continue;
      }
      if (w == 0) return Status::IOError(path_ + ": the printer took no data");
      return Status::FromErrno(errno, path_);
    }
    return Status::OK();
  }

  Status Close() override {
    if (fd_ < 0) return Status::OK();
    int rc = close(fd_);
    // Cleared whatever close() returned, so the destructor cannot close a number that may since
    // belong to another file. For the same reason EINTR is not retried.
    fd_ = -1;
    if (rc != 0 && errno != EINTR) return Status::FromErrno(errno, path_);
    return Status::OK();
  }

 private:
  int fd_;
  std::string path_;
};

Result<std::unique_ptr<PrintSink>> OpenDevice(std::string_view port) {
  std::string path(port);
  int fd;
  do {
    // O_NONBLOCK keeps the open from waiting on a line that is not ready and lets Write() limit
    // its waits. O_NOCTTY keeps a terminal line from becoming the controlling terminal, and
    // O_CLOEXEC keeps the descriptor out of spooler commands.
    fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Status::FromErrno(errno, path);
  return std::unique_ptr<PrintSink>(std::make_unique<DeviceSink>(fd, path));
}

// ---- Spooler command

// SIGPIPE is held back while writing to the command, so that a command that
// has ended makes the write fail with EPIPE instead of ending the program.
class SigpipeHold {
 public:
  SigpipeHold() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    // A SIGPIPE already pending before the hold belongs to someone else. It is noted here so that
    // the destructor does not swallow it.
    sigpending(&pending);
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~SigpipeHold() {
    // The failed write left a SIGPIPE pending. It is taken off with a zero timeout before the old
    // mask returns, as unblocking it would deliver it and could end the program.
    if (broke_ && !was_pending_) {
      timespec zero{0, 0};
      while (sigtimedwait(&pipe_, nullptr, &zero) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  void broke() { broke_ = true; }

 private:
  sigset_t pipe_;
  sigset_t old_;
  bool was_pending_ = false;
  bool broke_ = false;
};

// Owns the child process, the write end of its input pipe and the temporary file with its output.
// Close() gives up all three, and pid_ below 0 marks that this is done.
class SpoolerSink final : public PrintSink {
 public:
  SpoolerSink(pid_t pid, int input, std::FILE* output, std::string command)
      : pid_(pid), input_(input), output_(output), command_(std::move(command)) {}
  ~SpoolerSink() override { (void)Close(); }

  Status Write(std::string_view bytes) override {
    if (input_ < 0) return Status::IOError(Name() + " has ended");
    SigpipeHold hold;
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t w = write(input_, bytes.data() + done, bytes.size() - done);
      if (w > 0) {
        done += static_cast<size_t>(w);
        continue;
      }
      if (w < 0 && errno == EINTR) continue;
      if (w < 0 && errno == EPIPE) {
        hold.broke();
        // Closing waits for the command, so its exit status and first output line can explain the
        // broken pipe. The general message is used only when the command ended with status 0.
        Status ended = Close();
        return ended.ok() ? Status::IOError(Name() + " stopped reading the print job") : ended;
      }
      return Status::FromErrno(errno, Name());
    }
    return Status::OK();
  }

  Status Close() override {
    if (pid_ < 0) return Status::OK();
    // The command sees the end of its input only when this end is closed. Waiting first would hang
    // on a command that reads to the end.
    if (input_ >= 0) close(input_);
    input_ = -1;
    int wstatus = 0;
    pid_t got;
    do {
      got = waitpid(pid_, &wstatus, 0);
    } while (got < 0 && errno == EINTR);
    pid_ = -1;
    // Read after the wait, when the shell has ended and its complaint has been written.
    std::string said = FirstLineOfOutput();
    std::fclose(output_);
    output_ = nullptr;
    if (got < 0) return Status::FromErrno(errno, Name());
    std::string failure;
    if (WIFEXITED(wstatus) && WEXITSTATUS(wstatus) != 0) {
      failure = " ended with exit status " + std::to_string(WEXITSTATUS(wstatus));
    } else if (WIFSIGNALED(wstatus)) {
      failure = " was stopped by signal " + std::to_string(WTERMSIG(wstatus));
    }
    if (failure.empty()) return Status::OK();
    return Status::IOError(Name() + failure + (said.empty() ? "" : ": " + said));
  }

 private:
  std::string Name() const { return "printer command \"" + command_ + "\""; }

  // What the command wrote to its standard output and error, first line only.
  std::string FirstLineOfOutput() {
    char buf[200];
    // The child's output descriptors share this file's offset, which its writes have moved to the
    // end, so reading has to start over from the front.
    std::rewind(output_);
    size_t n = std::fread(buf, 1, sizeof buf, output_);
    std::string text(buf, n);
    size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos) text.resize(end);
    return text;
  }

  pid_t pid_;
  int input_;
  std::FILE* output_;
  std::string command_;
};

// Runs /bin/sh -c `command` with a pipe as its standard input and a temporary
// file as its standard output and error (so that it cannot write over the
// screen, and its complaint can be reported).
Result<std::unique_ptr<PrintSink>> StartSpooler(std::string command) {
  std::string name = "printer command \"" + command + "\"";
  std::FILE* output = std::tmpfile();
  if (output == nullptr) return Status::FromErrno(errno, name);
  int out_fd = fileno(output);
  int pipe_fds[2];
  // Without O_CLOEXEC the child would inherit the write end as well and never see the end of its
  // own input. The copies made by dup2 for descriptors 0 to 2 do stay open in it.
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
    int err = errno;
    std::fclose(output);
    return Status::FromErrno(err, name);
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  posix_spawn_file_actions_adddup2(&actions, out_fd, 2);
  // The command needs only the copies on 1 and 2. A number of 2 or less is left alone, as closing
  // it would close a standard stream.
  if (out_fd > 2) posix_spawn_file_actions_addclose(&actions, out_fd);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, pipe_only;
  sigemptyset(&none);
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  // Blocked and ignored signals carry over into a new program. The command gets an empty mask and
  // the default SIGPIPE action, so that pipelines inside it end in the usual way.
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &pipe_only);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  char sh[] = "sh";
  char dash_c[] = "-c";
  char* argv[] = {sh, dash_c, command.data(), nullptr};
  pid_t pid;
  // The error is returned, not put in errno. It concerns starting the shell: a command the shell
  // cannot find shows up later as a nonzero exit status in Close().
  int err = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // The parent must not keep the read end, or writing to a command that has ended would fill the
  // pipe and block instead of failing with EPIPE.
  close(pipe_fds[0]);
  if (err != 0) {
    close(pipe_fds[1]);
    std::fclose(output);
    return Status::FromErrno(err, name);
  }
  return std::unique_ptr<PrintSink>(
      std::make_unique<SpoolerSink>(pid, pipe_fds[1], output, std::move(command)));
}

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Whether the program a spooler command starts with can be run.
bool CommandExists(std::string_view command) {
  // Only the first word is looked up: "lpr -o raw" tests "lpr". A word with a slash is taken as a
  // path and not searched for in PATH.
  size_t end = command.find_first_of(" \t");
  std::string program(command.substr(0, end));
  if (program.find('/') != std::string::npos) return IsExecutableFile(program);
  const char* env = std::getenv("PATH");
  std::string_view path = env != nullptr ? env : "/usr/local/bin:/usr/bin:/bin";
  for (;;) {
    size_t colon = path.find(':');
    std::string_view dir = path.substr(0, colon);
    // An empty PATH entry means the current folder. With "/usr/bin::/bin", "lpr" is tried as
    // "/usr/bin/lpr", "lpr" and "/bin/lpr".
    std::string candidate = dir.empty() ? program : std::string(dir) + "/" + program;
    if (IsExecutableFile(candidate)) return true;
    if (colon == std::string_view::npos) return false;
    path.remove_prefix(colon + 1);
  }
}

// Gives "." for "out.txt", "/" for "/out.txt" and "/tmp" for "/tmp/out.txt".
std::string FolderOf(std::string_view path) {
  size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

}  // namespace

Result<std::unique_ptr<PrintSink>> OpenFileSink(FileSystem& fs, std::string_view file) {
  // An existing file is opened read-write to keep what it holds, since kCreate would empty it. Its
  // size then becomes the offset of the first write.
  auto opened = fs.Open(file, fs.Exists(file) ? OpenMode::kReadWrite : OpenMode::kCreate);
  if (!opened.ok()) return opened.status();
  std::unique_ptr<File> f = std::move(opened.value());
  auto size = f->Size();
  if (!size.ok()) return size.status();
  return std::unique_ptr<PrintSink>(std::make_unique<FileSink>(std::move(f), *size));
}

Result<std::unique_ptr<PrintSink>> OpenPort(FileSystem& fs, std::string_view port) {
  // Has to come first: SpoolerCommand() drops the first character without looking, and an empty
  // command must not reach the shell.
  TILLORA_RETURN_IF_ERROR(CheckPort(port));
  if (IsSpooler(port)) return StartSpooler(std::string(SpoolerCommand(port)));
  if (IsDevice(port)) return OpenDevice(port);
  return OpenFileSink(fs, port);
}

bool PortReady(FileSystem& fs, std::string_view port) {
  if (!CheckPort(port).ok()) return false;
  if (IsSpooler(port)) return CommandExists(SpoolerCommand(port));
  if (IsDevice(port)) {
    // Opened with the same flags as for a job, so the probe does not wait, and closed again
    // without sending a byte.
    int fd = open(std::string(port).c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
  }
  if (fs.Exists(port)) return fs.Open(port, OpenMode::kReadWrite, /*exclusive=*/false).ok();
  // A missing file is not created just to test it. Adding an entry to a folder takes both write
  // and search permission there, so both are asked for.
  return access(FolderOf(fs.Resolve(port)).c_str(), W_OK | X_OK) == 0;
}

}  // namespace tillora::con
