// The real file services on POSIX.
//
// Locking: an exclusive open holds flock(LOCK_EX) on its own descriptor, any
// other open holds flock(LOCK_SH); both are taken without waiting, so while a
// file is open exclusively every further open of it (from this process or
// another) fails with Busy, and an exclusive open fails while anyone has the
// file open. The lock goes with the descriptor when the File is destroyed.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/copy_file.h"
#include "platform/file_system.h"
#include "platform/path_names.h"

namespace tillora {
namespace {

DateTime ToLocalDateTime(time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return DateTime{Date::FromYmd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                  tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec};
}

// A name the C library would read differently from what the caller gave.
Status CheckName(std::string_view name) {
  if (name.empty()) return Status::InvalidArgument("empty file name");
  if (name.find('\0') != std::string_view::npos) {
    return Status::InvalidArgument("file name with a NUL character");
  }
  return Status::OK();
}

class PosixFile final : public File {
 public:
  PosixFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~PosixFile() override { close(fd_); }
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  Status ReadAt(uint64_t offset, size_t n, char* buf, size_t* got) override {
    *got = 0;
    while (*got < n) {
      ssize_t r = pread(fd_, buf + *got, n - *got, static_cast<off_t>(offset + *got));
      if (r < 0) {
        if (errno == EINTR) continue;
        return Status::FromErrno(errno, path_);
      }
      if (r == 0) break;  // end of file
      *got += static_cast<size_t>(r);
    }
    return Status::OK();
  }

  Status WriteAt(uint64_t offset, std::string_view data) override {
    size_t done = 0;
    while (done < data.size()) {
      ssize_t w =
          pwrite(fd_, data.data() + done, data.size() - done, static_cast<off_t>(offset + done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return Status::FromErrno(errno, path_);
      }
      if (w == 0) return Status::NoSpace(path_ + ": nothing could be written");
      done += static_cast<size_t>(w);
    }
    return Status::OK();
  }

  Result<uint64_t> Size() override {
    struct stat st;
    if (fstat(fd_, &st) != 0) return Status::FromErrno(errno, path_);
    return static_cast<uint64_t>(st.st_size);
  }

  Status Truncate(uint64_t size) override {
    while (ftruncate(fd_, static_cast<off_t>(size)) != 0) {
      if (errno != EINTR) return Status::FromErrno(errno, path_);
    }
    return Status::OK();
  }

  Status Sync() override {
    while (fsync(fd_) != 0) {
      if (errno != EINTR) return Status::FromErrno(errno, path_);
    }
    return Status::OK();
  }

  const std::string& path() const override { return path_; }

 private:
  int fd_;
  std::string path_;
};

class PosixFileSystem final : public FileSystem {
 public:
  Result<std::unique_ptr<File>> Open(std::string_view name, OpenMode mode,
                                     bool exclusive) override {
    TILLORA_RETURN_IF_ERROR(CheckName(name));
    std::string path = ResolveCaseless(name);
    // Never O_TRUNC here: emptying a file must wait until we hold its lock.
    int flags = O_CLOEXEC;
    switch (mode) {
      case OpenMode::kRead:
        flags |= O_RDONLY;
        break;
      case OpenMode::kReadWrite:
        flags |= O_RDWR;
        break;
      case OpenMode::kCreate:
        flags |= O_RDWR | O_CREAT;
        break;
    }
    int fd;
    do {
      fd = open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return Status::FromErrno(errno, path);
    auto file = std::make_unique<PosixFile>(fd, path);

    struct stat st;
    if (fstat(fd, &st) != 0) return Status::FromErrno(errno, path);
    if (S_ISDIR(st.st_mode)) return Status::IOError(path + ": is a folder, not a file");
    int lock = (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    while (flock(fd, lock) != 0) {
      if (errno == EINTR) continue;
      if (errno == EWOULDBLOCK) return Status::Busy(path + ": the file is in use");
      return Status::FromErrno(errno, path);
    }
    if (mode == OpenMode::kCreate) TILLORA_RETURN_IF_ERROR(file->Truncate(0));
    return std::unique_ptr<File>(std::move(file));
  }

  bool Exists(std::string_view name) override {
    if (!CheckName(name).ok()) return false;
    struct stat st;
    return stat(ResolveCaseless(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }

  std::string Resolve(std::string_view name) override {
    if (!CheckName(name).ok()) return std::string(name);
    return ResolveCaseless(name);
  }

  Result<std::vector<DirEntry>> List(std::string_view pattern) override {
    TILLORA_RETURN_IF_ERROR(CheckName(pattern));
    PathParts parts = SplitPath(pattern);
    std::string folder(parts.folder.empty() ? "." : parts.folder);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return Status::FromErrno(errno, folder);
    std::vector<DirEntry> entries;
    while (dirent* entry = readdir(dir)) {
      std::string_view name = entry->d_name;
      if (!MatchesDosPattern(parts.leaf, name)) continue;
      std::string path = std::string(parts.folder) + std::string(name);
      struct stat st;
      if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      entries.push_back(DirEntry{std::string(name), static_cast<uint64_t>(st.st_size),
                                 ToLocalDateTime(st.st_mtime)});
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return NameLess(a.name, b.name); });
    return entries;
  }

  Status Erase(std::string_view name) override {
    TILLORA_RETURN_IF_ERROR(CheckName(name));
    std::string path = ResolveCaseless(name);
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      return Status::IOError(path + ": is a folder, not a file");
    }
    if (unlink(path.c_str()) != 0) return Status::FromErrno(errno, path);
    return Status::OK();
  }

  Status Rename(std::string_view from, std::string_view to) override {
    TILLORA_RETURN_IF_ERROR(CheckName(from));
    TILLORA_RETURN_IF_ERROR(CheckName(to));
    std::string source = ResolveCaseless(from);
    // A target that exists under another case is replaced in place, so that no
    // two files differ only in case; renaming a file onto a case variant of its
    // own name just changes the case.
    std::string target = ResolveCaseless(to);
    if (target == source) target = std::string(to);
    if (target == source) {
      struct stat st;
      if (lstat(source.c_str(), &st) != 0) return Status::FromErrno(errno, source);
      return Status::OK();
    }
    if (rename(source.c_str(), target.c_str()) != 0) {
      return Status::FromErrno(errno, source + " -> " + target);
    }
    return Status::OK();
  }

  Status Copy(std::string_view from, std::string_view to) override {
    TILLORA_RETURN_IF_ERROR(CheckName(from));
    TILLORA_RETURN_IF_ERROR(CheckName(to));
    struct stat source;
    std::string source_path = ResolveCaseless(from);
    if (stat(source_path.c_str(), &source) != 0) return Status::FromErrno(errno, source_path);
    TILLORA_RETURN_IF_ERROR(CopyThroughTemporary(*this, from, to));
    // The copy keeps the source's modification time, as DOS COPY did. The
    // bytes are safely in place by now, so failing to set the time is no error.
    struct timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
    (void)utimensat(AT_FDCWD, ResolveCaseless(to).c_str(), times, 0);
    return Status::OK();
  }

  Result<uint64_t> FreeSpace(std::string_view folder) override {
    if (!folder.empty()) TILLORA_RETURN_IF_ERROR(CheckName(folder));
    std::string path(folder.empty() ? "." : folder);
    struct statvfs vfs;
    if (statvfs(path.c_str(), &vfs) != 0) return Status::FromErrno(errno, path);
    return static_cast<uint64_t>(vfs.f_bavail) * static_cast<uint64_t>(vfs.f_frsize);
  }

  Result<DateTime> ModifiedTime(std::string_view name) override {
    TILLORA_RETURN_IF_ERROR(CheckName(name));
    std::string path = ResolveCaseless(name);
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return Status::FromErrno(errno, path);
    return ToLocalDateTime(st.st_mtime);
  }
};

}  // namespace

std::unique_ptr<FileSystem> NewPosixFileSystem() {
  return std::make_unique<PosixFileSystem>();
}

}  // namespace tillora
