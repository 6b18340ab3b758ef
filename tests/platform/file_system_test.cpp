/*
 * Runs the POSIX file system on real files in a temporary folder. The tests mostly set up files
 * and look at the results with helpers that do not go through fs_, so a mistake in its name
 * matching cannot hide itself. They cover finding names without regard to case, who may hold a
 * file open at once, the status code of each kind of failure, and replacing files by rename and
 * copy. The last part wraps the same file system in one that fails on request, to see what a
 * broken operation leaves behind.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fault_file_system.h"
#include "support/temp_dir.h"

namespace tillora {
namespace {

using testing::FaultFileSystem;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// Names in the folder as on disk, sorted.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives names in no fixed order, so they are sorted before a test compares
  // them.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadAll(File& file) {
  Result<uint64_t> size = file.Size();
  EXPECT_TRUE(size.ok());
  std::string bytes(*size, '\0');
  size_t got = 0;
  EXPECT_TRUE(file.ReadAt(0, bytes.size(), bytes.data(), &got).ok());
  // Cut to what was really read, so that a short read shows as a shorter string and not as
  // trailing zeros.
  bytes.resize(got);
  return bytes;
}

// Seconds since the epoch of a local date and time.
time_t LocalTime(int y, int m, int d, int hh, int mm, int ss) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = d;
  tm.tm_hour = hh;
  tm.tm_min = mm;
  tm.tm_sec = ss;
  // A negative value lets mktime work out whether daylight time applies on that date; a fixed 0
  // could put summer times an hour off.
  tm.tm_isdst = -1;
  return mktime(&tm);
}

void SetModified(const std::string& path, time_t t) {
  // The first entry is the access time and the second the modification time; both are set to the
  // same second.
  struct timespec times[2] = {{t, 0}, {t, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class FileSystemTest : public ::testing::Test {
 protected:
  std::string At(const std::string& name) const { return dir_.file(name); }

  TempDir dir_;
  std::unique_ptr<FileSystem> fs_ = NewPosixFileSystem();
};

TEST_F(FileSystemTest, FindsAFileWhoseNameDiffersOnlyInCase) {
  WriteFileBytes(At("SL1INV.DBF"), "items");
  EXPECT_EQ(fs_->Resolve(At("sl1inv.dbf")), At("SL1INV.DBF"));
  EXPECT_TRUE(fs_->Exists(At("Sl1Inv.Dbf")));
  EXPECT_FALSE(fs_->Exists(At("sl2inv.dbf")));
  // A name that matches nothing comes back as it was given.
  EXPECT_EQ(fs_->Resolve(At("sl2inv.dbf")), At("sl2inv.dbf"));

  Result<std::unique_ptr<File>> file = fs_->Open(At("sl1inv.dbf"), OpenMode::kRead);
  ASSERT_TRUE(file.ok()) << file.status().ToString();
  EXPECT_EQ((*file)->path(), At("SL1INV.DBF"));
  EXPECT_EQ(ReadAll(**file), "items");
}

TEST_F(FileSystemTest, PrefersTheExactNameThenTheFirstInOrder) {
  WriteFileBytes(At("sl1inv.dbf"), "lower");
  WriteFileBytes(At("SL1INV.DBF"), "upper");
  WriteFileBytes(At("Sl1Inv.dbf"), "mixed");
  EXPECT_EQ(fs_->Resolve(At("sl1inv.dbf")), At("sl1inv.dbf"));
  EXPECT_EQ(fs_->Resolve(At("Sl1Inv.dbf")), At("Sl1Inv.dbf"));
  // None of the three names is an exact match, so the first in byte order wins. Capitals sort
  // before small letters, which puts SL1INV.DBF ahead of Sl1Inv.dbf and sl1inv.dbf.
  EXPECT_EQ(fs_->Resolve(At("sL1inV.dbf")), At("SL1INV.DBF"));
}

TEST_F(FileSystemTest, OnlyTheLastComponentIgnoresCase) {
  std::filesystem::create_directory(At("DATA"));
  WriteFileBytes(At("DATA/TILLOC.DBF"), "x");
  EXPECT_TRUE(fs_->Exists(At("DATA/tilloc.dbf")));
  // The folder is DATA on disk, and the folder part of a path has to be spelled exactly.
  EXPECT_FALSE(fs_->Exists(At("data/TILLOC.DBF")));
  EXPECT_FALSE(fs_->Exists(At("DATA")));  // a folder is not a file
}

TEST_F(FileSystemTest, CreateKeepsTheGivenCaseOrEmptiesTheMatchingFile) {
  {
    Result<std::unique_ptr<File>> file = fs_->Open(At("New.Dbf"), OpenMode::kCreate);
    ASSERT_TRUE(file.ok()) << file.status().ToString();
    ASSERT_TRUE((*file)->WriteAt(0, "abc").ok());
  }
  WriteFileBytes(At("OLD.DBF"), "old contents");
  {
    // Opening old.dbf for creation has to reuse OLD.DBF and empty it; a second file differing only
    // in case would make later look-ups ambiguous. The block closes the file before the folder is
    // examined.
    Result<std::unique_ptr<File>> file = fs_->Open(At("old.dbf"), OpenMode::kCreate);
    ASSERT_TRUE(file.ok()) << file.status().ToString();
  }
  EXPECT_EQ(NamesIn(dir_.path()), (std::vector<std::string>{"New.Dbf", "OLD.DBF"}));
  EXPECT_EQ(ReadFileBytes(At("New.Dbf")), "abc");
  EXPECT_EQ(ReadFileBytes(At("OLD.DBF")), "");
}

TEST_F(FileSystemTest, PositionedReadsAndWrites) {
  Result<std::unique_ptr<File>> opened = fs_->Open(At("f.bin"), OpenMode::kCreate);
  ASSERT_TRUE(opened.ok());
  File& f = **opened;
  ASSERT_TRUE(f.WriteAt(0, "hello").ok());
  ASSERT_TRUE(f.WriteAt(8, "XY").ok());  // past the end: the gap reads as zeros
  ASSERT_TRUE(f.WriteAt(1, "E").ok());
  EXPECT_EQ(*f.Size(), 10u);
  // The length is given because the literal holds zero bytes, at which a plain C string would end.
  EXPECT_EQ(ReadAll(f), std::string("hEllo\0\0\0XY", 10));

  char buf[8];
  size_t got = 99;
  // From offset 7 of 10 bytes only 3 are left, though 8 are asked for. A read wholly past the end
  // succeeds too, with a count of 0, so callers must look at the count and not only at the status.
  ASSERT_TRUE(f.ReadAt(7, sizeof buf, buf, &got).ok());
  EXPECT_EQ(std::string(buf, got), std::string("\0XY", 3));  // short only at the end
  ASSERT_TRUE(f.ReadAt(50, sizeof buf, buf, &got).ok());
  EXPECT_EQ(got, 0u);

  ASSERT_TRUE(f.Truncate(4).ok());
  ASSERT_TRUE(f.Sync().ok());
  EXPECT_EQ(ReadFileBytes(At("f.bin")), "hEll");
}

TEST_F(FileSystemTest, MissingFilesAndFoldersAreNotFoundNamingTheFile) {
  Result<std::unique_ptr<File>> file = fs_->Open(At("none.dbf"), OpenMode::kReadWrite);
  ASSERT_FALSE(file.ok());
  EXPECT_TRUE(file.status().IsNotFound());
  EXPECT_NE(file.status().message().find("none.dbf"), std::string::npos);
  EXPECT_TRUE(fs_->Open(At("nofolder/x.dbf"), OpenMode::kCreate).status().IsNotFound());
  EXPECT_TRUE(fs_->Erase(At("none.dbf")).IsNotFound());
  EXPECT_TRUE(fs_->Rename(At("none.dbf"), At("other.dbf")).IsNotFound());
  EXPECT_TRUE(fs_->ModifiedTime(At("none.dbf")).status().IsNotFound());
  EXPECT_TRUE(fs_->List(At("nofolder/*.*")).status().IsNotFound());
  // The C calls would stop at the zero byte and open a file named "a", so such a path has to be
  // refused outright.
  EXPECT_EQ(fs_->Open(std::string("a\0b", 3), OpenMode::kCreate).status().code(),
            Status::Code::kInvalidArgument);
}

TEST_F(FileSystemTest, AFullDiskIsNoSpace) {
  // On Linux this device opens normally and fails each write for lack of space, which gives the
  // real error without filling a disk. The third argument, false, asks for a shared open.
  Result<std::unique_ptr<File>> full = fs_->Open("/dev/full", OpenMode::kReadWrite, false);
  ASSERT_TRUE(full.ok()) << full.status().ToString();
  Status s = (*full)->WriteAt(0, "x");
  EXPECT_EQ(s.code(), Status::Code::kNoSpace) << s.ToString();
  EXPECT_NE(s.message().find("/dev/full"), std::string::npos);
}

TEST_F(FileSystemTest, AnExclusiveOpenKeepsEveryOtherOpenOut) {
  WriteFileBytes(At("SL1INV.DBF"), "items");
  {
    Result<std::unique_ptr<File>> first = fs_->Open(At("SL1INV.DBF"), OpenMode::kReadWrite);
    ASSERT_TRUE(first.ok());
    // While the first open holds the file, a shared open is refused just as an exclusive one is,
    // and asking under another case does not get round it. The message names the file as it is on
    // disk.
    for (bool exclusive : {true, false}) {
      Result<std::unique_ptr<File>> second =
          fs_->Open(At("sl1inv.dbf"), OpenMode::kRead, exclusive);
      ASSERT_FALSE(second.ok());
      EXPECT_EQ(second.status().code(), Status::Code::kBusy);
      EXPECT_NE(second.status().message().find("SL1INV.DBF"), std::string::npos);
    }
    // Creating over a file in use must not empty it.
    EXPECT_EQ(fs_->Open(At("SL1INV.DBF"), OpenMode::kCreate).status().code(), Status::Code::kBusy);
    // The hold must be tested before the file is emptied: an open that truncated at once would
    // destroy the contents and only then report the file busy.
    EXPECT_EQ(ReadFileBytes(At("SL1INV.DBF")), "items");
  }
  EXPECT_TRUE(fs_->Open(At("SL1INV.DBF"), OpenMode::kReadWrite).ok());  // released on close
}

TEST_F(FileSystemTest, SharedOpensGoTogetherButKeepAnExclusiveOneOut) {
  WriteFileBytes(At("a.dbf"), "x");
  Result<std::unique_ptr<File>> one = fs_->Open(At("a.dbf"), OpenMode::kRead, false);
  Result<std::unique_ptr<File>> two = fs_->Open(At("a.dbf"), OpenMode::kRead, false);
  ASSERT_TRUE(one.ok());
  ASSERT_TRUE(two.ok());
  // Leaving out the third argument asks for an exclusive open, which fails while even one reader
  // has the file.
  EXPECT_EQ(fs_->Open(At("a.dbf"), OpenMode::kReadWrite).status().code(), Status::Code::kBusy);
}

// Status code of an exclusive open of `path` in a child process.
Status::Code OpenInChild(const std::string& path) {
  // The child makes its own file system and hands the status code back as its exit status, which
  // carries only 8 bits, so codes have to stay below 256. _exit skips the exit handlers and output
  // buffers copied from the parent. A child that did not exit normally is reported as kIOError,
  // which neither caller expects.
  pid_t pid = fork();
  if (pid == 0) {
    std::unique_ptr<FileSystem> fs = NewPosixFileSystem();
    _exit(static_cast<int>(fs->Open(path, OpenMode::kReadWrite).status().code()));
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  return WIFEXITED(wstatus) ? static_cast<Status::Code>(WEXITSTATUS(wstatus))
                            : Status::Code::kIOError;
}

TEST_F(FileSystemTest, AnExclusiveOpenKeepsOtherProcessesOut) {
  WriteFileBytes(At("TILLOC.DBF"), "list");
  {
    Result<std::unique_ptr<File>> held = fs_->Open(At("TILLOC.DBF"), OpenMode::kReadWrite);
    ASSERT_TRUE(held.ok());
    EXPECT_EQ(OpenInChild(At("tilloc.dbf")), Status::Code::kBusy);
  }
  // The holder went out of scope with the block, so the same open now succeeds in another process.
  EXPECT_EQ(OpenInChild(At("tilloc.dbf")), Status::Code::kOk);
}

TEST_F(FileSystemTest, RenameReplacesATargetUnderAnotherCase) {
  WriteFileBytes(At("TEMP999.dbf"), "new items");
  WriteFileBytes(At("sl1inv.dbf"), "old items");
  // Both names are matched without regard to case. The target that is already there gives its own
  // spelling, so the result is sl1inv.dbf and not the SL1INV.DBF asked for.
  ASSERT_TRUE(fs_->Rename(At("temp999.DBF"), At("SL1INV.DBF")).ok());
  EXPECT_EQ(NamesIn(dir_.path()), std::vector<std::string>{"sl1inv.dbf"});
  EXPECT_EQ(ReadFileBytes(At("sl1inv.dbf")), "new items");

  // Onto a case variant of its own name: only the case changes.
  ASSERT_TRUE(fs_->Rename(At("sl1inv.dbf"), At("SL1INV.DBF")).ok());
  // Here source and target are one file, so the spelling asked for is taken, the opposite of
  // replacing another file.
  EXPECT_EQ(NamesIn(dir_.path()), std::vector<std::string>{"SL1INV.DBF"});
  // Renaming a file to its own name must succeed and keep it; clearing the target away first would
  // delete the only copy.
  ASSERT_TRUE(fs_->Rename(At("SL1INV.DBF"), At("SL1INV.DBF")).ok());
  EXPECT_EQ(ReadFileBytes(At("SL1INV.DBF")), "new items");
}

TEST_F(FileSystemTest, EraseFindsTheFileIgnoringCase) {
  WriteFileBytes(At("TEMP-Z99.DBF"), "x");
  WriteFileBytes(At("keep.dbf"), "y");
  ASSERT_TRUE(fs_->Erase(At("temp-z99.dbf")).ok());
  EXPECT_EQ(NamesIn(dir_.path()), std::vector<std::string>{"keep.dbf"});
}

TEST_F(FileSystemTest, ListsMatchingFilesSortedWithSizeAndLocalTime) {
  WriteFileBytes(At("ZRP002.TXT"), "12345");
  WriteFileBytes(At("zrp001"), "");
  WriteFileBytes(At("ZRP003.txt"), "abc");
  WriteFileBytes(At("REPORT.TXT"), "no");
  std::filesystem::create_directory(At("ZRPDIR.TXT"));  // folders are never listed
  SetModified(At("ZRP002.TXT"), LocalTime(1993, 12, 31, 23, 59, 58));

  Result<std::vector<DirEntry>> list = fs_->List(dir_.path() + "/zrp*.*");
  ASSERT_TRUE(list.ok()) << list.status().ToString();
  // Three of the five entries: REPORT.TXT does not match the pattern, and ZRPDIR.TXT is a folder.
  ASSERT_EQ(list->size(), 3u);
  // The order ignores case. By plain byte order zrp001 would come last, after both names in
  // capitals.
  EXPECT_EQ((*list)[0].name, "zrp001");
  EXPECT_EQ((*list)[1].name, "ZRP002.TXT");
  EXPECT_EQ((*list)[2].name, "ZRP003.txt");
  EXPECT_EQ((*list)[1].size, 5u);
  EXPECT_EQ((*list)[1].modified.date, Date::FromYmd(1993, 12, 31));
  // The time is in seconds since local midnight, here 86398. Two seconds before the new year, a
  // reading in UTC would give another day wherever local time is behind UTC.
  EXPECT_EQ((*list)[1].modified.seconds, 23 * 3600 + 59 * 60 + 58);

  Result<DateTime> modified = fs_->ModifiedTime(At("zrp002.txt"));
  ASSERT_TRUE(modified.ok());
  EXPECT_EQ(modified->date, Date::FromYmd(1993, 12, 31));
  EXPECT_EQ(modified->seconds, 23 * 3600 + 59 * 60 + 58);
}

TEST_F(FileSystemTest, ListsTheCurrentFolderWithoutAFolderInFront) {
  WriteFileBytes(At("SPRING.SL1"), "x");
  WriteFileBytes(At("FALL.SL2"), "x");
  // The pattern has no folder part, so the process has to stand in the temporary folder while it
  // is listed.
  testing::ScopedChdir cd(dir_.path());
  Result<std::vector<DirEntry>> list = fs_->List("*.sl1");
  ASSERT_TRUE(list.ok());
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ((*list)[0].name, "SPRING.SL1");
}

TEST_F(FileSystemTest, CopyReplacesTheTargetAndKeepsTheDate) {
  WriteFileBytes(At("SL1INV.DBF"), std::string(200000, 'i'));  // several chunks
  WriteFileBytes(At("backup.dbf"), "stale");
  SetModified(At("SL1INV.DBF"), LocalTime(2024, 3, 1, 8, 30, 0));
  ASSERT_TRUE(fs_->Copy(At("sl1inv.dbf"), At("BACKUP.DBF")).ok());
  // The copy goes under the target's existing spelling, and no working file is left beside it.
  EXPECT_EQ(NamesIn(dir_.path()), (std::vector<std::string>{"SL1INV.DBF", "backup.dbf"}));
  EXPECT_EQ(ReadFileBytes(At("backup.dbf")), std::string(200000, 'i'));
  Result<DateTime> modified = fs_->ModifiedTime(At("backup.dbf"));
  ASSERT_TRUE(modified.ok());
  // The date comes from the source; without that step the copy would carry the time it was made.
  EXPECT_EQ(modified->date, Date::FromYmd(2024, 3, 1));
  EXPECT_EQ(modified->seconds, 8 * 3600 + 30 * 60);
}

TEST_F(FileSystemTest, AFailedCopyLeavesTheTargetAsItWas) {
  WriteFileBytes(At("SL1INV.DBF"), std::string(5000, 'i'));
  WriteFileBytes(At("BACKUP.DBF"), "previous backup");
  FaultFileSystem faulty(*fs_);

  // Only 1000 of the 5000 bytes fit. The old backup survives this only if the copy is written
  // under another name and moved into place once complete.
  faulty.FailWritesAfter(1000);
  Status full = faulty.Copy(At("SL1INV.DBF"), At("BACKUP.DBF"));
  EXPECT_EQ(full.code(), Status::Code::kNoSpace) << full.ToString();
  EXPECT_EQ(faulty.bytes_written(), 1000u);
  EXPECT_EQ(ReadFileBytes(At("BACKUP.DBF")), "previous backup");
  // The part-written file has to be removed as well, or it would show up here as a third name.
  EXPECT_EQ(NamesIn(dir_.path()), (std::vector<std::string>{"BACKUP.DBF", "SL1INV.DBF"}));

  faulty.Heal();
  // Now all the bytes can be written and the final move fails, so the old backup and the clean-up
  // are tested at the last step.
  faulty.FailRenames();
  EXPECT_FALSE(faulty.Copy(At("SL1INV.DBF"), At("BACKUP.DBF")).ok());
  EXPECT_EQ(ReadFileBytes(At("BACKUP.DBF")), "previous backup");
  EXPECT_EQ(NamesIn(dir_.path()), (std::vector<std::string>{"BACKUP.DBF", "SL1INV.DBF"}));

  faulty.Heal();
  // With the faults lifted the same copy goes through, so the two failures left nothing that
  // blocks a later try.
  ASSERT_TRUE(faulty.Copy(At("SL1INV.DBF"), At("BACKUP.DBF")).ok());
  EXPECT_EQ(ReadFileBytes(At("BACKUP.DBF")), std::string(5000, 'i'));
}

TEST_F(FileSystemTest, FaultsReachFilesOpenedBeforeThem) {
  FaultFileSystem faulty(*fs_);
  Result<std::unique_ptr<File>> file = faulty.Open(At("t.dbf"), OpenMode::kCreate);
  ASSERT_TRUE(file.ok());
  // The limit is set after the file was opened and still has to bind it. Of the 8 bytes 4 are
  // written before the error; the next write finds no room at all.
  faulty.FailWritesAfter(4);
  EXPECT_EQ((*file)->WriteAt(0, "abcdefgh").code(), Status::Code::kNoSpace);
  EXPECT_EQ((*file)->WriteAt(4, "x").code(), Status::Code::kNoSpace);
  EXPECT_EQ(ReadFileBytes(At("t.dbf")), "abcd");  // the part that fitted

  faulty.Heal();
  faulty.SetReadOnly();
  EXPECT_FALSE(faulty.Open(At("t.dbf"), OpenMode::kReadWrite).ok());
  EXPECT_FALSE(faulty.Erase(At("t.dbf")).ok());
  // Closes the exclusive hold; with it still open, the read below would be refused as busy.
  file->reset();
  EXPECT_TRUE(faulty.Open(At("t.dbf"), OpenMode::kRead).ok());
  EXPECT_TRUE(faulty.Exists(At("t.dbf")));
}

TEST_F(FileSystemTest, ReportsFreeSpace) {
  Result<uint64_t> free = fs_->FreeSpace(dir_.path());
  ASSERT_TRUE(free.ok()) << free.status().ToString();
  EXPECT_GT(*free, 0u);
  // A missing folder is an error, not zero bytes free.
  EXPECT_FALSE(fs_->FreeSpace(At("nofolder")).ok());
}

}  // namespace
}  // namespace tillora
