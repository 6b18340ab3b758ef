// Copying a few whole files to or from removable media so that each target
// is always either the file it was or a complete copy checked byte for byte.
// No screen is involved.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/status.h"

namespace tillora::utilities {

struct FileCopy {
  std::string from;
  std::string to;
};

// Where a copy waits beside its target until it replaces it.
std::string StagingNameFor(const std::string& to);

// The free space the copies need, in bytes: each is made beside its target
// under StagingNameFor, so the target's earlier file still takes its room
// until the copy replaces it, and gives it back afterwards. A missing file
// counts as empty.
uint64_t SpaceNeeded(FileSystem& fs, const std::vector<FileCopy>& copies);

// Copies each file to its staging name (synced), reads the copy back and
// compares it with the file byte for byte, then renames the copies over their
// targets. While `free_space` holds every copy beside the earlier files, all
// are made before any target is replaced, so a failure (a full or removed
// medium, a copy that reads back wrong) leaves every target as it was;
// otherwise the copies made so far replace their targets when the next one
// needs their room. On failure every copy not yet renamed is erased again and
// the failure, naming the file, is returned. Afterwards each target is
// checked to have its file's size.
Status CopyWholeFiles(FileSystem& fs, const std::vector<FileCopy>& copies,
                      uint64_t free_space = std::numeric_limits<uint64_t>::max());

}  // namespace tillora::utilities
