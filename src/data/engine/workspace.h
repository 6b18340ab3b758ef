// The numbered work areas and the settings shared by all of them.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "data/engine/ntx_pages.h"
#include "data/engine/record_cache.h"
#include "data/engine/work_area.h"
#include "platform/clock.h"
#include "platform/file_system.h"

namespace tillora::db {

class Workspace {
 public:
  static constexpr int kAreas = 16;

  // `clock` dates the last-update field of tables written here.
  Workspace(FileSystem& fs, Clock& clock);
  ~Workspace();

  FileSystem& fs() { return fs_; }
  Clock& clock() { return clock_; }

  // Selects area n (1 ... kAreas; other numbers select area 1) and returns it.
  WorkArea& Select(int n);
  // The area whose table has this alias, or nullptr.
  WorkArea* FindAlias(std::string_view alias);
  WorkArea& current() { return *areas_[current_ - 1]; }
  WorkArea& area(int n);
  int current_number() const { return current_; }
  // Number of the first area with no open table, 0 when all are in use.
  int FreeArea() const;
  // Closes every area (all are attempted; the first failure is returned).
  Status CloseAll();
  Status FlushAll();

  // SET DELETED: movements skip records marked for deletion.
  bool deleted = false;
  // SET SOFTSEEK: a failed seek stops at the next higher key.
  bool softseek = false;
  // SET EXACT: a text seek must match the whole key.
  bool exact = false;
  // The memory each work area may keep of its table's records, and of the
  // pages of the indexes attached to it; taken when a table is opened.
  size_t record_cache_bytes = RecordCache::kDefaultBytes;
  size_t index_cache_bytes = PagePool::kDefaultBytes;

 private:
  FileSystem& fs_;
  Clock& clock_;
  std::array<std::unique_ptr<WorkArea>, kAreas> areas_;
  int current_ = 1;
};

// Creates (replacing) an empty table `file` with `layout`, plus its empty .DBT
// memo file when the layout has a memo field. The table is written to a
// temporary file and renamed into place. InvalidArgument for a bad layout (a
// name longer than 10 characters, a width out of range, a duplicate name).
Status CreateTable(FileSystem& fs, Clock& clock, std::string_view file, const Layout& layout);

// Reads the layout of a table without opening it for work.
Result<Layout> ReadLayout(FileSystem& fs, std::string_view file);

}  // namespace tillora::db
