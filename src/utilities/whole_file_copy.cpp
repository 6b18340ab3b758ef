/*
 * Replaces files by way of checked copies, so that a target is not overwritten piece by piece.
 * CopyWholeFiles stages each copy, has SameBytes compare it with its source and leaves the
 * renaming to Replace. The `staged` list is the shared state: it holds the copies made but not yet
 * renamed, which is what must be erased after a failure.
 */
#include "utilities/whole_file_copy.h"

#include <memory>

#include "screen/file_size.h"

namespace tillora::utilities {
namespace {

constexpr size_t kChunk = 64 * 1024;

// A negative size from FILESIZE becomes 0, so it cannot turn into a huge unsigned number.
uint64_t SizeOrZero(FileSystem& fs, const std::string& name) {
  int64_t size = ui::FILESIZE(fs, name);
  return size < 0 ? 0 : static_cast<uint64_t>(size);
}

// The copy `copy` holds exactly the bytes of `original`.
Status SameBytes(FileSystem& fs, const std::string& original, const std::string& copy) {
  auto a = fs.Open(original, OpenMode::kRead, /*exclusive=*/false);
  if (!a.ok()) return a.status();
  auto b = fs.Open(copy, OpenMode::kRead, /*exclusive=*/false);
  if (!b.ok()) return b.status();
  auto mismatch = [&] {
    return Status::Corruption((*b)->path() + ": the copy does not read back as " + (*a)->path());
  };
  std::string x(kChunk, '\0'), y(kChunk, '\0');
  for (uint64_t offset = 0;; offset += kChunk) {
    size_t got_x = 0, got_y = 0;
    TILLORA_RETURN_IF_ERROR((*a)->ReadAt(offset, kChunk, x.data(), &got_x));
    TILLORA_RETURN_IF_ERROR((*b)->ReadAt(offset, kChunk, y.data(), &got_y));
    if (got_x != got_y || x.compare(0, got_x, y, 0, got_y) != 0) return mismatch();
    // An equal but short piece means that both files ended here. A file of exactly 65536 bytes
    // takes a second round, in which both reads get 0.
    if (got_x < kChunk) return Status::OK();
  }
}

struct Staged {
  const FileCopy* copy;
  uint64_t replaced;  // the size of the target's earlier file
};

// Renames the staged copies over their targets, in order; the room of the
// earlier files comes back. Copies not renamed stay staged.
Status Replace(FileSystem& fs, std::vector<Staged>* staged, uint64_t* room) {
  while (!staged->empty()) {
    const Staged& s = staged->front();
    TILLORA_RETURN_IF_ERROR(fs.Rename(StagingNameFor(s.copy->to), s.copy->to));
    *room += s.replaced;
    // The entry goes only after its rename succeeded, so a failure leaves exactly the copies still
    // staged. It must also come last, because `s` refers into the vector.
    staged->erase(staged->begin());
  }
  return Status::OK();
}

}  // namespace

std::string StagingNameFor(const std::string& to) {
  return to + ".~NEW";
}

uint64_t SpaceNeeded(FileSystem& fs, const std::vector<FileCopy>& copies) {
  // Before copy i, the copies before it have replaced their targets.
  uint64_t need = 0;
  int64_t used = 0;  // bytes the earlier copies added on balance
  for (const FileCopy& c : copies) {
    const int64_t size = static_cast<int64_t>(SizeOrZero(fs, c.from));
    // The need is a peak, not a sum. With 100 bytes over an 80-byte target and then 50 bytes to a
    // new file, the first step needs 100, leaves 20 in use, and the second needs 20 + 50 = 70, so
    // the result is 100.
    const int64_t here = used + size;
    if (here > 0 && static_cast<uint64_t>(here) > need) need = static_cast<uint64_t>(here);
    used += size - static_cast<int64_t>(SizeOrZero(fs, c.to));
  }
  return need;
}

Status CopyWholeFiles(FileSystem& fs, const std::vector<FileCopy>& copies, uint64_t free_space) {
  std::vector<Staged> staged;
  uint64_t room = free_space;
  auto copy_all = [&]() -> Status {
    for (const FileCopy& c : copies) {
      const uint64_t size = SizeOrZero(fs, c.from);
      // With 100 bytes free, a 60-byte copy over a 50-byte file leaves 40. A second copy of 60
      // does not fit, so the first one is renamed now, which raises the room to 90.
      if (room < size) TILLORA_RETURN_IF_ERROR(Replace(fs, &staged, &room));
      const std::string staging = StagingNameFor(c.to);
      TILLORA_RETURN_IF_ERROR(fs.Copy(c.from, staging));
      // Listed before the comparison, so that a copy that reads back wrong is erased below.
      staged.push_back({&c, SizeOrZero(fs, c.to)});
      TILLORA_RETURN_IF_ERROR(SameBytes(fs, c.from, staging));
      room = room > size ? room - size : 0;
    }
    return Replace(fs, &staged, &room);
  };
  Status s = copy_all();
  // After a success the list is empty and nothing is erased. An erase that fails is ignored, so
  // that the first failure is the one reported.
  for (const Staged& left : staged) (void)fs.Erase(StagingNameFor(left.copy->to));
  if (!s.ok()) return s;
  for (const FileCopy& c : copies) {
    if (ui::FILESIZE(fs, c.to) != ui::FILESIZE(fs, c.from)) {
      return Status::Corruption(c.to + ": the copy is not as long as " + c.from);
    }
  }
  return Status::OK();
}

}  // namespace tillora::utilities
