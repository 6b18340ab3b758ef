// The DOS-style file services every part of the program goes through.
//
// Names are case-insensitive, as on the shop's old machines: a name resolves to
// an existing file whose name differs only in case ("sl1inv.dbf" finds
// "SL1INV.DBF"); a new file is created with the case the program gives. Only the
// last component of a path is matched this way.
//
// All access goes through this interface so that tests can wrap it to inject
// faults (a full disk, a refused write) and prove that nothing is lost.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date.h"
#include "platform/status.h"

namespace tillora {

// An open file with positioned reads and writes.
class File {
 public:
  virtual ~File() = default;
  // Reads up to `n` bytes at `offset` into `buf`; *got is what was read (less
  // than n only at the end of the file).
  virtual Status ReadAt(uint64_t offset, size_t n, char* buf, size_t* got) = 0;
  // Writes all of `data` at `offset`, growing the file as needed.
  virtual Status WriteAt(uint64_t offset, std::string_view data) = 0;
  virtual Result<uint64_t> Size() = 0;
  virtual Status Truncate(uint64_t size) = 0;
  // Makes written data durable (fsync).
  virtual Status Sync() = 0;
  // The path as resolved on disk.
  virtual const std::string& path() const = 0;
};

enum class OpenMode {
  kRead,       // existing file, read only
  kReadWrite,  // existing file
  kCreate,     // create, or empty an existing file; read and write
};

struct DirEntry {
  std::string name;  // as on disk, without the folder
  uint64_t size = 0;
  DateTime modified;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens `name`. With `exclusive` the file is locked for this open: a second
  // open of the same file, from this process or another, fails with Busy until
  // this one is closed. Without it the open shares the file with other shared
  // opens, and fails with Busy while someone holds it exclusively.
  virtual Result<std::unique_ptr<File>> Open(std::string_view name, OpenMode mode,
                                             bool exclusive = true) = 0;
  virtual bool Exists(std::string_view name) = 0;
  // The on-disk path of an existing file that matches `name` ignoring case, or
  // `name` itself when there is none.
  virtual std::string Resolve(std::string_view name) = 0;
  // Files (not folders) matching a DOS wildcard pattern, optionally with a
  // folder in front ("ZRP*.*", "???-19??.DBF", "/media/a/*.SL1"): '*' matches
  // the rest of the name or of the extension, '?' one character (or none at the
  // end), "*.*" also matches names without a dot; case is ignored. Sorted by
  // name.
  virtual Result<std::vector<DirEntry>> List(std::string_view pattern) = 0;
  virtual Status Erase(std::string_view name) = 0;
  // Renames, replacing `to` (or a file matching it ignoring case) when it exists.
  virtual Status Rename(std::string_view from, std::string_view to) = 0;
  // Copies a file's bytes, replacing `to`; the copy goes to a temporary file
  // first so that a failed copy never leaves a half-written `to`.
  virtual Status Copy(std::string_view from, std::string_view to) = 0;
  // Bytes free for this user in the folder.
  virtual Result<uint64_t> FreeSpace(std::string_view folder) = 0;
  virtual Result<DateTime> ModifiedTime(std::string_view name) = 0;
};

// The real file system. Relative names are taken from the current directory,
// which is the program's data folder.
std::unique_ptr<FileSystem> NewPosixFileSystem();

// True when `name` (no folder) matches the DOS wildcard `pattern` (no folder).
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

}  // namespace tillora
